/*
 * Tests acceptField, which edits a fixed-length field in place from scripted keys and returns a
 * number for the key that ended it, along with acceptAmount, parseAmount and amountText, which
 * convert amounts between typed text and whole cents. Each test builds a fresh Screen and a
 * ScriptedTerminal fed a key string in which braces name special keys, then makes the call. It
 * checks the edited value, the returned key number, the screen cells and attributes, the cursor
 * and the beeps. The parameterised table covers editing keys, field kinds and ending keys, and the
 * remaining tests cover screen effects, beeping, running out of keys and the amount conversions.
 */
#include "platform/field_accept.h"

#include <gtest/gtest.h>

#include "platform/program_control.h"
#include "platform/scripted_terminal.h"

namespace qrv {
namespace {

// One row of the table: the field's kind and length, its value before, the keys typed, the value
// expected after and the number expected back for the ending key.
struct AcceptCase {
  const char* what;
  AcceptKind kind;
  int length;
  const char* before;
  const char* keys;
  const char* after;
  // Enter gives 0, Esc 1, F1 2, F10 11, Shift-F5 16, Tab and Down 38, and Up and Shift-Tab 99, as
  // the cases below expect.
  int keyNumber;
  // When set, typed letters are stored as capitals, as in the acMe case that ends as ACME.
  bool upper = false;
  // When set, a Digits field that fills ends by itself and returns 0, while one not yet full still
  // waits for its key, so 50{Tab} returns 38.
  bool moveOn = false;  // moveOnWhenFull
};

class FieldAccept : public testing::TestWithParam<AcceptCase> {};

TEST_P(FieldAccept, EditsInPlaceAndReportsTheEndingKey) {
  const AcceptCase& c = GetParam();
  Screen screen;
  ScriptedTerminal terminal(c.keys);
  std::string value = c.before;
  // The braced initialiser fills the first four fields from the case, and moveOnWhenFull is set
  // after it.
  FieldPlace place{1005, c.length, c.kind, c.upper};
  place.moveOnWhenFull = c.moveOn;
  int number = acceptField(screen, terminal, place, value);
  // The value is compared whole, trailing spaces included, because acceptField pads it to the
  // field length.
  EXPECT_EQ(value, std::string(c.after)) << c.what;
  EXPECT_EQ(number, c.keyNumber) << c.what;
}

// The table pins down these rules. The first printable key replaces the whole field unless a
// cursor key came first. Once the cursor reaches the last cell it stays there, so further typing
// overwrites that cell. Digits fields right-align and zero-fill what was typed, but Enter on a
// blank field leaves spaces. Amount fields take at most one point and two decimals. Keys without a
// number, such as PgDn, are ignored.
INSTANTIATE_TEST_SUITE_P(
    Cases, FieldAccept,
    testing::Values(
        AcceptCase{"the first key replaces the field", AcceptKind::Text, 6, "ABCDEF", "xy{Enter}",
                   "xy    ", 0},
        AcceptCase{"after a cursor move typing edits in place", AcceptKind::Text, 6, "ABCDEF",
                   "{Right}{Left}xy{Enter}", "xyCDEF", 0},
        AcceptCase{"ctrl-k erases to the end", AcceptKind::Text, 6, "abcdef",
                   "{Right}{Right}{Ctrl-K}{Enter}", "ab    ", 0},
        AcceptCase{"ctrl-u erases the field", AcceptKind::Text, 6, "abcdef",
                   "{Right}{Ctrl-U}z{Enter}", "z     ", 0},
        AcceptCase{"ctrl-k on an amount", AcceptKind::Amount, 8, "12.50",
                   "{Right}{Right}{Ctrl-K}{Enter}", "12      ", 0},
        AcceptCase{"shorter value is padded", AcceptKind::Text, 4, "A", "{Enter}", "A   ", 0},
        AcceptCase{"backspace takes the character left", AcceptKind::Text, 5, "",
                   "abc{Backspace}d{Enter}", "abd  ", 0},
        AcceptCase{"backspace at the start does nothing", AcceptKind::Text, 3, "abc",
                   "{Backspace}{Enter}", "abc", 0},
        AcceptCase{"delete closes the gap", AcceptKind::Text, 5, "abcde", "{Right}{Delete}{Enter}",
                   "acde ", 0},
        AcceptCase{"left and right", AcceptKind::Text, 4, "abcd", "{Right}{Right}{Left}X{Enter}",
                   "aXcd", 0},
        AcceptCase{"home", AcceptKind::Text, 4, "abcd", "{Right}{Right}{Home}X{Enter}", "Xbcd", 0},
        AcceptCase{"end goes after the text", AcceptKind::Text, 6, "ab", "{End}c{Enter}", "abc   ",
                   0},
        AcceptCase{"the last cell is typed over again", AcceptKind::Text, 2, "", "abc{Enter}", "ac",
                   0},
        AcceptCase{"backspace on a full last cell takes it", AcceptKind::Text, 3, "",
                   "abc{Backspace}{Enter}", "ab ", 0},
        AcceptCase{"upper-casing", AcceptKind::Text, 4, "", "acMe{Enter}", "ACME", 0, true},
        AcceptCase{"digits refuse letters", AcceptKind::Digits, 4, "", "1a2-3{Enter}", "0123", 0},
        AcceptCase{"digits: a number is right-aligned", AcceptKind::Digits, 5, "00000", "5{Enter}",
                   "00005", 0},
        AcceptCase{"digits: two of three", AcceptKind::Digits, 3, "000", "12{Up}", "012", 99},
        AcceptCase{"digits: editing a shown number", AcceptKind::Digits, 5, "00123",
                   "{End}4{Enter}", "00124", 0},
        AcceptCase{"digits: a digit erased inside", AcceptKind::Digits, 5, "12345",
                   "{Right}{Delete}{Enter}", "01345", 0},
        AcceptCase{"digits: blank stays blank", AcceptKind::Digits, 4, "", "{Enter}", "    ", 0},
        AcceptCase{"a full group ends by itself", AcceptKind::Digits, 5, "00000", "50613", "50613",
                   0, false, true},
        AcceptCase{"a group not yet full waits for its key", AcceptKind::Digits, 4, "0000",
                   "50{Tab}", "0050", 38, false, true},
        AcceptCase{"esc", AcceptKind::Text, 3, "abc", "x{Esc}", "x  ", 1},
        AcceptCase{"f1", AcceptKind::Text, 3, "", "{F1}", "   ", 2},
        AcceptCase{"f10", AcceptKind::Text, 3, "", "{F10}", "   ", 11},
        AcceptCase{"up backs out", AcceptKind::Text, 3, "", "{Up}", "   ", 99},
        AcceptCase{"shift-tab backs out", AcceptKind::Text, 3, "", "{Shift-Tab}", "   ", 99},
        AcceptCase{"shift-f5", AcceptKind::Text, 3, "", "{Shift-F5}", "   ", 16},
        AcceptCase{"tab", AcceptKind::Text, 3, "", "{Tab}", "   ", 38},
        AcceptCase{"down", AcceptKind::Text, 3, "", "{Down}", "   ", 38},
        AcceptCase{"keys with no number are ignored", AcceptKind::Text, 3, "",
                   "{PgDn}{Alt-F6}a{Enter}", "a  ", 0},
        AcceptCase{"amount: first key clears the old value", AcceptKind::Amount, 8, "1234.56",
                   "12{Enter}", "12      ", 0},
        AcceptCase{"amount: refuses a second point", AcceptKind::Amount, 8, "", "1.2.5{Enter}",
                   "1.25    ", 0},
        AcceptCase{"amount: refuses a third decimal", AcceptKind::Amount, 8, "", "1.234{Enter}",
                   "1.23    ", 0},
        AcceptCase{"amount: refuses letters", AcceptKind::Amount, 8, "", "-1x5{Enter}", "-15     ",
                   0},
        AcceptCase{"amount: editing keeps the old value", AcceptKind::Amount, 8, "12.50",
                   "{End}{Backspace}{Backspace}{Backspace}{Enter}", "12      ", 0}));

// While keys are read, the cells under the field take attrs::kInput and the cursor is visible. On
// return the typed text stays, but each cell gets back the attribute it had before and the cursor
// is hidden.
TEST(FieldAcceptScreen, ShowsTheFieldInTheInputAttributeAndPutsTheOldAttributesBack) {
  Screen screen;
  screen.writeChars(9, 0, std::string(20, '.'), 0x1E);
  ScriptedTerminal terminal("ab{Enter}");
  int attrWhileTyping = -1;
  // The callback runs as each key is taken, so number 2 samples the screen while the field is
  // still being edited.
  terminal.onEveryKey([&](const Screen& s, std::size_t number, Key) {
    if (number == 2) attrWhileTyping = s.cell(9, 4).attr;
    if (number == 2) {
      EXPECT_EQ(s.cursorRow(), 9);
      EXPECT_EQ(s.cursorCol(), 5);
      EXPECT_TRUE(s.cursorVisible());
    }
  });
  std::string value = "";
  // The empty starting value is padded to four cells, hence "ab  " on screen afterwards.
  acceptField(screen, terminal, FieldPlace{1005, 4}, value);
  EXPECT_EQ(attrWhileTyping, attrs::kInput);
  EXPECT_EQ(screen.text(9, 4, 4), "ab  ");
  EXPECT_EQ(screen.cell(9, 4).attr, 0x1E);
  EXPECT_FALSE(screen.cursorVisible());
}

// A NoEcho field keeps the typed characters off the screen and leaves the prompt cells as display
// wrote them.
TEST(FieldAcceptScreen, NoEchoShowsNothingAndLeavesTheCellsAsTheyWere) {
  Screen screen;
  screen.display(2142, "Enter security password ....", attrs::kNormal);
  ScriptedTerminal terminal("PW12{Enter}");
  std::string shownWhileTyping;
  terminal.onEveryKey(
      [&](const Screen& s, std::size_t, Key) { shownWhileTyping += s.text(20, 65, 4); });
  std::string value;
  EXPECT_EQ(acceptField(screen, terminal, FieldPlace{2166, 4, AcceptKind::NoEcho}, value), 0);
  EXPECT_EQ(value, "PW12");
  // find_first_of looks for any one of the characters P, W, 1 and 2, so npos means none of them
  // was ever shown.
  EXPECT_EQ(shownWhileTyping.find_first_of("PW12"), std::string::npos);
  EXPECT_EQ(screen.text(20, 41, 28), "Enter security password ....");
}

TEST(FieldAcceptScreen, ARefusedCharacterBeeps) {
  Screen screen;
  ScriptedTerminal terminal("1x{Enter}");
  std::string value;
  // The Digits field refuses the x, and the last argument sets the duration of the beep that
  // records the refusal.
  acceptField(screen, terminal, FieldPlace{101, 3, AcceptKind::Digits}, value, 150);
  ASSERT_EQ(terminal.beeps().size(), 1u);
  EXPECT_EQ(terminal.beeps()[0].duration, 150);
}

// When the script ends before any ending key, RunEnded with the reason "keys ran out" is thrown
// out of acceptField, so acceptField never returns normally.
TEST(FieldAcceptScreen, KeysRunningOutEndTheRun) {
  Screen screen;
  ScriptedTerminal terminal("ab");
  std::string value;
  try {
    acceptField(screen, terminal, FieldPlace{101, 3}, value);
    FAIL() << "the accept came back without an ending key";
  } catch (const RunEnded& ended) {
    EXPECT_EQ(ended.reason, "keys ran out");
  }
}

// Results are in whole cents. A trailing minus negates, so 12- gives -1200, and a comma is
// accepted, as in 1,234. Enter alone keeps the old 5000, but a first typed key replaces it, so 7
// gives 700, and .05 over -1 gives 5.
TEST(AcceptAmount, ReadsTheTypedAmountInCents) {
  struct {
    std::int64_t before;
    const char* keys;
    std::int64_t after;
  } cases[] = {
      {0, "1234.56{Enter}", 123456},
      {0, "-12.5{Enter}", -1250},
      {0, "12-{Enter}", -1200},
      {0, "1,234{Enter}", 123400},
      {5000, "{Enter}", 5000},
      {5000, "7{Enter}", 700},
      {0, "{Enter}", 0},
      {-1, ".05{Enter}", 5},
  };
  for (const auto& c : cases) {
    Screen screen;
    ScriptedTerminal terminal(c.keys);
    std::int64_t cents = c.before;
    // cents is read as the starting value and overwritten with the result.
    acceptAmount(screen, terminal, FieldPlace{101, 11}, cents);
    EXPECT_EQ(cents, c.after) << c.keys;
  }
}

// With four integer digits allowed, the fifth typed 5 is refused with a beep, leaving 1234, which
// is 123400 cents.
TEST(AcceptAmount, TheIntegerDigitsBoundTheAmount) {
  Screen screen;
  ScriptedTerminal terminal("12345{Enter}");
  std::int64_t cents = 0;
  FieldPlace place{101, 9};
  place.integerDigits = 4;
  acceptAmount(screen, terminal, place, cents);
  EXPECT_EQ(cents, 123400);
  EXPECT_EQ(terminal.beeps().size(), 1u);
}

// Blank text, a lone sign or a lone point reads as zero. More than two decimals, a second point or
// sign, an inner minus or space, letters, or a value too long to hold give nullopt.
TEST(ParseAmount, Table) {
  struct {
    const char* text;
    std::optional<std::int64_t> cents;
  } cases[] = {
      {"", 0},           {"   ", 0},        {"-", 0},         {".", 0},
      {"0", 0},          {"12", 1200},      {"12.3", 1230},   {"12.34", 1234},
      {"-12.34", -1234}, {"12.34-", -1234}, {"  7.10 ", 710}, {"1,000.00", 100000},
      {"12.345", {}},    {"1.2.3", {}},     {"--1", {}},      {"1-2", {}},
      {"1 2", {}},       {"a", {}},         {"-1-", {}},      {"99999999999999999", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(parseAmount(c.text), c.cents) << '"' << c.text << '"';
  // The second argument bounds the integer digits. 12345 is refused, while 01234 passes under a
  // bound of four and reads as 1234.00.
  EXPECT_EQ(parseAmount("12345", 4), std::nullopt);
  EXPECT_EQ(parseAmount("01234", 4), 123400);
}

// The last case shows the most negative int64 formatted with its full magnitude and two decimals.
TEST(AmountText, FormatsCents) {
  EXPECT_EQ(amountText(0), "0.00");
  EXPECT_EQ(amountText(5), "0.05");
  EXPECT_EQ(amountText(-123456), "-1234.56");
  EXPECT_EQ(amountText(INT64_MIN), "-92233720368547758.08");
}

}  // namespace
}  // namespace qrv
