// QRV2070P, the transaction history, on the scripted terminal: the selection fields and their
// keys, the five kinds of list with their start keys, passing over and ending, the non-cash
// lines one per detail across a page end, the messages, and the view-only hand-over.

#include <gtest/gtest.h>

#include <algorithm>

#include "transactions/fiscal_fixture.h"

namespace qrv::test {
namespace {

constexpr std::string_view kProgram = "QRV2070P";

// List line `row` (1-based) of a screen: 60 characters from line 4 + row, column 14.
std::string row(const Screen& screen, int row) { return screen.text(3 + row, 13, 60); }
// The first nine characters (label and number) of the list lines until a blank one.
std::vector<std::string> numbers(const Screen& screen) {
  std::vector<std::string> shown;
  for (int r = 1; r <= 15 && row(screen, r) != std::string(60, ' '); ++r)
    shown.push_back(row(screen, r).substr(0, 9));
  return shown;
}
using Numbers = std::vector<std::string>;

TEST(History, AYearWithoutFilesNamesTheYear) {
  FiscalCompany c("26{Enter}{F5}{Enter}{Esc}");
  EXPECT_EQ(c.run(std::string(kProgram)), "chain QRV0000P");
  EXPECT_EQ(c.screens.at(0).text(5, 15, 18), "History Year: [27]");
  EXPECT_NE(c.lineBefore(5, 25).find("**** ERROR!! YEAR 26  FILE NOT FOUND"), std::string::npos);
  // The year is accepted again, with what was typed.
  EXPECT_EQ(c.lineBefore(6, 6).substr(30, 2), "26");
  EXPECT_EQ(c.screens.at(5).cursorRow(), 5);
}

TEST(History, ByDateListsFromThePeriodOfTheMonthAllTypesInKeyOrder) {
  struct Case {
    int fyEndMonth;
    const char* keys;
    Numbers shown;
  };
  const Case cases[] = {
      // A December year: month 03 is period 3; to the end of the file, all types mixed.
      {12, "{Enter}03{Enter}", {"NC 000012", "CK 000003", "DP 000004", "CK 000005"}},
      {12,
       "{Enter}{F5}",
       {"DP 000001", "CK 000002", "NC 000012", "CK 000003", "DP 000004", "CK 000005"}},
      // A June year: September is period 3, and month 00 is still the whole year.
      {6, "{Enter}09{Enter}", {"NC 000012", "CK 000003", "DP 000004", "CK 000005"}},
      {6,
       "{Enter}{F5}",
       {"DP 000001", "CK 000002", "NC 000012", "CK 000003", "DP 000004", "CK 000005"}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.keys + std::string(" ending month ") + std::to_string(k.fyEndMonth));
    FiscalCompany c(std::string(k.keys) + "{Esc}{Esc}");
    c.company.setNumber(CO_FY_END_MONTH, k.fyEndMonth);
    c.writeCompany();
    c.deposit(1, 100, "A", kChecking, 1);
    c.check(2, 100, "B", kChecking, 2);
    c.check(3, 100, "C", kChecking, 3);
    c.nonCash(12, {{10, kChecking, -100}, {20, kFeed, 100}}, 3);
    c.deposit(4, 100, "D", kChecking, 4);
    c.check(5, 100, "E", kSavings, 4);
    EXPECT_EQ(c.run(std::string(kProgram)), "chain QRV0000P");
    // The non-cash transaction gives one line per detail: its number shows twice.
    Numbers shown = numbers(c.screens.at(c.screens.size() - 2));
    shown.erase(std::unique(shown.begin(), shown.end()), shown.end());
    EXPECT_EQ(shown, k.shown);
  }
}

TEST(History, ANonCashTransactionShowsEveryDetailAndEnterSaysSo) {
  FiscalCompany c("{Enter}{F5}{Down}{Enter}{Enter}{Esc}{Esc}");
  c.nonCash(12, {{10, kChecking, -10000, "FROM CHECKING"},
                 {20, kFeed, 6000, "FEED"},
                 {21, kLoan, 4000, "LOAN PAYMENT"}});
  TransFile voided = FiscalCompany::header(4, 0, kTxnNonCash, 13, 0, "");
  voided.setText(TXN_VOID, "V");  // a voided one has no details left, so no line
  c.write(voided);
  EXPECT_EQ(c.run(std::string(kProgram)), "chain QRV0000P");
  const Screen& list = c.screens.at(2);
  EXPECT_EQ(row(list, 1), "NC 000012 04/15/27 FROM CHECKING                     -100.00");
  EXPECT_EQ(row(list, 2), "NC 000012 04/15/27 FEED                                60.00");
  EXPECT_EQ(row(list, 3), "NC 000012 04/15/27 LOAN PAYMENT                        40.00");
  EXPECT_EQ(row(list, 4), std::string(60, ' '));
  EXPECT_NE(c.lineBefore(5, 25).find("DETAIL ALREADY SHOWN"), std::string::npos);
}

TEST(History, ANonCashTransactionLongerThanThePageGoesOnOnTheNext) {
  FiscalCompany c("{Enter}{F5}{PgDn}{PgDn}{PgDn}{PgDn}{Enter}{Esc}{Esc}");
  std::vector<Line> lines;
  for (int n = 10; n <= 29; ++n)
    lines.push_back({n, kFeed, n < 20 ? -100 : 100, "LINE " + std::to_string(n)});
  c.nonCash(12, lines);
  for (int n = 1; n <= 10; ++n) c.deposit(n, 100, "AFTER IT");
  EXPECT_EQ(c.run(std::string(kProgram)), "chain QRV0000P");
  const Screen& first = c.screens.at(2);
  EXPECT_EQ(row(first, 15).substr(19, 7), "LINE 24");
  const Screen& second = c.screens.at(4);
  EXPECT_EQ(row(second, 1).substr(0, 26), "NC 000012 04/15/27 LINE 25");
  EXPECT_EQ(row(second, 5).substr(19, 7), "LINE 29");
  EXPECT_EQ(row(second, 6).substr(0, 9), "DP 000001");
  EXPECT_EQ(row(second, 15).substr(0, 9), "DP 000010");
  // After the last page, line 1 says that nothing remains, from column 40; Enter there does
  // nothing.
  const Screen& third = c.screens.at(6);
  EXPECT_EQ(third.text(4, 13, 60),
            std::string(26, ' ') + "000000 NO TRANSACTIONS REMAINING" + std::string(2, ' '));
  EXPECT_EQ(c.screens.at(7), third);
}

TEST(History, AVoidedCheckShowsAsVoidedAndOpensViewOnly) {
  FiscalCompany c("{Enter}{F5}{Enter}");
  TransFile voided = FiscalCompany::header(4, kChecking, kTxnCheck, 1041, 0, "");
  voided.setText(TXN_VOID, "V");
  c.write(voided);
  EXPECT_EQ(c.run(std::string(kProgram)), "chain QRV2062P");
  EXPECT_EQ(row(c.screens.at(2), 1),
            "CK 001041 04/15/27 VOIDED TRANSACTION                    .00");
  ASSERT_EQ(c.transfer.params.size(), 3u);
  EXPECT_EQ(c.transfer.params[0][1], '7') << "LP-REQUEST: view only";
  EXPECT_EQ(std::string(c.transfer.params[1].begin(), c.transfer.params[1].end()),
            voided.text(TXN_KEY));
  EXPECT_EQ(std::string(c.transfer.params[2].begin(), c.transfer.params[2].end()), "27");
}

TEST(History, AListByNameEndsAtTheFirstOtherName) {
  FiscalCompany c("{Enter}{Enter}SMITH{Enter}{Enter}{Esc}{Esc}");
  c.name(101, "SMITH FARMS");
  auto named = [&](TransFile t, std::int64_t nameNo) {
    t.setNumber(TXN_NAME_NO, nameNo);
    c.write(t);
  };
  named(FiscalCompany::header(4, kChecking, kTxnCheck, 7, 100, "SMITH FARMS"), 101);
  named(FiscalCompany::header(2, kSavings, kTxnDeposit, 8, 100, "SMITH FARMS"), 101);
  named(FiscalCompany::header(3, kChecking, kTxnCheck, 9, 100, "OTHER"), 102);
  named(FiscalCompany::header(4, kChecking, kTxnCheck, 10, 100, "NOT 101"), 100);
  EXPECT_EQ(c.run(std::string(kProgram)), "chain QRV0000P");
  EXPECT_EQ(numbers(c.screens.at(c.screens.size() - 2)), (Numbers{"DP 000008", "CK 000007"}));
}

TEST(History, KindsByTypePassOverOtherTypesAndBanks) {
  struct Case {
    const char* keys;
    Numbers shown;
  };
  const Case cases[] = {
      // Checks of the default bank CHK from 0: SAV's check is passed over.
      {"{Enter}{Enter}{Enter}{F5}{Down}{Enter}{Enter}{Enter}", {"CK 000001", "CK 000003"}},
      // Deposits of SAV from 2.
      {"{Enter}{Enter}{Enter}{F5}{Enter}SAV{Enter}{Enter}0000002{Enter}", {"DP 000002"}},
      // Non-cash from 13.
      {"{Enter}{Enter}{Enter}{F5}{Down}{Down}{Enter}0000013{Enter}", {"NC 000013"}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.keys);
    FiscalCompany c(std::string(k.keys) + "{Esc}{Esc}");
    c.check(1, 100);
    c.check(2, 100, "SAVINGS", kSavings);
    c.check(3, 100);
    c.deposit(1, 100, "SAVINGS", kSavings);
    c.deposit(2, 100, "SAVINGS", kSavings);
    c.deposit(3, 100);
    c.nonCash(12, {{10, kFeed, -100}});
    c.nonCash(13, {{10, kFeed, -100}});
    EXPECT_EQ(c.run(std::string(kProgram)), "chain QRV0000P");
    EXPECT_EQ(numbers(c.screens.at(c.screens.size() - 2)), k.shown);
  }
}

TEST(History, SelectionKeys) {
  struct Case {
    const char* keys;
    std::size_t keysRead;  // Esc leaves at once: the keys after it are never read
  };
  const Case cases[] = {
      {"{Esc}{Enter}", 1},                                // on the year
      {"{Enter}{Esc}{Enter}", 2},                         // on the month
      {"{Enter}{Enter}{Esc}{Enter}", 3},                  // on the name code
      {"{Enter}{Enter}{Enter}{F5}{Esc}{Esc}{Enter}", 6},  // the type list cleared, then the year
      {"{Enter}{Enter}{Enter}{F5}{Down}{Down}{Enter}{Esc}{Enter}", 8},  // the non-cash number
      {"{Enter}{Enter}{Enter}{Enter}{Up}{Esc}{Enter}", 6},  // blank type: back to the year
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.keys);
    FiscalCompany c(k.keys);
    EXPECT_EQ(c.run(std::string(kProgram)), "chain QRV0000P");
    EXPECT_EQ(c.screens.size(), k.keysRead);
  }
}

TEST(History, ANameLookUpLeftWithEscClearsTheCodeAndGoesToTheType) {
  FiscalCompany c("{Enter}{Enter}SMITH{Enter}{Esc}{Enter}{Esc}");
  c.name(101, "SMITH FARMS");
  EXPECT_EQ(c.run(std::string(kProgram)), "chain QRV0000P");
  // Before the Enter on the type: the name code is empty again, the cursor on the type.
  EXPECT_EQ(c.lineBefore(10, 9).substr(30, 5), "     ");
  EXPECT_EQ(c.screens.at(9).cursorRow(), 9);
  // A blank type with Enter goes back to the history year.
  EXPECT_EQ(c.screens.at(10).cursorRow(), 5);
}

}  // namespace
}  // namespace qrv::test
