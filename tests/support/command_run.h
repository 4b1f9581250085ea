#pragma once
// Runs a `quorvel` subcommand in the test process with its standard output and error captured.

#include <string>
#include <vector>

namespace qrv::test {

struct CommandRun {
  int code = -1;
  std::string out;
  std::string err;
};

// The command's exit code and what it wrote; code -1 when no command has that name.
CommandRun runCapturedCommand(const std::string& name, const std::vector<std::string>& args);

}  // namespace qrv::test
