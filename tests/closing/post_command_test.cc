// `quorvel post` and the period groups as `quorvel dump` shows them.

#include <gtest/gtest.h>

#include "support/books.h"
#include "support/command_run.h"

namespace qrv {
namespace {

using test::Books;
using test::kChecking;
using test::kFeed;
using test::kMilk;

TEST(PostCommand, PostsTheOpenPeriodOnlyAndDumpShowsTheGroups) {
  test::ScriptedEnv s;
  // With periods through 02 posted, period 03 is the open one, as the refusal message below shows.
  Books b(s, 2);
  b.check(1041, 10000, {{kFeed, 0, 10000}});
  b.deposit(5, 50000, {{kMilk, 0, 50000}});
  const std::string dir = s.dir.path().string();

  test::CommandRun wrong = test::runCapturedCommand("post", {"--data", dir, "--period", "4"});
  // A refused post exits with code 1 and leaves the last posted period at 2.
  EXPECT_EQ(wrong.code, 1);
  EXPECT_NE(wrong.err.find("period 04 is not the open period (03)"), std::string::npos)
      << wrong.err;
  EXPECT_EQ(b.company().number(CO_LAST_PERIOD), 2);

  test::CommandRun post = test::runCapturedCommand("post", {"--data", dir, "--period", "03"});
  EXPECT_EQ(post.code, 0) << post.err;
  // Each transaction counts both of its sides, so the 100.00 check and the 500.00 deposit give
  // 600.00 of debits and 600.00 of credits.
  EXPECT_EQ(post.out,
            "posted period 03 of the year ending 12/26: 2 transactions, debits 600.00, credits "
            "600.00\n");
  // Checking for period 3 is the 500.00 deposit less the 100.00 check.
  EXPECT_EQ(b.amount(kChecking, 3), 40000);

  // Period 03 is no longer open, so a second post is refused and the balance is not posted twice.
  test::CommandRun again = test::runCapturedCommand("post", {"--data", dir, "--period", "03"});
  EXPECT_EQ(again.code, 1);
  EXPECT_EQ(b.amount(kChecking, 3), 40000);

  test::CommandRun dump = test::runCapturedCommand("dump", {"--data", dir, "QRVMS27D.DAT"});
  ASSERT_EQ(dump.code, 0) << dump.err;
  EXPECT_NE(dump.out.find("MST-MAIN-ACCT=1000 MST-SUB-ACCT=0"), std::string::npos);
  // Only group MONTH-3 takes the posting, and the groups beside it stay at 0.00.
  EXPECT_NE(dump.out.find("MST-AMOUNT(MONTH-2)=0.00 MST-UNITS(MONTH-2)=0.00 "
                          "MST-PROJECTED(MONTH-3)=0.00 MST-AMOUNT(MONTH-3)=400.00"),
            std::string::npos)
      << dump.out;
  EXPECT_NE(dump.out.find("MST-AMOUNT(LAST-YEAR)=0.00"), std::string::npos);
}

}  // namespace
}  // namespace qrv
