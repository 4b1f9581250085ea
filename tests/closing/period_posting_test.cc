// Posting the open period into the master records: the running balances by period, the
// balance of debits and credits, CO-LAST-PERIOD, and all or nothing on disk.

#include "common/period_posting.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "support/books.h"
#include "transactions/qrv2050p/non_cash.h"

namespace qrv {
namespace {

using test::Books;
using test::kChecking;
using test::kCorn;
using test::kEntCorn;
using test::kEntDairy;
using test::kEntWheat;
using test::kEquity;
using test::kFeed;
using test::kFuel;
using test::kMachinery;
using test::kMilk;
using test::kOpLoan;
using test::kSavings;
using test::kTransfer;

TEST(PeriodPosting, ACheckAndADepositPostInTheOpenPeriodAndEveryLaterGroup) {
  test::ScriptedEnv s;
  Books b(s, 2);
  b.opening(kChecking, 100000);
  b.check(1041, 10000, {{kFeed, 0, 10000}});
  b.deposit(5, 50000, {{kMilk, 0, 50000}});

  PeriodPosting r = postOpenPeriod(s.env, 3);
  ASSERT_EQ(r.outcome, PeriodPosting::Outcome::Posted) << r.message;
  EXPECT_EQ(r.transactions, 2);
  EXPECT_EQ(r.debits, 60000);
  EXPECT_EQ(r.credits, 60000);
  for (int g = 0; g < kMstGroups; ++g) {
    SCOPED_TRACE(g);
    const bool posted = g >= 3;
    EXPECT_EQ(b.amount(kChecking, g), 100000 + (posted ? 40000 : 0));
    EXPECT_EQ(b.amount(kFeed, g), posted ? 10000 : 0);
    EXPECT_EQ(b.amount(kMilk, g), posted ? 50000 : 0);
  }
  EXPECT_EQ(b.company().number(CO_LAST_PERIOD), 3);
  EXPECT_EQ(b.openPeriod(), 4) << "the next check is entered in period 4";
}

TEST(PeriodPosting, DebitsEqualCreditsWithSplitsTransfersNonCashAndVoids) {
  test::ScriptedEnv s;
  Books b(s, 0);
  // A split check: fuel auto allocated, feed for the dairy.
  b.check(101, 25000, {{kFuel, 0, 10000, 4000}, {kFeed, kEntDairy, 15000}});
  // A transfer of 300.00 to savings: the check through 01120-000 and the deposit it makes.
  b.check(102, 30000, {{kTransfer, 0, 30000}});
  b.deposit(1, 30000, {{kTransfer, 0, 30000}}, 0, kSavings);
  // A split deposit with one line for an enterprise.
  b.deposit(2, 80000, {{kCorn, kEntCorn, 60000}, {kMilk, 0, 20000}});
  // A loan of 2,000.00 booked against the bank, and machinery bought on the loan.
  b.nonCash(7, {}, {{kOpLoan, 0, 200000}, {kChecking, 0, 200000}});
  b.nonCash(8, {{kOpLoan, 0, -50000}}, {{kMachinery, 0, 50000}});
  // A voided split check keeps its details; a deleted check's details stay behind.
  TransFile voided = b.check(103, 9900, {{kFeed, 0, 4900}, {kFuel, 0, 5000}});
  b.voidTransaction(voided);
  TransFile gone = TransFile::blank();
  gone.setNumber(TXN_PERIOD, 1);
  gone.setNumber(TXN_BANK_ACCT, kChecking);
  gone.setText(TXN_TYPE, "2");
  gone.setNumber(TXN_NUMBER, 104);
  {
    DataFile details(*s.store, detailFileLayout(detailFileName("27")));
    ASSERT_EQ(details.open(OpenMode::InputOutput), fs::kOk);
    TransTbl orphan = TransTbl::forTransaction(gone, 1);
    orphan.setNumber(DTL_ACCT, kFeed);
    orphan.setNumber(DTL_AMOUNT, 77700);
    ASSERT_EQ(details.write(orphan.bytes()), fs::kOk);
    (void)details.close();
  }
  // A check of the next period stays out.
  b.check(105, 12300, {{kFeed, 0, 12300}}, 2);

  PeriodPosting r = postOpenPeriod(s.env, 1);
  ASSERT_EQ(r.outcome, PeriodPosting::Outcome::Posted) << r.message;
  EXPECT_EQ(r.transactions, 7);
  EXPECT_EQ(r.debits, r.credits);

  EXPECT_EQ(b.amount(kChecking, 1), -25000 - 30000 + 80000 + 200000);
  EXPECT_EQ(b.amount(kSavings, 1), 30000);
  EXPECT_EQ(b.amount(kTransfer, 1), 0) << "transfers between banks net to zero";
  EXPECT_EQ(b.amount(kFeed, 1), 15000);
  EXPECT_EQ(b.amount(kFeed, 1, kEntDairy), 15000);
  EXPECT_EQ(b.amount(kFuel, 1), 10000);
  EXPECT_EQ(
      b.amount(kFuel, 1, kEntCorn) + b.amount(kFuel, 1, kEntDairy) + b.amount(kFuel, 1, kEntWheat),
      10000);
  EXPECT_EQ(b.amount(kFuel, 1, kEntWheat), 3334);
  EXPECT_EQ(b.master(kFuel).numberOr(MST_UNITS.at(1, kMstGroupSize)), 4000);
  EXPECT_EQ(b.amount(kCorn, 1), 60000);
  EXPECT_EQ(b.amount(kCorn, 1, kEntCorn), 60000);
  EXPECT_EQ(b.amount(kMilk, 1), 20000);
  EXPECT_EQ(b.amount(kOpLoan, 1), 200000 + 50000)
      << "a negative take-from on a liability raises it";
  EXPECT_EQ(b.amount(kMachinery, 1), 50000);

  // Balance-sheet and income accounts in their normal directions: assets = liabilities +
  // capital + revenue - expense.
  const std::int64_t assets = b.amount(kChecking, 12) + b.amount(kSavings, 12) +
                              b.amount(kTransfer, 12) + b.amount(kMachinery, 12);
  const std::int64_t others = b.amount(kOpLoan, 12) + b.amount(kEquity, 12) + b.amount(kCorn, 12) +
                              b.amount(kMilk, 12) - b.amount(kFeed, 12) - b.amount(kFuel, 12);
  EXPECT_EQ(assets, others);
}

TEST(PeriodPosting, APeriodIsPostedOnceAndTheLastPeriodOfTheYearStopsPosting) {
  test::ScriptedEnv s;
  Books b(s, 4);
  b.check(1, 10000, {{kFeed, 0, 10000}});
  ASSERT_EQ(postOpenPeriod(s.env, 5).outcome, PeriodPosting::Outcome::Posted);

  // A second operator who listed period 5 too finds it posted; nothing is added twice.
  PeriodPosting again = postOpenPeriod(s.env, 5);
  EXPECT_EQ(again.outcome, PeriodPosting::Outcome::AlreadyPosted);
  EXPECT_EQ(again.message, kPeriodAlreadyPosted);
  EXPECT_EQ(b.amount(kFeed, 5), 10000);

  // A check saved after the posting lands in period 6 and is posted with it.
  b.check(2, 2500, {{kFeed, 0, 2500}});
  ASSERT_EQ(postOpenPeriod(s.env, 6).outcome, PeriodPosting::Outcome::Posted);
  EXPECT_EQ(b.amount(kFeed, 5), 10000);
  EXPECT_EQ(b.amount(kFeed, 6), 12500);

  b.setLastPeriod(12);
  PeriodPosting closed = postOpenPeriod(s.env, 1);
  EXPECT_EQ(closed.outcome, PeriodPosting::Outcome::YearPosted);
  EXPECT_EQ(closed.message, kYearPostedCloseYear);
  EXPECT_EQ(b.amount(kFeed, 1), 0) << "period 1 of a posted year is never posted again";
}

TEST(PeriodPosting, WithoutTheYearsFilesNothingIsPosted) {
  test::ScriptedEnv s;
  Books b(s, 0);
  b.setCompanyField(CO_FY_END_YEAR, "30");  // the files of "31" do not exist
  PeriodPosting r = postOpenPeriod(s.env, 1);
  EXPECT_EQ(r.outcome, PeriodPosting::Outcome::NoFiles);
  EXPECT_EQ(r.message, "NO TRANS FILE FOR 31");
  EXPECT_EQ(b.company().number(CO_LAST_PERIOD), 0);
}

TEST(PeriodPosting, ADamagedAmountIsAFileErrorAndPostsNothing) {
  test::ScriptedEnv s;
  Books b(s, 0);
  b.check(1, 10000, {{kFeed, 0, 10000}});
  TransFile bad = b.check(2, 10000, {{kFeed, 0, 10000}});
  bad.data[TXN_AMOUNT.offset + 2] = '\xAB';
  {
    DataFile file(*s.store, transFileLayout(transFileName("27")));
    ASSERT_EQ(file.open(OpenMode::InputOutput), fs::kOk);
    ASSERT_EQ(file.rewrite(bad.bytes()), fs::kOk);
    (void)file.close();
  }
  s.terminal.addKeys("{Enter}");
  EXPECT_THROW(postOpenPeriod(s.env, 1), RunEnded);
  EXPECT_NE(s.line(25).find("QRVTX27D.DAT"), std::string::npos) << s.line(25);
  EXPECT_EQ(b.amount(kFeed, 1), 0);
  EXPECT_EQ(b.company().number(CO_LAST_PERIOD), 0);
}

// A child process posting the open period on the same data directory.
pid_t postInChild(const std::filesystem::path& dir, int period, long killAfter) {
  pid_t pid = fork();
  if (pid != 0) return pid;
  auto store = DataStore::open(dir);
  Printer printer("", dir);
  ScriptedTerminal terminal;
  Env env(terminal, *store, printer);
  PeriodPosting r = postOpenPeriod(env, period, {}, [&](long written) {
    if (written == killAfter) raise(SIGKILL);
  });
  _exit(r.outcome == PeriodPosting::Outcome::Posted ? 0 : 1);
}

TEST(PeriodPosting, AProcessKilledWhilePostingLeavesThePeriodWholeOrUntouched) {
  test::ScriptedEnv s;
  Books b(s, 0);
  b.opening(kChecking, 500000);
  b.check(1, 10000, {{kFeed, kEntDairy, 10000}});
  b.check(2, 9000, {{kFuel, 0, 9000}});
  b.deposit(1, 70000, {{kMilk, 0, 70000}});

  pid_t child = postInChild(s.dir.path(), 1, 3);
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFSIGNALED(status)) << "the child was to die in the middle";
  EXPECT_EQ(b.company().number(CO_LAST_PERIOD), 0);
  EXPECT_EQ(b.amount(kChecking, 1), 500000);
  EXPECT_FALSE(b.hasMaster(kFeed));
  EXPECT_FALSE(b.hasMaster(kMilk));

