/*
 * Runs a registered command by name with stdout and stderr captured through gtest, answering its
 * exit code and both texts; an unknown name answers -1 and a message without running anything.
 */
#include "support/command_run.h"

#include <gtest/gtest.h>

#include "app/command.h"

namespace qrv::test {

CommandRun runCapturedCommand(const std::string& name, const std::vector<std::string>& args) {
  const Command* command = CommandRegistry::instance().find(name);
  if (!command) return {-1, "", "no command " + name};
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  int code = command->run(args);
  std::string out = testing::internal::GetCapturedStdout();
  std::string err = testing::internal::GetCapturedStderr();
  return {code, out, err};
}

}  // namespace qrv::test
