// Field entry: 940/945-ACCEPT, the entry engine, pick lists and the browse list, driven on the
// scripted terminal.

#include "common/entry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/browse_list.h"
#include "support/scripted_env.h"

namespace qrv {
namespace {

// Runs the accept of one field with `keys`, then 940-ACCEPT (and 945-ACCEPT).
struct AcceptCase {
  // The scripted keys for one accept, on a field that starts out holding AB.
  const char* keys;
  // The navigation code expected from 940-ACCEPT, or from 945-ACCEPT when search is set.
  Nav nav;
  // When set, 945-ACCEPT is applied to what 940-ACCEPT gave.
  bool search = false;
};

class Accept940Test : public ::testing::TestWithParam<AcceptCase> {};

TEST_P(Accept940Test, KeyGivesNavigationCode) {
  const AcceptCase& c = GetParam();
  test::ScriptedEnv s(c.keys);
  std::string value = "AB";
  // acceptField reads keys into a field five wide and answers the number of the key that ended it;
  // accept940 turns that number into a Nav.
  int keyNumber = acceptField(s.env, FieldPlace{.llcc = 1010, .length = 5}, value);
  Nav nav = accept940(s.env, keyNumber, NoHelp::WithoutStop);
  if (c.search) nav = accept945(keyNumber, nav);
  EXPECT_EQ(static_cast<int>(nav), static_cast<int>(c.nav)) << c.keys;
  // Every scripted key must be consumed, so in the two-key cases the second key is read after the
  // first has ended the field, while its message or warning is shown.
  EXPECT_EQ(s.terminal.keysLeft(), 0u);
}

// Enter and Tab move on, F2 and F10 go to the first and last field, F9 saves and Up goes back; F1
// with no help, or Esc followed by anything but Esc, stays on the field, two Escs abort, and F5
// moves on like Enter unless 945-ACCEPT makes it a search, which leaves Enter as Next.
INSTANTIATE_TEST_SUITE_P(
    Keys, Accept940Test,
    ::testing::Values(AcceptCase{"{Enter}", Nav::Next}, AcceptCase{"{Tab}", Nav::Next},
                      AcceptCase{"{F2}", Nav::First}, AcceptCase{"{F10}", Nav::Last},
                      AcceptCase{"{F9}", Nav::QuickSave}, AcceptCase{"{Up}", Nav::Previous},
                      AcceptCase{"{F1}{Enter}", Nav::Same}, AcceptCase{"{Esc}{Esc}", Nav::Abort},
                      AcceptCase{"{Esc}{Enter}", Nav::Same}, AcceptCase{"{Esc}{F3}", Nav::Same},
                      AcceptCase{"{F5}", Nav::Next}, AcceptCase{"{F5}", Nav::Search, true},
                      AcceptCase{"{Enter}", Nav::Next, true}));

TEST(NoHelp, BothWordingsOnLineTwentyFive) {
  for (NoHelp wording : {NoHelp::WithoutStop, NoHelp::WithStop}) {
    test::ScriptedEnv s("{F1}{Enter}");
    std::string seen;
    s.terminal.onEveryKey([&](const Screen& screen, std::size_t number, Key) {
      if (number == 2) seen = screen.text(24);
    });
    std::string value;
    int keyNumber = acceptField(s.env, FieldPlace{.llcc = 1010, .length = 5}, value);
    EXPECT_EQ(accept940(s.env, keyNumber, wording), Nav::Same);
    std::string expected = wording == NoHelp::WithStop ? "NO HELP ON THIS SCREEN.  ****."
                                                       : "NO HELP ON THIS SCREEN   ****.";
    // The message starts one column in, after the ERROR prefix; the two wordings differ only in
    // the three characters before the closing asterisks.
    EXPECT_EQ(seen.substr(1, 13 + expected.size()), "**** ERROR!! " + expected);
  }
}

TEST(NoHelp, FieldWithHelpShowsItsWindowInstead) {
  test::ScriptedEnv s("{F1}");
  int shown = 0;
  std::string value;
  int keyNumber = acceptField(s.env, FieldPlace{.llcc = 1010, .length = 5}, value);
  // With a help callback given, F1 calls it once and gives Same, and the script needs no key after
  // F1.
  EXPECT_EQ(accept940(s.env, keyNumber, NoHelp::WithoutStop, [&] { return ++shown > 0; }),
            Nav::Same);
  EXPECT_EQ(shown, 1);
}

// --- The entry engine ---------------------------------------------------------------------------

struct EngineFixture {
  // Four fields six wide holding V0 to V3; field i has llcc (5+i)*100+10, which the tests below
  // find on screen row 4+i, the mapping visits relies on.
  explicit EngineFixture(std::string_view keys) : s(keys) {
    for (int i = 0; i < 4; ++i) {
      EntryField f;
      f.place = FieldPlace{.llcc = (5 + i) * 100 + 10, .length = 6};
      f.value = "V" + std::to_string(i);
      fields.push_back(f);
    }
  }
  // Which field each accept was on, in order.
  std::vector<int> visits() {
    std::vector<int> out;
    // Subtracting 4 turns a cursor row into a field index; the warning line, row 24, therefore
    // shows up as 20.
    for (int row : rows) out.push_back(row - 4);
    return out;
  }
  EntryStop run(EntryOptions options = {}) {
    // A row is recorded only when the cursor is visible and on a different row from the last one
    // recorded, so several keys on one field count as one visit.
    s.terminal.onEveryKey([this](const Screen& screen, std::size_t, Key) {
      if (screen.cursorVisible() && (rows.empty() || rows.back() != screen.cursorRow()))
        rows.push_back(screen.cursorRow());
    });
    EntryScreen screen(s.env, fields, std::move(options));
    // Every run through this fixture starts on field 0.
    return screen.run(0);
  }
  test::ScriptedEnv s;
  std::vector<EntryField> fields;
  std::vector<int> rows;
};

TEST(EntryScreen, EnterMovesOnAndEnterOnTheLastFieldStops) {
  // AB overwrites V0 from the start of the field, and the value is kept padded with spaces to the
  // width of 6.
  EngineFixture f("AB{Enter}{Enter}{Enter}{Enter}");
  EntryStop stop = f.run();
  // Enter on the last field stops the screen with Next on field 3 instead of moving on.
  EXPECT_EQ(stop.nav, Nav::Next);
  EXPECT_EQ(stop.field, 3);
  EXPECT_EQ(f.fields[0].value, "AB    ");
  EXPECT_EQ(f.visits(), (std::vector<int>{0, 1, 2, 3}));
}

TEST(EntryScreen, F10JumpsToTheLastFieldAndF2ToTheFirst) {
  EngineFixture f("{F10}{F2}{Enter}{Up}{Up}{F9}");
  EntryStop stop = f.run();
  // F9 stops at once with QuickSave on the field it was pressed on.
  EXPECT_EQ(stop.nav, Nav::QuickSave);
  EXPECT_EQ(stop.field, 0);
  // F10 -> 3, F2 -> 0, Enter -> 1, Up -> 0, Up on the first field stays.
  EXPECT_EQ(f.visits(), (std::vector<int>{0, 3, 0, 1, 0}));
}

TEST(EntryScreen, EscThenEnterKeepsTheFieldAndItsContent) {
  // Right moves past the V, so XY overwrites the 0 and the rest stays blank to width 6.
  EngineFixture f("{Right}XY{Esc}{Enter}{F9}");
  EntryStop stop = f.run();
  EXPECT_EQ(stop.nav, Nav::QuickSave);
  EXPECT_EQ(stop.field, 0);
  EXPECT_EQ(f.fields[0].value, "VXY   ");
  // Field 0, the warning's accept on line 25 (row 24), field 0 again.
  EXPECT_EQ(f.visits(), (std::vector<int>{0, 20, 0}));
}

TEST(EntryScreen, EscEscAbortsAndLineTwentyFiveShowsTheWarning) {
  EngineFixture f("{Enter}{Esc}{Esc}");
  std::string warning;
  f.s.terminal.onEveryKey([&](const Screen& screen, std::size_t number, Key) {
    // Key 3 is the second Esc, read while the warning raised by the first is on row 24.
    if (number == 3) warning = screen.text(24);
  });
  EntryScreen screen(f.s.env, f.fields);
  EntryStop stop = screen.run(0);
  EXPECT_EQ(stop.nav, Nav::Abort);
  // The abort is reported on field 1, where the Escs were pressed after the first Enter.
  EXPECT_EQ(stop.field, 1);
  EXPECT_EQ(warning.substr(1, 39), "**** WARNING!! PRESS ESC AGAIN TO ABORT");
  EXPECT_EQ(warning.substr(48, 24), "PRESS ENTER TO CONTINUE.");
}

TEST(EntryScreen, FailedCheckShowsTheMessageAndAcceptsTheSameFieldAgain) {
  // Enter leaves field 0, Enter on field 1 fails its check, Enter answers the message, then Home
  // and ZZ replace V1 and the last Enter passes, so the check runs twice.
  EngineFixture f("{Enter}{Enter}{Enter}{Home}ZZ{Enter}");
  int checks = 0;
  f.fields[1].check = [&](EntryField& field, Nav) -> std::optional<std::string> {
    ++checks;
    if (field.value.substr(0, 2) == "ZZ") return std::nullopt;
    return "ACCT CODE REQUIRED";
  };
  std::string message;
  f.s.terminal.onEveryKey([&](const Screen& screen, std::size_t number, Key) {
    // Key 3 is the Enter answering the message, so the message is on row 24 when it is read.
    if (number == 3) message = screen.text(24);
  });
  EntryScreen screen(f.s.env, f.fields);
  EXPECT_THROW(screen.run(0), RunEnded);  // keys run out on field 3
  EXPECT_EQ(checks, 2);
  EXPECT_EQ(message.substr(1, 31), "**** ERROR!! ACCT CODE REQUIRED");
  EXPECT_EQ(f.fields[1].value, "ZZ    ");
}

TEST(EntryScreen, GoingBackIsNotHeldByACheckButTheSaveChecksAgain) {
  // Field 1 erased, Up: back on field 0 at once with field 1 still blank. F9 there finds
  // field 1 refused: its message (answered by Enter), then field 1 again.
  EngineFixture f("{Enter}{Ctrl-U}{Up}{F9}{Enter}ZZ{F9}");
  std::vector<Nav> checkedWith;
  // The check records the Nav it ran with: Previous for the Up, which moves back even though the
  // check fails, then QuickSave for each of the two F9s.
  f.fields[1].check = [&](EntryField& field, Nav nav) -> std::optional<std::string> {
    checkedWith.push_back(nav);
    if (field.value.substr(0, 2) == "ZZ") return std::nullopt;
    return "ACCT CODE REQUIRED";
  };
  // When F9 is read: the cursor on field 0, no message, field 1 shown blank.
  int rowAtF9 = -1;
  std::string line25AtF9, field1AtF9;
  f.s.terminal.onEveryKey([&](const Screen& screen, std::size_t number, Key) {
    // Key 4 is the first F9.
    if (number != 4) return;
    rowAtF9 = screen.cursorRow();
    line25AtF9 = screen.text(24);
    // Row 5, column 9, width 6 is where field 1 is drawn.
    field1AtF9 = screen.text(5, 9, 6);
  });
  EntryScreen screen(f.s.env, f.fields);
  EntryStop stop = screen.run(0);
  EXPECT_EQ(stop.nav, Nav::QuickSave);
  EXPECT_EQ(stop.field, 1);
  EXPECT_EQ(rowAtF9, 4);
  EXPECT_EQ(line25AtF9.find("ERROR"), std::string::npos);
  EXPECT_EQ(field1AtF9, "      ");
  EXPECT_EQ(f.fields[1].value, "ZZ    ");
  EXPECT_EQ(checkedWith, (std::vector<Nav>{Nav::Previous, Nav::QuickSave, Nav::QuickSave}));
}

TEST(EntryScreen, NoCheckOnAbortSameOrSearch) {
  EngineFixture f("{F1}{Enter}{F5}");
  // The check refuses everything, yet the run ends on Search at field 0, so it never held the
  // field for the F1 or the F5.
  f.fields[0].check = [](EntryField&, Nav) -> std::optional<std::string> { return "NEVER"; };
  EntryScreen screen(f.s.env, f.fields, {.search = true});
  EntryStop stop = screen.run(0);
  EXPECT_EQ(stop.nav, Nav::Search);
  EXPECT_EQ(stop.field, 0);
}

TEST(EntryScreen, SkippedFieldsArePassedOverBothWays) {
  EngineFixture f("{Enter}{Up}{F10}{F9}");
  // Fields 1 and 3 ask to be skipped for the whole run.
  f.fields[1].skip = [] { return true; };
  f.fields[3].skip = [] { return true; };
  EntryStop stop = f.run();
  EXPECT_EQ(stop.nav, Nav::QuickSave);
  // Enter 0 -> 2, Up 2 -> 0, F10 -> 2 (the last field not skipped).
  EXPECT_EQ(f.visits(), (std::vector<int>{0, 2, 0, 2}));
}

TEST(EntryScreen, F8AddsOnScreensThatOfferIt) {
  EngineFixture f("{F8}{Enter}");
  EntryScreen plain(f.s.env, f.fields);
  EXPECT_THROW(plain.run(0), RunEnded);  // F8 moves on like Enter; the keys run out on field 2
  // The second screen starts on field 1 with only F8 left and the add option set, so F8 stops it
  // with Add.
  f.s.terminal.addKeys("{F8}");
  EntryScreen adding(f.s.env, f.fields, {.add = true});
  EntryStop stop = adding.run(1);
  EXPECT_EQ(stop.nav, Nav::Add);
  EXPECT_EQ(stop.field, 1);
}

TEST(EntryScreen, ExtraKeysAreTheScreensOwn) {
  EngineFixture f("{F7}{F8}");
  int printed = 0;
  // The callback gets the key number, the field and the engine's own Nav, and its answer replaces
  // that Nav; F7 comes in as 8 and becomes Same after printing, F8 comes in as 9 and becomes Add.
  EntryScreen screen(f.s.env, f.fields, {.extraKey = [&](int keyNumber, int, Nav nav) {
                       if (keyNumber == 8) {
                         ++printed;
                         return Nav::Same;
                       }
                       if (keyNumber == 9) return Nav::Add;
                       return nav;
                     }});
  EntryStop stop = screen.run(0);
  EXPECT_EQ(printed, 1);
  EXPECT_EQ(stop.nav, Nav::Add);
}

TEST(EntryScreen, ARouteOverridesTheEnginesMoveAndEnterOnTheLastFieldCanStay) {
  // Two lines of two fields: Up on a line's first field goes to the first field of the line
  // above, and Enter on the last field stays there instead of stopping.
  EngineFixture f("{Enter}{Enter}{Up}{F10}{Enter}{F9}");
  // The route answers the field to go to, or nullopt to leave the engine's own move in place.
  EntryStop stop = f.run({.route = [](int field, Nav nav) -> std::optional<int> {
    // Even fields start a line; max keeps field 0 from being sent to -2.
    if (nav == Nav::Previous && field % 2 == 0) return std::max(field - 2, 0);
    if (nav == Nav::Next && field == 3) return 3;
    return std::nullopt;
  }});
  EXPECT_EQ(stop.nav, Nav::QuickSave);
  // Enter 0 -> 1 -> 2, Up 2 -> 0 (not 1), F10 -> 3, Enter on 3 stays on 3.
  EXPECT_EQ(f.visits(), (std::vector<int>{0, 1, 2, 0, 3}));
  EXPECT_EQ(stop.field, 3);
}

// --- Pick lists ---------------------------------------------------------------------------------

PickList securityChoices() {
  // Three choices, indexed 0 to 2, shared by the bar and typed-code tests below.
  return PickList{
      .row = 5,
      .column = 40,
      .width = 32,
      .title = "[ SECURITY CHOICES ]",
      .color = 65,
      .choices = {
          {"1", "1 - ALL ITEMS"}, {"5", "5 - NO COMPANY ITEMS"}, {"9", "9 - DAY TO DAY WORK"}}};
}

TEST(PickList, BarMovesWrapsAndTakesEnterThenTheScreenComesBack) {
  // From choice 0, Down twice reaches 2, the third Down wraps to 0 and Up wraps back to 2, which
  // Enter takes.
  test::ScriptedEnv s("{Down}{Down}{Down}{Up}{Enter}");
  // A line of x is drawn first, so the comparison below shows the area under the window put back.
  s.env.screen.display(601, std::string(80, 'x'), 7);
  Screen before = s.env.screen;
  WinSaveTables tables;
  std::string titleSeen;
  s.terminal.onEveryKey([&](const Screen& screen, std::size_t number, Key) {
    // Key 1 is read with the window open, so its title is on the screen then.
    if (number == 1) titleSeen = screen.text(4, 44, 20);
  });
  EXPECT_EQ(pickWithBar(s.env, tables, securityChoices()), std::optional<int>(2));
  EXPECT_EQ(titleSeen, "[ SECURITY CHOICES ]");
  // The screen after the pick must equal the copy taken before it.
  EXPECT_TRUE(s.env.screen == before);
}

TEST(PickList, EscTakesNothing) {
  // Esc gives no choice even after the bar has moved.
  test::ScriptedEnv s("{Down}{Esc}");
  WinSaveTables tables;
  EXPECT_EQ(pickWithBar(s.env, tables, securityChoices()), std::nullopt);
}

TEST(PickList, UpCanStopAtTheFirstChoiceAndF1CallsTheHelp) {
  // With upWraps off, Up on choice 0 stays there; F1 calls the help without moving the bar, so
  // Down, Up, Up end on choice 0.
  test::ScriptedEnv s("{Up}{F1}{Down}{Up}{Up}{Enter}");
  WinSaveTables tables;
  PickList list = securityChoices();
  list.upWraps = false;
  int helps = 0;
  list.help = [&] { ++helps; };
  EXPECT_EQ(pickWithBar(s.env, tables, list), std::optional<int>(0));
  EXPECT_EQ(helps, 1);
}

TEST(PickList, TypedCodeMustBeAChoice) {
  // 7 is not a choice and is refused with a beep when entered; after Backspace, 5 is entered and
  // matches the choice at index 1.
  test::ScriptedEnv s("7{Enter}{Backspace}5{Enter}");
  WinSaveTables tables;
  std::string value = " ";
  EXPECT_EQ(
      pickByTyping(s.env, tables, securityChoices(), FieldPlace{.llcc = 1010, .length = 1}, value),
      std::optional<int>(1));
  EXPECT_EQ(s.terminal.beeps().size(), 1u);  // the 7
}

// --- Browse list --------------------------------------------------------------------------------

// A "file" of `count` numbered rows read 15 at a time.
struct RowFile {
  int count;
  int first = 0;  // first row of the page shown
  // read clamps a negative start to 0, fills at most 15 rows and marks the page ended once it
  // reaches the last row: for 40 rows the page from 30 holds 10 rows and is ended.
  BrowsePage read(int from) {
    first = std::max(from, 0);
    BrowsePage page;
    for (int i = first; i < count && page.rows.size() < 15; ++i)
      page.rows.push_back("ROW " + std::to_string(i));
    page.ended = first + 15 >= count;
    return page;
  }
  // Next and Previous step 15 rows from the page last read; any other request reads from row 0.
  BrowsePage operator()(Page p) {
    if (p == Page::Next) return read(first + 15);
    if (p == Page::Previous) return read(first - 15);
    return read(0);
  }
};

struct BrowseCase {
  const char* keys;
  BrowseRules rules;
  int firstShown;  // the file row on row 1 afterwards
  int row;         // the highlighted row afterwards
};

class BrowseTest : public ::testing::TestWithParam<BrowseCase> {};

TEST_P(BrowseTest, PagingFollowsTheRules) {
  const BrowseCase& c = GetParam();
  // Enter is added to every script so that run returns.
  test::ScriptedEnv s(std::string(c.keys) + "{Enter}");
  RowFile file{40};
  BrowseList list({.firstLine = 5, .column = 40, .width = 20, .endText = "NO MORE"}, c.rules);
  list.show(s.env.screen, file(Page::First));
  // run calls the lambda whenever it pages, so file.first shows which page was read last.
  BrowseKey key = list.run(s.env, [&](Page p) { return file(p); });
  EXPECT_EQ(key.key, keys::kEnter);
  EXPECT_EQ(file.first, c.firstShown) << c.keys;
  EXPECT_EQ(key.row, c.row) << c.keys;
  EXPECT_EQ(s.attrAt(5 + c.row, 40), attrs::kReverse);
}

const BrowseRules kMaintenance{};  // Down on 15 pages on; PgUp/PgDn only move the bar
// Down and PgDn on the last row read the next page, and PgUp on the first row goes back to the
// first page.
const BrowseRules kLookUp{.downOnLast = Paging::NextPage,
                          .pgUpOnFirst = Paging::FirstPage,
                          .pgDnOnLast = Paging::NextPage};
// PgUp on the first row reads the previous page rather than the first.
const BrowseRules kBackPaging{.pgUpOnFirst = Paging::PreviousPage};
// Paging as in look-up, but Down on the last row wraps to row 0 of the same page.
const BrowseRules kWrapping{
    .pgUpOnFirst = Paging::FirstPage, .pgDnOnLast = Paging::NextPage, .downWraps = true};

// Under the maintenance rules PgDn puts the bar on row 14 and a second PgDn leaves it there; only
// Down on row 14 reads the next page. Traced: PgDn, Down reads from 15, PgDn, Down reads from 30,
// and PgDn lands on row 9, that page's last filled row.
INSTANTIATE_TEST_SUITE_P(
    Rules, BrowseTest,
    ::testing::Values(
        BrowseCase{"{Down}{Down}", kMaintenance, 0, 2}, BrowseCase{"{Up}", kMaintenance, 0, 0},
        BrowseCase{"{PgDn}", kMaintenance, 0, 14}, BrowseCase{"{PgDn}{PgDn}", kMaintenance, 0, 14},
        BrowseCase{"{PgDn}{Down}", kMaintenance, 15, 0}, BrowseCase{"{PgDn}{PgDn}", kLookUp, 15, 0},
        BrowseCase{"{PgDn}{Down}{Down}{PgUp}", kLookUp, 15, 0},
        BrowseCase{"{PgDn}{Down}{PgUp}{PgUp}", kLookUp, 0, 0},
        BrowseCase{"{PgDn}{Down}{Down}{PgUp}", kBackPaging, 15, 0},
        BrowseCase{"{PgDn}{Down}{Down}{PgUp}{PgUp}", kBackPaging, 0, 0},
        // The last page holds rows 30-39: PgDn goes to its last filled row.
        BrowseCase{"{PgDn}{Down}{PgDn}{Down}{PgDn}", kMaintenance, 30, 9},
        BrowseCase{"{PgDn}{Down}{PgDn}{Down}{PgDn}{Down}", kMaintenance, 30, 9},
        // Down on row 15, and on the last row of the short last page, goes back to row 1.
        BrowseCase{"{PgDn}{Down}", kWrapping, 0, 0},
        BrowseCase{"{PgDn}{PgDn}{PgDn}{PgDn}{PgDn}{Down}", kWrapping, 30, 0},
        BrowseCase{"{PgDn}{PgDn}{PgDn}{PgDn}{Down}{Down}", kWrapping, 30, 2}));

TEST(BrowseList, ShortPageShowsTheEndTextAfterItsLastRow) {
  test::ScriptedEnv s;
  RowFile file{3};
  BrowseList list({.firstLine = 5, .column = 40, .width = 20, .endText = "NO ACCT #  REMAINING"});
  list.show(s.env.screen, file(Page::First));
  EXPECT_EQ(s.line(8).substr(39, 20), "NO ACCT #  REMAINING");
  EXPECT_EQ(s.line(9).substr(39, 20), std::string(20, ' '));
  EXPECT_EQ(list.filled(), 3);
}

TEST(BrowseList, EmptyPageShowsTheEndTextOnRowOneAndHasNoRow) {
  test::ScriptedEnv s("{Down}{Enter}");
  RowFile file{0};
  BrowseList list({.firstLine = 5, .column = 40, .width = 22, .endText = "NO ENTERPRISES DEFINED"});
  list.show(s.env.screen, file(Page::First));
  // With no rows the end text takes the first line.
  EXPECT_EQ(s.line(5).substr(39, 22), "NO ENTERPRISES DEFINED");
  BrowseKey key = list.run(s.env, [&](Page p) { return file(p); });
  // No row can be chosen, so the key comes back with row -1 even after Down.
  EXPECT_EQ(key.row, -1);
}

}  // namespace
}  // namespace qrv
