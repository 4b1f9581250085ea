// Account maintenance QRV1030P on the scripted terminal: what the operator sees and what the
// account file and the account master hold afterwards.

#include <gtest/gtest.h>

#include "setup/account_fixture.h"
#include "setup/shared/account_form.h"

namespace qrv {
namespace {

using test::AccountCompany;
using test::AccountSpec;
using test::EnterpriseSpec;
using test::MasterSpec;
using test::padTo;

std::string runMaintenance(AccountCompany& c) {
  auto parms = c.s.linkParms();
  return c.run("QRV1030P", {parms.bytes()});
}

// A browse row as the choices window shows it from column 40.
std::string row(const AccountCompany& c, std::size_t key, int line) {
  return c.lineBefore(key, line).substr(39, 36);
}

TEST(AccountMaintenance, BrowseShowsRowsInAbbrevOrderThenTheRemainingLine) {
  AccountCompany c("FEED{Enter}{Esc}{Esc}");
  EXPECT_EQ(runMaintenance(c), "chain QRV0000P");
  // Before the Esc that leaves the list (key 6).
  EXPECT_NE(c.lineBefore(6, 4).find("[ ACCT # CHOICES ]"), std::string::npos);
  EXPECT_EQ(row(c, 6, 5), padTo("FEED   FEED PURCHASED", 35) + "E");
  EXPECT_EQ(row(c, 6, 6), padTo("FERT   FERTILIZER", 35) + "E");
  EXPECT_EQ(row(c, 6, 7), padTo("LOAN   NOTES PAYABLE", 35) + "L");
  EXPECT_EQ(row(c, 6, 8), padTo("NO ACCT #  REMAINING", 36));
  // The first row is highlighted, the others are not.
  EXPECT_NE(c.screens[5].cell(4, 40).attr, c.screens[5].cell(5, 40).attr);
  // Esc on the list goes back to the main screen, where the window is gone.
  EXPECT_EQ(c.lineBefore(7, 4).find("[ ACCT # CHOICES ]"), std::string::npos);
  EXPECT_NE(c.lineBefore(7, 5).find("Account Code: ["), std::string::npos);
}

TEST(AccountMaintenance, CodeBeyondEveryAbbrevSaysNotFound) {
  AccountCompany c("ZZZ{Enter}{Enter}{Esc}");
  EXPECT_EQ(runMaintenance(c), "chain QRV0000P");
  EXPECT_NE(c.lineBefore(5, 25).find("ACCOUNT NOT FOUND(F8=ADD)"), std::string::npos);
}

TEST(AccountMaintenance, DownOnRowFifteenShowsTheNextPage) {
  std::vector<AccountSpec> many;
  for (int i = 0; i < 20; ++i) {
    char abbrev[8];
    std::snprintf(abbrev, sizeof abbrev, "A%02d", i);
    many.push_back({"0600" + std::to_string(10 + i) + "00", abbrev, "ACCOUNT", 'E'});
  }
  std::string keys = "{F5}";
  for (int i = 0; i < 15; ++i) keys += "{Down}";
  keys += "{PgDn}{Esc}{Esc}";
  AccountCompany c(keys, many);
  EXPECT_EQ(runMaintenance(c), "chain QRV0000P");
  // Before the 15th Down (key 16) row 15 is highlighted; after it, the second page.
  EXPECT_EQ(row(c, 16, 19).substr(0, 3), "A14");
  EXPECT_EQ(c.screens[15].cell(18, 40).attr, attrs::kReverse);
  EXPECT_EQ(row(c, 17, 5).substr(0, 3), "A15");
  EXPECT_EQ(row(c, 17, 10), padTo("NO ACCT #  REMAINING", 36));
  // PgDn highlights the last filled row.
  EXPECT_EQ(c.screens[17].cell(8, 40).attr, attrs::kReverse);
}

TEST(AccountMaintenance, ExistingAbbrevIsRefusedOnLeavingTheField) {
  AccountCompany c("{F8}FEED{Enter}{Enter}{Esc}{Esc}{Esc}");
  EXPECT_EQ(runMaintenance(c), "chain QRV0000P");
  EXPECT_NE(c.lineBefore(7, 25).find("ACCOUNT CODE EXISTS"), std::string::npos);
  EXPECT_EQ(c.accounts().size(), test::kChart.size());
}

TEST(AccountMaintenance, ExistingNumberIsRefusedOnlyAtSave) {
  // A new abbreviation with FEED's number: the fields let it pass, the save refuses it.
  AccountCompany c("{F8}NEW{Enter}E{Enter}05000{Enter}{Enter}{F9}{Enter}{Esc}{Esc}{Esc}");
  EXPECT_EQ(runMaintenance(c), "chain QRV0000P");
  // Key 16 is the Enter that answers the message.
  EXPECT_NE(c.lineBefore(16, 25).find("ACCT #/CODE EXISTS"), std::string::npos);
  for (int key = 1; key < 16; ++key)
    EXPECT_EQ(c.lineBefore(key, 25).find("EXISTS"), std::string::npos) << "key " << key;
  EXPECT_EQ(c.accounts().size(), test::kChart.size());
}

TEST(AccountMaintenance, NumberTakesTheStandardDescriptionAndType) {
  // 04600 is a standard number: CUSTOM WORK INCOME, type R although E was typed.
  AccountCompany c("{F8}CUSTOM{Enter}E{Enter}04600{Enter}{Enter}{F9}{Esc}");
  EXPECT_EQ(runMaintenance(c), "chain QRV0000P");
  auto saved = c.account("04600000");
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->text(ACCT_DESC), padTo("CUSTOM WORK INCOME", 30));
  EXPECT_EQ(saved->text(ACCT_TYPE), "R");
  EXPECT_EQ(saved->text(ACCT_AUTO_ALLOC), "N");
}

TEST(AccountMaintenance, BankAccountSavedWithAutoAllocYIsStoredN) {
  AccountCompany c("{F8}SAV{Enter}B{Enter}01050{Enter}001{Enter}{Enter}{Enter}Y{F9}{Esc}");
  EXPECT_EQ(runMaintenance(c), "chain QRV0000P");
  auto saved = c.account("01050001");
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->text(ACCT_TYPE), "B");
  EXPECT_EQ(saved->text(ACCT_AUTO_ALLOC), "N");
  EXPECT_EQ(saved->text(ACCT_DESC), padTo("NON-STANDARD ACCT NUMBER", 30));
}

