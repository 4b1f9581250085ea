// The company's data files as init makes them, new-year, and the demo farm, seen through dump
// and the data store.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/command.h"
#include "common/acct_rec.h"
#include "common/ent_rec.h"
#include "common/fiscal_recs.h"
#include "common/name_rec.h"
#include "common/template_rec.h"
#include "platform/env.h"
#include "platform/scripted_terminal.h"
#include "support/command_run.h"
#include "support/temp_dir.h"

namespace qrv {
namespace {

using Ran = test::CommandRun;

// Runs a command with its output captured; the tests check the returned code, out and err.
Ran run(const std::string& name, std::vector<std::string> args) {
  return test::runCapturedCommand(name, args);
}

template <typename Rec>
std::vector<Rec> records(DataStore& store, const FileLayout& layout) {
  // Reads every record of a file into a vector. The open is checked with EXPECT, so a failed open
  // is reported without stopping the test.
  std::vector<Rec> out;
  DataFile file(store, layout);
  EXPECT_EQ(file.open(OpenMode::Input), fs::kOk) << layout.name;
  Rec rec;
  while (file.readNext(rec.bytes()).ok()) out.push_back(rec);
  (void)file.close();
  return out;
}

// Counts newline characters; the tests use it as the number of records dump printed.
std::size_t lines(const std::string& s) { return std::count(s.begin(), s.end(), '\n'); }

TEST(CompanyFiles, InitCreatesEveryFileWithTheStandardCharts) {
  test::TempDir dir;
  std::string data = (dir.path() / "co").string();
  Ran init = run("init", {data, "--company", "HILLTOP", "--password", "x1", "--today", "260315"});
  ASSERT_EQ(init.code, 0) << init.err;
  {
    auto store = DataStore::open(data);
    // Fiscal-year-end year 26: the year's files are named 27.
    for (const char* name :
         {"QRV1030D.DAT", "QRV1031D.DAT", "QRV1032D.DAT", "QRV1033D.DAT", "QRV1040D.DAT",
          "QRV1050D.DAT", "QRV1060D.DAT", "QRVTX27D.DAT", "QRVDT27D.DAT", "QRVMS27D.DAT"})
      EXPECT_TRUE(store->exists(name)) << name;
    // Only the following year's file set exists, and none is named after the year-end year itself.
    EXPECT_FALSE(store->exists("QRVTX26D.DAT"));
    auto tables = records<EntTable>(*store, enterpriseFileLayout());
    ASSERT_EQ(tables.size(), 1u);
    // The enterprise file holds exactly one record, and that record is blank.
    EXPECT_EQ(tables[0], EntTable::blank());
  }
  struct Chart {
    const char* file;
    const char* first;
  };
  // Each of the three charts dumps as a single line that contains its first entry's text, and the
  // first chart's main number is checked as well.
  for (Chart c :
       {Chart{"QRV1031D.DAT", "STD-MAIN-NO(1)=1000 STD-DESC(1)=\"Farm Checking Account\""},
        Chart{"QRV1032D.DAT", "STD-DESC(1)=\"Operating Checking Account\""},
        Chart{"QRV1033D.DAT", "STD-DESC(1)=\"Household Checking\""}}) {
    Ran dump = run("dump", {"--data", data, c.file});
    ASSERT_EQ(dump.code, 0) << dump.err;
    EXPECT_EQ(lines(dump.out), 1u);
    EXPECT_NE(dump.out.find(c.first), std::string::npos) << dump.out.substr(0, 200);
    // Every chart must also contain a field equal to 1120.
    EXPECT_NE(dump.out.find("=1120 "), std::string::npos) << c.file;
  }
  Ran empty = run("dump", {"--data", data, "QRVTX27D.DAT"});
  EXPECT_EQ(empty.code, 0) << empty.err;
  // The new transaction file exists but has no records, so dump prints nothing.
  EXPECT_EQ(empty.out, "");
}

TEST(CompanyFiles, NewYearCreatesEmptyFilesAndNeverTouchesExistingOnes) {
  test::TempDir dir;
  std::string data = (dir.path() / "co").string();
  ASSERT_EQ(
      run("init", {data, "--company", "HILLTOP", "--password", "x1", "--today", "261212"}).code, 0);
  Ran made = run("new-year", {"--data", data, "28"});
  ASSERT_EQ(made.code, 0) << made.err;
  // new-year names the three year files it made and the data directory it made them in.
  EXPECT_EQ(made.out, "Created QRVTX28D.DAT, QRVDT28D.DAT and QRVMS28D.DAT in " + data + "\n");

  {
    auto store = DataStore::open(data);
    DataFile master(*store, masterFileLayout(masterFileName("28")));
    ASSERT_EQ(master.open(OpenMode::InputOutput), fs::kOk);
    // Writes a record into the new master file, so the test can show that a repeated new-year does
    // not empty it.
    ASSERT_EQ(master.write(AcctMstr::create(kWholeAccount, 1000000).bytes()), fs::kOk);
    ASSERT_EQ(master.close(), fs::kOk);
  }
  for (const char* year : {"28", "27"}) {
    Ran again = run("new-year", {"--data", data, year});
    // Both the year just made and the year init made are refused with code 2, because their files
    // exist already.
    EXPECT_EQ(again.code, 2) << year;
    EXPECT_NE(again.err.find("exist already"), std::string::npos) << again.err;
  }
  Ran dump = run("dump", {"--data", data, "QRVMS28D.DAT"});
  EXPECT_EQ(lines(dump.out), 1u) << "the record written is still there";

  // A year that isn't two digits, a missing year and a directory with no company are each refused
  // with code 2; the missing directory is not created.
  EXPECT_EQ(run("new-year", {"--data", data, "2x"}).code, 2);
  EXPECT_EQ(run("new-year", {"--data", data, "123"}).code, 2);
  EXPECT_EQ(run("new-year", {"--data", data}).code, 2);
  EXPECT_EQ(run("new-year", {"--data", (dir.path() / "none").string(), "29"}).code, 2);
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "none"));
}

