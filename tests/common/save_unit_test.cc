// A save on a full disk and a save while another process holds the store's write lock: the
// first writes nothing, says "DISK FULL - NOT SAVED" and can be tried again once there is room;
// the second waits, showing "File in use - please wait.", and then saves.

#include "common/save_unit.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "common/data_file_registry.h"
#include "common/file_steps.h"
#include "platform/scripted_terminal.h"
#include "support/temp_dir.h"

namespace qrv {
namespace {

const FileLayout kLayout{"QRVTESTD.DAT", Organisation::Indexed, 200, {0, 8}, {}};

// A small tmpfs mounted on a fresh directory for the life of the object (root only).
class SmallDisk {
 public:
  SmallDisk() { mounted_ = ::mount("tmpfs", dir_.path().c_str(), "tmpfs", 0, "size=2m") == 0; }
  ~SmallDisk() {
    if (mounted_) ::umount2(dir_.path().c_str(), MNT_DETACH);
  }
  bool mounted() const { return mounted_; }
  const std::filesystem::path& path() const { return dir_.path(); }

  // Fills what is left of the disk with one file.
  void fill() {
    int fd = ::open((path() / "filler").c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    std::string block(4096, 'x');
    while (::write(fd, block.data(), block.size()) > 0) {
    }
    ::close(fd);
  }
  void makeRoom() { std::filesystem::remove(path() / "filler"); }

 private:
  test::TempDir dir_;
  bool mounted_ = false;
};

// Writes `count` records numbered from `first` through the file steps.
void writeRecords(Env& env, int first, int count) {
  FileSteps file(env, kLayout);
  (void)file.open(OpenMode::InputOutput);
  for (int i = first; i < first + count; ++i) {
    std::string rec = std::to_string(10000000 + i) + std::string(192, 'r');
    (void)file.write(ConstBytes(rec.data(), rec.size()));
  }
  file.close();
}

int countRecords(DataStore& store) {
  DataFile file(store, kLayout);
  EXPECT_EQ(file.open(OpenMode::Input), fs::kOk);
  std::string rec(200, ' ');
  int n = 0;
  while (file.readNext(Bytes(rec.data(), rec.size())) == fs::kOk) ++n;
  (void)file.close();
  return n;
}

TEST(SaveUnit, AFullDiskWritesNothingSaysSoAndTheSaveCanBeTriedAgain) {
  SmallDisk disk;
  if (!disk.mounted()) GTEST_SKIP() << "mounting a small tmpfs needs root";
  auto store = DataStore::open(disk.path());
  Printer printer("", disk.path());
  ScriptedTerminal terminal("{Enter}");
  Env env(terminal, *store, printer, Clock("261212"));
  createEmptyFile(*store, kLayout);
  ASSERT_TRUE(saveUnit(env, [&] { writeRecords(env, 0, 10); }));

  disk.fill();
  std::string shown;
  terminal.onEveryKey(
      [&](const Screen& screen, std::size_t, Key) { shown = screen.text(24, 0, 80); });
  // Enough records that they cannot all wait in memory for the commit.
  EXPECT_FALSE(saveUnit(env, [&] { writeRecords(env, 100, 400); }));
  EXPECT_NE(shown.find("DISK FULL - NOT SAVED"), std::string::npos) << shown;
  EXPECT_EQ(countRecords(*store), 10);

  disk.makeRoom();
  EXPECT_TRUE(saveUnit(env, [&] { writeRecords(env, 100, 400); }));
  EXPECT_EQ(countRecords(*store), 410);
}

TEST(SaveUnit, AWriteLockHeldElsewhereIsWaitedOnVisiblyUntilItIsFreed) {
  test::TempDir dir;
  auto store = DataStore::open(dir.path());
  Printer printer("", dir.path());
  ScriptedTerminal terminal;
  Env env(terminal, *store, printer, Clock("261212"));
  createEmptyFile(*store, kLayout);
  int notices = 0;
  store->setBusyNotice([&] { ++notices; });

  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  pid_t child = ::fork();
  if (child == 0) {
    sqlite3* db = nullptr;
    sqlite3_open(DataStore::databasePath(dir.path()).c_str(), &db);
    sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    (void)::write(ready[1], "x", 1);
    ::sleep(3);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    ::_exit(0);
  }
  char c;
  ASSERT_EQ(::read(ready[0], &c, 1), 1);
  EXPECT_TRUE(saveUnit(env, [&] { writeRecords(env, 0, 3); }));
  EXPECT_GE(notices, 1);
  EXPECT_EQ(countRecords(*store), 3);
  int status = 0;
  ::waitpid(child, &status, 0);
  ::close(ready[0]);
  ::close(ready[1]);
}

}  // namespace
}  // namespace qrv
