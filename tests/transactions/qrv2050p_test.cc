// QRV2050P on the scripted terminal: the windows and their keys, the look-ups, the offset
// messages, the save and what it leaves on disk.

#include <gtest/gtest.h>

#include <utility>

#include "transactions/non_cash_fixture.h"

namespace qrv {
namespace {

using test::NonCashCompany;

// Runs QRV2050P as the menu starts it (today's date in `yymmdd`, window colour 2 `color2`).
std::string runNonCash(NonCashCompany& c, std::string_view yymmdd = "261212", int color2 = 65) {
  LinkParms parms = c.s.linkParms();
  parms.setText(LP_WRITE_FLAG, "W");
  parms.setText(LP_DATE, yymmdd);
  parms.setNumber(LP_COLOR_2, color2);
  return c.run("QRV2050P", {parms.bytes()});
}

// Keys that pick an account (or enterprise) by its code: the code, Enter to leave the field
// (the look-up opens at that code) and Enter to take the first row.
std::string pick(std::string_view code) { return std::string(code) + "{Enter}{Enter}"; }

// From an account code field: a whole line with its account picked, its description and
// quantity as proposed, and `amount`; ends on the next line's account code. A bank account
// has no enterprise field.
std::string bankLine(std::string_view code, std::string_view amount) {
  return pick(code) + "{Enter}{Enter}" + std::string(amount) + "{Enter}";
}
std::string otherLine(std::string_view code, std::string_view amount) {
  return pick(code) + "{Enter}" + "{Enter}{Enter}" + std::string(amount) + "{Enter}";
}
// A line without an account: description and amount only.
std::string bareLine(std::string_view description, std::string_view amount) {
  return "{Enter}{Enter}" + std::string(description) + "{Enter}{Enter}" + std::string(amount) +
         "{Enter}";
}

// The cursor (1-based line and column) before key `key` (1-based).
std::pair<int, int> cursorBefore(const NonCashCompany& c, std::size_t key) {
  const Screen& screen = c.screens.at(key - 1);
  return {screen.cursorRow() + 1, screen.cursorCol() + 1};
}

TEST(Qrv2050p, BankToExpenseIsSavedWithItsDetailsAndBalance) {
  NonCashCompany c("{F4}" + bankLine("CHK", "100") + "{F4}" + otherLine("FEED", "100") +
                   "{F9}{F1}{Enter}{Enter}{Esc}{Esc}");
  EXPECT_EQ(runNonCash(c), "chain QRV0000P") << c.s.screenText();
  const std::vector<TransFile> headers = c.headers();
  ASSERT_EQ(headers.size(), 1u);
  EXPECT_EQ(headers[0].text(TXN_TYPE), "5");
  EXPECT_EQ(headers[0].number(TXN_NUMBER), 1);
  EXPECT_EQ(headers[0].number(TXN_PERIOD), 12);
  EXPECT_EQ(headers[0].number(TXN_DATE), 121226);
  const std::vector<TransTbl> details = c.details();
  ASSERT_EQ(details.size(), 2u);
  EXPECT_EQ(details[0].number(DTL_ACCT), test::kChecking);
  EXPECT_EQ(details[0].number(DTL_AMOUNT), -10000);
  EXPECT_EQ(details[0].text(DTL_DESC), "FIRST STATE CHECKI");
  EXPECT_EQ(details[1].number(DTL_ACCT), test::kFeed);
  EXPECT_EQ(details[1].number(DTL_AMOUNT), 10000);
  EXPECT_EQ(c.balance(test::kChecking), -10000);
  EXPECT_EQ(readCompany(c.s.env).number(CO_LAST_TXN), 1);
  EXPECT_TRUE(c.sawOnLine(13, "TRANSACTIONS ARE SAVED"));
  EXPECT_TRUE(c.sawOnLine(14, "PRESS ENTER TO CONTINUE"));
  EXPECT_TRUE(c.sawOnLine(25, "**** ERROR!! NO HELP ON THIS SCREEN."));
}

TEST(Qrv2050p, WindowsShowTheirTitlesHeadingsLinesAndColours) {
  // 1 date window, 2 take-from, 3-4 the look-up, then the line shown; F4 to apply-to.
  NonCashCompany c("{F4}" + bankLine("CHK", "-1234567.5") + "{F4}");
  runNonCash(c, "261212", 0x30);
  const std::size_t take = 2;
  EXPECT_NE(c.lineBefore(1, 11).find("[ EFFECTIVE DATE ]"), std::string::npos);
  EXPECT_EQ(c.lineBefore(1, 12).substr(34, 10), "[  121226]");
  EXPECT_EQ(c.lineBefore(1, 25).substr(0, 32), "F1=HELP                 F4=FROM ");
  EXPECT_NE(c.lineBefore(take, 5).find("[ TAKE FROM ACCOUNTS ]"), std::string::npos);
  EXPECT_EQ(c.lineBefore(take, 6).substr(6, 4), "Code");
  EXPECT_EQ(c.lineBefore(take, 6).substr(15, 5), "Entpr");
  EXPECT_EQ(c.lineBefore(take, 6).substr(28, 11), "Description");
  EXPECT_EQ(c.lineBefore(take, 6).substr(46, 8), "Quantity");
  EXPECT_EQ(c.lineBefore(take, 6).substr(61, 6), "Amount");
  EXPECT_EQ(c.lineBefore(take, 25).substr(24, 16), "F4=TO   F5=SRCH ");
  EXPECT_EQ(c.screens[take - 1].cell(7, 1).attr, 0x15) << "the take-from window's own colour";
  // The bank line as shown in the take-from window, under the apply-to window's title.
  EXPECT_EQ(c.s.line(7).substr(4, 69),
            "[CHK   ]  [      ]  [FIRST STATE CHECKI]  [         ]   [-1234567.50]");
  EXPECT_NE(c.s.line(9).find("[ APPLY TO ACCOUNTS ]"), std::string::npos);
  EXPECT_EQ(c.s.line(10).substr(8, 4), "Code");
  EXPECT_EQ(c.s.line(11).substr(6, 8), "[      ]");
  EXPECT_EQ(c.s.env.screen.cell(11, 3).attr, 0x30) << "the apply-to window in LP-COLOR-2";
  EXPECT_EQ(c.s.line(25).substr(24, 8), "F4=DATE ");
}

TEST(Qrv2050p, AmountsShowWithCommasAndTheirSign) {
  NonCashCompany c(
      "{F4}{Enter}{Enter}{Enter}-1234.5{Enter}1234567{Enter}{Enter}{Enter}{Enter}"
      "12{Enter}-0.05{Enter}");
  runNonCash(c);
  // Nine digits with their commas would not fit eleven cells: the commas go.
  EXPECT_EQ(c.s.line(7).substr(46, 27), "[-1,234.50]   [ 1234567.00]");
  EXPECT_EQ(c.s.line(8).substr(46, 27), "[    12.00]   [      -0.05]");
}

TEST(Qrv2050p, KeysMoveOverTheLinesAsTheWindowsRuleThem) {
  // Line 1 of the take-from window is screen line 7; code 6, enterprise 16, description 26,
  // quantity 48, amount 62.
  NonCashCompany c("{F4}{Enter}{Enter}{Enter}{Enter}{Enter}{Up}{Up}{F10}{Enter}{F2}" + pick("CHK") +
                   "{Enter}{Up}{Up}{Down}");
  runNonCash(c);
  const std::vector<std::pair<int, int>> expected = {
      {12, 38},  // the date
      {7, 6},   {7, 16}, {7, 26},
      {7, 48},  {7, 62}, {8, 6},  // Enter on the amount: the next line's code
      {7, 6},                     // Up on a code: the code of the line above
      {7, 6},                     // ... and line 1 stays
      {16, 62},                   // F10: the amount of line 10
      {16, 62},                   // Enter there: the same field
      {7, 6},                     // F2: the code of line 1
  };
  for (std::size_t k = 0; k < expected.size(); ++k) {
    SCOPED_TRACE("before key " + std::to_string(k + 1));
    EXPECT_EQ(cursorBefore(c, k + 1), expected[k]);
  }
  // A bank account: Enter from its code and Up from its description pass over the enterprise.
  const std::size_t afterPick = expected.size() + 4;  // C, H, K, Enter, Enter
  EXPECT_EQ(cursorBefore(c, afterPick + 1), (std::pair<int, int>{7, 26}));
  EXPECT_EQ(cursorBefore(c, afterPick + 2), (std::pair<int, int>{7, 48}));
  EXPECT_EQ(cursorBefore(c, afterPick + 3), (std::pair<int, int>{7, 26}));
  EXPECT_EQ(cursorBefore(c, afterPick + 4), (std::pair<int, int>{7, 6}));
  EXPECT_EQ(c.s.env.screen.cursorCol() + 1, 26) << "Down moves on, past the enterprise";
}

TEST(Qrv2050p, OffsetErrorsGoBackToTheDateWithTheTablesUnchanged) {
  struct Case {
    std::string takeFrom, applyTo;
    std::string_view message;
    std::string_view firstCode;
  };
  const Case cases[] = {
      {otherLine("LOAN", "100"), bankLine("CHK", "100"), "ACCOUNTS DO NOT OFFSET", "LOAN  "},
      {otherLine("LOAN", "0"), bankLine("CHK", "0"), "NO ACCOUNTS DEFINED", "LOAN  "},
      {bankLine("CHK", "50") + otherLine("FEED", "-50"), "", "NO ACCOUNTS DEFINED", "CHK   "},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::string(k.message));
    NonCashCompany c("{F4}" + k.takeFrom + "{F4}" + k.applyTo + "{F9}{Enter}{F4}");
    EXPECT_EQ(runNonCash(c), "keys ran out");
    EXPECT_TRUE(c.sawOnLine(25, "**** ERROR!! " + std::string(k.message)));
    // Enter on the error box, then the date window; F4 shows the take-from lines as typed.
    EXPECT_NE(c.lineBefore(c.screens.size(), 11).find("[ EFFECTIVE DATE ]"), std::string::npos);
    EXPECT_EQ(c.s.line(7).substr(5, 6), k.firstCode);
    EXPECT_TRUE(c.headers().empty());
    EXPECT_TRUE(c.masters().empty());
    EXPECT_EQ(readCompany(c.s.env).number(CO_LAST_TXN), 0);
  }
}

TEST(Qrv2050p, TheDateIsKeptAfterASaveAndTheTablesAreBlank) {
  NonCashCompany c("110526{F4}" + bankLine("CHK", "25") + "{F4}" + bankLine("SAV", "25") +
                   "{F9}{Enter}{Enter}{F4}" + otherLine("LOAN", "10") + "{F4}" +
                   otherLine("LOAN", "10") + "{F4}{F9}{Enter}");  // F9 from the date window
  runNonCash(c);
  EXPECT_EQ(c.s.line(12).substr(34, 10), "[  110526]") << "offered again for the next";
  const std::vector<TransFile> headers = c.headers();
  ASSERT_EQ(headers.size(), 2u);
  for (const TransFile& h : headers) EXPECT_EQ(h.number(TXN_DATE), 110526);
  EXPECT_EQ(headers[1].number(TXN_NUMBER), 2);
  EXPECT_EQ(c.details().size(), 4u) << "the second transaction has only its own lines";
  EXPECT_EQ(c.balance(test::kChecking), -2500);
  EXPECT_EQ(c.balance(test::kSavings), 2500);
}

TEST(Qrv2050p, ADateIsAnExistingDay) {
  NonCashCompany c("133126{Enter}023027{Enter}022928{F4}");
  runNonCash(c);
  EXPECT_TRUE(c.sawOnLine(25, "**** ERROR!! INVALID DATE"));
  EXPECT_NE(c.s.line(5).find("[ TAKE FROM ACCOUNTS ]"), std::string::npos)
      << "29 February 2028 is a day";
}

TEST(Qrv2050p, F6F6RemovesTheLineAndAnyOtherKeyKeepsIt) {
  NonCashCompany c("{F4}" + bareLine("AAA", "1") + bareLine("BBB", "2") + bareLine("CCC", "3") +
                   "{Up}{Up}{F6}{Enter}{Up}{F6}{F6}");
  runNonCash(c);
  EXPECT_TRUE(c.sawOnLine(25, "PRESS F-6 TO CONFIRM DELETE LINE SHOWN."));
  EXPECT_EQ(c.s.line(7).substr(25, 3), "AAA");
  EXPECT_EQ(c.s.line(8).substr(25, 3), "CCC");
  EXPECT_EQ(c.s.line(8).substr(61, 11), "       3.00");
  EXPECT_EQ(c.s.line(9).substr(25, 3), "   ");
  EXPECT_EQ(c.s.env.screen.cursorRow() + 1, 8) << "the cursor stays on the current field";
}

TEST(Qrv2050p, LookUps) {
  // Nothing chosen (Esc in the list): the line keeps its account and shows its code again.
  NonCashCompany keep("{F4}" + pick("CHK") + "{Up}{Up}FEED{Enter}{Esc}");
  runNonCash(keep);
  EXPECT_EQ(keep.s.line(7).substr(4, 29), "[CHK   ]  [      ]  [FIRST ST");

  // F5 on an unchanged code opens the list; F8 the add window; F5 on the description asks
  // for the list that the next code field opens when it is left.
  NonCashCompany search("{F4}{F5}");
  runNonCash(search);
  EXPECT_NE(search.s.line(4).find("[ ACCT # CHOICES ]"), std::string::npos);
  NonCashCompany add("{F4}{F8}");
  runNonCash(add);
  EXPECT_NE(add.s.screenText().find("ACCOUNT # ADD"), std::string::npos) << add.s.screenText();
  NonCashCompany later("{F4}{Enter}{Enter}{F5}{Enter}{Enter}{Enter}");
  runNonCash(later);
  EXPECT_NE(later.s.line(4).find("[ ACCT # CHOICES ]"), std::string::npos);

  // A bank account chosen for a line takes its enterprise away.
  NonCashCompany bank("{F4}" + pick("FEED") + pick("CORN") + "{Up}{Up}" + pick("CHK"));
  runNonCash(bank);
  EXPECT_EQ(bank.s.line(7).substr(4, 29), "[CHK   ]  [      ]  [FIRST ST");

  // An enterprise by its code; a blank code clears the account, its description and type.
  NonCashCompany ent("{F4}" + pick("FEED") + "DAIRY{Enter}{Down}{Enter}" +
                     "{Up}{Up}{Up}      {Enter}");
  runNonCash(ent);
  EXPECT_EQ(ent.s.line(7).substr(4, 40), "[      ]  [DAIRY ]  [                  ]");
}

TEST(Qrv2050p, PeriodWarningAtStartOnlyBeyondTheOpenMonth) {
  // The last updated period 3 is March.
  const std::pair<std::string_view, bool> cases[] = {
      {"260315", false}, {"260415", false}, {"260515", true}, {"260215", true}};
  for (const auto& [today, warns] : cases) {
    SCOPED_TRACE(std::string(today));
    NonCashCompany c("{Enter}");
    c.setCompany([](CompanyRec& rec) { rec.setNumber(CO_LAST_PERIOD, 3); });
    runNonCash(c, today);
    EXPECT_EQ(
        c.lineBefore(1, 25).find("**** WARNING!! PERFORM FINAL TXN PRINT") != std::string::npos,
        warns);
  }
}

TEST(Qrv2050p, MissingTransactionFileEndsTheProgramWithNothingWritten) {
  NonCashCompany c("{F4}" + bankLine("CHK", "5") + "{F4}" + otherLine("FEED", "5") + "{F9}{Enter}");
  c.setCompany([](CompanyRec& rec) { rec.setNumber(CO_FY_END_YEAR, 27); });
  EXPECT_EQ(runNonCash(c), "chain QRV0000P");
  EXPECT_TRUE(c.sawOnLine(25, "**** ERROR!! NO TRANS FILE FOR 28"));
  EXPECT_EQ(readCompany(c.s.env).number(CO_LAST_TXN), 0);
}

TEST(Qrv2050p, EscEscLeavesFromAnyWindowWithNothingWritten) {
  for (const char* keys : {"{Esc}{Esc}", "{F4}{Esc}{Esc}", "{F4}{F4}{Esc}{Esc}"}) {
    SCOPED_TRACE(keys);
    NonCashCompany c(std::string("{F4}") + bankLine("CHK", "5") + "{F4}" + otherLine("FEED", "5") +
                     "{F4}" + keys);
    EXPECT_EQ(runNonCash(c), "chain QRV0000P");
    EXPECT_TRUE(c.headers().empty());
  }
}

}  // namespace
}  // namespace qrv
