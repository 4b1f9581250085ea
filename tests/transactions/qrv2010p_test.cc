// The deposit QRV2010P on the entry form: its number (proposed, raised past used numbers, typed
// after key 38), the deposits saved one after another, a name typed by hand, a number taken at
// the write; and a deposit and a check saved by two processes on one bank account.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>

#include "common/data_files.h"
#include "transactions/form/txn_save.h"
#include "txn_fixture.h"

namespace qrv {
namespace {

using test::form::kChecking;
using test::form::kElevator;
using test::form::kWheat;
using test::form::TxnCompany;
using test::form::txnRecord;

// From the effective date (where the form starts) through a deposit from ELEVATOR of `amount`
// on WHEAT, recorded, the box answered.
std::string deposit(std::string_view amount) {
  return "{Enter}ELEV{Enter}{Enter}" + std::string(amount) + "{Enter}WHEAT{Enter}{Enter}{F7}";
}

int countOnLine25(const TxnCompany& c, std::string_view text) {
  return static_cast<int>(std::count_if(c.line25.begin(), c.line25.end(), [&](const auto& l) {
    return l.find(text) != std::string::npos;
  }));
}

TEST(Deposit, FirstDepositOnABankAccountInANewYearIsNumberOneWithBalanceZero) {
  TxnCompany c("{Enter}");  // the date accepted as proposed
  c.run("QRV2010P");
  EXPECT_EQ(c.s.line(6).substr(6, 20), "Deposit #: [0000001]") << c.s.screenText();
  EXPECT_EQ(c.s.line(6).substr(35, 23), "Balance:           0.00");
  EXPECT_EQ(c.s.line(10).substr(11, 17), "[ RECEIVED FROM ]");
  EXPECT_EQ(c.s.line(11).substr(2, 20), "Eff Date: [12/12/26]");  // today
  EXPECT_EQ(c.s.line(10).substr(55, 18), "[ DEPOSIT AMOUNT ]");
  EXPECT_EQ(c.s.line(25).substr(48, 7), "F7=RCRD");
  EXPECT_EQ(c.master(kChecking).number(MST_LAST_DEPOSIT), 0);
}

TEST(Deposit, UsedNumbersAreAnnouncedOnceEachAndTheFirstFreeOneIsProposed) {
  TxnCompany c("{Enter}{Enter}{Enter}");
  c.putMaster(kChecking, 0, 0, 4);
  // Number 5 on the savings account comes first in the order of type and number (an earlier
  // period); the test looks past it to the checking account's.
  c.putTransaction(txnRecord(3, test::form::kSavings, kTxnDeposit, 5));
  c.putTransaction(txnRecord(12, kChecking, kTxnDeposit, 5));
  c.putTransaction(txnRecord(12, kChecking, kTxnDeposit, 6));
  c.putTransaction(txnRecord(3, kChecking, kTxnDeposit, 7));  // an earlier period: a notice
  c.putTransaction(txnRecord(12, test::form::kSavings, kTxnDeposit, 8));  // another account
  c.putTransaction(txnRecord(12, kChecking, kTxnCheck, 8));               // a check
  c.run("QRV2010P");
  EXPECT_EQ(countOnLine25(c, "DEPOSIT # ALREADY USED"), 2);
  EXPECT_EQ(countOnLine25(c, "DEPOSIT # USED- PRIOR MTH"), 1);
  EXPECT_EQ(c.s.line(6).substr(6, 20), "Deposit #: [0000007]");
}

TEST(Deposit, TwoDepositsInARowGetConsecutiveNumbersAndBothCountInTheBalance) {
  TxnCompany c("120526" + deposit("100") + "{Enter}{Enter}" + deposit("50") + "{Enter}");
  c.putMaster(kChecking, 20000, 0, 0);
  c.run("QRV2010P");
  auto txns = c.transactions();
  ASSERT_EQ(txns.size(), 2u) << c.s.screenText();
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(txns[i].text(TXN_TYPE), "1");
    EXPECT_EQ(txns[i].number(TXN_NUMBER), i + 1);
    EXPECT_EQ(txns[i].number(TXN_BANK_ACCT), kChecking);
    EXPECT_EQ(txns[i].number(TXN_DATE), 120526);
    EXPECT_EQ(txns[i].number(TXN_NAME_NO), kElevator);
    EXPECT_EQ(txns[i].number(TXN_PURP_ACCT), kWheat);  // the whole amount on one line
  }
  EXPECT_EQ(txns[0].number(TXN_AMOUNT), 10000);
  EXPECT_EQ(txns[1].number(TXN_AMOUNT), 5000);
  EXPECT_TRUE(c.details().empty());
  EXPECT_EQ(c.master(kChecking).number(MST_TEMP_BALANCE), 35000);
  EXPECT_EQ(c.master(kChecking).number(MST_LAST_DEPOSIT), 2);
  EXPECT_TRUE(c.sawOnLine25("\x11\xD9=CONT"));
  EXPECT_EQ(c.s.line(6).substr(6, 20), "Deposit #: [0000003]");
  EXPECT_EQ(c.s.line(6).substr(44, 14), "        350.00");
  EXPECT_EQ(c.s.line(11).substr(2, 20), "Eff Date: [12/05/26]");  // kept for the next one
}

TEST(Deposit, ANameTypedByHandIsSavedAfterTheNoticeWithNameNumberZero) {
  // "ACME GRAIN" opens the receivables from "ACME"; Esc there keeps the typed text.
  TxnCompany c("{Enter}ACME GRAIN{Enter}{Esc}0{Enter}WHEAT{Enter}{Enter}{F7}{Enter}{Enter}");
  c.run("QRV2010P");
  EXPECT_TRUE(c.sawOnLine25("CANNOT SEARCH TXN BY NAME"));
  auto txns = c.transactions();
  ASSERT_EQ(txns.size(), 1u) << c.s.screenText();
  EXPECT_EQ(txns[0].number(TXN_NAME_NO), 0);
  EXPECT_EQ(trimRight(txns[0].text(TXN_NAME)), "ACME GRAIN");
  EXPECT_EQ(txns[0].number(TXN_AMOUNT), 0);  // a zero deposit with a purpose is recorded
}

TEST(Deposit, ValidationMessagesInTheirOrder) {
  // No name, no purpose: both messages, nothing saved, back on the bank account code.
  TxnCompany c("{Enter}{Enter}{F7}{Enter}{Enter}{Enter}");
  c.run("QRV2010P");
  EXPECT_TRUE(c.sawOnLine25("NO RECEIVED FROM"));
  EXPECT_TRUE(c.sawOnLine25("NO PURPOSE ACCT DEFINED"));
  EXPECT_TRUE(c.transactions().empty());
  EXPECT_EQ(c.s.env.screen.cursorRow(), 4);
}

TEST(Deposit, Key38ThenANumberUsedThisPeriodIsRefusedAtTheWriteWithTheFormIntact) {
  TxnCompany c("{Up}{Tab}3{Enter}" + deposit("20") + "{Enter}");
  c.putMaster(kChecking, 0, 0, 0);
  c.putTransaction(txnRecord(12, kChecking, kTxnDeposit, 3, 999));
  c.run("QRV2010P");
  EXPECT_TRUE(c.sawOnLine25("DEPOSIT # ALREADY USED"));
  ASSERT_EQ(c.transactions().size(), 1u) << c.s.screenText();  // only the one there before
  EXPECT_EQ(c.master(kChecking).number(MST_TEMP_BALANCE), 0);
  EXPECT_EQ(c.s.line(6).substr(6, 20), "Deposit #: [0000003]");
  EXPECT_EQ(c.s.line(12).substr(2, 15), "Name: [ELEVATOR");
  EXPECT_EQ(c.s.line(11).substr(59, 16), "[         20.00]");
}

TEST(Deposit, ADepositAndACheckSavedByTwoProcessesBothCountInTheBalance) {
  TxnCompany c;
  c.putMaster(kChecking, 0, 0, 0);
  const std::filesystem::path dir = c.s.dir.path();
  constexpr int kEach = 100;
  pid_t children[2];
  for (int p = 0; p < 2; ++p) {
    children[p] = fork();
    ASSERT_GE(children[p], 0);
    if (children[p] == 0) {
      auto store = DataStore::open(dir);
      Printer printer("", dir);
      ScriptedTerminal terminal;
      Env env(terminal, *store, printer);
      txn::TxnValues v;
      v.type = p == 0 ? kTxnDeposit : kTxnCheck;
      v.transfers = p != 0;
      v.bankAccount = kChecking;
      v.name = "BOTH";
      v.amount = p == 0 ? 700 : 300;
      v.purposeAccount = kWheat;
      for (int i = 1; i <= kEach; ++i) {
        v.number = i;
        if (!txn::saveTransaction(env, "27", v).message.empty()) _exit(3);
      }
      _exit(0);
    }
  }
  for (pid_t child : children) {
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  EXPECT_EQ(c.transactions().size(), 2u * kEach);
  EXPECT_EQ(c.master(kChecking).number(MST_TEMP_BALANCE), kEach * (700 - 300));
  EXPECT_EQ(c.master(kChecking).number(MST_LAST_DEPOSIT), kEach);
  EXPECT_EQ(c.master(kChecking).number(MST_LAST_CHECK), kEach);
}

}  // namespace
}  // namespace qrv