  child = postInChild(s.dir.path(), 1, -1);
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_EQ(b.company().number(CO_LAST_PERIOD), 1);
  EXPECT_EQ(b.amount(kChecking, 1), 500000 - 10000 - 9000 + 70000);
  EXPECT_EQ(b.amount(kFeed, 12, kEntDairy), 10000);
  EXPECT_EQ(b.amount(kMilk, 12), 70000);
}

TEST(PeriodPosting, TwoOperatorsPostingAtOnceGiveTheExactBalance) {
  test::ScriptedEnv s;
  Books b(s, 0);
  for (int n = 1; n <= 40; ++n) b.check(n, 1000 + n, {{kFeed, 0, 1000 + n}});
  pid_t first = postInChild(s.dir.path(), 1, -1);
  pid_t second = postInChild(s.dir.path(), 1, -1);
  int a = 0, c = 0;
  waitpid(first, &a, 0);
  waitpid(second, &c, 0);
  ASSERT_TRUE(WIFEXITED(a) && WIFEXITED(c));
  EXPECT_EQ(WEXITSTATUS(a) + WEXITSTATUS(c), 1) << "one posts, the other finds it posted";
  const std::int64_t total = 40 * 1000 + 40 * 41 / 2;
  EXPECT_EQ(b.amount(kChecking, 1), -total);
  EXPECT_EQ(b.amount(kFeed, 12), total);
  EXPECT_EQ(b.company().number(CO_LAST_PERIOD), 1);
}

}  // namespace
}  // namespace qrv

