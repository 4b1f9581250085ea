// After the menu's run: the exit file decides whether the backup program runs.

#include "app/exit_command.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "common/exit_file.h"
#include "common/store_backup.h"
#include "support/scripted_env.h"

namespace qrv {
namespace {

namespace fsys = std::filesystem;

int backupsIn(const fsys::path& dir) {
  if (!fsys::exists(dir / kBackupDirectoryName)) return 0;
  int n = 0;
  for (const auto& entry : fsys::directory_iterator(dir / kBackupDirectoryName)) {
    (void)entry;
    ++n;
  }
  return n;
}

TEST(ExitCommand, QrvBackRunsTheBackupOnceAndEchoOnNothing) {
  test::ScriptedEnv s("{Enter}");
  std::string endLine;
  s.terminal.onEveryKey([&](const Screen& screen, std::size_t, Key) { endLine = screen.text(11); });

  (void)writeExitFile(s.dir.path(), kExitEchoOn);
  EXPECT_EQ(runExitCommand(s.env, 0), 0);
  EXPECT_EQ(backupsIn(s.dir.path()), 0);

  (void)writeExitFile(s.dir.path(), kExitBackup);
  EXPECT_EQ(runExitCommand(s.env, 0), 0);
  EXPECT_EQ(backupsIn(s.dir.path()), 1);
  EXPECT_NE(endLine.find("BACKUP COMPLETE"), std::string::npos) << endLine;
  // The line is consumed: a later run that leaves no exit file starts no second backup.
  EXPECT_EQ(readExitFile(s.dir.path()), ExitCommand::EchoOn);
  EXPECT_EQ(runExitCommand(s.env, 0), 0);
  EXPECT_EQ(backupsIn(s.dir.path()), 1);
}

TEST(ExitCommand, UnknownContentIsNeitherRunNorReported) {
  test::ScriptedEnv s;
  std::ofstream(s.dir.path() / "QRVEND.BAT") << "touch hacked\n";
  EXPECT_EQ(runExitCommand(s.env, 3), 3);
  EXPECT_FALSE(fsys::exists(s.dir.path() / "hacked"));
  EXPECT_FALSE(fsys::exists("hacked"));
}

}  // namespace
}  // namespace qrv