class DemoFarm : public ::testing::Test {
 protected:
  // The demo company is made once and shared by every test in the suite; TearDownTestSuite frees
  // the two statics.
  static void SetUpTestSuite() {
    dir_ = new test::TempDir;
    made_ = new Ran(run("demo", {data(), "--today", "260610"}));
  }
  static void TearDownTestSuite() {
    delete made_;
    delete dir_;
  }
  static std::string data() { return (dir_->path() / "demo").string(); }
  static test::TempDir* dir_;
  static Ran* made_;
};
test::TempDir* DemoFarm::dir_ = nullptr;
Ran* DemoFarm::made_ = nullptr;

TEST_F(DemoFarm, MadeWithItsPasswordPrinted) {
  ASSERT_EQ(made_->code, 0) << made_->err;
  // The demo output gives its password and the command that starts the program on its data.
  EXPECT_NE(made_->out.find("password: DEMO\n"), std::string::npos) << made_->out;
  EXPECT_NE(made_->out.find("quorvel --data " + data()), std::string::npos) << made_->out;
  Ran company = run("dump", {"--data", data(), "QRV1010D.DAT"});
  ASSERT_EQ(company.code, 0) << company.err;
  // The dumped company record must show the demo's name, year end, last period, main bank, last
  // vendor, and a password field dumped as asterisks.
  for (const char* expected :
       {"CO-NAME=\"PRAIRIE VIEW FARM\"", "CO-FY-END-YEAR=26", "CO-LAST-PERIOD=5 ",
        "CO-BANK-MAIN=1000 ", "CO-LAST-VENDOR=20 ", "SEC-PASSWORD(1)=****"})
    EXPECT_NE(company.out.find(expected), std::string::npos) << expected;
  for (const char* file : {"QRV1030D.DAT", "QRV1040D.DAT", "QRV1050D.DAT", "QRV1060D.DAT",
                           "QRVMS27D.DAT", "QRVTX27D.DAT"}) {
    Ran dump = run("dump", {"--data", data(), file});
    EXPECT_EQ(dump.code, 0) << file << ": " << dump.err;
  }
}

TEST_F(DemoFarm, QuorvelStartsOnItWithThePrintedPassword) {
  for (const char* password : {"DEMO", "NOPE"}) {
    auto store = DataStore::open(data());
    ScriptedTerminal terminal(std::string(password) + "{Enter}");
    Printer printer("", data());
    Env env(terminal, *store, printer, Clock("260610"));
    // A RunEnded exception ends the run without failing the test, and the screen is checked
    // afterwards in either case.
    try {
      (void)env.control.runChain("QRV0000P", {ByteVector(60, ' ')});
    } catch (const RunEnded&) {
    }
    bool menu = env.screen.text(3, 0, 80).find("MAIN MENU") != std::string::npos;
    EXPECT_EQ(menu, std::string(password) == "DEMO") << password;
  }
}

