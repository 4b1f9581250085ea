// `quorvel init` and `quorvel dump`: a new company as dump shows it, and the refusals that keep
// an existing company and a bad password out.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/command.h"
#include "common/company_rec.h"
#include "platform/file_handler.h"
#include "support/command_run.h"
#include "support/temp_dir.h"

namespace qrv {
namespace {

using Ran = test::CommandRun;

// Every test goes through this wrapper, so each Ran carries the command's exit code along with its
// captured standard output and error, which the checks read as code, out and err.
Ran run(const std::string& name, std::vector<std::string> args) {
  return test::runCapturedCommand(name, args);
}

TEST(InitAndDump, DumpShowsTheNewCompanyWithThePasswordMasked) {
  test::TempDir dir;
  std::string data = (dir.path() / "farm").string();
  // The --today value is read as YYMMDD: 261212 is 12 December 2026, and the dump expects
  // CO-FY-END-YEAR=26 and CO-LAST-PERIOD=11, one less than the month.
  Ran init = run("init", {data, "--company", "GREEN ACRES FARM", "--password", "Sx9!", "--pkg", "F",
                          "--today", "261212"});
  ASSERT_EQ(init.code, 0) << init.err;

  Ran dump = run("dump", {"--data", data, "QRV1010D.DAT"});
  ASSERT_EQ(dump.code, 0) << dump.err;
  const std::string& line = dump.out;
  // Counting newlines proves the single company record is printed as exactly one line.
  EXPECT_EQ(std::count(line.begin(), line.end(), '\n'), 1) << "one record, one line";
  for (const char* expected :
       {"#1 CO-PKG-TYPE=\"F\" CO-ACCT-METHOD=\"C\"", " CO-NAME=\"GREEN ACRES FARM\" ", " CO-ZIP=0 ",
        " CO-FY-END-YEAR=26 CO-FY-END-MONTH=12 CO-LAST-PERIOD=11 ", " CO-COLOR-1=65 CO-COLOR-2=65 ",
        " CO-CHECK-TYPE=\"1\" ", " CO-LAST-VENDOR=0 ", " SEC-LAST-NAME(1)=\"OPERATOR\" ",
        " SEC-PASSWORD(1)=**** ", " SEC-PASSWORD(2)=\"\" ", " SEC-RANK(1)=\"1\" SEC-RANK(2)=\"\" ",
        " CO-LABOR-DETAIL=0\n"})
    EXPECT_NE(line.find(expected), std::string::npos) << expected << "\nin: " << line;
  // Masking is checked twice: the clear password is absent from the readable dump here, and absent
  // from every stored file below.
  EXPECT_EQ(line.find("Sx9!"), std::string::npos) << "the password is never shown";
  // It is kept only as a hash: the clear text is in none of the company's files.
  for (const auto& entry : std::filesystem::directory_iterator(data)) {
    // Only regular files are read, so a subdirectory in the data folder cannot fail the open.
    if (!entry.is_regular_file()) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    // Each file is read whole in binary, so the password bytes are searched for anywhere, not only
    // in text lines.
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(bytes.find("Sx9!"), std::string::npos) << entry.path();
  }

  Ran raw = run("dump", {"--data", data, "QRV1010D.DAT", "--raw"});
  ASSERT_EQ(raw.code, 0) << raw.err;
  // A raw line is the "#1 " prefix, two hex digits for each of the record's 700 bytes, and a
  // newline: 3 + 1400 + 1 = 1404 characters. The byte at 205 therefore starts at character 3 + 410
  // = 413.
  EXPECT_EQ(raw.out.size(), std::string("#1 ").size() + 2 * 700 + 1);
  // CO-COLOR-1 at byte 205: 00 41.
  EXPECT_EQ(raw.out.substr(3 + 2 * 205, 4), "0041");
  // Hexadecimal is no mask: "Sx9!" is 53 78 39 21, and it shows as **** (2A2A2A2A) there too.
  EXPECT_EQ(raw.out.find("53783921"), std::string::npos) << raw.out;
  // Finding the mask's bytes in hex shows the password field is overwritten with asterisks before
  // hex is produced, not just in the readable form.
  EXPECT_NE(raw.out.find("2A2A2A2A"), std::string::npos) << raw.out;
}

TEST(InitAndDump, TheOpenPeriodIsThisMonth) {
  test::TempDir dir;
  std::string data = (dir.path() / "jan").string();
  ASSERT_EQ(run("init", {data, "--company", "X", "--password", "PW", "--today", "270115"}).code, 0);
  // The "--data=PATH" form is used here so both spellings of the option are covered.
  Ran dump = run("dump", {"--data=" + data, "QRV1010D.DAT"});
  // A January date wraps CO-LAST-PERIOD to 12: 15 January 2027 gives fiscal year 27 and last
  // period 12, the same rule that gave 11 for December.
  EXPECT_NE(dump.out.find(" CO-FY-END-YEAR=27 CO-FY-END-MONTH=12 CO-LAST-PERIOD=12 "),
            std::string::npos)
      << dump.out;
}

TEST(InitAndDump, InitRefusesAnExistingCompanyAndLeavesItAlone) {
  test::TempDir dir;
  std::string data = dir.str();
  ASSERT_EQ(run("init", {data, "--company", "FIRST", "--password", "ONE"}).code, 0);
  // A second init on the same folder, with a different name and password, must fail without
  // touching the first company.
  Ran again = run("init", {data, "--company", "SECOND", "--password", "TWO"});
  EXPECT_NE(again.code, 0);
  EXPECT_NE(again.err.find("already holds a company"), std::string::npos) << again.err;
  // The dump must still show FIRST, proving the refused init overwrote nothing.
  EXPECT_NE(run("dump", {"--data", data, "QRV1010D.DAT"}).out.find("CO-NAME=\"FIRST\""),
            std::string::npos);
}

TEST(InitAndDump, AnEmptyStoreLeftByAStrayRunMayBecomeACompany) {
  test::TempDir dir;
  { auto store = DataStore::open(dir.path()); }  // quorvel.db with no data file in it
  Ran init = run("init", {dir.str(), "--company", "LATER", "--password", "PW"});
  EXPECT_EQ(init.code, 0) << init.err;
}

TEST(InitAndDump, BadArgumentsCreateNothing) {
  struct Case {
    const char* name;
    std::vector<std::string> args;
    const char* message;
  };
  // The password limits are at most 4 printable characters and not all blank, so four spaces,
  // "FIVE5" and a tab each fail. A 31-letter name is one past the 30 allowed.
  const Case cases[] = {
      {"blank password", {"--company", "X", "--password", "    "}, "must not be empty"},
      {"password too long", {"--company", "X", "--password", "FIVE5"}, "at most 4"},
      {"control character", {"--company", "X", "--password", "A\tB"}, "printable"},
      {"no company", {"--password", "PW"}, "--company NAME is required"},
      {"name too long", {"--company", std::string(31, 'N'), "--password", "PW"}, "at most 30"},
      {"unknown package", {"--company", "X", "--password", "PW", "--pkg", "Z"}, "--pkg"},
      {"bad date", {"--company", "X", "--password", "PW", "--today", "2612"}, "YYMMDD"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::TempDir dir;
    std::filesystem::path data = dir.path() / "new";
    std::vector<std::string> args = c.args;
    // The data folder is the first, positional argument, so it is put ahead of each case's
    // options.
    args.insert(args.begin(), data.string());
    Ran init = run("init", args);
    EXPECT_NE(init.code, 0);
    EXPECT_NE(init.err.find(c.message), std::string::npos) << init.err;
    // The folder "new" did not exist before, so its absence shows a refusal leaves nothing on
    // disk.
    EXPECT_FALSE(std::filesystem::exists(data));
  }
}

TEST(InitAndDump, DumpAnswersClearlyForWhatItCannotShow) {
  test::TempDir dir;
  EXPECT_NE(run("dump", {"--data", dir.str(), "QRV1010D.DAT"}).err.find("no company"),
            std::string::npos);
  ASSERT_EQ(run("init", {dir.str(), "--company", "X", "--password", "PW"}).code, 0);
  // Offset 0 means the listing of data files begins with the company file.
  EXPECT_EQ(run("dump", {"--data", dir.str()}).out.find("QRV1010D.DAT\n"), 0u)
      << "without a file name: the data files";
  EXPECT_NE(run("dump", {"--data", dir.str(), "NOSUCH.DAT"}).err.find("no record layout"),
            std::string::npos);
  // A name that climbs out of the data folder must be refused with a nonzero code.
  EXPECT_NE(run("dump", {"--data", dir.str(), "../QRV1010D.DAT"}).code, 0);
}

}  // namespace
}  // namespace qrv
