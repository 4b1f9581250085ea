// The pocket check in the real executable under tmux, on the demo farm: from the menu's
// Transactions / Pocket Check, a split check from the payee's template and a transfer to the
// savings account, then `quorvel dump` shows them as saved. Skipped without tmux.

#include <gtest/gtest.h>

#include <string>

#include "support/temp_dir.h"
#include "support/tmux_session.h"

namespace qrv {
namespace {

using test::runCommand;
using test::shellQuoted;
using test::TmuxSession;

TEST(PocketCheckEndToEnd, SplitCheckAndTransferFromTheMenu) {
  if (!test::tmuxInstalled()) GTEST_SKIP() << "tmux is not installed";
  const std::string binary = QUORVEL_BINARY;
  test::TempDir dir;
  const std::string data = (dir.path() / "demo").string();
  runCommand(binary + " demo " + shellQuoted(data) + " --today 261212 >/dev/null 2>&1");

  std::string script = test::quorvelRun(binary, data);
  TmuxSession session("pocket", "sh -c " + shellQuoted(script));
  ASSERT_TRUE(session.waitFor("Enter security password", 10)) << session.pane();
  session.send("DEMO Enter");
  ASSERT_TRUE(session.waitFor("MAIN MENU")) << session.pane();
  session.send("Right");
  ASSERT_TRUE(session.waitFor("Pocket Check")) << session.pane();
  session.send("Down Enter");
  ASSERT_TRUE(session.waitFor("[ CHECK DATE ]")) << session.pane();
  ASSERT_TRUE(session.waitFor("Check No.: [0001041]")) << session.pane();

  // A split check: the bank's template has two lines.
  session.send("Enter 121226 Enter FARMER Enter");
  ASSERT_TRUE(session.waitFor("FIRST STATE BANK")) << session.pane();
  session.send("Down Enter");
  ASSERT_TRUE(session.waitFor("Tractor loan")) << session.pane();
  session.send("F7");
  ASSERT_TRUE(session.waitFor("CHECK IS SAVED")) << session.pane();
  session.send("Enter");
  ASSERT_TRUE(session.waitFor("Check No.: [0001042]")) << session.pane();

  // A transfer: a typed payee, the savings account chosen without the expense filter.
  session.send("Enter Enter Enter");
  session.send("'ACE HARDWARE' Enter");
  ASSERT_TRUE(session.waitFor("CHOICES")) << session.pane();
  session.send("Escape");
  session.send("Enter Enter Enter Enter 250 Enter SAVING S-F5");
  ASSERT_TRUE(session.waitFor("Farm Savings")) << session.pane();
  session.send("Enter F7");
  ASSERT_TRUE(session.waitFor("CANNOT SEARCH TXN BY NAME")) << session.pane();
  session.send("Enter");
  ASSERT_TRUE(session.waitFor("CHECK IS SAVED")) << session.pane();
  session.send("Enter");
  ASSERT_TRUE(session.waitFor("Check No.: [0001043]")) << session.pane();
  session.send("Escape");
  session.send("Escape");
  ASSERT_TRUE(session.waitFor("MAIN MENU")) << session.pane();

  const std::string txns =
      runCommand(binary + " dump --data " + shellQuoted(data) + " QRVTX27D.DAT");
  EXPECT_NE(txns.find("TXN-NUMBER=1041 TXN-NAME-NO=6"), std::string::npos) << txns;
  EXPECT_NE(txns.find("TXN-NUMBER=1042 TXN-NAME-NO=0"), std::string::npos) << txns;
  EXPECT_NE(txns.find("TXN-PURP-ACCT=1120000"), std::string::npos) << txns;
  EXPECT_NE(txns.find("TXN-BANK-ACCT=1010000 TXN-TYPE=\"1\""), std::string::npos) << txns;
  const std::string details =
      runCommand(binary + " dump --data " + shellQuoted(data) + " QRVDT27D.DAT");
  EXPECT_NE(details.find("DTL-NUMBER=1041 DTL-LINE-NO=2"), std::string::npos) << details;
}

}  // namespace
}  // namespace qrv
