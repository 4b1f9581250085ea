// The main menu QRV0000P on the scripted terminal: start-up, password, the pull-downs and their
// keys, dispatch by rank, re-entry after a program, exit and Data Backup, and the exit file.

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <set>
#include <sstream>
#include <string>

#include "common/company_rec.h"
#include "common/exit_file.h"
#include "common/field.h"
#include "common/link_parms.h"
#include "menu/company_access.h"
#include "menu/menu_table.h"
#include "platform/file_handler.h"
#include "support/scripted_env.h"

namespace qrv {
namespace {

using menu::kPullDowns;
using menu::pullDown;

// Writes the company record as `quorvel init` leaves it.
void storeCompany(DataStore& store, const CompanyRec& record) {
  // A failed ASSERT here only returns from this helper, so the calling test goes on.
  DataFile file(store, companyFileLayout());
  ASSERT_EQ(file.open(OpenMode::Output, LockMode::Exclusive), fs::kOk);
  // The company record is written at relative key 1.
  file.setRelativeKey(1);
  ASSERT_EQ(file.write(record.bytes()), fs::kOk);
  ASSERT_EQ(file.close(), fs::kOk);
}

// One security line of the company record: a password and a rank digit.
struct Operator {
  const char* password;
  char rank;
};

class MainMenuTest : public ::testing::Test {
 protected:
  // A company "GREEN ACRES" whose operators are ABCD (rank 1), RNK3 (3) and RNK7 (7); lines 4
  // and 5 are unused (blank).
  void writeCompany(char pkgType = 'A', std::vector<Operator> operators = {
                                            {"ABCD", '1'}, {"RNK3", '3'}, {"RNK7", '7'}}) {
    CompanyRec record = blankCompanyRec();
    record.setText(CO_PKG_TYPE, std::string(1, pkgType));
    record.setText(CO_NAME, "GREEN ACRES");
    // These colours come back as LP_COLOR_2 = 65 in the parms the menu hands over.
    record.setNumber(CO_COLOR_1, 65);
    record.setNumber(CO_COLOR_2, 65);
    for (std::size_t i = 0; i < operators.size(); ++i) {
      // Security lines count from 0; lines beyond `operators` keep their blank password.
      int line = static_cast<int>(i);
      record.setText(CompanyRec::securityField(SEC_PASSWORD, line), operators[i].password);
      record.setText(CompanyRec::securityField(SEC_RANK, line), std::string(1, operators[i].rank));
    }
    storeCompany(*s.store, record);
  }

  // LINK-PARMS as a program hands them back: the menu at `main`, `sub`.
  LinkParms returning(char main, char sub, char rank = '1', char pkgType = 'A') {
    // With parms like these the menu asks for no password and reopens at `main`, showing item
    // `sub` + 1. For example, '5','9' reopens Reports on item 10.
    LinkParms parms = s.linkParms();
    parms.setText(LP_MENU_MAIN, std::string(1, main));
    parms.setText(LP_MENU_SUB, std::string(1, sub));
    parms.setText(LP_RANK, std::string(1, rank));
    parms.setText(LP_PKG_TYPE, std::string(1, pkgType));
    return parms;
  }

  // Runs QRV0000P once with `keys`: how it ended, or nothing when the keys ran out.
  std::optional<Transfer> run(std::string_view keys, std::optional<LinkParms> parms = {}) {
    s.terminal.addKeys(keys);
    // Sixty blank bytes are what a first start gets, which leads to the title and the password
    // prompt.
    std::vector<ByteVector> params{ByteVector(60, ' ')};
    if (parms) params[0].assign(parms->data.begin(), parms->data.end());
    try {
      // `start` returns when the program chains or exits. Running out of scripted keys throws
      // RunEnded, and any other reason fails the EXPECT below.
      return s.env.control.start("QRV0000P", params);
    } catch (const RunEnded& ended) {
      EXPECT_EQ(ended.reason, "keys ran out");
      return std::nullopt;
    }
  }

