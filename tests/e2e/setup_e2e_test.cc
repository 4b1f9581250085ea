// The set-up programs in the real executable under tmux, on the demo farm: company set-up
// changes the address and the first operator's password and rank, system set-up the fiscal
// calendar and the check type, account balances an opening balance; at the next start the menu
// takes the new password and no longer the old one. Skipped without tmux.

#include <gtest/gtest.h>

#include <string>

#include "support/temp_dir.h"
#include "support/tmux_session.h"

namespace qrv {
namespace {

using test::runCommand;
using test::shellQuoted;
using test::TmuxSession;

TEST(SetupEndToEnd, CompanySystemAndBalanceChangesAndTheNewPasswordAtTheNextStart) {
  if (!test::tmuxInstalled()) GTEST_SKIP() << "tmux is not installed";
  const std::string binary = QUORVEL_BINARY;
  test::TempDir dir;
  const std::string data = (dir.path() / "demo").string();
  runCommand(binary + " demo " + shellQuoted(data) + " --today 261212 >/dev/null 2>&1");
  const std::string start = test::quorvelRun(binary, data);
  {
    TmuxSession session("setup", "sh -c " + shellQuoted(start));
    ASSERT_TRUE(session.waitFor("Enter security password", 10)) << session.pane();
    session.send("DEMO Enter");
    ASSERT_TRUE(session.waitFor("MAIN MENU")) << session.pane();

    // Set-up, Company: the address, then operator 1's password and rank.
    session.send("C Enter");
    ASSERT_TRUE(session.waitFor("COMPANY INFORMATION")) << session.pane();
    session.send("Enter");
    session.send("-l " + shellQuoted("99 North Road"));
    session.send("F10");
    ASSERT_TRUE(session.waitFor("SECURITY CHOICES")) << session.pane();
    session.send("1 Enter");
    ASSERT_TRUE(session.waitFor("SECURITY INFORMATION")) << session.pane();
    session.send("Enter Enter");
    session.send("-l W7X9");
    session.send("Enter 2 Enter");
    ASSERT_TRUE(session.waitFor("Enter # of the Security Code to change")) << session.pane();
    EXPECT_EQ(session.pane().find("W7X9"), std::string::npos) << "the password is never shown";
    session.send("F9");
    ASSERT_TRUE(session.waitFor("MAIN MENU")) << session.pane();

    // Set-up, System: fiscal year end month 06, period last updated 05, check type 2.
    session.send("M Enter");
    ASSERT_TRUE(session.waitFor("SYSTEM INFORMATION")) << session.pane();
    session.send("Enter Enter 0 6 Enter 0 5 Enter 2 F9");
    ASSERT_TRUE(session.waitFor("MAIN MENU")) << session.pane();

    // Set-up, Account Balance: the first account's opening balance up by 250.00.
    session.send("L Enter");
    ASSERT_TRUE(session.waitFor("ACCT # CHOICES")) << session.pane();
    session.send("Enter");
    ASSERT_TRUE(session.waitFor("CHANGE ACCT AMOUNT")) << session.pane();
    session.send("-l 250.00");
    session.send("F9");
    ASSERT_TRUE(session.waitFor("250.00")) << session.pane();
    session.send("Escape");
    ASSERT_TRUE(session.waitFor("MAIN MENU")) << session.pane();

    session.send("Escape");
    ASSERT_TRUE(session.waitFor("PREPARING TO EXIT QUORVEL")) << session.pane();
    session.send("Escape");
    ASSERT_TRUE(session.waitFor("EXIT=0")) << session.pane();
  }

  const std::string company =
      runCommand(binary + " dump --data " + shellQuoted(data) + " QRV1010D.DAT");
  EXPECT_NE(company.find("CO-ADDR-1=\"99 North Road\""), std::string::npos) << company;
  EXPECT_NE(company.find("CO-FY-END-MONTH=6"), std::string::npos) << company;
  EXPECT_NE(company.find("CO-LAST-PERIOD=5"), std::string::npos) << company;
  EXPECT_NE(company.find("CO-CHECK-TYPE=\"2\""), std::string::npos) << company;
  EXPECT_EQ(company.find("W7X9"), std::string::npos) << company;

  {
    TmuxSession session("setup-old", "sh -c " + shellQuoted(start));
    ASSERT_TRUE(session.waitFor("Enter security password", 10)) << session.pane();
    session.send("DEMO Enter");
    ASSERT_TRUE(session.waitFor("INVALID PASSWORD")) << session.pane();
    session.send("Enter");
    EXPECT_TRUE(session.waitFor("EXIT=1")) << session.pane();
  }
  TmuxSession session("setup-new", "sh -c " + shellQuoted(start));
  ASSERT_TRUE(session.waitFor("Enter security password", 10)) << session.pane();
  session.send("-l W7X9");
  session.send("Enter");
  ASSERT_TRUE(session.waitFor("MAIN MENU")) << session.pane();
  session.send("Escape");
  ASSERT_TRUE(session.waitFor("PREPARING TO EXIT QUORVEL")) << session.pane();
  session.send("Escape");
  EXPECT_TRUE(session.waitFor("EXIT=0")) << session.pane();
}

}  // namespace
}  // namespace qrv
