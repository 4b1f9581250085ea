// Who can read a company's files: under the usual umask 022 the store, its journal files and the
// lock files are made for their owner only, and an existing store's files are tightened when it
// is opened.

#include "platform/private_files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "platform/file_handler.h"
#include "support/temp_dir.h"

namespace qrv {
namespace {

int modeOf(const std::filesystem::path& path) {
  struct stat info {};
  EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
  return static_cast<int>(info.st_mode & 0777);
}

class Umask022 : public ::testing::Test {
 protected:
  void SetUp() override { old_ = ::umask(022); }
  void TearDown() override { ::umask(old_); }
  mode_t old_ = 0;
};

TEST_F(Umask022, AStoreAndEverythingBesideItAreTheOwnersOnly) {
  test::TempDir dir;
  ASSERT_TRUE(createPrivateDirectory(dir.path() / "farm" / "data"));
  EXPECT_EQ(modeOf(dir.path() / "farm"), 0700);
  const std::filesystem::path data = dir.path() / "farm" / "data";
  EXPECT_EQ(modeOf(data), 0700);
  {
    auto store = DataStore::open(data);
    DataFile file(*store, {"QRVTESTD.DAT", Organisation::Relative, 10, {}, {}});
    ASSERT_EQ(file.open(OpenMode::Output), fs::kOk);
    file.setRelativeKey(1);
    ASSERT_EQ(file.write(ConstBytes("0123456789", 10)), fs::kOk);
    EXPECT_EQ(modeOf(data / "quorvel.db"), 0600);
    EXPECT_EQ(modeOf(data / "quorvel.db-wal"), 0600);
    EXPECT_EQ(modeOf(data / "quorvel.db-shm"), 0600);
    EXPECT_EQ(modeOf(data / DataStore::kLockDirectoryName), 0700);
    EXPECT_EQ(modeOf(data / DataStore::kLockDirectoryName / "QRVTESTD.DAT"), 0600);
    ASSERT_EQ(file.close(), fs::kOk);
  }
  // A store made readable by others (as before) is tightened when it is opened.
  for (const char* name : {"quorvel.db", "quorvel.db-wal", "quorvel.db-shm"})
    if (std::filesystem::exists(data / name)) ::chmod((data / name).c_str(), 0644);
  auto store = DataStore::open(data);
  EXPECT_EQ(modeOf(data / "quorvel.db"), 0600);
}

}  // namespace
}  // namespace qrv
