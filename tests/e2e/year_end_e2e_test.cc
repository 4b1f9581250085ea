// The month's end and the year's end in the real executable under tmux, on the demo farm: a
// transfer entered in the open period 12, the final transaction list printed and posted, a
// year-end adjustment entered and posted, the year closed; then the files as `quorvel dump`
// shows them. Skipped without tmux.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/temp_dir.h"
#include "support/tmux_session.h"

namespace qrv {
namespace {

using test::runCommand;
using test::shellQuoted;
using test::TmuxSession;

TEST(YearEndEndToEnd, PostTheLastMonthAdjustAndCloseTheYear) {
  if (!test::tmuxInstalled()) GTEST_SKIP() << "tmux is not installed";
  const std::string binary = QUORVEL_BINARY;
  test::TempDir dir;
  const std::string data = (dir.path() / "farm").string();
  // The fixed date 261212 makes the demo's open period 12, the last month of the year, so posting
  // it and closing the year are both allowed.
  runCommand(binary + " demo " + shellQuoted(data) + " --today 261212 >/dev/null 2>&1");

  std::string script = test::quorvelRun(binary, data);
  TmuxSession session("yearend", "sh -c " + shellQuoted(script));
  ASSERT_TRUE(session.waitFor("Enter security password", 10)) << session.pane();
  session.send("DEMO Enter");
  ASSERT_TRUE(session.waitFor("MAIN MENU", 5)) << session.pane();

  // A transfer of 250.75 from checking to savings in period 12.
  session.send("Right");
  // Right from Set-up opens the next pull-down, the one holding the non-cash entry.
  ASSERT_TRUE(session.waitFor("Non cash/Non check")) << session.pane();
  session.send("N Enter");
  ASSERT_TRUE(session.waitFor("[ EFFECTIVE DATE ]")) << session.pane();
  // F4 moves to the take-from side; an entry is made of a from side and an apply-to side.
  session.send("F4");
  ASSERT_TRUE(session.waitFor("[ TAKE FROM ACCOUNTS ]")) << session.pane();
  session.send("CHECK Enter");
  ASSERT_TRUE(session.waitFor("[ ACCT # CHOICES ]")) << session.pane();
  // The amount 250.75 is typed after the account's other prompts are accepted; F4 then switches to
  // the apply-to side.
  session.send("Enter Enter Enter 250.75 Enter F4");
  ASSERT_TRUE(session.waitFor("[ APPLY TO ACCOUNTS ]")) << session.pane();
  session.send("SAVING Enter");
  ASSERT_TRUE(session.waitFor("[ ACCT # CHOICES ]")) << session.pane();
  // With both sides at 250.75 the entry balances, and F9 saves it.
  session.send("Enter Enter Enter 250.75 Enter F9");
  ASSERT_TRUE(session.waitFor("TRANSACTIONS ARE SAVED")) << session.pane();
  session.send("Enter");
  ASSERT_TRUE(session.waitFor("F4=FROM")) << session.pane();
  // The first Escape only warns; a second one leaves the blank entry screen.
  session.send("Escape");
  ASSERT_TRUE(session.waitFor("PRESS ESC AGAIN TO ABORT")) << session.pane();
  session.send("Escape");
  ASSERT_TRUE(session.waitFor("MAIN MENU")) << session.pane();

  // Reports / Transaction List, final: printed, then posted.
  session.send("Left Left");
  ASSERT_TRUE(session.waitFor("Transaction List")) << session.pane();
  session.send("L Enter");
  ASSERT_TRUE(session.waitFor("[ LIST CHOICES ]")) << session.pane();
  // The second list choice is the final list, which offers F9=POST.
  session.send("Down Enter");
  ASSERT_TRUE(session.waitFor("F9=POST")) << session.pane();
  EXPECT_NE(session.pane().find("DEBITS EQUAL CREDITS"), std::string::npos) << session.pane();
  // F7 prints the list, then F9 must be pressed twice to post period 12.
  session.send("F7");
  ASSERT_TRUE(session.waitFor("PRESS F9 AGAIN TO POST")) << session.pane();
  session.send("F9");
  ASSERT_TRUE(session.waitFor("PERIOD 12 POSTED")) << session.pane();
  session.send("Enter");
  ASSERT_TRUE(session.waitFor("[ LIST CHOICES ]")) << session.pane();
  session.send("Escape");
  ASSERT_TRUE(session.waitFor("MAIN MENU")) << session.pane();
  // The printout goes to a file in the data directory.
  EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(data) / "LPT1.PRN"));