TEST(AccountMaintenance, NumbersAreRightAlignedAndAProposedDescriptionIsTypedOver) {
  // "5" and "1" are the numbers 00005 and 001; "Custom Work" replaces the proposed
  // "NON-STANDARD ACCT NUMBER" whole.
  AccountCompany c("{F8}CW{Enter}E{Enter}5{Enter}1{Enter}Custom Work{F9}{Esc}");
  EXPECT_EQ(runMaintenance(c), "chain QRV0000P");
  auto saved = c.account("00005001");
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->text(ACCT_DESC), padTo("Custom Work", 30));
}

TEST(AccountMaintenance, BankTypeNeedsABankNumber) {
  // 01101 as a bank account is refused on the number; a type changed to B after the number was
  // accepted is refused at save.
  AccountCompany c(
      "{F8}SAV{Enter}B{Enter}01101{Enter}{Enter}{Esc}{Esc}"
      "{F8}SAV{Enter}A{Enter}01101{Enter}{Up}{Up}B{F9}{Enter}{Esc}{Esc}{Esc}");
  EXPECT_EQ(runMaintenance(c), "chain QRV0000P");
  EXPECT_NE(c.lineBefore(14, 25).find("INVALID TYPE/ACCT NO"), std::string::npos);
  EXPECT_NE(c.lineBefore(34, 25).find("INVALID TYPE/ACCT NO"), std::string::npos);
  EXPECT_FALSE(c.account("01101000"));
}

TEST(AccountMaintenance, ChangeNeverAltersTypeOrNumbers) {
  // F5 on the abbreviation of a change does not search (a choice would change the number); Enter
  // goes from the abbreviation straight to the description.
  AccountCompany c("FERT{Enter}{F3}{F5}{Enter}{Enter}T{Enter}{F9}{Esc}{Esc}");
  EXPECT_EQ(runMaintenance(c), "chain QRV0000P");
  EXPECT_NE(c.lineBefore(7, 5).find("[ ACCT # CHANGE ]"), std::string::npos);
  auto fert = c.account("05100000");
  ASSERT_TRUE(fert);
  EXPECT_EQ(fert->text(ACCT_TYPE), "E");
  EXPECT_EQ(fert->text(ACCT_DESC), padTo("FERTILIZER", 30));
  EXPECT_EQ(fert->text(ACCT_UNITS), "T   ");
  EXPECT_EQ(fert->text(ACCT_AUTO_ALLOC), "Y");
  EXPECT_EQ(c.accounts().size(), test::kChart.size());
}

