// QRV2060P, the void and correct list, on the scripted terminal: the list from the start key,
// its lines and paging, the void and the delete with the bank balances, the refusals, the
// hand-over to the corrections, and the adjusting files.

#include <gtest/gtest.h>

#include "common/messages.h"
#include "transactions/fiscal_fixture.h"

namespace qrv::test {
namespace {

constexpr std::string_view kProgram = "QRV2060P";

// List line `row` (1-based) of a screen: 60 characters from line 4 + row, column 14.
std::string row(const Screen& screen, int row) { return screen.text(3 + row, 13, 60); }
// The list line highlighted on a screen (1-based); 0 when none is.
int highlighted(const Screen& screen) {
  for (int r = 1; r <= 15; ++r)
    if (screen.cell(3 + r, 13).attr == attrs::kReverse) return r;
  return 0;
}

TEST(VoidCorrectList, ShowsTheOpenPeriodInKeyOrderFromTheStartKey) {
  FiscalCompany c("{Enter}{Esc}{Esc}");
  c.deposit(1, 999, "POSTED IN PERIOD 3", kChecking, 3);
  c.deposit(104, 25000, "GRAIN ELEVATOR CO-OP");
  TransFile voided = FiscalCompany::header(4, kChecking, kTxnCheck, 1041, 0, "");
  voided.setText(TXN_VOID, "V");
  c.write(voided);
  c.check(1042, 123456, "FARM SUPPLY");
  c.nonCash(12, {{10, kChecking, -10000, "LOAN PROCEEDS"}, {20, kLoan, 10000, "NOTE"}});
  c.nonCash(13, {{21, kFeed, 4000, "SECOND LINE FIRST"}});

  EXPECT_EQ(c.run(std::string(kProgram)), "chain QRV0000P");
  const Screen& list = c.screens.at(1);
  EXPECT_EQ(list.text(3, 11, 64).find("[ TRANSACTION LIST ]"), 21u);
  // Non-cash headers (bank 0) come first; a non-cash line shows its first existing detail.
  EXPECT_EQ(row(list, 1), "NC 000012 04/15/27 LOAN PROCEEDS                     -100.00");
  EXPECT_EQ(row(list, 2), "NC 000013 04/15/27 SECOND LINE FIRST                   40.00");
  EXPECT_EQ(row(list, 3), "DP 000104 04/15/27 GRAIN ELEVATOR CO-OP               250.00");
  EXPECT_EQ(row(list, 4), "CK 001041 04/15/27 VOIDED TRANSACTION                    .00");
  EXPECT_EQ(row(list, 5), "CK 001042 04/15/27 FARM SUPPLY                      1,234.56");
  EXPECT_EQ(row(list, 6), std::string(60, ' '));
  EXPECT_EQ(highlighted(list), 1);
  EXPECT_EQ(list.text(24, 0, 23), "F1=HELP PUP=TOP PDN=BOT");
  EXPECT_EQ(list.text(24, 40, 7), "F6=VOID");
}

TEST(VoidCorrectList, NothingFromTheStartKeyOnSaysNoTransactionFound) {
  FiscalCompany c("{Enter}{Enter}{Esc}");
  c.deposit(1, 999, "POSTED", kChecking, 3);
  EXPECT_EQ(c.run(std::string(kProgram)), "chain QRV0000P");
  EXPECT_NE(c.lineBefore(2, 25).find("NO TRANSACTION FOUND"), std::string::npos);
  // Then the type list again.
  EXPECT_NE(c.lineBefore(3, 4).find("[ TYPE CHOICES ]"), std::string::npos);
}

TEST(VoidCorrectList, VoidTakesTheAmountOutOfTheBankBalanceAndKeepsTheHeader) {
  struct Case {
    char type;
    std::int64_t after;  // the balance of 1,000.00 after voiding 250.00
  };
  for (const Case& k : {Case{kTxnDeposit, 75000}, Case{kTxnCheck, 125000}}) {
    SCOPED_TRACE(std::string("type ") + k.type);
    FiscalCompany c("{Enter}{F6}{F6}{Esc}{Esc}");
    c.balance(kChecking, 100000);
    TransFile t = k.type == kTxnDeposit ? c.deposit(104, 25000, "GRAIN ELEVATOR CO-OP")
                                        : c.check(1041, 25000, "FARM SUPPLY");
    c.details(t, {{1, kFeed, 15000}, {2, kFeed, 10000}});
    EXPECT_EQ(c.run(std::string(kProgram)), "chain QRV0000P");
    EXPECT_EQ(c.balanceOf(kChecking), k.after);
    std::optional<TransFile> v = c.find(t);
    ASSERT_TRUE(v);
    EXPECT_EQ(v->text(TXN_KEY), t.text(TXN_KEY));
    EXPECT_EQ(v->number(TXN_DATE), 41527);
    EXPECT_EQ(v->number(TXN_QUANTITY), t.number(TXN_QUANTITY));
    EXPECT_EQ(v->text(TXN_VOID), "V");
    EXPECT_EQ(v->text(TXN_DESC), "VOIDED TRANSACTION");
    EXPECT_EQ(v->text(TXN_NAME), std::string(30, ' '));
    for (Field f : {TXN_NAME_NO, TXN_AMOUNT, TXN_PURP_ACCT, TXN_ENTERPRISE})
      EXPECT_EQ(v->number(f), 0);
    EXPECT_EQ(c.detailsOf(t).size(), 2u) << "a voided deposit or check keeps its details";
    // The list is built again and shows the voided line.
    EXPECT_NE(row(c.screens.at(3), 1).find("VOIDED TRANSACTION"), std::string::npos);
  }
}

TEST(VoidCorrectList, VoidOfANonCashTransactionDeletesItsDetailsAndRaisesTheBank) {
  FiscalCompany c("{Enter}{F6}{F6}{Esc}{Esc}");
  c.balance(kChecking, 50000);
  c.balance(kFeed, 777);  // an expense account's record is never touched
  TransFile t = c.nonCash(12, {{10, kChecking, -10000, "FROM BANK"}, {20, kFeed, 10000, "FEED"}});
  EXPECT_EQ(c.run(std::string(kProgram)), "chain QRV0000P");
  EXPECT_EQ(c.balanceOf(kChecking), 60000);
  EXPECT_EQ(c.balanceOf(kFeed), 777);
  EXPECT_TRUE(c.detailsOf(t).empty());
  ASSERT_TRUE(c.find(t));
  EXPECT_EQ(c.find(t)->text(TXN_VOID), "V");
  EXPECT_EQ(row(c.screens.at(3), 1).substr(0, 37), "NC 000012 04/15/27 VOIDED TRANSACTION");
}

TEST(VoidCorrectList, VoidedAndNonCashLinesRefuseWhatTheyCannotTake) {
  FiscalCompany c(
      "{Enter}"
      "{Enter}{Enter}"     // Enter on the non-cash line
      "{Down}{F6}{Enter}"  // F6 on the voided check
      "{Enter}{Enter}"     // Enter on it
      "{Esc}{Esc}");
  c.balance(kChecking, 100000);
  c.nonCash(12, {{10, kChecking, -10000}, {20, kFeed, 10000}});
  TransFile voided = FiscalCompany::header(4, kChecking, kTxnCheck, 1041, 0, "");
  voided.setText(TXN_VOID, "V");
  c.write(voided);
  EXPECT_EQ(c.run(std::string(kProgram)), "chain QRV0000P");
  EXPECT_NE(c.lineBefore(3, 25).find("CANNOT CHANGE N-CASH REC"), std::string::npos);
  EXPECT_NE(c.lineBefore(6, 25).find("RECORD ALREADY VOIDED"), std::string::npos);
  EXPECT_NE(c.lineBefore(8, 25).find("CANNOT CHANGE VOIDED REC"), std::string::npos);
  EXPECT_EQ(c.balanceOf(kChecking), 100000);
}

TEST(VoidCorrectList, DeleteAsksAgainThenRemovesTheCheckAndSaysToReEnterIt) {
  FiscalCompany c(
      "{Enter}"
      "{Alt-F6}x"            // any other key leaves it
      "{F6}{Enter}"          // likewise for the void
      "{Alt-F6}{Alt-F6}"     // deleted
      "{Enter}{Esc}{Esc}");  // "RE-ENTER CHECK # 1041"
  c.balance(kChecking, 100000);
  TransFile t = c.check(1041, 25000, "FARM SUPPLY");
  c.details(t, {{1, kFeed, 15000}, {2, kFeed, 10000}});
  EXPECT_EQ(c.run(std::string(kProgram)), "chain QRV0000P");
  EXPECT_NE(c.lineBefore(3, 25).find("**** WARNING!! PRESS ALTF6 TO DELETE REC****."),
            std::string::npos);
  EXPECT_NE(c.lineBefore(3, 25).find("PRESS ANY KEY TO ABORT ."), std::string::npos);
  EXPECT_NE(c.lineBefore(5, 25).find("PRESS F6 AGAIN TO VOID"), std::string::npos);
  EXPECT_NE(c.lineBefore(8, 25).find("RE-ENTER CHECK # 1041"), std::string::npos);
  EXPECT_FALSE(c.find(t));
  EXPECT_TRUE(c.detailsOf(t).empty());
  EXPECT_EQ(c.balanceOf(kChecking), 125000);
  // The list again: nothing left from the start key.
  EXPECT_NE(c.lineBefore(9, 25).find("NO TRANSACTION FOUND"), std::string::npos);
}

TEST(VoidCorrectList, DownOnLineFifteenGoesToLineOneAndPgDnShowsTheNextFifteen) {
  std::string keys = "{Enter}";
  for (int i = 0; i < 14; ++i) keys += "{Down}";
  keys += "{Down}{PgDn}{PgDn}{PgDn}{Down}{PgDn}{PgDn}{PgUp}{PgUp}{Esc}{Esc}";
  FiscalCompany c(keys);
  for (int n = 1; n <= 20; ++n) c.deposit(n, 100 * n);
  EXPECT_EQ(c.run(std::string(kProgram)), "chain QRV0000P");
  auto before = [&](std::size_t key) { return c.screens.at(key - 1); };
  EXPECT_EQ(highlighted(before(16)), 15);
  EXPECT_EQ(highlighted(before(17)), 1);   // Down on line 15
  EXPECT_EQ(highlighted(before(18)), 15);  // PgDn on line 1: the last line shown
  const Screen second = before(19);        // PgDn on line 15: the next page
  EXPECT_EQ(row(second, 1).substr(0, 9), "DP 000016");
  EXPECT_EQ(row(second, 5).substr(0, 9), "DP 000020");
  EXPECT_EQ(row(second, 6), std::string(60, ' '));
  EXPECT_EQ(highlighted(second), 1);
  EXPECT_EQ(highlighted(before(20)), 5);  // PgDn: the last line shown
  EXPECT_EQ(highlighted(before(21)), 1);  // Down on the last line shown: line 1 again
  EXPECT_EQ(highlighted(before(23)), 5);  // PgDn short of line 15 shows no further page
  EXPECT_EQ(row(before(23), 1).substr(0, 9), "DP 000016");
  EXPECT_EQ(highlighted(before(24)), 1);                    // PgUp: line 1
  EXPECT_EQ(row(before(25), 1).substr(0, 9), "DP 000001");  // PgUp on line 1: the first page
}

TEST(VoidCorrectList, KindsChooseTheTypeTheBankAndTheBeginningNumber) {
  struct Case {
    const char* keys;
    std::vector<std::string> numbers;  // the numbers listed, in order
  };
  const Case cases[] = {
      // Deposits of the default account CHK from 105: the savings deposit ends the list.
      {"{Down}{Enter}{Enter}0000105{Enter}", {"DP 000105", "DP 000106"}},
      // Checks of SAV, chosen by its code in the look-up window.
      {"{Down}{Down}{Enter}SAV{Enter}{Enter}{Enter}", {"CK 000007"}},
      // Non-cash from 0: the deposits and checks after them are passed over.
      {"{Down}{Down}{Down}{Enter}{Enter}", {"NC 000012"}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.keys);
    FiscalCompany c(std::string(k.keys) + "{Esc}{Esc}");
    c.deposit(104, 100);
    c.deposit(105, 100);
    c.deposit(106, 100);
    c.check(1041, 100);
    c.deposit(1, 100, "SAVINGS", kSavings);
    c.check(7, 100, "FROM SAVINGS", kSavings);
    c.nonCash(12, {{10, kChecking, -100}, {20, kFeed, 100}});
    EXPECT_EQ(c.run(std::string(kProgram)), "chain QRV0000P");
    const Screen& list = c.screens.at(c.screens.size() - 2);
    std::size_t n = 0;
    for (; n < k.numbers.size(); ++n)
      EXPECT_EQ(row(list, static_cast<int>(n) + 1).substr(0, 9), k.numbers[n]);
    EXPECT_EQ(row(list, static_cast<int>(n) + 1), std::string(60, ' '));
  }
}

TEST(VoidCorrectList, ThePageAfterTheLastShowsNoTransactionsRemaining) {
  std::string keys = "{Enter}{PgDn}{PgDn}{Enter}{F6}{Esc}{Esc}";
  FiscalCompany c(keys);
  for (int n = 1; n <= 15; ++n) c.deposit(n, 100);
  EXPECT_EQ(c.run(std::string(kProgram)), "chain QRV0000P");
  EXPECT_EQ(row(c.screens.at(3), 1),
            "   000000          NO TRANSACTIONS REMAINING             .00");
  EXPECT_EQ(c.screens.at(4), c.screens.at(3)) << "Enter there refers to nothing";
}

TEST(VoidCorrectList, EnterHandsADepositOrACheckToItsCorrection) {
  for (auto [keys, entry] :
       {std::pair{"{Enter}{Enter}", "QRV2061P"}, std::pair{"{Enter}{Down}{Enter}", "QRV2062P"}}) {
    FiscalCompany c(keys);
    TransFile deposit = c.deposit(104, 100);
    TransFile check = c.check(1041, 100);
    EXPECT_EQ(c.run(std::string(kProgram)), std::string("chain ") + entry);
    ASSERT_EQ(c.transfer.params.size(), 3u);
    EXPECT_EQ(c.transfer.params[0].size(), 60u);
    const TransFile& chosen = std::string(entry) == "QRV2061P" ? deposit : check;
    EXPECT_EQ(std::string(c.transfer.params[1].begin(), c.transfer.params[1].end()),
              chosen.text(TXN_KEY));
    EXPECT_EQ(c.transfer.params[2], ByteVector(2, '\0'));
  }
}

TEST(VoidCorrectList, AdjustingModeReadsTheAdjustingFilesOfPeriodTwelve) {
  {
    SCOPED_TRACE("no adjusting file");
    FiscalCompany c("{Enter}{Enter}{Esc}");
    c.deposit(104, 100);
    c.company.setText(CO_ADJUST_FLAG, "Y");
    c.writeCompany();
    EXPECT_EQ(c.run(std::string(kProgram)), "chain QRV0000P");
    EXPECT_NE(c.lineBefore(2, 25).find("NO TRANSACTION FOUND"), std::string::npos);
  }
  FiscalCompany c("{Enter}{Down}{Enter}{Enter}{Up}{F6}{F6}{Esc}{Esc}", true);
  c.balance(kChecking, 50000);
  TransFile t = c.nonCash(3, {{10, kChecking, -2500}, {20, kFeed, 2500}}, 12);
  c.nonCash(2, {{10, kChecking, -100}, {20, kFeed, 100}}, 11);  // not period 12
  c.deposit(9, 100, "IN THE ADJUSTING FILE", kChecking, 12);
  EXPECT_EQ(c.run(std::string(kProgram)), "chain QRV0000P");
  EXPECT_EQ(row(c.screens.at(1), 1).substr(0, 9), "NC 000003");
  EXPECT_EQ(row(c.screens.at(1), 2).substr(0, 9), "DP 000009");
  EXPECT_NE(c.lineBefore(4, 25).find("CANNOT CHANGE ADJUST REC"), std::string::npos);
  // The void takes the adjusting transaction out of the year's master file.
  EXPECT_EQ(c.balanceOf(kChecking), 52500);
  EXPECT_TRUE(c.detailsOf(t).empty());
}

}  // namespace
}  // namespace qrv::test
