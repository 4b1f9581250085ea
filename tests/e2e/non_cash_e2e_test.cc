// Non-cash transactions in the real executable under tmux: from the menu, a transfer from the
// farm's checking account to its savings account, saved, and the files as `quorvel dump` shows
// them. Skipped without tmux.

#include <gtest/gtest.h>

#include <string>

#include "support/temp_dir.h"
#include "support/tmux_session.h"

namespace qrv {
namespace {

using test::runCommand;
using test::shellQuoted;
using test::TmuxSession;

TEST(NonCashEndToEnd, ATransferBetweenTwoBankAccountsFromTheMenu) {
  if (!test::tmuxInstalled()) GTEST_SKIP() << "tmux is not installed";
  const std::string binary = QUORVEL_BINARY;
  test::TempDir dir;
  const std::string data = (dir.path() / "farm").string();
  // The demo company, with today fixed at 261212, supplies the CHECK and SAVING accounts searched
  // for below.
  runCommand(binary + " demo " + shellQuoted(data) + " --today 261212 >/dev/null 2>&1");

  std::string script = test::quorvelRun(binary, data);
  TmuxSession session("noncash", "sh -c " + shellQuoted(script));
  ASSERT_TRUE(session.waitFor("Enter security password", 10)) << session.pane();
  session.send("DEMO Enter");
  ASSERT_TRUE(session.waitFor("MAIN MENU", 5)) << session.pane();
  session.send("Right");
  ASSERT_TRUE(session.waitFor("Non cash/Non check")) << session.pane();
  session.send("N Enter");
  ASSERT_TRUE(session.waitFor("[ EFFECTIVE DATE ]")) << session.pane();

  // F4 opens the take-from side. After the account is chosen, three Enters reach the amount
  // 250.75, and F4 again switches to the apply-to side.
  session.send("F4");
  ASSERT_TRUE(session.waitFor("[ TAKE FROM ACCOUNTS ]")) << session.pane();
  session.send("CHECK Enter");
  ASSERT_TRUE(session.waitFor("[ ACCT # CHOICES ]")) << session.pane();
  session.send("Enter Enter Enter 250.75 Enter F4");
  ASSERT_TRUE(session.waitFor("[ APPLY TO ACCOUNTS ]")) << session.pane();
  session.send("SAVING Enter");
  ASSERT_TRUE(session.waitFor("[ ACCT # CHOICES ]")) << session.pane();
  // With 250.75 entered on both sides, F9 saves the transaction.
  session.send("Enter Enter Enter 250.75 Enter F9");
  ASSERT_TRUE(session.waitFor("TRANSACTIONS ARE SAVED")) << session.pane();
  session.send("Enter");
  ASSERT_TRUE(session.waitFor("F4=FROM")) << session.pane();
  // Two Escapes leave the empty entry screen, the first one asking for confirmation.
  session.send("Escape");
  ASSERT_TRUE(session.waitFor("PRESS ESC AGAIN TO ABORT")) << session.pane();
  session.send("Escape");
  ASSERT_TRUE(session.waitFor("MAIN MENU")) << session.pane();

  const std::string headers =
      runCommand(binary + " dump --data " + shellQuoted(data) + " QRVTX27D.DAT");
  // The transfer is saved as the first transaction of type 5.
  EXPECT_NE(headers.find("TXN-TYPE=\"5\" TXN-NUMBER=1 "), std::string::npos) << headers;
  const std::string details =
      runCommand(binary + " dump --data " + shellQuoted(data) + " QRVDT27D.DAT");
  // The take-from line is number 10 and carries the amount negated; the apply-to line is number
  // 20.
  EXPECT_NE(details.find("DTL-LINE-NO=10 DTL-ACCT=1000000"), std::string::npos) << details;
  EXPECT_NE(details.find("DTL-AMOUNT=-250.75"), std::string::npos) << details;
  EXPECT_NE(details.find("DTL-LINE-NO=20 DTL-ACCT=1010000"), std::string::npos) << details;
  const std::string masters =
      runCommand(binary + " dump --data " + shellQuoted(data) + " QRVMS27D.DAT");
  // The expected temp balances are the demo's balances for accounts 1000 and 1010 after the 250.75
  // moves. On failure, only the first 2000 characters of the dump are printed.
  EXPECT_NE(masters.find("MST-MAIN-ACCT=1000 MST-SUB-ACCT=0 MST-TEMP-BALANCE=18176.40"),
            std::string::npos)
      << masters.substr(0, 2000);
  EXPECT_NE(masters.find("MST-MAIN-ACCT=1010 MST-SUB-ACCT=0 MST-TEMP-BALANCE=25250.75"),
            std::string::npos);
}

}  // namespace
}  // namespace qrv
