// The save of a check or deposit as one unit of work: what it writes for a single line, a
// split, a transfer to another bank account; the refusals that write nothing; the period and
// the balance taken from the records as they are on disk; a process killed in the middle; two
// processes saving on one bank account.

#include "transactions/form/txn_save.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <set>
#include <thread>

#include "common/bank_master.h"
#include "common/data_files.h"
#include "txn_fixture.h"

namespace qrv::txn {
namespace {

using test::form::kChecking;
using test::form::kFuel;
using test::form::kSavings;
using test::form::kSeed;
using test::form::TxnCompany;

// Builds one line of a transaction's distribution table; an enterprise of 0 means none.
DtlLine line(std::int64_t account, std::int64_t cents, std::string_view desc = "",
             std::int64_t enterprise = 0) {
  DtlLine l = DtlLine::blank();
  l.setNumber(LINE_ACCT_NO, account);
  l.setNumber(LINE_AMOUNT, cents);
  l.setText(LINE_DESC, desc);
  l.setNumber(LINE_ENT_NO, enterprise);
  return l;
}

// The only line has no amount, which keeps the check single-line, so the header's purpose,
// enterprise and description are what the save writes. The name number keeps only its low digits,
// stored as 1.
TxnValues check(std::int64_t number, std::int64_t amount) {
  TxnValues v;
  v.type = kTxnCheck;
  v.number = number;
  v.bankAccount = kChecking;
  v.nameNumber = 900000001;  // low seven digits kept
  v.date = 120126;
  v.name = "CO-OP SUPPLY";
  v.amount = amount;
  v.quantity = 1250;
  v.purposeAccount = kFuel;
  v.enterprise = 1;
  v.description = "DIESEL";
  v.lines.setLine(0, line(kFuel, 0, "DIESEL", 1));
  return v;
}

// A check of 100.00 over four lines, the third paid into the savings account.
TxnValues splitWithTransfer(std::int64_t number) {
  // The four line amounts, 40.00 + 30.00 + 20.00 + 10.00, add up to the check's 100.00.
  TxnValues v = check(number, 10000);
  v.lines.setLine(0, line(kFuel, 4000, "DIESEL", 1));
  v.lines.setLine(1, line(kSeed, 3000, "SEED CORN"));
  v.lines.setLine(2, line(kSavings, 2000, "TO SAVINGS"));
  v.lines.setLine(3, line(kFuel, 1000, "GAS"));
  return v;
}

// Each test gets a fresh company whose last period posted is 11; every save is made for year "27".
class TxnSaveTest : public ::testing::Test {
 protected:
  TxnCompany c;
  SaveResult save(const TxnValues& v) { return saveTransaction(c.s.env, "27", v); }
};

// Master balance 500.00 with last check 100. The saved period is 12, one past the last period
// posted. The balance drops by the amount, 50000 - 12345 = 37655, and the last check is raised to
// 101.
TEST_F(TxnSaveTest, SingleLineCheckWritesOneRecordWithItsPurposeLine) {
  c.putMaster(kChecking, 50000, 100);
  SaveResult r = save(check(101, 12345));
  ASSERT_EQ(r.message, "");
  EXPECT_EQ(r.period, 12);
  EXPECT_EQ(r.balance, 50000 - 12345);

  auto txns = c.transactions();
  ASSERT_EQ(txns.size(), 1u);
  const TransFile& t = txns[0];
  EXPECT_EQ(t.number(TXN_PERIOD), 12);
  EXPECT_EQ(t.number(TXN_BANK_ACCT), kChecking);
  EXPECT_EQ(t.text(TXN_TYPE), "2");
  EXPECT_EQ(t.number(TXN_NUMBER), 101);
  EXPECT_EQ(t.number(TXN_NAME_NO), 1);
  EXPECT_EQ(t.number(TXN_DATE), 120126);
  EXPECT_EQ(t.number(TXN_AMOUNT), 12345);
  EXPECT_EQ(t.number(TXN_PURP_ACCT), kFuel);
  EXPECT_EQ(t.number(TXN_ENTERPRISE), 1);
  EXPECT_EQ(trimRight(t.text(TXN_DESC)), "DIESEL");
  EXPECT_EQ(t.text(TXN_VOID), " ");
  EXPECT_EQ(t.number(TXN_QUANTITY), 1250);
  EXPECT_TRUE(c.details().empty());
  EXPECT_EQ(c.master(kChecking).number(MST_TEMP_BALANCE), 50000 - 12345);
  EXPECT_EQ(c.master(kChecking).number(MST_LAST_CHECK), 101);
}

// The line with no amount is skipped and the detail line numbers count only written lines, so SEED
// CORN from the third table line is "02". The header keeps the quantity but blanks the purpose,
// enterprise and 18-character description.
TEST_F(TxnSaveTest, SplitAmountWritesZeroPurposeAndOneDetailPerLineWithAnAmount) {
  c.putMaster(kChecking, 0, 0);
  TxnValues v = check(1, 10000);
  v.lines.setLine(0, line(kFuel, 6000, "DIESEL", 1));
  v.lines.setLine(1, line(kSeed, 0, "NOTHING"));  // no amount: not written
  v.lines.setLine(2, line(kSeed, 4000, "SEED CORN"));
  ASSERT_EQ(save(v).message, "");

  auto txns = c.transactions();
  ASSERT_EQ(txns.size(), 1u);
  EXPECT_EQ(txns[0].number(TXN_PURP_ACCT), 0);
  EXPECT_EQ(txns[0].number(TXN_ENTERPRISE), 0);
  EXPECT_EQ(txns[0].text(TXN_DESC), std::string(18, ' '));
  EXPECT_EQ(txns[0].number(TXN_QUANTITY), 1250);
  auto details = c.details();
  ASSERT_EQ(details.size(), 2u);
  EXPECT_EQ(details[0].text(DTL_TXN_KEY), txns[0].text(TXN_KEY));
  EXPECT_EQ(details[0].text(DTL_LINE_NO), "01");
  EXPECT_EQ(details[0].number(DTL_ACCT), kFuel);
  EXPECT_EQ(details[0].number(DTL_ENTERPRISE), 1);
  EXPECT_EQ(details[0].number(DTL_AMOUNT), 6000);
  EXPECT_EQ(details[1].text(DTL_LINE_NO), "02");
  EXPECT_EQ(details[1].number(DTL_ACCT), kSeed);
  EXPECT_EQ(details[1].number(DTL_AMOUNT), 4000);
  EXPECT_EQ(c.master(kChecking).number(MST_TEMP_BALANCE), -10000);
}

// Checking (1000000) sorts before savings (1010000), so the check comes first. The deposit takes
// savings' last deposit plus one, 41 + 1 = 42. Savings rises 1000 + 25000 = 26000 and checking
// falls 90000 - 25000 = 65000.
TEST_F(TxnSaveTest, PurposeOnAnotherBankAccountBecomesADepositThere) {
  c.putMaster(kChecking, 90000, 7);
  c.putMaster(kSavings, 1000, 0, 41);
  TxnValues v = check(8, 25000);
  v.purposeAccount = kSavings;
  v.lines.setLine(0, line(kSavings, 0, "TO SAVINGS"));
  ASSERT_EQ(save(v).message, "");

  auto txns = c.transactions();  // prime key order: bank account first
  ASSERT_EQ(txns.size(), 2u);
  const TransFile& chk = txns[0];
  const TransFile& dep = txns[1];
  EXPECT_EQ(chk.text(TXN_TYPE), "2");
  EXPECT_EQ(chk.number(TXN_PURP_ACCT), kTransferAccount);
  EXPECT_EQ(chk.number(TXN_ENTERPRISE), 0);
  EXPECT_EQ(dep.text(TXN_TYPE), "1");
  EXPECT_EQ(dep.number(TXN_BANK_ACCT), kSavings);
  EXPECT_EQ(dep.number(TXN_NUMBER), 42);
  EXPECT_EQ(dep.number(TXN_AMOUNT), 25000);
  EXPECT_EQ(dep.number(TXN_PURP_ACCT), kTransferAccount);
  EXPECT_EQ(dep.text(TXN_NAME), chk.text(TXN_NAME));
  EXPECT_EQ(c.master(kSavings).number(MST_TEMP_BALANCE), 26000);
  EXPECT_EQ(c.master(kSavings).number(MST_LAST_DEPOSIT), 42);
  EXPECT_EQ(c.master(kChecking).number(MST_TEMP_BALANCE), 65000);
}

// No savings master was put, so the save creates one. The generated deposit there is number 1, and
// the third detail is booked to the transfer account instead of savings.
TEST_F(TxnSaveTest, SplitLineOnAnotherBankAccountIsBookedToTheTransferAccount) {
  c.putMaster(kChecking, 0, 0);
  ASSERT_EQ(save(splitWithTransfer(1)).message, "");
  auto txns = c.transactions();
  ASSERT_EQ(txns.size(), 2u);  // the check and the deposit on savings (master created)
  EXPECT_EQ(txns[1].number(TXN_BANK_ACCT), kSavings);
  EXPECT_EQ(txns[1].number(TXN_NUMBER), 1);
  EXPECT_EQ(txns[1].number(TXN_AMOUNT), 2000);
  EXPECT_EQ(trimRight(txns[1].text(TXN_DESC)), "TO SAVINGS");
  auto details = c.details();
  ASSERT_EQ(details.size(), 4u);
  EXPECT_EQ(details[2].number(DTL_ACCT), kTransferAccount);
  EXPECT_EQ(details[2].number(DTL_AMOUNT), 2000);
  EXPECT_EQ(c.master(kSavings).number(MST_TEMP_BALANCE), 2000);
  EXPECT_EQ(c.master(kChecking).number(MST_TEMP_BALANCE), -10000);
}

// Check 1 already exists on checking, so the whole save is refused. The savings deposit and its
// balance, already part of the same unit, are undone too, and the checking balance stays 5000.
TEST_F(TxnSaveTest, NumberTakenMeanwhileRefusesAndWritesNothing) {
  c.putMaster(kChecking, 5000, 0);
  c.putMaster(kSavings, 0, 0);
  c.putTransaction(test::form::txnRecord(12, kChecking, kTxnCheck, 1, 700));
  SaveResult r = save(splitWithTransfer(1));
  EXPECT_EQ(r.message, "CHECK # ALREADY USED");
  EXPECT_EQ(c.transactions().size(), 1u);
  EXPECT_TRUE(c.details().empty());
  EXPECT_EQ(c.master(kSavings).number(MST_TEMP_BALANCE), 0);  // the transfer went back too
  EXPECT_EQ(c.master(kSavings).number(MST_LAST_DEPOSIT), 0);
  EXPECT_EQ(c.master(kChecking).number(MST_TEMP_BALANCE), 5000);

  // The deposit case uses the same number on the same bank account, with transfers off, to get the
  // deposit's wording.
  TxnValues d = check(1, 100);
  d.type = kTxnDeposit;
  d.transfers = false;
  c.putTransaction(test::form::txnRecord(12, kChecking, kTxnDeposit, 1));
  EXPECT_EQ(save(d).message, "DEPOSIT # ALREADY USED");
}

// Without a master record for the bank account the save refuses instead of creating one.
TEST_F(TxnSaveTest, MissingMasterRecordRefusesAndWritesNothing) {
  SaveResult r = save(check(1, 100));  // nobody chose the account: no master record
  EXPECT_EQ(r.message, "MASTER FILE REC NOT FOUND");
  EXPECT_TRUE(c.transactions().empty());
}

// The period and the balance come from disk at the save. With last period 12 the next period wraps
// to 1. The balance is 10000 + 5000 - 3000 = 12000, not the 7000 the form would have seen.
TEST_F(TxnSaveTest, PeriodAndBalanceAreTakenAsTheyAreOnDiskAtTheSave) {
  c.putMaster(kChecking, 10000, 0);
  // Month-end posting closed period 12 and another operator deposited 50.00 since the form
  // read the company record and the balance.
  CompanyRec co = c.company();
  co.setText(CO_LAST_PERIOD, "12");
  c.setCompany(co);
  ASSERT_EQ(postToBankMaster(*std::make_unique<MasterFile>(c.s.env, "27"), kChecking,
                             BankEntry::Deposit, 1, 5000)
                .message,
            "");
  SaveResult r = save(check(1, 3000));
  EXPECT_EQ(r.period, 1);
  EXPECT_EQ(c.transactions()[0].number(TXN_PERIOD), 1);
  EXPECT_EQ(r.balance, 10000 + 5000 - 3000);
}

// Check 20 comes after check 50, so the last check stays 50, yet both amounts come off the
// balance: 0 - 100 - 100 = -200.
TEST_F(TxnSaveTest, LastCheckNumberIsOnlyRaised) {
  c.putMaster(kChecking, 0, 0);
  ASSERT_EQ(save(check(50, 100)).message, "");
  ASSERT_EQ(save(check(20, 100)).message, "");  // an older check copied in later
  EXPECT_EQ(c.master(kChecking).number(MST_LAST_CHECK), 50);
  EXPECT_EQ(c.master(kChecking).number(MST_TEMP_BALANCE), -200);
}

// Savings' last deposit says 4, but deposit 5 is already on file. The generated deposit moves on
// to 6, and the last deposit follows it to 6.
TEST_F(TxnSaveTest, GeneratedDepositPassesOverANumberTypedByHand) {
  c.putMaster(kChecking, 0, 0);
  c.putMaster(kSavings, 0, 0, 4);
  c.putTransaction(test::form::txnRecord(12, kSavings, kTxnDeposit, 5));  // typed after key 38
  TxnValues v = check(1, 700);
  v.purposeAccount = kSavings;
  v.lines.setLine(0, line(kSavings, 0));
  ASSERT_EQ(save(v).message, "");
  bool found = false;
  for (const TransFile& t : c.transactions())
    if (t.number(TXN_BANK_ACCT) == kSavings && t.number(TXN_NUMBER) == 6) found = true;
  EXPECT_TRUE(found);
  EXPECT_EQ(c.master(kSavings).number(MST_LAST_DEPOSIT), 6);
}

TEST(TxnSaveRules, SingleLineWhenOnlyLineOneHasAnAmount) {
  DtlTable t = DtlTable::blank();
  EXPECT_TRUE(isSingleLine(t));
  t.setLine(0, line(kFuel, 9000));
  EXPECT_TRUE(isSingleLine(t));  // line 1 alone: not compared with the check amount
  t.setLine(4, line(kSeed, -1));
  EXPECT_FALSE(isSingleLine(t));
}

// Bank accounts run from 1000000 through 1100999, so 999999 and 1101000 fall just outside. The
// transfer account and 0 are not bank accounts.
TEST(TxnSaveRules, BankAccountsAreMainNumbers1000To1100) {
  struct Case {
    std::int64_t account;
    bool bank;
  } cases[] = {{999999, false},  {1000000, true},           {1010005, true}, {1100999, true},
               {1101000, false}, {kTransferAccount, false}, {0, false}};
  for (const Case& c : cases) EXPECT_EQ(isBankAccount(c.account), c.bank) << c.account;
}

// ---- Processes ----

// An environment of its own in a child process, on the same data directory.
struct ChildEnv {
  // Built in the child after the fork, so each process works through its own store on the same
  // files. Members are set up in declaration order, so `env` must stay declared after the store,
  // printer and terminal it takes.
  explicit ChildEnv(const std::filesystem::path& dir)
      : store(DataStore::open(dir)), printer("", dir), env(terminal, *store, printer) {}
  std::unique_ptr<DataStore> store;
  Printer printer;
  ScriptedTerminal terminal;
  Env env;
};

// Only checks on checking and deposits on savings are counted; any other record is left out.
struct Totals {
  std::int64_t checks = 0, checkAmounts = 0, deposits = 0, depositAmounts = 0;
  std::set<std::int64_t> checkNumbers;
};

// A blank amount or number counts as 0.
Totals totalsOf(TxnCompany& c) {
  Totals t;
  for (const TransFile& rec : c.transactions()) {
    if (rec.text(TXN_TYPE) == "2" && rec.number(TXN_BANK_ACCT) == kChecking) {
      ++t.checks;
      t.checkAmounts += rec.numberOr(TXN_AMOUNT, 0);
      t.checkNumbers.insert(rec.numberOr(TXN_NUMBER, 0));
    } else if (rec.text(TXN_TYPE) == "1" && rec.number(TXN_BANK_ACCT) == kSavings) {
      ++t.deposits;
      t.depositAmounts += rec.numberOr(TXN_AMOUNT, 0);
    }
  }
  return t;
}

TEST(TxnSaveProcesses, AProcessKilledDuringSavesLeavesWholeTransactionsOnly) {
  TxnCompany c;
  c.putMaster(kChecking, 0, 0);
  c.putMaster(kSavings, 0, 0);
  const std::filesystem::path dir = c.s.dir.path();
  // Each round starts its check numbers 100000 apart so no round reuses an earlier round's number.
  // The child saves forever and is killed at 150, 187, 224 and 261 ms, somewhere inside a save.
  for (int round = 0; round < 4; ++round) {
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ChildEnv e(dir);
      for (std::int64_t n = 1 + round * 100000;; ++n)
        (void)saveTransaction(e.env, "27", splitWithTransfer(n));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(150 + 37 * round));
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
  }
  // If a killed save had left part of its work, one of these would fail. There must be four
  // details per check, one savings deposit per check, 100.00 per check, and balances equal to the
  // sums. Savings' last deposit equals the deposit count because its numbers start at 1 and rise
  // by one per saved transfer.
  const Totals t = totalsOf(c);
  ASSERT_GT(t.checks, 0);
  EXPECT_EQ(static_cast<std::int64_t>(c.details().size()), 4 * t.checks);
  EXPECT_EQ(t.deposits, t.checks);  // every transfer has its deposit, and only those
  EXPECT_EQ(t.checkAmounts, 10000 * t.checks);
  EXPECT_EQ(c.master(kChecking).number(MST_TEMP_BALANCE), -t.checkAmounts);
  EXPECT_EQ(c.master(kSavings).number(MST_TEMP_BALANCE), t.depositAmounts);
  EXPECT_EQ(c.master(kSavings).number(MST_LAST_DEPOSIT), t.deposits);
  EXPECT_EQ(c.master(kChecking).number(MST_LAST_CHECK), *t.checkNumbers.rbegin());
}

TEST(TxnSaveProcesses, TwoProcessesSavingOnOneBankAccountKeepTheExactBalance) {
  TxnCompany c;
  c.putMaster(kChecking, 100000, 0);
  const std::filesystem::path dir = c.s.dir.path();
  constexpr int kEach = 200;
  pid_t children[2];
  for (int p = 0; p < 2; ++p) {
    children[p] = fork();
    ASSERT_GE(children[p], 0);
    if (children[p] == 0) {
      ChildEnv e(dir);
      MasterFile masters(e.env, "27");
      // A refusal for a taken number is not counted, so the loop reads the master again and
      // retries with the new next number. Exit 2 means the master could not be read, exit 3 any
      // other refusal.
      for (int saved = 0; saved < kEach;) {
        // As the form does: the next number from the master as read now, refused at the save
        // when the other process took it meanwhile.
        AcctMstr m;
        if (readOrCreateBankMaster(masters, kChecking, m) != fs::kOk) _exit(2);
        const std::int64_t next = m.numberOr(MST_LAST_CHECK, 0) + 1;
        SaveResult r = saveTransaction(e.env, "27", check(next, 100 + p));
        if (r.message.empty())
          ++saved;
        else if (r.message != "CHECK # ALREADY USED")
          _exit(3);
      }
      _exit(0);
    }
  }
  for (pid_t child : children) {
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  // 200 checks at 1.00 and 200 at 1.01 make 40200, leaving 100000 - 40200 = 59800. The numbers
  // must be 400 distinct ones, and the last check is 400 because each save took the next number
  // with no gap.
  const Totals t = totalsOf(c);
  EXPECT_EQ(t.checks, 2 * kEach);
  EXPECT_EQ(static_cast<std::int64_t>(t.checkNumbers.size()), 2 * kEach);
  EXPECT_EQ(t.checkAmounts, kEach * 100 + kEach * 101);
  EXPECT_EQ(c.master(kChecking).number(MST_TEMP_BALANCE), 100000 - t.checkAmounts);
  EXPECT_EQ(c.master(kChecking).number(MST_LAST_CHECK), 2 * kEach);
}

}  // namespace
}  // namespace qrv::txn
