// `quorvel print LIST` and `quorvel print-text FILE` on the demo company.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "app/command.h"
#include "common/data_files.h"
#include "platform/scripted_terminal.h"
#include "print/shared/plain_text.h"
#include "support/temp_dir.h"

namespace qrv {
namespace {

// Looks the command up in the registry and throws if it is unknown, so a mistyped name fails the
// test instead of returning a code. The command's stdout is captured and dropped, and only its
// exit code is returned.
int runCommand(const std::string& name, const std::vector<std::string>& args) {
  const Command* command = CommandRegistry::instance().find(name);
  if (command == nullptr) throw std::runtime_error("no command " + name);
  ::testing::internal::CaptureStdout();
  int code = command->run(args);
  (void)::testing::internal::GetCapturedStdout();
  return code;
}

// Reads the whole file as raw bytes so that control codes survive; a file that cannot be opened
// yields an empty string.
std::string readFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

class PrintCommand : public ::testing::Test {
 protected:
  // Every test starts from a freshly made demo company in <temp>/farm, dated 270115.
  void SetUp() override {
    ASSERT_EQ(runCommand("demo", {(dir.path() / "farm").string(), "--today", "270115"}), 0);
  }
  std::string data() const { return (dir.path() / "farm").string(); }
  // Lists are appended to LPT1.PRN in the data directory, so the file grows across the runs of one
  // test.
  std::string printed() const { return readFile(dir.path() / "farm" / "LPT1.PRN"); }

  test::TempDir dir;
};

TEST_F(PrintCommand, EachListPrintsToTheDataDirectoryAndReadsAsText) {
  struct Case {
    std::vector<std::string> args;
    std::string_view title;
  } cases[] = {
      {{"company"}, "COMPANY INFORMATION REPORT"},
      {{"accounts"}, "CUSTOM ACCOUNT LIST"},
      {{"accounts", "--by-abbrev"}, "CUSTOM ACCOUNT LIST"},
      {{"accounts", "--standard"}, "STANDARD ACCOUNT LIST"},
      {{"enterprises"}, "ENTERPRISE LIST"},
      {{"names"}, "VENDOR FILE LIST"},
  };
  // Size of LPT1.PRN after the previous list; slicing from it gives each list its own bytes, while
  // the title and end-line checks confirm that each list printed in full.
  std::size_t before = 0;
  for (const Case& c : cases) {
    std::vector<std::string> args = c.args;
    args.insert(args.end(), {"--data", data(), "--today", "270115"});
    ASSERT_EQ(runCommand("print", args), 0) << c.title;
    std::string all = printed();
    ASSERT_GT(all.size(), before) << c.title;  // appended to LPT1.PRN
    std::string text = printStreamAsText(all.substr(before));
    before = all.size();
    EXPECT_NE(text.find(std::string(c.title) + "\n"), std::string::npos) << text;
    // "--today 270115" is YYMMDD, and the heading shows it as MM/DD/YY.
    EXPECT_NE(text.find("PRINTED: 01/15/27"), std::string::npos);
    EXPECT_NE(text.find("-*- END OF REPORT -*-\n---- form feed ----\n"), std::string::npos)
        << c.title;
  }
}

TEST_F(PrintCommand, TheStandardListPrintsEveryEntryOfTheChart) {
  // With no --today given, only the entry numbers are checked, not the date. A number is a line
  // starting with five digits followed by a blank.
  ASSERT_EQ(runCommand("print", {"accounts", "--standard", "--data", data()}), 0);
  std::istringstream text(printStreamAsText(printed()));
  std::vector<std::string> numbers;
  for (std::string line; std::getline(text, line);)
    if (line.size() > 5 && std::all_of(line.begin(), line.begin() + 5, ::isdigit) && line[5] == ' ')
      numbers.push_back(line.substr(0, 5));
  // The agriculture chart: 126 entries, the last nine from 05730 to 05950.
  ASSERT_EQ(numbers.size(), 126u);
  // Index 117 is the first of the last nine entries (126 - 9).
  EXPECT_EQ(numbers[117], "05730");
  EXPECT_EQ(numbers.back(), "05950");
}

TEST_F(PrintCommand, SwitchTwoChoosesTheLaserCodes) {
  // "--switch 2" selects laser codes, so the stream starts with ESC "E"; print-text must then read
  // that laser stream without error.
  ASSERT_EQ(runCommand("print", {"names", "--data", data(), "--switch", "2"}), 0);
  EXPECT_EQ(printed().substr(0, 2),
            "\x1b"
            "E");
  ASSERT_EQ(runCommand("print-text", {(dir.path() / "farm" / "LPT1.PRN").string()}), 0);
}

TEST_F(PrintCommand, BadArgumentsAndFailuresAnswerAnErrorCode) {
  // Code 2 means the arguments are refused: no list named, an unknown list, --standard with the
  // name list, or a data directory that does not exist.
  EXPECT_EQ(runCommand("print", {"--data", data()}), 2);
  EXPECT_EQ(runCommand("print", {"ledger", "--data", data()}), 2);
  EXPECT_EQ(runCommand("print", {"names", "--standard", "--data", data()}), 2);
  EXPECT_EQ(runCommand("print", {"names", "--data", (dir.path() / "none").string()}), 2);
  // A directory without a company is refused, and no store is made there.
  std::filesystem::create_directory(dir.path() / "empty");
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(runCommand("print", {"names", "--data", (dir.path() / "empty").string()}), 2);
  EXPECT_NE(::testing::internal::GetCapturedStderr().find("there is no company in"),
            std::string::npos);
  EXPECT_FALSE(DataStore::existsIn(dir.path() / "empty"));
  // A printer that cannot be opened is reported, and the list still ends.
  ::testing::internal::CaptureStderr();
  // Code 1 means the list ran but failed; the printer error is written to stderr.
  EXPECT_EQ(runCommand("print", {"names", "--data", data(), "--printer",
                                 (dir.path() / "no-dir" / "out.prn").string()}),
            1);
  EXPECT_NE(::testing::internal::GetCapturedStderr().find("*** FILE LPT1"), std::string::npos);
  EXPECT_EQ(runCommand("print-text", {(dir.path() / "missing.prn").string()}), 2);
}

// The inner scope closes the store before the print command opens the same directory.
TEST_F(PrintCommand, ADamagedEnterpriseTableIsAFileErrorNotAListWithAnEnterpriseMissing) {
  {
    // The first enterprise's numbers overwritten with bytes that are not packed data.
    std::unique_ptr<DataStore> store = DataStore::open(dir.path() / "farm");
    ScriptedTerminal terminal;
    Printer printer("", dir.path() / "farm");
    Env env(terminal, *store, printer);
    EnterpriseFile file(env);
    EntTable table = file.readTable();
    // Overwrites bytes 36 to 43 (eight bytes) of the table with 0xFF.
    std::fill(table.data.begin() + 36, table.data.begin() + 44, static_cast<char>(0xFF));
    file.writeTable(table);
  }
  ::testing::internal::CaptureStderr();
  // The run fails with code 1, names the enterprise file on stderr and prints no list at all.
  EXPECT_EQ(runCommand("print", {"enterprises", "--data", data()}), 1);
  EXPECT_NE(::testing::internal::GetCapturedStderr().find("QRV1040D.DAT"), std::string::npos);
  EXPECT_EQ(printed().find("ENTERPRISE LIST"), std::string::npos);
}

}  // namespace
}  // namespace qrv