  // Year-end / Adjusting Transactions: 1,000.00 of depreciation on the machinery.
  session.send("Left");
  ASSERT_TRUE(session.waitFor("Adjusting Transactions")) << session.pane();
  session.send("A Enter");
  ASSERT_TRUE(session.waitFor("[ EFFECTIVE DATE ]")) << session.pane();
  session.send("F4");
  ASSERT_TRUE(session.waitFor("[ TAKE FROM ACCOUNTS ]")) << session.pane();
  session.send("MACH Enter");
  ASSERT_TRUE(session.waitFor("[ ACCT # CHOICES ]")) << session.pane();
  // The adjusting entry has one more prompt before its amount than the transfer had.
  session.send("Enter Enter Enter Enter 1000.00 Enter F4");
  ASSERT_TRUE(session.waitFor("[ APPLY TO ACCOUNTS ]")) << session.pane();
  session.send("DEPR Enter");
  ASSERT_TRUE(session.waitFor("[ ACCT # CHOICES ]")) << session.pane();
  session.send("Enter Enter Enter Enter 1000.00 Enter F9");
  ASSERT_TRUE(session.waitFor("TRANSACTIONS ARE SAVED")) << session.pane();
  session.send("Enter");
  ASSERT_TRUE(session.waitFor("F4=FROM")) << session.pane();
  session.send("Escape");
  ASSERT_TRUE(session.waitFor("PRESS ESC AGAIN TO ABORT")) << session.pane();
  session.send("Escape");
  ASSERT_TRUE(session.waitFor("MAIN MENU")) << session.pane();

  // Print/Post Adjustments.
  session.send("P Enter");
  // F7 prints the adjustments, then two F9 presses post them.
  ASSERT_TRUE(session.waitFor("[ ADJUSTMENTS ]")) << session.pane();
  session.send("F7");
  ASSERT_TRUE(session.waitFor("PRESS F9 AGAIN TO POST")) << session.pane();
  session.send("F9");
  ASSERT_TRUE(session.waitFor("ADJUSTMENTS POSTED")) << session.pane();
  session.send("Enter");
  ASSERT_TRUE(session.waitFor("MAIN MENU")) << session.pane();

  // Close/Create Year into the first capital account proposed.
  session.send("C Enter");
  ASSERT_TRUE(session.waitFor("[ CLOSE/CREATE YEAR ]")) << session.pane();
  session.send("Enter");
  ASSERT_TRUE(session.waitFor("PRESS F9 AGAIN TO CLOSE")) << session.pane();
  session.send("F9");
  // Closing the year rewrites several files, so the wait is longer.
  ASSERT_TRUE(session.waitFor("YEAR CLOSED - NEW YEAR 27", 10)) << session.pane();
  session.send("Enter");
  ASSERT_TRUE(session.waitFor("MAIN MENU")) << session.pane();

  const std::string company =
      runCommand(binary + " dump --data " + shellQuoted(data) + " QRV1010D.DAT");
  // The company now ends its fiscal year in 27, and no period has been posted yet.
  EXPECT_NE(company.find("CO-FY-END-YEAR=27 CO-FY-END-MONTH=12 CO-LAST-PERIOD=0"),
            std::string::npos)
      << company;
  const std::string closed =
      runCommand(binary + " dump --data " + shellQuoted(data) + " QRVMS27D.DAT");
  EXPECT_NE(closed.find("MST-MAIN-ACCT=1600 MST-SUB-ACCT=0"), std::string::npos) << closed;
  // Closing year 27 writes the master file of year 28.
  const std::string fresh =
      runCommand(binary + " dump --data " + shellQuoted(data) + " QRVMS28D.DAT");
  // The bank's running balance and last check carry, so the next check is 1041.
  EXPECT_NE(fresh.find("MST-MAIN-ACCT=1000 MST-SUB-ACCT=0 MST-TEMP-BALANCE=18176.40 "
                       "MST-LAST-CHECK=1040"),
            std::string::npos)
      << fresh.substr(0, 3000);
  EXPECT_NE(fresh.find("MST-MAIN-ACCT=1600 MST-SUB-ACCT=0"), std::string::npos);
  EXPECT_NE(fresh.find("MST-AMOUNT(LAST-YEAR)=-1000.00"), std::string::npos) << fresh;
  EXPECT_EQ(fresh.find("MST-MAIN-ACCT=5800"), std::string::npos) << "expenses start at zero";
}

}  // namespace
}  // namespace qrv
