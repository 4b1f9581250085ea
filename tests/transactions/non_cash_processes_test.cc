// Non-cash saves from several processes on one company: two operators saving at once on the
// same bank accounts get different numbers and both amounts count; a process killed while it
// saves leaves each transaction whole or absent, never half of one.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <map>
#include <set>
#include <thread>

#include "platform/scripted_terminal.h"
#include "transactions/non_cash_fixture.h"
#include "transactions/qrv2050p/non_cash.h"

namespace qrv::noncash {
namespace {

using test::line;

// 1.00 from checking to savings, saved `count` times (forever when negative) by a process of
// its own on the data directory `dir`; the child's exit code says whether every save went in.
pid_t startSaver(const std::filesystem::path& dir, int count) {
  const pid_t pid = fork();
  if (pid != 0) return pid;
  int code = 0;
  {
    auto store = DataStore::open(dir);
    Printer printer("", dir);
    ScriptedTerminal terminal;
    Env env(terminal, *store, printer);
    Table from = blankTable(), to = blankTable();
    from[0] = line(test::kChecking, 'B', 100);
    to[0] = line(test::kSavings, 'B', 100);
    for (int i = 0; count < 0 || i < count; ++i) {
      if (saveNonCash(env, fiscalYearBooks(), "27", 121226, from, to).outcome !=
          SaveResult::Outcome::Saved)
        code = 1;
    }
  }
  _exit(code);
}

// What the files hold must be whole transactions only: every header with its two details,
// the counter at the highest number, and the balances the sum of the saved lines.
void expectWholeTransactions(test::NonCashCompany& c, std::size_t* saved = nullptr) {
  const std::vector<TransFile> headers = c.headers();
  std::set<std::int64_t> numbers;
  for (const TransFile& h : headers) numbers.insert(h.numberOr(TXN_NUMBER, -1));
  EXPECT_EQ(numbers.size(), headers.size()) << "no number given out twice";
  std::map<std::string, int> detailsOf;
  for (const TransTbl& d : c.details()) ++detailsOf[d.text(DTL_TXN_KEY)];
  EXPECT_EQ(detailsOf.size(), headers.size());
  for (const TransFile& h : headers) EXPECT_EQ(detailsOf[h.text(TXN_KEY)], 2);
  const auto count = static_cast<std::int64_t>(headers.size());
  EXPECT_EQ(readCompany(c.s.env).number(CO_LAST_TXN), count);
  if (count > 0) {
    EXPECT_EQ(*numbers.rbegin(), count);
    EXPECT_EQ(c.balance(test::kChecking), -100 * count);
    EXPECT_EQ(c.balance(test::kSavings), 100 * count);
  }
  if (saved) *saved = headers.size();
}

TEST(NonCashProcesses, TwoOperatorsGetDifferentNumbersAndBothBalancesCount) {
  test::NonCashCompany c;
  constexpr int kEach = 40;
  const pid_t first = startSaver(c.s.dir.path(), kEach);
  const pid_t second = startSaver(c.s.dir.path(), kEach);
  for (pid_t child : {first, second}) {
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  std::size_t saved = 0;
  expectWholeTransactions(c, &saved);
  EXPECT_EQ(saved, 2u * kEach);
}

TEST(NonCashProcesses, AProcessKilledWhileSavingLeavesWholeTransactionsOnly) {
  test::NonCashCompany c;
  std::size_t saved = 0;
  for (int round = 0; round < 4; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    const pid_t saver = startSaver(c.s.dir.path(), -1);
    std::this_thread::sleep_for(std::chrono::milliseconds(150 + 37 * round));
    kill(saver, SIGKILL);
    waitpid(saver, nullptr, 0);
    expectWholeTransactions(c, &saved);
  }
  EXPECT_GT(saved, 0u) << "the saver was not saving when it was killed";
}

}  // namespace
}  // namespace qrv::noncash
