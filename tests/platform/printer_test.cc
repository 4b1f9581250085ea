// The printer sink: exact bytes to a file or a command, and failures as statuses, never a crash
// or a hang.

#include "platform/printer.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include "support/temp_dir.h"

namespace qrv {
namespace {

std::string contents(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(Printer, DefaultIsLpt1PrnInTheDataDirectoryAppended) {
  test::TempDir dir;
  for (int run = 0; run < 2; ++run) {
    Printer printer("", dir.path());
    ASSERT_EQ(printer.open(), fs::kOk);
    ASSERT_EQ(printer.print("\x1b"
                            "E",
                            "LINE ONE"),
              fs::kOk);
    ASSERT_EQ(printer.print("", "OVER", false), fs::kOk);
    ASSERT_EQ(printer.print("\x0c", ""), fs::kOk);
    ASSERT_EQ(printer.close(), fs::kOk);
  }
  const std::string once =
      "\x1b"
      "ELINE ONE\r\nOVER\r\x0c\r\n";
  EXPECT_EQ(contents(dir.path() / "LPT1.PRN"), once + once);
  EXPECT_EQ(Printer("", dir.path()).describe(), (dir.path() / "LPT1.PRN").string());
}

TEST(Printer, PipesToTheCommandOfTheSetting) {
  test::TempDir dir;
  // The command runs in the current directory of the process; name the file in full.
  Printer full("|cat > '" + (dir.path() / "out.txt").string() + "'", dir.path());
  ASSERT_EQ(full.open(), fs::kOk);
  ASSERT_EQ(full.print("P", "TEXT"), fs::kOk);
  ASSERT_EQ(full.close(), fs::kOk);
  EXPECT_EQ(contents(dir.path() / "out.txt"), "PTEXT\r\n");
}

TEST(Printer, FailuresAreStatusesAboveTwo) {
  test::TempDir dir;
  struct Case {
    const char* name;
    std::string setting;
    bool openFails;
  };
  ASSERT_EQ(mkfifo((dir.path() / "fifo").c_str(), 0600), 0);
  const Case cases[] = {
      {"a directory that is not there", (dir.path() / "no" / "such" / "LPT1.PRN").string(), true},
      {"an empty command", "|  ", true},
      {"a named pipe nobody reads", (dir.path() / "fifo").string(), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Printer printer(c.setting, dir.path());
    FileStatus status = printer.open();
    EXPECT_GT(status.str()[0], '2');
    EXPECT_FALSE(printer.isOpen());
    EXPECT_EQ(printer.print("", "X"), fs::kNotOpen);
  }

  // A command that fails: the job is reported at close.
  Printer failing("|exit 3", dir.path());
  ASSERT_EQ(failing.open(), fs::kOk);
  (void)failing.print("", "X");
  EXPECT_EQ(failing.close().str(), "34");

  // A command that is gone while a long job is written: "34", not the end of the run.
  Printer gone("|true", dir.path());
  ASSERT_EQ(gone.open(), fs::kOk);
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  std::string page(4096, 'x');
  FileStatus status = fs::kOk;
  for (int i = 0; i < 64 && status == fs::kOk; ++i) status = gone.print("", page);
  EXPECT_EQ(status.str(), "34");
  (void)gone.close();
}

}  // namespace
}  // namespace qrv
