// Closing a year: what carries into the new year's files, the net income into capital, the
// refusals, the transactions entered after the last posting, and all or nothing on disk.

#include "common/year_close.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "common/bank_master.h"
#include "common/data_files.h"
#include "support/books.h"
#include "support/command_run.h"

namespace qrv {
namespace {

using test::Books;
using test::kChecking;
using test::kEntDairy;
using test::kEquity;
using test::kFamily;
using test::kFeed;
using test::kMachinery;
using test::kMilk;

// A year with period 12 posted: the bank at 18,284.65 with last check 1041, machinery, equity,
// a year's feed (2,000.00 of it the dairy's) and milk (all the dairy's).
void aPostedYear(Books& b) {
  // Amounts are in cents. Net income is milk 8,000.00 less feed 5,000.00 = 3,000.00. For the dairy
  // enterprise it is 8,000.00 less 2,000.00 = 6,000.00.
  b.opening(kChecking, 1828465);
  // The bank master starts at the same balance, with last check 1041 and last deposit 12.
  b.bankMaster(kChecking, 1828465, 1041, 12);
  b.opening(kMachinery, 2500000);
  b.opening(kEquity, 3828465);
  b.opening(kFeed, 500000);
  b.opening(kFeed, 200000, kEntDairy);
  b.opening(kMilk, 800000);
  b.opening(kMilk, 800000, kEntDairy);
}

TEST(YearClose, BalancesCarryIncomeGoesToCapitalAndCheckNumbersGoOn) {
  test::ScriptedEnv s;
  Books b(s, 12);
  aPostedYear(b);
  // Capital account 0 leaves the choice to the close, which takes the first capital account.
  YearClose r = closeYear(s.env, 0, "20261231-120000");
  ASSERT_EQ(r.outcome, YearClose::Outcome::Closed) << r.message;
  EXPECT_EQ(r.capitalAccount, kEquity) << "the first capital account by default";
  EXPECT_EQ(r.netIncome, 300000);
  EXPECT_TRUE(std::filesystem::exists(r.backupFile));

  const CompanyRec co = b.company();
  // The files carry the year after the year end. The year ending 12/26 uses "27"; after the close
  // the year ends 12/27, its files are "28" and no period is posted.
  EXPECT_EQ(co.text(CO_FY_END_YEAR), "27");
  EXPECT_EQ(co.number(CO_LAST_PERIOD), 0);
  // Enterprise 999 is the whole account, and groups 0, 1 and 12 of the new year each hold the
  // carried balance.
  for (int g : {0, 1, 12}) {
    SCOPED_TRACE(g);
    EXPECT_EQ(b.amount(kChecking, g, 999, "28"), 1828465);
    EXPECT_EQ(b.amount(kMachinery, g, 999, "28"), 2500000);
    // Equity takes the net income: 38,284.65 + 3,000.00 = 41,284.65. The dairy's share alone is
    // 6,000.00.
    EXPECT_EQ(b.amount(kEquity, g, 999, "28"), 3828465 + 300000);
    EXPECT_EQ(b.amount(kEquity, g, kEntDairy, "28"), 600000);
    // Income and expense accounts start the new year at zero, and feed's whole-account master is
    // not carried at all.
    EXPECT_EQ(b.amount(kFeed, g, 999, "28"), 0);
    EXPECT_EQ(b.amount(kMilk, g, kEntDairy, "28"), 0);
  }
  EXPECT_FALSE(b.hasMaster(kFeed, 999, "28"));
  const AcctMstr bank = b.master(kChecking, 999, "28");
  // The bank master keeps its balance and its last deposit number, 12, into the new year.
  EXPECT_EQ(bank.number(MST_TEMP_BALANCE), 1828465);
  EXPECT_EQ(bank.number(MST_LAST_DEPOSIT), 12);

  // The first check of the new year takes the next number on the carried master record.
  MasterFile master(s.env, "28");
  AcctMstr rec;
  ASSERT_EQ(readOrCreateBankMaster(master, kChecking, rec), fs::kOk);
  EXPECT_EQ(rec.number(MST_LAST_CHECK), 1041);
  // The old year's files are kept as they were.
  EXPECT_EQ(b.amount(kFeed, 12, 999, "27"), 500000);
}

TEST(YearClose, RefusedUntilTheYearAndItsAdjustmentsArePosted) {
  // Each case sets up a year that may not close yet: period 12 unposted, or period 12 posted with
  // the adjust flag at "Y".
  struct Case {
    int lastPeriod;
    const char* adjustFlag;
    YearClose::Outcome outcome;
    std::string_view message;
  } cases[] = {
      {11, " ", YearClose::Outcome::PeriodOpen, kPostPeriod12First},
      {0, " ", YearClose::Outcome::PeriodOpen, kPostPeriod12First},
      {12, "Y", YearClose::Outcome::AdjustmentsPending, kPostAdjustmentsFirst},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.lastPeriod);
    test::ScriptedEnv s;
    Books b(s, k.lastPeriod);
    b.setCompanyField(CO_ADJUST_FLAG, k.adjustFlag);
    aPostedYear(b);
    YearClose r = closeYear(s.env, 0, "20261231-120000");
    EXPECT_EQ(r.outcome, k.outcome);
    EXPECT_EQ(r.message, k.message);
    // A refusal changes nothing: the year still ends 12/26 and no "28" master file exists.
    EXPECT_EQ(b.company().text(CO_FY_END_YEAR), "26");
    EXPECT_FALSE(s.store->exists(masterFileName("28")));
  }
}

TEST(YearClose, TheCapitalAccountMustBeACapitalAccount) {
  test::ScriptedEnv s;
  Books b(s, 12);
  aPostedYear(b);
  // Feed is not a capital account, so the first close is refused and the year stays open. The
  // second close names Family Living and gets a different stamp.
  EXPECT_EQ(closeYear(s.env, kFeed, "20261231-120000").outcome,
            YearClose::Outcome::NoCapitalAccount);
  YearClose r = closeYear(s.env, kFamily, "20261231-120001");
  ASSERT_EQ(r.outcome, YearClose::Outcome::Closed);
  // All 3,000.00 goes to Family Living, and equity keeps its opening balance.
  EXPECT_EQ(b.amount(kFamily, 0, 999, "28"), 300000);
  EXPECT_EQ(b.amount(kEquity, 0, 999, "28"), 3828465);
}

TEST(YearClose, NextYearFilesLeftEmptyAreUsedButFilesWithRecordsAreNot) {
  test::ScriptedEnv s;
  Books b(s, 12);
  aPostedYear(b);
  // Switching the fixture's year writes a check into the "28" files, then switches back so that
  // the close works on "27".
  b.yy = "28";
  b.check(1, 100, {{kFeed, 0, 100}}, 1);  // makes "28"'s transaction file, with a record
  b.yy = "27";
  YearClose r = closeYear(s.env, 0, "20261231-120000");
  // A "28" transaction file that holds a record stops the close, and the year still ends 12/26.
  EXPECT_EQ(r.outcome, YearClose::Outcome::NextYearInUse);
  EXPECT_EQ(b.company().text(CO_FY_END_YEAR), "26");
}

TEST(YearClose, TransactionsEnteredAfterTheLastPostingMoveToTheNewYear) {
  test::ScriptedEnv s;
  Books b(s, 12);
  aPostedYear(b);
  // Period 1 of the year closed, posted long ago, and a check written after period 12 was
  // posted (it took period 1 of the old files) dated in the new year.
  TransFile posted = b.check(900, 5000, {{kFeed, 0, 5000}}, 1);
  TransFile late = b.check(1042, 7500, {{kFeed, 0, 5000}, {kMilk, 0, 2500}}, 1);
  // Rewrites the stored record that t's key names, now carrying the new TXN_DATE.
  auto redate = [&](TransFile t, std::int64_t date) {
    t.setNumber(TXN_DATE, date);
    DataFile f(*s.store, transFileLayout(transFileName("27")));
    ASSERT_EQ(f.open(OpenMode::InputOutput), fs::kOk);
    ASSERT_EQ(f.rewrite(t.bytes()), fs::kOk);
    (void)f.close();
  };
  redate(posted, 10526);
  redate(late, 10427);
  YearClose r = closeYear(s.env, 0, "20261231-120000");
  ASSERT_EQ(r.outcome, YearClose::Outcome::Closed) << r.message;
  // One transaction moved: check 1042 leaves the "27" files and check 900 stays.
  EXPECT_EQ(r.moved, 1);

  TransactionFile oldTx = TransactionFile::ofYear(s.env, "27");
  TransactionFile newTx = TransactionFile::ofYear(s.env, "28");
  DetailFile newDt = DetailFile::ofYear(s.env, "28");
  // Each probe is a copy of a written record, so read looks it up by that record's key.
  TransFile probe = posted;
  (void)oldTx.open(OpenMode::Input);
  EXPECT_EQ(oldTx.read(probe), fs::kOk);
  probe = late;
  EXPECT_EQ(oldTx.read(probe), fs::kNotFound);
  oldTx.close();
  (void)newTx.open(OpenMode::Input);
  EXPECT_EQ(newTx.read(probe), fs::kOk);
  newTx.close();
  TransTbl d = TransTbl::forTransaction(late, 2);
  (void)newDt.open(OpenMode::Input);
  EXPECT_EQ(newDt.read(d), fs::kOk);
  EXPECT_EQ(d.number(DTL_AMOUNT), 2500);
  newDt.close();
}

// Runs closeYear in a forked child with its own store, printer and terminal, while the parent gets
// the child's pid back at once. The child kills itself with SIGKILL when the progress callback
// reports killAfter writes; -1 lets it run through. It leaves by _exit, with code 0 only for
// Closed, so no test-framework teardown runs in the child.
pid_t closeInChild(const std::filesystem::path& dir, long killAfter, const char* stamp) {
  pid_t pid = fork();
  if (pid != 0) return pid;
  auto store = DataStore::open(dir);
  Printer printer("", dir);
  ScriptedTerminal terminal;
  Env env(terminal, *store, printer);
  YearClose r = closeYear(env, 0, stamp, [&](long written) {
    if (written == killAfter) raise(SIGKILL);
  });
  _exit(r.outcome == YearClose::Outcome::Closed ? 0 : 1);
}

TEST(YearClose, AProcessKilledWhileClosingLeavesTheYearOpenAndWhole) {
  test::ScriptedEnv s;
  Books b(s, 12);
  aPostedYear(b);
  int status = 0;
  // Killed at the second write, the close must leave the company record and the "28" files as they
  // were.
  waitpid(closeInChild(s.dir.path(), 2, "20261231-120000"), &status, 0);
  ASSERT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(b.company().text(CO_FY_END_YEAR), "26");
  EXPECT_EQ(b.company().number(CO_LAST_PERIOD), 12);
  EXPECT_FALSE(s.store->exists(masterFileName("28")));

  // A later close with a new stamp still completes and carries checking into "28".
  waitpid(closeInChild(s.dir.path(), -1, "20261231-120001"), &status, 0);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_EQ(b.company().text(CO_FY_END_YEAR), "27");
  EXPECT_EQ(b.amount(kChecking, 0, 999, "28"), 1828465);
}

TEST(YearClose, TwoOperatorsClosingAtOnceCloseTheYearOnce) {
  test::ScriptedEnv s;
  Books b(s, 12);
  aPostedYear(b);
  // Both children start before either is waited for, so their closes can overlap.
  pid_t first = closeInChild(s.dir.path(), -1, "20261231-120000");
  pid_t second = closeInChild(s.dir.path(), -1, "20261231-120001");
  int a = 0, c = 0;
  waitpid(first, &a, 0);
  waitpid(second, &c, 0);
  ASSERT_TRUE(WIFEXITED(a) && WIFEXITED(c));
  // Exit codes 0 and 1 add to 1, so exactly one close succeeds.
  EXPECT_EQ(WEXITSTATUS(a) + WEXITSTATUS(c), 1) << "one closes, the other finds it closed";
  EXPECT_EQ(b.company().text(CO_FY_END_YEAR), "27");
  // Equity got the 3,000.00 once, not twice.
  EXPECT_EQ(b.amount(kEquity, 0, 999, "28"), 3828465 + 300000);
  EXPECT_EQ(b.master(kChecking, 999, "28").number(MST_TEMP_BALANCE), 1828465);
}

}  // namespace
}  // namespace qrv

