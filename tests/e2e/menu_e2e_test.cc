// The main menu in the real executable under tmux: start, password, the pull-downs, a program
// that is not installed yet and back to the same item, then the exit with its exit file.
// Skipped without tmux.

#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "support/temp_dir.h"
#include "support/tmux_session.h"

namespace qrv {
namespace {

using test::runCommand;
using test::shellQuoted;
using test::TmuxSession;

TEST(MenuEndToEnd, PasswordPullDownsStandInAndBackToTheSameItemThenExit) {
  if (!test::tmuxInstalled()) GTEST_SKIP() << "tmux is not installed";
  const std::string binary = QUORVEL_BINARY;
  test::TempDir dir;
  const std::string data = (dir.path() / "farm").string();
  // Makes a fresh company with password ABCD, which the session then logs in with.
  runCommand(binary + " init " + shellQuoted(data) +
             " --company 'GREEN ACRES' --password ABCD >/dev/null 2>&1");
  ASSERT_TRUE(std::filesystem::exists(data)) << "quorvel init made no company";

  std::string script = test::quorvelRun(binary, data);
  TmuxSession session("menu", "sh -c " + shellQuoted(script));

  ASSERT_TRUE(session.waitFor("Enter security password", 10)) << session.pane();
  session.send("ABCD Enter");
  ASSERT_TRUE(session.waitFor("MAIN MENU", 5)) << session.pane();
  EXPECT_TRUE(session.waitFor("Account Balance")) << session.pane();

  session.send("Right");  // Transactions
  EXPECT_TRUE(session.waitFor("Void/Correct (Unposted Only)")) << session.pane();
  session.send("Left Left");  // Set-up, then round to Reports
  ASSERT_TRUE(session.waitFor("Capital Asset Activity")) << session.pane();

  // Capital Asset Activity is not installed: its stand-in answers and hands back.
  session.send("C Enter");
  ASSERT_TRUE(session.waitFor("NOT INSTALLED")) << session.pane();
  EXPECT_NE(session.pane().find("Capital Asset Activity"), std::string::npos);
  session.send("Enter");
  ASSERT_TRUE(session.waitFor("MAIN MENU")) << session.pane();
  // Back on the same item: Enter opens it again.
  session.send("Enter");
  ASSERT_TRUE(session.waitFor("NOT INSTALLED")) << session.pane();
  EXPECT_NE(session.pane().find("QRV5100P"), std::string::npos) << session.pane();
  session.send("Enter");
  ASSERT_TRUE(session.waitFor("MAIN MENU")) << session.pane();

  // The first Escape asks for confirmation to leave and the second one leaves, after which the
  // pane shows EXIT=0.
  session.send("Escape");
  ASSERT_TRUE(session.waitFor("PREPARING TO EXIT QUORVEL")) << session.pane();
  session.send("Escape");
  ASSERT_TRUE(session.waitFor("EXIT=0")) << session.pane();

  // Leaving writes QRVEND.BAT in the data directory: ECHO ON padded with 33 spaces to 40
  // characters, followed by a newline.
  std::ifstream exitFile(std::filesystem::path(data) / "QRVEND.BAT");
  std::stringstream line;
  line << exitFile.rdbuf();
  EXPECT_EQ(line.str(), "ECHO ON" + std::string(33, ' ') + "\n");
}

TEST(MenuEndToEnd, DataBackupLeavesTheMenuAndTheBackupRuns) {
  if (!test::tmuxInstalled()) GTEST_SKIP() << "tmux is not installed";
  const std::string binary = QUORVEL_BINARY;
  test::TempDir dir;
  const std::string data = (dir.path() / "farm").string();
  runCommand(binary + " init " + shellQuoted(data) +
             " --company 'GREEN ACRES' --password ABCD >/dev/null 2>&1");
  std::string script = test::quorvelRun(binary, data, "");
  TmuxSession session("menu", "sh -c " + shellQuoted(script));
  ASSERT_TRUE(session.waitFor("Enter security password", 10)) << session.pane();
  session.send("ABCD Enter");
  ASSERT_TRUE(session.waitFor("MAIN MENU")) << session.pane();
  // T and K choose the backup item by letter. The backup leaves the menu, and the program exits
  // after BACKUP COMPLETE.
  session.send("T K Enter");
  ASSERT_TRUE(session.waitFor("Press Enter to BACKUP, ESC to abort.")) << session.pane();
  session.send("Enter");
  ASSERT_TRUE(session.waitFor("BACKUP COMPLETE", 10)) << session.pane();
  session.send("Enter");
  ASSERT_TRUE(session.waitFor("EXIT=0")) << session.pane();
  // Exactly one backup file, with extension .db, must land in the BACKUP folder under the data
  // directory.
  int backups = 0;
  for (const auto& entry :
       std::filesystem::directory_iterator(std::filesystem::path(data) / "BACKUP")) {
    EXPECT_EQ(entry.path().extension(), ".db");
    ++backups;
  }
  EXPECT_EQ(backups, 1);
}

}  // namespace
}  // namespace qrv