  // Returns an empty string when the program wrote no exit file.
  std::string exitFile() {
    std::ifstream in(s.dir.path() / "QRVEND.BAT", std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }

  // The line-25 text when the `at`-th key from now (from 1) is read.
  void watchLine25(std::size_t at) {
    // The callback sees running key numbers, so the relative `at` is moved past the keys already
    // read.
    at += s.terminal.keysRead();
    s.terminal.onEveryKey([this, at](const Screen& screen, std::size_t number, Key) {
      if (number == at) line25_ = screen.text(24);
    });
  }

  // The highlighted item of the open pull-down (attribute 30 on its bar), 0 when none.
  int highlightedItem(int main) {
    // Checks each item's row at a fixed column on the bar; it fails if two rows carry the
    // attribute.
    const menu::PullDown& p = pullDown(main);
    int found = 0;
    for (int position = 1; position <= p.itemCount; ++position) {
      if (s.attrAt(5 + position, p.leftColumn + 1 + 28) == 30) {
        EXPECT_EQ(found, 0) << "two items highlighted";
        found = position;
      }
    }
    return found;
  }

  // The tab on line 4 shows which pull-down is open.
  int openPullDown() {
    for (int m = 1; m <= 5; ++m) {
      const menu::PullDown& p = pullDown(m);
      if (s.line(4).substr(static_cast<std::size_t>(p.tabColumn - 1), 1) == "\xBA") return m;
    }
    return 0;
  }

  test::ScriptedEnv s;
  std::string line25_;
};

// Each exit-file line is padded to 40 characters: 7 + 33 here, then a newline.
const std::string kEchoOn = "ECHO ON" + std::string(33, ' ') + "\n";
const std::string kQrvBack = "QRVBACK" + std::string(33, ' ') + "\n";

TEST_F(MainMenuTest, FirstStartShowsTitleThenPasswordThenTheSetUpMenu) {
  writeCompany();
  std::string titleLine, promptLine;
  // Key 1 is read while the title and the password prompt are on screen, before anything is typed.
  s.terminal.onEveryKey([&](const Screen& screen, std::size_t number, Key) {
    if (number == 1) {
      titleLine = screen.text(5, 29, 18);
      promptLine = screen.text(20, 41, 28);
    }
  });
  auto ended = run("ABCD{Enter}");
  EXPECT_FALSE(ended);
  EXPECT_EQ(titleLine, " Q U O R V E L    ");
  EXPECT_EQ(promptLine, "Enter security password ....");
  EXPECT_EQ(s.line(1).substr(0, 11), "GREEN ACRES");
  // The scripted date 261212 is year, month, day and is shown as 12/12/26.
  EXPECT_EQ(s.line(1).substr(71, 8), "12/12/26");
  // Set-up's tab starts at column 10, over the colon of "MAIN MENU:".
  EXPECT_EQ(s.line(4).substr(0, 10), "MAIN MENU\xBA");
  EXPECT_EQ(s.line(4).substr(11, 6), "Set-up");
  EXPECT_EQ(s.line(4).substr(67, 7), "Reports");
  EXPECT_EQ(openPullDown(), 1);
  EXPECT_EQ(highlightedItem(1), 1);
  EXPECT_EQ(s.line(6).substr(3, 7), "Company");
  EXPECT_EQ(s.line(25).substr(0, 7), "F1=HELP");
  EXPECT_EQ(s.line(25).substr(72, 7), "Esc=ABT");
  // The password is never shown.
  EXPECT_EQ(s.screenText().find("ABCD"), std::string::npos);
}

TEST_F(MainMenuTest, LeadingZerosOfTheDateAreSuppressed) {
  // January 5 shows as " 1/05/26": only the month's leading zero becomes a space.
  test::ScriptedEnv january("", "260105");
  LinkParms parms = january.linkParms();
  january.terminal.addKeys("");
  std::vector<ByteVector> params{ByteVector(parms.data.begin(), parms.data.end())};
  // With no keys, the run ends at the first key read.
  EXPECT_THROW(january.env.control.start("QRV0000P", params), RunEnded);
  EXPECT_EQ(january.line(1).substr(71, 8), " 1/05/26");
}

struct PasswordCase {
  const char* keys;
  int exitCode;  // -1: the menu opened
};

class PasswordTest : public MainMenuTest, public ::testing::WithParamInterface<PasswordCase> {};

TEST_P(PasswordTest, ComparedExactlyAndAWrongOneEndsTheRunWithEchoOn) {
  writeCompany();
  const PasswordCase& c = GetParam();
  // For "abcd{Enter}{Enter}" the '{' is at index 4, so the sixth key is watched: a, b, c, d and
  // Enter make five, and the second Enter answers the message.
  watchLine25(std::string_view(c.keys).find('{') + 2);  // the key that answers the message
  auto ended = run(c.keys);
  if (c.exitCode < 0) {
    EXPECT_FALSE(ended);
    EXPECT_EQ(openPullDown(), 1);
    EXPECT_EQ(exitFile(), "");
    return;
  }
  // A refused password exits with code 1 and turns echo back on.
  ASSERT_TRUE(ended);
  EXPECT_EQ(ended->kind, Transfer::Kind::Exit);
  EXPECT_EQ(ended->exitCode, c.exitCode);
  EXPECT_EQ(line25_.substr(1, 29), "**** ERROR!! INVALID PASSWORD");
  EXPECT_EQ(exitFile(), kEchoOn);
}

INSTANTIATE_TEST_SUITE_P(Passwords, PasswordTest,
                         ::testing::Values(PasswordCase{"ABCD{Enter}", -1},
                                           PasswordCase{"RNK7{Enter}", -1},
                                           PasswordCase{"abcd{Enter}{Enter}", 1},
                                           PasswordCase{"ABC{Enter}{Enter}", 1},
                                           // Unused lines have blank passwords: four spaces
                                           // never open the menu.
                                           PasswordCase{"    {Enter}{Enter}", 1}));

TEST_F(MainMenuTest, NormalExitWritesEchoOnPaddedToForty) {
  writeCompany();
  // The first Esc opens the exit window and the second confirms it.
  auto ended = run("ABCD{Enter}{Esc}{Esc}");
  ASSERT_TRUE(ended);
  EXPECT_EQ(ended->kind, Transfer::Kind::Exit);
  EXPECT_EQ(ended->exitCode, 0);
  EXPECT_EQ(exitFile(), kEchoOn);
  EXPECT_EQ(readExitFile(s.dir.path()), ExitCommand::EchoOn);
}

TEST_F(MainMenuTest, ExitWindowShowsItsTextsAndEnterKeepsTheMenu) {
  writeCompany();
  std::string warning, prompt, confirm;
  s.terminal.onEveryKey([&](const Screen& screen, std::size_t number, Key) {
    // Key 8 is the Enter after Esc (A, B, C, D, Enter, Down, Esc, Enter), so the window is
    // captured while it is still shown.
    if (number == 8) {
      warning = screen.text(16, 15, 26);
      prompt = screen.text(18, 6, 41);
      confirm = screen.text(19, 6, 44);
    }
  });
  auto ended = run("ABCD{Enter}{Down}{Esc}{Enter}");
  EXPECT_FALSE(ended);
  EXPECT_EQ(warning, "******* WARNING!!! *******");
  EXPECT_EQ(prompt, "PREPARING TO EXIT QUORVEL & RETURN TO DOS");
  EXPECT_EQ(confirm, "** PRESS ESC TO CONFIRM ENTER TO CONTINUE **");
  EXPECT_EQ(openPullDown(), 1);
  EXPECT_EQ(highlightedItem(1), 2);  // still on System
  // Enter closes the window and clears its text from the screen.
  EXPECT_EQ(s.line(19).find("WARNING"), std::string::npos);
  EXPECT_EQ(exitFile(), "");
}

TEST_F(MainMenuTest, WrongClockYearIsRefused) {
  // The accepted years start at 1982.
  EXPECT_FALSE(menu::clockYearAcceptable(1981));
  EXPECT_TRUE(menu::clockYearAcceptable(1982));
  EXPECT_TRUE(menu::clockYearAcceptable(2026));  // a two-digit year of 26 is 2026, not 1926
}

TEST_F(MainMenuTest, MissingCompanyFileIsAFileError) {
  // No company file is written; the Enter answers the error message, after which the run ends.
  s.terminal.addKeys("{Enter}");
  std::vector<ByteVector> params{ByteVector(60, ' ')};
  try {
    s.env.control.start("QRV0000P", params);
    ADD_FAILURE() << "the run went on";
  } catch (const RunEnded& ended) {
    EXPECT_NE(ended.reason.find("QRV1010D.DAT"), std::string::npos) << ended.reason;
  }
  EXPECT_EQ(s.line(25).substr(1, 34), "*** FILE QRV1010D.DAT ERROR # 30 *");
}

TEST_F(MainMenuTest, EnterHandsOverWithLinkParmsFilled) {
  writeCompany('F');
  // Two Downs reach item 3, which is handed over as LP_MENU_SUB "2", one less than the position.
  auto ended = run("ABCD{Enter}{Down}{Down}{Enter}");
  ASSERT_TRUE(ended);
  ASSERT_EQ(ended->kind, Transfer::Kind::Chain);
  EXPECT_EQ(ended->entry, "QRV1030P");
  ASSERT_EQ(ended->params.size(), 1u);
  ASSERT_EQ(ended->params[0].size(), 60u);
  LinkParms parms = LinkParms::from(ended->params[0]);
  EXPECT_EQ(parms.text(LP_MENU_MAIN), "1");
  EXPECT_EQ(parms.text(LP_MENU_SUB), "2");
  EXPECT_EQ(parms.text(LP_RANK), "1");
  EXPECT_EQ(parms.text(LP_REQUEST), " ");
  EXPECT_EQ(parms.text(LP_CO_NAME), padRight("GREEN ACRES", 35));
  EXPECT_EQ(parms.text(LP_DATE), "261212");
  EXPECT_EQ(parms.numberOr(LP_COLOR_2), 65);
  EXPECT_EQ(parms.text(LP_PRINTER), "1");
  EXPECT_EQ(parms.text(LP_PKG_TYPE), "F");
  EXPECT_EQ(parms.numberOr(LP_BEEP_LEN), 1);
}

TEST(MainMenuSwitches, SwitchTwoChoosesLaserCodesAndTheHighestBeepSwitchWins) {
  Switches on;
  on.set(2);
  on.set(4);
  on.set(6);
  // Switches 2, 4 and 6 are on; the date is the same as the default.
  test::ScriptedEnv s("", "261212", on);
  CompanyRec record = blankCompanyRec();  // colours 0
  record.setText(CO_NAME, "GREEN ACRES");
  record.setText(CompanyRec::securityField(SEC_PASSWORD, 0), "ABCD");
  record.setText(CompanyRec::securityField(SEC_RANK, 0), "1");
  storeCompany(*s.store, record);
  // Login, then Enter on item 1 hands over, so `start` returns instead of throwing.
  s.terminal.addKeys("ABCD{Enter}{Enter}");
  std::vector<ByteVector> params{ByteVector(60, ' ')};
  Transfer t = s.env.control.start("QRV0000P", params);
  LinkParms parms = LinkParms::from(t.params.at(0));
  EXPECT_EQ(parms.text(LP_PRINTER), "2");
  EXPECT_EQ(parms.numberOr(LP_BEEP_LEN), 7);
  // Colours of 0 in the company record come through as 65.
  EXPECT_EQ(parms.numberOr(LP_COLOR_1), 65);
}

TEST_F(MainMenuTest, ReturningFromCapitalAssetActivityReopensReportsOnItemTen) {
  auto ended = run("", returning('5', '9'));
  EXPECT_FALSE(ended);
  EXPECT_EQ(openPullDown(), 5);
  EXPECT_EQ(highlightedItem(5), 10);
  EXPECT_EQ(s.line(15).substr(48, 22), "Capital Asset Activity");
  // No password was asked: the first key read was a menu key.
  EXPECT_EQ(s.screenText().find("Enter security password"), std::string::npos);
}

TEST_F(MainMenuTest, TenNineteenNinetyNineKeepsItsOwnPlace) {
  // R opens Reports and 1 picks its "1099" item, QRV5110P.
  auto ended = run("R1{Enter}", returning('1', '0'));
  ASSERT_TRUE(ended);
  EXPECT_EQ(ended->entry, "QRV5110P");
  LinkParms parms = LinkParms::from(ended->params[0]);
  EXPECT_EQ(parms.text(LP_MENU_MAIN), "5");
  // Putting the handed-back parms in again reopens Reports on item 11, the item that was chosen.
  ended = run("", parms);
  EXPECT_EQ(highlightedItem(5), 11);
}

// Keys pressed in the menu (re-entered at Set-up, item 1) and the entry name Enter then reaches.
struct KeyCase {
  const char* keys;
  const char* entry;  // nullptr: the keys ran out in the menu
  int main = 0;       // the open pull-down afterwards (when entry is nullptr)
  int item = 0;
};

class MenuKeysTest : public MainMenuTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(MenuKeysTest, KeysMoveTheMenuAsListed) {
  const KeyCase& c = GetParam();
  // '0','0' re-enters at Set-up with item 1 highlighted and asks for no password.
  auto ended = run(c.keys, returning('0', '0'));
  if (c.entry == nullptr) {
    EXPECT_FALSE(ended);
    EXPECT_EQ(openPullDown(), c.main) << c.keys;
    EXPECT_EQ(highlightedItem(c.main), c.item) << c.keys;
    return;
  }
  ASSERT_TRUE(ended) << c.keys;
  EXPECT_EQ(ended->entry, c.entry) << c.keys;
}

// Up from item 1 and Down past the last item both wrap. Upper-case letters of the pull-down names
// open them from anywhere, and keys with no meaning leave the highlight in place.
INSTANTIATE_TEST_SUITE_P(
    Keys, MenuKeysTest,
    ::testing::Values(
        KeyCase{"{Enter}", "QRV1010P"},
        KeyCase{"{Up}{Enter}", "QRV1060P"},  // Up right after a redisplay: the last item
        KeyCase{"{Down}{Down}{Down}{Down}{Down}{Down}{Enter}", "QRV1010P"},  // Down wraps
        KeyCase{"R{Right}", nullptr, 1, 1},  // Right from Reports: Set-up
        KeyCase{"{Left}", nullptr, 5, 1},    // Left from Set-up: Reports
        KeyCase{"T{Right}{Right}", nullptr, 4, 1}, KeyCase{"Y{Left}", nullptr, 3, 1},
        KeyCase{"M{Enter}", "QRV1020P"}, KeyCase{"L{Enter}", "QRV1060P"},
        KeyCase{"TH{Enter}", "QRV2070P"}, KeyCase{"TP{Enter}", "QRV2020P"},
        KeyCase{"TV{Enter}", "QRV2060P"}, KeyCase{"YP{Enter}", "QRV4020P"},
        KeyCase{"RO{Enter}", "QRV5040P"}, KeyCase{"RN{Enter}", "QRV5090P"},
        KeyCase{"RC{Enter}", "QRV5100P"}, KeyCase{"BC{Enter}", "QRV3010P"},
        KeyCase{"B{Down}{Enter}", "QRV3010P"},
        // Lower case does nothing; a letter of no item keeps the highlight where it is.
        KeyCase{"r", nullptr, 1, 1}, KeyCase{"{Down}m", nullptr, 1, 2},
        KeyCase{"{Down}{Down}X", nullptr, 1, 3}, KeyCase{"T{Down}{Down}S", nullptr, 1, 1},
        KeyCase{"{Down}{F5}", nullptr, 1, 2},
        // F1 and ";" show the no-help message, then Set-up opens on item 1.
        KeyCase{"R{Down};{Enter}", nullptr, 1, 1}, KeyCase{"T{F1}{Enter}", nullptr, 1, 1}));

TEST_F(MainMenuTest, SemicolonActsAsF1) {
  watchLine25(2);
  auto ended = run(";{Enter}", returning('2', '3'));
  EXPECT_FALSE(ended);
  EXPECT_EQ(line25_.substr(1, 35), "**** ERROR!! NO HELP ON THIS SCREEN");
}

TEST_F(MainMenuTest, PullDownsStandWhereTheyShould) {
  for (int m = 1; m <= 5; ++m) {
    const menu::PullDown& p = pullDown(m);
    // Each pull-down is opened by its hot letter, then its frame corners, item highlight, tab and
    // item texts are checked.
    run(std::string(1, menu::kMainHotLetters[static_cast<std::size_t>(m - 1)]),
        returning('0', '0'));
    EXPECT_EQ(s.line(5).substr(static_cast<std::size_t>(p.leftColumn - 1), 1), "\xC9") << m;
    EXPECT_EQ(s.line(5 + p.height - 1).substr(static_cast<std::size_t>(p.leftColumn - 1), 1),
              "\xC8")
        << m;
    EXPECT_EQ(s.attrAt(6, p.leftColumn + 1 + 28), 30);  // item 1 highlighted
    EXPECT_EQ(s.attrAt(7, p.leftColumn + 1 + 28), p.itemCount > 1 ? 23 : 30);
    std::string tab = s.line(4).substr(static_cast<std::size_t>(p.tabColumn - 1), 15);
    EXPECT_EQ(tab, "\xBA" + padRight(p.tabTitle, 13) + "\xBA") << m;
    EXPECT_EQ(s.line(5).substr(static_cast<std::size_t>(p.tabColumn - 1), 15),
              "\xBC" + std::string(13, ' ') + "\xC8")
        << m;
    for (int i = 0; i < p.itemCount; ++i) {
      const menu::MenuItem& item = p.items[static_cast<std::size_t>(i)];
      EXPECT_EQ(s.line(6 + i).substr(static_cast<std::size_t>(p.itemColumn - 1), item.text.size()),
                item.text);
    }
  }
}

// Every item through the menu, for each rank: the hand-over, or "INVALID SECURITY CODE".
TEST_F(MainMenuTest, RanksReachExactlyTheItemsTheTableAllows) {
  // The rank rules expected of the menu table, by item number.
  const std::set<int> companyItems{1, 2, 6};     // rank 1 only
  const std::set<int> rankFiveItems{9, 10, 18};  // ranks 1 to 5
  for (char rank : std::string("123456789")) {
    for (int m = 1; m <= 5; ++m) {
      const menu::PullDown& p = pullDown(m);
      for (int position = 1; position <= p.itemCount; ++position) {
        const int number = position + p.offset;
        // Data Backup ends in an exit instead of a chain, so it is tested on its own further down.
        if (number == menu::kBackupItem) continue;  // below
        LinkParms parms = returning(static_cast<char>('0' + m), menu::menuSubFor(position), rank);
        watchLine25(2);
        std::string where = std::string("rank ") + rank + " item " + std::to_string(number);
        // Rank digits compare as characters. Rank '3' reaches item 9 through the second clause,
        // while rank '7' is refused it because item 9 is in rankFiveItems.
        bool allowed = rank == '1' || (rank <= '5' && companyItems.count(number) == 0) ||
                       (companyItems.count(number) == 0 && rankFiveItems.count(number) == 0);
        line25_.clear();
        // A refused item needs a second Enter to answer its message; the keys then run out in the
        // menu.
        auto ended = run(allowed ? "{Enter}" : "{Enter}{Enter}", parms);
        if (allowed) {
          ASSERT_TRUE(ended) << where;
          EXPECT_EQ(ended->kind, Transfer::Kind::Chain) << where;
        } else {
          EXPECT_FALSE(ended) << where;
          EXPECT_EQ(line25_.substr(1, 34), "**** ERROR!! INVALID SECURITY CODE") << where;
        }
      }
    }
  }
}

TEST_F(MainMenuTest, InvalidSecurityCodeLeavesTheMenuAsItWas) {
  // Company refused, the message answered; Down, Down from Company reaches Account.
  auto ended = run("{Enter}{Enter}{Down}{Down}{Enter}", returning('1', '0', '9'));
  ASSERT_TRUE(ended);
  EXPECT_EQ(ended->entry, "QRV1030P");
}

TEST_F(MainMenuTest, PackageTypeChoosesTheAutomaticCheckProgram) {
  // The same menu place leads to a different check program for package 'P' than for 'A', and keeps
  // menu 2, sub 3 in the parms.
  auto ended = run("{Enter}", returning('2', '3', '1', 'P'));
  ASSERT_TRUE(ended);
  EXPECT_EQ(ended->entry, "QRV2045P");
  ended = run("{Enter}", returning('2', '3', '1', 'A'));
  ASSERT_TRUE(ended);
  EXPECT_EQ(ended->entry, "QRV2040P");
  LinkParms parms = LinkParms::from(ended->params[0]);
  EXPECT_EQ(parms.text(LP_MENU_MAIN) + parms.text(LP_MENU_SUB), "23");
}

TEST_F(MainMenuTest, DataBackupAsksThenLeavesQrvBack) {
  std::string prompt;
  // Key 4 is the Esc, read while the backup prompt from the Enter is still shown.
  s.terminal.onEveryKey([&](const Screen& screen, std::size_t number, Key) {
    if (number == 4) prompt = screen.text(24);
  });
  auto ended = run("TK{Enter}{Esc}", returning('1', '0', '9'));
  EXPECT_FALSE(ended);  // Esc: back to the menu keys
  EXPECT_EQ(prompt.substr(16, 36), "Press Enter to BACKUP, ESC to abort.");
  EXPECT_EQ(exitFile(), "");
  ended = run("TK{Enter}{Enter}", returning('1', '0', '9'));
  ASSERT_TRUE(ended);
  EXPECT_EQ(ended->kind, Transfer::Kind::Exit);
  EXPECT_EQ(exitFile(), kQrvBack);
  EXPECT_EQ(readExitFile(s.dir.path()), ExitCommand::Backup);
}

// QRV2045P and QRVBACK are reached by package type and by backup, not through a table entry, so
// they are checked separately.
TEST(MenuPrograms, EveryEntryNameTheMenuCanReachAnswers) {
  for (const menu::PullDown& p : kPullDowns) {
    for (int i = 0; i < p.itemCount; ++i) {
      const menu::MenuItem& item = p.items[static_cast<std::size_t>(i)];
      if (item.entry.empty()) continue;
      EXPECT_TRUE(ProgramRegistry::instance().has(std::string(item.entry))) << item.entry;
    }
  }
  EXPECT_TRUE(ProgramRegistry::instance().has("QRV2045P"));
  EXPECT_TRUE(ProgramRegistry::instance().has("QRVBACK"));
}

TEST(MenuTable, HotLettersStandInTheirWords) {
  struct Case {
    std::string_view text;
    char letter;
    int index;
  } cases[] = {{"System", 'M', 5},
               {"Account Balance", 'L', 10},
               {"Data Backup", 'K', 8},
               {"Single Check", 'C', 7},
               {"Reconcile Bank Acct", 'O', 3},
               {"Balance Sheet", 'N', 4},
               {"1099", '1', 0},
               {"Cash Flow", 'F', 5}};
  // Each case fits the first match ignoring case: 'M' in "System" is the lower-case m at index 5,
  // and 'O' in "Reconcile" is at 3.
  for (const Case& c : cases) EXPECT_EQ(menu::hotLetterIndex(c.text, c.letter), c.index) << c.text;
}

// The run the operator sees: menu -> stand-in -> menu on the same item -> exit.
TEST_F(MainMenuTest, StandInShowsNotInstalledAndHandsBackToTheSameItem) {
  writeCompany();
  std::string standInLine;
  int highlightedAfter = 0;
  s.terminal.onEveryKey([&](const Screen& screen, std::size_t number, Key) {
    // Key 9 is the 'x' that answers the not-installed window of Reports item C. Key 10 is the
    // first Esc, read back in the menu with item 10 highlighted again.
    if (number == 9) standInLine = screen.text(11, 17, 44);
    if (number == 10) highlightedAfter = screen.cell(14, 60).attr;  // Reports item 10
  });
  s.terminal.addKeys("ABCD{Enter}RC{Enter}x{Esc}{Esc}");
  // runChain follows each hand-over until the program exits and returns its exit code.
  int code = s.env.control.runChain("QRV0000P", {ByteVector(60, ' ')});
  EXPECT_EQ(code, 0);
  EXPECT_NE(standInLine.find("NOT INSTALLED"), std::string::npos) << standInLine;
  EXPECT_EQ(highlightedAfter, 30);
  EXPECT_EQ(exitFile(), kEchoOn);
}

}  // namespace
}  // namespace qrv