TEST(AccountMaintenance, ChangedAbbrevIsSavedAndTheListRestartsThere) {
  AccountCompany c("FEED{Enter}{F3}FODDER{F9}{Esc}{Esc}");
  EXPECT_EQ(runMaintenance(c), "chain QRV0000P");
  auto feed = c.account("05000000");
  ASSERT_TRUE(feed);
  EXPECT_EQ(feed->text(ACCT_ABBREV), "FODDER");
  EXPECT_EQ(row(c, 14, 5).substr(0, 6), "FODDER");
}

TEST(AccountMaintenance, DescriptionAboveZIsRefusedWithABeepAndThePreviousPutBack) {
  AccountCompany c("FEED{Enter}{F3}{Enter}~{Enter}{F9}{Esc}{Esc}");
  EXPECT_EQ(runMaintenance(c), "chain QRV0000P");
  // After the refusal (before F9, key 10) the description field shows the old text again.
  EXPECT_EQ(c.lineBefore(10, 10).substr(45, 14), "FEED PURCHASED");
  bool beeped = false;
  for (const auto& beep : c.s.terminal.beeps()) beeped |= beep.keysRead == 9;
  EXPECT_TRUE(beeped);
  EXPECT_EQ(c.account("05000000")->text(ACCT_DESC), padTo("FEED PURCHASED", 30));
}

TEST(AccountMaintenance, EscWarnsOnceAbandonsTwiceAndAnyOtherKeyContinues) {
  AccountCompany c(
      "{F8}AB{Esc}{Enter}{Enter}E{Enter}06000{Enter}{Enter}{F9}"  // continues and saves
      "{F8}CD{Esc}{Esc}{Esc}");                                   // abandons
  EXPECT_EQ(runMaintenance(c), "chain QRV0000P");
  EXPECT_NE(c.lineBefore(5, 25).find("**** WARNING!! PRESS ESC AGAIN TO ABORT"), std::string::npos);
  auto ab = c.account("06000000");
  ASSERT_TRUE(ab);
  EXPECT_EQ(ab->text(ACCT_ABBREV), "AB    ");
  EXPECT_EQ(ab->text(ACCT_TYPE), "E");
  EXPECT_EQ(c.accounts().size(), test::kChart.size() + 1);  // CD was never written
}

TEST(AccountMaintenance, UpFromTheDescriptionOfAnAddGoesToTheAbbrev) {
  AccountCompany c("{F8}AB{Enter}E{Enter}06000{Enter}{Enter}{Up}CD{F9}{Esc}");
  EXPECT_EQ(runMaintenance(c), "chain QRV0000P");
  // Before "C" the cursor is on the abbreviation (line 6, column 46).
  EXPECT_EQ(c.screens[14].cursorRow(), 5);
  EXPECT_EQ(c.screens[14].cursorCol(), 45);
  EXPECT_EQ(c.account("06000000")->text(ACCT_ABBREV), "CD    ");
}

TEST(AccountMaintenance, SearchCaptionShowsOnlyOnTheFieldsThatSearch) {
  AccountCompany c(
      "{F8}AB{Enter}E{Enter}06000{Enter}{Enter}{Esc}{Esc}FEED{Enter}{F3}{Esc}{Esc}{Esc}{Esc}");
  EXPECT_EQ(runMaintenance(c), "chain QRV0000P");
  auto slot5 = [&](std::size_t key) { return c.lineBefore(key, 25).substr(32, 7); };
  EXPECT_EQ(slot5(2), "F5=SRCH");   // abbreviation of an add
  EXPECT_EQ(slot5(5), "       ");   // type
  EXPECT_EQ(slot5(7), "F5=SRCH");   // main number
  EXPECT_EQ(slot5(14), "       ");  // description
  EXPECT_EQ(slot5(22), "       ");  // abbreviation of a change
}