TEST_F(DemoFarm, RefusesADirectoryThatHoldsACompany) {
  // A second demo into the same directory is refused with code 2.
  Ran again = run("demo", {data()});
  EXPECT_EQ(again.code, 2);
  EXPECT_NE(again.err.find("already holds a company"), std::string::npos) << again.err;
}

TEST_F(DemoFarm, AccountsEnterprisesNamesAndTemplatesHangTogether) {
  auto store = DataStore::open(data());
  auto accounts = records<AcctRec>(*store, accountFileLayout());
  EXPECT_GE(accounts.size(), 35u);
  std::map<std::int64_t, std::string> abbrevByNumber;
  int banks = 0;
  for (const AcctRec& a : accounts) {
    abbrevByNumber[*a.number(ACCT_NO)] = a.text(ACCT_ABBREV);
    char type = a.text(ACCT_TYPE)[0];
    // Where the main number implies an account type, the stored type must match it; otherwise
    // value_or lets any type pass this check.
    EXPECT_EQ(typeFromNumber(a.text(ACCT_MAIN_NO)).value_or(type), type) << a.text(ACCT_NO);
    EXPECT_TRUE(typeNumberAllowed(type, a.text(ACCT_MAIN_NO)));
    if (type == 'B') {
      ++banks;
      EXPECT_EQ(a.text(ACCT_AUTO_ALLOC), "N");
    }
  }
  // The demo has exactly two bank accounts, each with automatic allocation set to N, and it
  // includes the transfer account.
  EXPECT_EQ(banks, 2);
  EXPECT_TRUE(abbrevByNumber.count(kTransferAccount));

  auto tables = records<EntTable>(*store, enterpriseFileLayout());
  ASSERT_EQ(tables.size(), 1u);
  const EntTable& ents = tables[0];
  ASSERT_EQ(ents.usedCount(), 6);
  std::int64_t percent = 0;
  // The six enterprises must be standard ones in strictly rising abbreviation order, and their
  // percentages are summed in hundredths.
  for (int i = 0; i < 6; ++i) {
    percent += ents.entry(i).numberOr(ENT_ALLOC_PCT);
    EXPECT_TRUE(isStandardEnterprise(static_cast<int>(ents.entry(i).numberOr(ENT_NO))));
    if (i > 0) {
      EXPECT_LT(ents.entry(i - 1).text(ENT_ABBREV), ents.entry(i).text(ENT_ABBREV));
    }
  }
  EXPECT_EQ(percent, 10000);  // 100.00 %

  auto names = records<NameRec>(*store, nameFileLayout());
  EXPECT_EQ(names.size(), 20u);
  std::set<char> types;
  std::set<std::int64_t> autoPayees;
  for (const NameRec& n : names) {
    types.insert(n.text(NAME_TYPE)[0]);
    // Payees flagged for automatic checks are collected by payee number, to be compared with the
    // templates below.
    if (n.text(NAME_AUTO_CHECK) == "Y") autoPayees.insert(payeeNumber(*n.number(NAME_NO)));
  }
  EXPECT_EQ(types, (std::set<char>{'C', 'E', 'R', 'V'}));
  EXPECT_GE(autoPayees.size(), 3u);

  auto lines = records<TmplRec>(*store, templateFileLayout());
  std::set<std::int64_t> withTemplate;
  for (const TmplRec& t : lines) {
    withTemplate.insert(*t.number(TPL_NAME_NO));
    DtlLine l = t.line();
    // Each template line's account must exist, and the line's code must equal that account's
    // abbreviation.
    ASSERT_TRUE(abbrevByNumber.count(*l.number(LINE_ACCT_NO))) << l.text(LINE_ACCT_NO);
    EXPECT_EQ(abbrevByNumber[*l.number(LINE_ACCT_NO)], l.text(LINE_ACCT_CODE));
    EXPECT_GT(*l.number(LINE_AMOUNT), 0);
  }
  // Exactly the auto-check payees have templates, no more and no fewer.
  EXPECT_EQ(withTemplate, autoPayees);

  auto masters = records<AcctMstr>(*store, masterFileLayout(masterFileName("27")));
  // The master file of year 27 holds exactly two records.
  EXPECT_EQ(masters.size(), 2u);
}

}  // namespace
}  // namespace qrv
