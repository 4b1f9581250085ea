// `quorvel COMMAND --help` answers with that command's usage, for every command.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

namespace qrv {
namespace {

struct Ran {
  int code = -1;
  std::string out;
};

// Runs the command through the shell with stderr merged into the output. The code stays -1 when
// popen fails or the process did not exit normally.
Ran run(const std::string& command) {
  Ran ran;
  FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  if (pipe == nullptr) return ran;
  std::array<char, 4096> buffer;
  std::size_t n;
  while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) ran.out.append(buffer.data(), n);
  int status = pclose(pipe);
  ran.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return ran;
}

class CommandHelp : public testing::TestWithParam<const char*> {};

TEST_P(CommandHelp, HelpAfterTheCommandNameShowsItsUsage) {
  const std::string name = GetParam();
  Ran ran = run(std::string(QUORVEL_BINARY) + " " + name + " --help");
  EXPECT_EQ(ran.code, 0) << ran.out;
  // rfind at position 0 tests that the output starts with the usage line. The space after the name
  // keeps print from matching print-text.
  EXPECT_EQ(ran.out.rfind("usage: quorvel " + name + " ", 0), 0u) << ran.out;
}

INSTANTIATE_TEST_SUITE_P(Commands, CommandHelp,
                         testing::Values("backup", "demo", "dump", "init", "new-year", "print",
                                         "print-text", "restore", "script"));

}  // namespace
}  // namespace qrv