TEST(AccountMaintenance, TypeHelpListsTheSixTypes) {
  AccountCompany c("{F8}AB{Enter}{F1}R{Enter}{Esc}{Esc}{Esc}");
  EXPECT_EQ(runMaintenance(c), "chain QRV0000P");
  // Before "R" (key 6): the help window at line 10, column 50, lines at column 54.
  EXPECT_NE(c.lineBefore(6, 10).find("[ ACCT TYPE HELP ]"), std::string::npos);
  EXPECT_EQ(c.lineBefore(6, 11).substr(53, 16), "E = EXPENSE ACCT");
  EXPECT_EQ(c.lineBefore(6, 16).substr(53, 13), "B = BANK ACCT");
  // The letter typed in the window lands in the type field.
  EXPECT_EQ(c.lineBefore(8, 7).substr(45, 1), "R");
}

TEST(AccountMaintenance, StandardSearchStartsAtTheTypesRangeAndCopiesTheChoice) {
  AccountCompany c("{F8}DEP{Enter}E{Enter}{F5}{Down}{Enter}{F9}{Esc}");
  EXPECT_EQ(runMaintenance(c), "chain QRV0000P");
  // The search for type E starts at 05000.
  EXPECT_EQ(row(c, 9, 5).substr(0, 20), "05000 FEED PURCHASED");
  EXPECT_EQ(row(c, 9, 6).substr(0, 18), "05800 DEPRECIATION");
  EXPECT_EQ(c.lineBefore(9, 7).substr(39, 37), std::string(37, ' '));  // no unused entries
  auto saved = c.account("05800000");
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->text(ACCT_DESC), padTo("DEPRECIATION", 30));
  EXPECT_EQ(saved->text(ACCT_TYPE), "E");
}

struct DeleteCase {
  const char* name;
  std::vector<EnterpriseSpec> enterprises;
  std::vector<MasterSpec> masters;
  const char* keys;
  bool accountKept;
  std::size_t mastersLeft;
  bool refused = false;  // "Curr Bal > 0-Abort Delete"
};

TEST(AccountMaintenance, DeleteTestsEveryEnterpriseBeforeDeletingAnything) {
  const std::vector<EnterpriseSpec> two = {{"DAIRY", 322}, {"WHEAT", 111}};
  const DeleteCase cases[] = {
      // The first enterprise's record is zero, the second's is not: nothing at all goes.
      {"balance in the second enterprise",
       two,
       {{322, "05000000", 4, 0}, {111, "05000000", 4, 12345}},
       "FEED{Enter}{F6}{F6}{Enter}{Esc}{Esc}",
       true,
       2,
       true},
      // Records for only one enterprise, zero this month: it goes with the account.
      {"records for some enterprises",
       two,
       {{111, "05000000", 4, 0}, {111, "05100000", 4, 500}},
       "FEED{Enter}{F6}{F6}{Esc}{Esc}",
       false,
       1},
      // A balance in another month does not stop the delete.
      {"balance in another month",
       two,
       {{322, "05000000", 3, 700}},
       "FEED{Enter}{F6}{F6}{Esc}{Esc}",
       false,
       0},
      // No enterprise defined: only the account goes, the records of enterprises no longer
      // defined stay.
      {"no enterprises",
       {},
       {{322, "05000000", 4, 900}},
       "FEED{Enter}{F6}{F6}{Esc}{Esc}",
       false,
       1},
      // The account's own record (999) with money this month, or with a running balance,
      // keeps the account, with or without enterprises; with none it stays and the account goes.
      {"own record, amount this month",
       {},
       {{999, "05000000", 4, 900}},
       "FEED{Enter}{F6}{F6}{Enter}{Esc}{Esc}",
       true,
       1,
       true},
      {"own record, running balance",
       two,
       {{111, "05000000", 4, 0}, {999, "05000000", 2, 0, 1842715}},
       "FEED{Enter}{F6}{F6}{Enter}{Esc}{Esc}",
       true,
       2,
       true},
      {"own record, nothing on it",
       two,
       {{999, "05000000", 3, 700}},
       "FEED{Enter}{F6}{F6}{Esc}{Esc}",
       false,
       1},
      // Any key but F6 deletes nothing.
      {"not confirmed", two, {{111, "05000000", 4, 0}}, "FEED{Enter}{F6}X{Esc}{Esc}", true, 1},
  };
  for (const DeleteCase& dc : cases) {
    SCOPED_TRACE(dc.name);
    AccountCompany c(dc.keys, test::kChart, dc.enterprises, dc.masters);
    EXPECT_EQ(runMaintenance(c), "chain QRV0000P");
    EXPECT_EQ(c.account("05000000").has_value(), dc.accountKept);
    EXPECT_EQ(c.masters().size(), dc.mastersLeft);
    EXPECT_EQ(c.sawOnLine(25, "Curr Bal > 0-Abort Delete"), dc.refused);
  }
}

