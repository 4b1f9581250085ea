// Year-end adjustments: the adjusting books opened once period 12 is posted, adjustments
// posted into period 12 once, and the close that waits for them.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "common/period_posting.h"
#include "common/year_close.h"
#include "platform/program_control.h"
#include "support/books.h"
#include "support/command_run.h"
#include "transactions/qrv2050p/non_cash.h"

namespace qrv {
namespace {

using test::Books;
using test::kChecking;
using test::kEquity;
using test::kFeed;
using test::kMachinery;

// The entry program runs with the company's link parameters until it chains away or ends. The
// returned text, such as "chain QRV0000P", says how it ended.
std::string run(test::ScriptedEnv& s, const std::string& entry) {
  LinkParms parms = s.linkParms();
  return test::runUntilEnd(s.env, entry, {parms.bytes()});
}

// 1,000.00 of depreciation: taken from machinery, applied to an expense.
void depreciation(test::ScriptedEnv& s) {
  // Amounts are in cents: 100000 is 1,000.00, taken from machinery as an asset ('A') and applied
  // to feed as an expense ('E').
  noncash::Table from = noncash::blankTable(), to = noncash::blankTable();
  from[0].account = kMachinery, from[0].type = 'A', from[0].amount = 100000;
  to[0].account = kFeed, to[0].type = 'E', to[0].amount = 100000;
  // Saving into the adjusting books of year "27" needs them opened first, so callers run QRV4010P
  // before this.
  ASSERT_EQ(noncash::saveNonCash(s.env, noncash::adjustingBooks(), "27", 123126, from, to).outcome,
            noncash::SaveResult::Outcome::Saved);
}

// The openings balance: checking 10,000.00 plus machinery 25,000.00 equals equity 35,000.00.
void aPostedYear(Books& b) {
  b.opening(kChecking, 1000000);
  b.opening(kMachinery, 2500000);
  b.opening(kEquity, 3500000);
}

TEST(Adjustments, EnteredOncePeriod12IsPostedAndPostedIntoPeriod12BeforeTheClose) {
  test::ScriptedEnv s("{Esc}{Esc}");
  Books b(s, 12);
  aPostedYear(b);
  // Entering adjustments opens the adjusting books.
  EXPECT_EQ(run(s, "QRV4010P"), "chain QRV0000P") << s.screenText();
  EXPECT_EQ(b.company().text(CO_ADJUST_FLAG), "Y");
  EXPECT_TRUE(s.store->exists(adjustTransFileName("27")));
  depreciation(s);
  // The close is refused while entered adjustments are still unposted.
  EXPECT_EQ(closeYear(s.env, 0, "20261231-120000").outcome, YearClose::Outcome::AdjustmentsPending);

  // Print/Post Adjustments: F9 before printing is refused; F7 prints and asks; F9 posts.
  s.terminal.addKeys("{F9}{Enter}{F7}{F9}{Enter}");
  // The keys drive QRV4020P: F9 before printing is refused and Enter clears the message, then F7
  // prints and F9 posts, and Enter ends the program.
  EXPECT_EQ(run(s, "QRV4020P"), "chain QRV0000P") << s.screenText();
  // The flag goes blank, then Y once the adjusting books are opened, then P once they are posted;
  // the close sets it back to blank.
  EXPECT_EQ(b.company().text(CO_ADJUST_FLAG), "P");
  EXPECT_EQ(b.amount(kMachinery, 11), 2500000);
  // Only period 12 moves: 25,000.00 less 1,000.00 of depreciation is 24,000.00, while period 11
  // stays at 25,000.00.
  EXPECT_EQ(b.amount(kMachinery, 12), 2400000);
  EXPECT_EQ(b.amount(kFeed, 12), 100000);
  EXPECT_EQ(postAdjustments(s.env).outcome, PeriodPosting::Outcome::AlreadyPosted);
  EXPECT_EQ(b.amount(kMachinery, 12), 2400000) << "posted once";

  // No more adjustments once they are posted.
  s.terminal.addKeys("{Enter}");
  EXPECT_EQ(run(s, "QRV4010P"), "chain QRV0000P");
  EXPECT_EQ(b.company().text(CO_ADJUST_FLAG), "P");

  YearClose r = closeYear(s.env, 0, "20261231-120001");
  ASSERT_EQ(r.outcome, YearClose::Outcome::Closed) << r.message;
  // The next year opens with machinery at 24,000.00, and equity at 35,000.00 less the 1,000.00
  // expense closed into it.
  EXPECT_EQ(b.amount(kMachinery, 0, 999, "28"), 2400000);
  EXPECT_EQ(b.amount(kEquity, 0, 999, "28"), 3500000 - 100000);
  EXPECT_EQ(b.company().text(CO_ADJUST_FLAG), " ");
}

TEST(Adjustments, NotOfferedBeforePeriod12IsPosted) {
  test::ScriptedEnv s("{Enter}{Enter}");
  Books b(s, 11);
  EXPECT_EQ(run(s, "QRV4010P"), "chain QRV0000P");
  EXPECT_EQ(b.company().text(CO_ADJUST_FLAG), " ");
  EXPECT_FALSE(s.store->exists(adjustTransFileName("27")));
  EXPECT_EQ(run(s, "QRV4020P"), "chain QRV0000P");
  EXPECT_EQ(postAdjustments(s.env).outcome, PeriodPosting::Outcome::PeriodOpen);
}

TEST(Adjustments, AProcessKilledWhilePostingThemLeavesThemUnposted) {
  test::ScriptedEnv s("{Esc}{Esc}");
  Books b(s, 12);
  aPostedYear(b);
  ASSERT_EQ(run(s, "QRV4010P"), "chain QRV0000P");
  depreciation(s);
  // The child opens its own store, printer and terminal on the same folder, so it shares only the
  // files on disk with the parent.
  pid_t pid = fork();
  if (pid == 0) {
    auto store = DataStore::open(s.dir.path());
    Printer printer("", s.dir.path());
    ScriptedTerminal terminal;
    Env env(terminal, *store, printer);
    postAdjustments(env, {}, [](long written) {
      // The hook is told how many records were written; SIGKILL cannot be caught, so the child
      // dies after the first write with no cleanup.
      if (written == 1) raise(SIGKILL);
    });
    // _exit leaves the child without running the test framework's exit code.
    _exit(0);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  // Dying by signal proves the hook was reached, so the checks below see a posting cut off midway.
  ASSERT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(b.company().text(CO_ADJUST_FLAG), "Y");
  EXPECT_EQ(b.amount(kMachinery, 12), 2500000);
  EXPECT_EQ(b.amount(kFeed, 12), 0);
  // After the killed attempt a fresh posting succeeds, and the balances move by the 1,000.00 only
  // once.
  ASSERT_EQ(postAdjustments(s.env).outcome, PeriodPosting::Outcome::Posted);
  EXPECT_EQ(b.amount(kMachinery, 12), 2400000);
}

}  // namespace
}  // namespace qrv

namespace qrv {
namespace {

TEST(Adjustments, PostedFromTheCommandLine) {
  test::ScriptedEnv s("{Esc}{Esc}");
  Books b(s, 12);
  aPostedYear(b);
  ASSERT_EQ(run(s, "QRV4010P"), "chain QRV0000P");
  depreciation(s);
  test::CommandRun r =
      test::runCapturedCommand("post", {"--data", s.dir.path().string(), "--adjustments"});
  EXPECT_EQ(r.code, 0) << r.err;
  // One depreciation entry was posted, 1,000.00 on each side, into period 12 of the year ending
  // 12/26.
  EXPECT_EQ(r.out,
            "posted the adjustments into period 12 of the year ending 12/26: 1 transactions, "
            "debits 1,000.00, credits 1,000.00\n");
  EXPECT_EQ(b.amount(kMachinery, 12), 2400000);
}

}  // namespace
}  // namespace qrv