namespace qrv {
namespace {

// Runs the year-close program until it ends and returns how it ended.
std::string runCloseYearProgram(test::ScriptedEnv& s) {
  LinkParms parms = s.linkParms();
  return test::runUntilEnd(s.env, "QRV4030P", {parms.bytes()});
}

TEST(CloseYearProgram, ClosesIntoTheCapitalAccountChosenOnceConfirmed) {
  // A revenue account is refused, Family Living is taken; Esc at the confirmation keeps the
  // year open, F9 closes it.
  test::ScriptedEnv s("MILK{Enter}{Enter}FAMLIV{Enter}{Esc}{Enter}{F9}{Enter}");
  Books b(s, 12);
  aPostedYear(b);
  EXPECT_EQ(runCloseYearProgram(s), "chain QRV0000P") << s.screenText();
  EXPECT_EQ(b.company().text(CO_FY_END_YEAR), "27");
  EXPECT_EQ(b.amount(kFamily, 0, 999, "28"), 300000);
}

TEST(CloseYearProgram, RefusedWithPeriod11OpenAndLeftWithEsc) {
  {
    // With period 11 unposted the program refuses; Enter acknowledges and it returns to the menu.
    test::ScriptedEnv s("{Enter}");
    Books b(s, 11);
    aPostedYear(b);
    EXPECT_EQ(runCloseYearProgram(s), "chain QRV0000P");
    EXPECT_EQ(b.company().text(CO_FY_END_YEAR), "26");
  }
  {
    // Esc leaves the program before anything is closed.
    test::ScriptedEnv s("{Esc}");
    Books b(s, 12);
    aPostedYear(b);
    EXPECT_EQ(runCloseYearProgram(s), "chain QRV0000P");
    EXPECT_EQ(b.company().text(CO_FY_END_YEAR), "26");
  }
}

TEST(CloseYearCommand, ClosesTheYearForScripts) {
  test::ScriptedEnv s;
  Books b(s, 11);
  aPostedYear(b);
  const std::string dir = s.dir.path().string();
  test::CommandRun early = test::runCapturedCommand("close-year", {"--data", dir});
  EXPECT_EQ(early.code, 1);
  // The command refuses with the same words and exits 1.
  EXPECT_EQ(early.err, "quorvel close-year: POST PERIOD 12 FIRST; nothing was changed\n");
  b.setLastPeriod(12);
  // 03200-000 is Family Living, which gets the 3,000.00 below.
  test::CommandRun run =
      test::runCapturedCommand("close-year", {"--data", dir, "--capital", "03200-000"});
  EXPECT_EQ(run.code, 0) << run.err;
  // Only the first line of the output is compared.
  EXPECT_EQ(run.out.substr(0, run.out.find('\n')),
            "closed the year ending 12/26: net income 3,000.00 to 03200-000; the new year ends "
            "12/27");
  // The carried 3,000.00 is also found in group 12 of Family Living.
  EXPECT_EQ(b.amount(kFamily, 12, 999, "28"), 300000);
}

}  // namespace
}  // namespace qrv
