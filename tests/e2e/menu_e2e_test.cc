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

namespace qrv {
namespace {

std::string run(const std::string& command) {
  std::string out;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return out;
  std::array<char, 4096> buffer;
  std::size_t n;
  while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) out.append(buffer.data(), n);
  pclose(pipe);
  return out;
}

std::string shellQuoted(const std::string& s) {
  std::string out = "'";
  for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

class Tmux {
 public:
  explicit Tmux(const std::string& command)
      : socket_("quorvel-menu-e2e-" + std::to_string(getpid())) {
    run(tmux() + " new-session -d -s menu -x 80 -y 25 " + shellQuoted(command) + " 2>&1");
  }
  ~Tmux() { run(tmux() + " kill-server 2>/dev/null"); }
  std::string pane() const { return run(tmux() + " capture-pane -p -t menu 2>/dev/null"); }
  void send(const std::string& keys) const { run(tmux() + " send-keys -t menu " + keys); }
  bool waitFor(const std::string& text, double seconds = 5) const {
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(int(seconds * 1000));
    while (std::chrono::steady_clock::now() < end) {
      if (pane().find(text) != std::string::npos) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return false;
  }

 private:
  std::string tmux() const { return "LC_ALL=C.UTF-8 tmux -L " + socket_; }
  std::string socket_;
};

TEST(MenuEndToEnd, PasswordPullDownsStandInAndBackToTheSameItemThenExit) {
  if (std::system("command -v tmux >/dev/null 2>&1") != 0) GTEST_SKIP() << "tmux is not installed";
  const std::string binary = QUORVEL_BINARY;
  test::TempDir dir;
  const std::string data = (dir.path() / "farm").string();
  run(binary + " init " + shellQuoted(data) +
      " --company 'GREEN ACRES' --password ABCD >/dev/null 2>&1");
  ASSERT_TRUE(std::filesystem::exists(data)) << "quorvel init made no company";

  std::string script = "TERM=xterm-256color " + shellQuoted(binary) + " --data " +
                       shellQuoted(data) + " --today 261212; echo EXIT=$?; sleep 30";
  Tmux session("sh -c " + shellQuoted(script));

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

  session.send("Escape");
  ASSERT_TRUE(session.waitFor("PREPARING TO EXIT QUORVEL")) << session.pane();
  session.send("Escape");
  ASSERT_TRUE(session.waitFor("EXIT=0")) << session.pane();

  std::ifstream exitFile(std::filesystem::path(data) / "QRVEND.BAT");
  std::stringstream line;
  line << exitFile.rdbuf();
  EXPECT_EQ(line.str(), "ECHO ON" + std::string(33, ' ') + "\n");
}

TEST(MenuEndToEnd, DataBackupLeavesTheMenuAndTheBackupRuns) {
  if (std::system("command -v tmux >/dev/null 2>&1") != 0) GTEST_SKIP() << "tmux is not installed";
  const std::string binary = QUORVEL_BINARY;
  test::TempDir dir;
  const std::string data = (dir.path() / "farm").string();
  run(binary + " init " + shellQuoted(data) +
      " --company 'GREEN ACRES' --password ABCD >/dev/null 2>&1");
  std::string script = "TERM=xterm-256color " + shellQuoted(binary) + " --data " +
                       shellQuoted(data) + "; echo EXIT=$?; sleep 30";
  Tmux session("sh -c " + shellQuoted(script));
  ASSERT_TRUE(session.waitFor("Enter security password", 10)) << session.pane();
  session.send("ABCD Enter");
  ASSERT_TRUE(session.waitFor("MAIN MENU")) << session.pane();
  session.send("T K Enter");
  ASSERT_TRUE(session.waitFor("Press Enter to BACKUP, ESC to abort.")) << session.pane();
  session.send("Enter");
  ASSERT_TRUE(session.waitFor("BACKUP COMPLETE", 10)) << session.pane();
  session.send("Enter");
  ASSERT_TRUE(session.waitFor("EXIT=0")) << session.pane();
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