TEST(AccountMaintenance, DeleteStopsWithAFileErrorOnADamagedMasterAmount) {
  AccountCompany c("FEED{Enter}{F6}{F6}{Enter}", test::kChart, {{"WHEAT", 111}},
                   {{111, "05000000", 4, 0}});
  {
    DataFile file(*c.s.store, masterFileLayout(std::string(AccountCompany::kMasterFile)));
    ASSERT_EQ(file.open(OpenMode::InputOutput), fs::kOk);
    AcctMstr rec = AcctMstr::create(111, 5000000);
    ASSERT_EQ(file.read(rec.bytes()), fs::kOk);
    rec.setText(MST_AMOUNT.at(4, kMstGroupSize), "ABCDEF");  // not packed data
    ASSERT_EQ(file.rewrite(rec.bytes()), fs::kOk);
    ASSERT_EQ(file.close(), fs::kOk);
  }
  EXPECT_NE(runMaintenance(c).find("QRVMS27D.DAT"), std::string::npos);
  EXPECT_TRUE(c.account("05000000").has_value());
  EXPECT_EQ(c.masters().size(), 1u);
}

TEST(AccountMaintenance, DeleteShowsTheAccountAndTheConfirmPrompt) {
  AccountCompany c("FEED{Enter}{F6}X{Esc}{Esc}");
  EXPECT_EQ(runMaintenance(c), "chain QRV0000P");
  EXPECT_EQ(c.lineBefore(7, 25).substr(1, 44), "PRESS F-6 TO CONFIRM DELETE OF ACCT # SHOWN.");
  EXPECT_EQ(c.lineBefore(7, 6).substr(45, 6), "FEED  ");
  EXPECT_EQ(c.screens[6].cursorCol(), 46);
}

struct PrintCase {
  const char* keys;
  const char* title;  // nullptr: nothing printed
};

TEST(AccountMaintenance, PrintWindowChoosesTheList) {
  const PrintCase cases[] = {
      {"{F7}S{Enter}{Esc}", "STANDARD ACCOUNT LIST"},
      {"{F7}C{Enter}A{Enter}{Esc}", "CUSTOM ACCOUNT LIST"},
      {"{F7}C{Enter}N{Enter}{Esc}", "CUSTOM ACCOUNT LIST"},
      {"{F7}X{Enter}C{Enter}Q{Enter}{Esc}{Esc}", nullptr},  // wrong answers ask again
      {"{F7}{Esc}{Esc}", nullptr},
  };
  for (const PrintCase& pc : cases) {
    SCOPED_TRACE(pc.keys);
    AccountCompany c(pc.keys);
    EXPECT_EQ(runMaintenance(c), "chain QRV0000P");
    if (pc.title)
      EXPECT_NE(c.s.printed().find(pc.title), std::string::npos);
    else
      EXPECT_EQ(c.s.printed(), "");
  }
  // A wrong sort answer asks the first question again on a clean line: nothing of the longer
  // second question (its "?" in column 71) stays behind.
  AccountCompany again("{F7}C{Enter}X{Enter}{Esc}{Esc}");
  EXPECT_EQ(runMaintenance(again), "chain QRV0000P");
  EXPECT_EQ(again.lineBefore(5, 9).substr(42, 30), "Sort by (A)bbrev or (N)umber?X");
  EXPECT_EQ(again.lineBefore(6, 9).substr(42, 30), "(C)ustom or (S)ample Accts?   ");
  // The custom list by number starts with the lowest number, by abbreviation with CHK.
  AccountCompany byNumber("{F7}C{Enter}N{Enter}{Esc}");
  runMaintenance(byNumber);
  const std::string printed = byNumber.s.printed();
  EXPECT_LT(printed.find("01000-000"), printed.find("02000-000"));
}

}  // namespace
}  // namespace qrv
