// The real executable in tmux: it starts on a demo company, shows the frame with its box
// characters, leaves on Esc presses and puts the terminal back as it was. Skipped without tmux.

#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "support/temp_dir.h"
#include "support/tmux_session.h"

namespace qrv {
namespace {

using test::runCommand;
using test::shellQuoted;
using test::TmuxSession;

// Parameterised by the TERM value that the program runs under.
class TerminalEndToEnd : public testing::TestWithParam<const char*> {};

TEST_P(TerminalEndToEnd, ShowsTheFrameAndLeavesWithEscRestoringTheTerminal) {
  if (!test::tmuxInstalled()) GTEST_SKIP() << "tmux is not installed";
  const std::string binary = QUORVEL_BINARY;
  test::TempDir dir;
  const std::string data = (dir.path() / "company").string();
  // Uses the demo company when the help lists a demo command, and an empty directory otherwise.
  if (runCommand(binary + " --help").find("\n  demo ") != std::string::npos)
    runCommand(binary + " demo " + shellQuoted(data) + " >/dev/null 2>&1");
  else
    std::filesystem::create_directory(data);

  // The shell records the stty settings before and after the run and prints TERMINAL-RESTORED only
  // when they match. The sleep keeps the pane alive long enough to capture it.
  std::string script = "before=$(stty -g); TERM=" + std::string(GetParam()) + " " +
                       shellQuoted(binary) + " --data " + shellQuoted(data) +
                       " --today 261212; echo EXIT=$?; after=$(stty -g); "
                       "[ \"$before\" = \"$after\" ] && echo TERMINAL-RESTORED; sleep 30";
  TmuxSession session("e2e", "sh -c " + shellQuoted(script));

  ASSERT_TRUE(session.waitFor("Q U O R V E L", 10)) << session.pane();
  ASSERT_TRUE(session.waitFor("[ MESSAGES ]", 5)) << session.pane();
  std::string pane = session.pane();
  // The frame's box-drawing characters must reach the pane intact under both TERM values.
  EXPECT_NE(pane.find("╞═══"), std::string::npos) << pane;
  EXPECT_NE(pane.find("═╡"), std::string::npos) << pane;
  // The banner in the highlight attribute: bright white (bold where the terminal has 8 colours).
  std::string attributed = session.paneWithAttributes();
  EXPECT_TRUE(attributed.find("\x1b[1m Q U O R V E L") != std::string::npos ||
              attributed.find("\x1b[97m Q U O R V E L") != std::string::npos)
      << attributed.substr(0, 400);

  // Esc leaves whatever the start program shows: a password box, a message, the menu and its
  // exit confirmation each give way to Esc.
  bool ended = false;
  // Up to eight Escapes, each given 1.5 seconds to bring up EXIT=, cover however many screens
  // stand between the start and the exit.
  for (int i = 0; i < 8 && !ended; ++i) {
    session.send("Escape");
    ended = session.waitFor("EXIT=", 1.5);
  }
  ASSERT_TRUE(ended) << session.pane();
  EXPECT_TRUE(session.waitFor("TERMINAL-RESTORED", 3)) << session.pane();
}

TEST(TerminalInterrupt, CtrlCEndsTheRunAndPutsTheTerminalBack) {
  if (!test::tmuxInstalled()) GTEST_SKIP() << "tmux is not installed";
  const std::string binary = QUORVEL_BINARY;
  test::TempDir dir;
  const std::string data = (dir.path() / "company").string();
  if (runCommand(binary + " --help").find("\n  demo ") == std::string::npos)
    GTEST_SKIP() << "no demo";
  runCommand(binary + " demo " + shellQuoted(data) + " >/dev/null 2>&1");
  // trap : INT keeps the shell alive through Ctrl-C, so it can still print the exit status and
  // compare the terminal settings.
  std::string script = "trap : INT; before=$(stty -g); " + shellQuoted(binary) + " --data " +
                       shellQuoted(data) +
                       "; echo EXIT=$?; after=$(stty -g); "
                       "[ \"$before\" = \"$after\" ] && echo TERMINAL-RESTORED; sleep 30";
  TmuxSession session("e2e", "sh -c " + shellQuoted(script));
  ASSERT_TRUE(session.waitFor("[ MESSAGES ]", 10)) << session.pane();
  session.send("C-c");
  // 130 is 128 plus 2, the number of SIGINT, which is the shell's status for a program ended by
  // that signal.
  ASSERT_TRUE(session.waitFor("EXIT=130", 5)) << session.pane();
  EXPECT_TRUE(session.waitFor("TERMINAL-RESTORED", 3)) << session.pane();
}

// gtest test names allow only letters, digits and underscores, so xterm-256color is named xterm.
INSTANTIATE_TEST_SUITE_P(Terms, TerminalEndToEnd, testing::Values("xterm-256color", "linux"),
                         [](const testing::TestParamInfo<const char*>& info) {
                           return std::string(info.param) == "linux" ? std::string("linux")
                                                                     : std::string("xterm");
                         });

TEST(TerminalSize, ATerminalSmallerThan80By25IsRefusedWithAClearMessage) {
  if (!test::tmuxInstalled()) GTEST_SKIP() << "tmux is not installed";
  test::TempDir dir;
  std::string data = (dir.path() / "farm").string();
  runCommand(shellQuoted(QUORVEL_BINARY) + " demo " + shellQuoted(data) + " >/dev/null 2>&1");
  std::string script =
      shellQuoted(QUORVEL_BINARY) + " --data " + shellQuoted(data) + "; echo EXIT=$?; sleep 30";
  // A private tmux server, named with the process id, holds a 60 by 20 session, smaller than the
  // 80 by 25 the program requires.
  std::string socket = "quorvel-e2e-small-" + std::to_string(getpid());
  std::string tmux = "LC_ALL=C.UTF-8 tmux -L " + socket;
  runCommand(tmux + " new-session -d -s small -x 60 -y 20 " +
             shellQuoted("sh -c " + shellQuoted(script)));
  std::string pane;
  // Polls the pane every 100 ms, for about 5 seconds at most, until EXIT= appears.
  for (int i = 0; i < 50 && pane.find("EXIT=") == std::string::npos; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    pane = runCommand(tmux + " capture-pane -p -J -t small");
  }
  // Kills the private server so the sleeping session does not outlive the test.
  runCommand(tmux + " kill-server 2>/dev/null");
  EXPECT_NE(pane.find("at least 80 columns by 25 lines"), std::string::npos) << pane;
  EXPECT_NE(pane.find("EXIT=1"), std::string::npos) << pane;
}

}  // namespace
}  // namespace qrv