namespace qrv {
namespace {

// The sign of the stored non-cash amounts is the non-cash program's: a transaction saved by it
// posts each account by the change its running balance took.
TEST(PeriodPosting, ANonCashTransactionSavedByItsProgramPostsWhatItMoved) {
  test::ScriptedEnv s;
  Books b(s, 0);
  noncash::Table from = noncash::blankTable(), to = noncash::blankTable();
  from[0].account = kChecking, from[0].type = 'B', from[0].amount = 30000;
  from[1].account = kOpLoan, from[1].type = 'L', from[1].amount = 20000;  // loan paid down
  to[0].account = kMachinery, to[0].type = 'A', to[0].amount = 10000;
  // bank -300.00, loan -200.00 (a debit), machinery +100.00: offsets (-300 + 200 + 100 = 0)
  ASSERT_EQ(noncash::checkOffset(from, to), noncash::Offset::Offsets);
  ASSERT_EQ(noncash::saveNonCash(s.env, noncash::fiscalYearBooks(), "27", 121526, from, to).outcome,
            noncash::SaveResult::Outcome::Saved);
  const std::int64_t temp = b.master(kChecking).numberOr(MST_TEMP_BALANCE);
  ASSERT_EQ(postOpenPeriod(s.env, 1).outcome, PeriodPosting::Outcome::Posted);
  EXPECT_EQ(b.amount(kChecking, 1), temp);
  EXPECT_EQ(b.amount(kChecking, 1), -30000);
  EXPECT_EQ(b.amount(kOpLoan, 1), -20000);
  EXPECT_EQ(b.amount(kMachinery, 1), 10000);
}

}  // namespace
}  // namespace qrv
