#include "app/exit_command.h"

#include "common/exit_file.h"

namespace qrv {

int runExitCommand(Env& env, int exitCode) {
  const std::filesystem::path& directory = env.store.directory();
  if (readExitFile(directory) != ExitCommand::Backup) return exitCode;
  (void)writeExitFile(directory, kExitEchoOn);  // the backup runs once whatever it holds
  return env.control.runChain(std::string(kExitBackup), {});
}

}  // namespace qrv
