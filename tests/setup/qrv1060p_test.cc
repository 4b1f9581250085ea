// Account balances QRV1060P: the change of an account's balance in the master file, alone and
// from two processes at once, and the program on the scripted terminal in both its builds.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "setup/account_fixture.h"
#include "setup/shared/account_balance.h"

namespace qrv {
namespace {

using namespace balances;
using test::AccountCompany;

// Account codes are the main account times 1000 plus the sub account, as masterOf rebuilds them:
// 1000000 is main 1000, sub 0.
constexpr std::int64_t kChecking = 1000000;  // 01000-000, type B
constexpr std::int64_t kCrops = 4000000;     // 04000-000, type R

// Answers -1 when the group's AMOUNT reads as no number, so an absent value never passes for a
// zero in the expectations.
std::int64_t amount(const AcctMstr& rec, int group) {
  return rec.numberOr(MST_AMOUNT.at(group, kMstGroupSize), -1);
}

// A master record whose AMOUNT of group g is base + g, PROJECTED and UNITS 7, running balance
// `balance` and last numbers 101, 55, 3.
AcctMstr masterWith(std::int64_t account, std::int64_t base, std::int64_t balance) {
  // The record is made for kWholeAccount, the enterprise masterOf looks for; any other enterprise
  // would not be found by these tests.
  AcctMstr rec = AcctMstr::create(kWholeAccount, account);
  for (int g = 0; g < kMstGroups; ++g) {
    rec.setNumber(MST_AMOUNT.at(g, kMstGroupSize), base + g);
    rec.setNumber(MST_PROJECTED.at(g, kMstGroupSize), 7);
    rec.setNumber(MST_UNITS.at(g, kMstGroupSize), 7);
  }
  rec.setNumber(MST_TEMP_BALANCE, balance);
  rec.setNumber(MST_LAST_CHECK, 101);
  rec.setNumber(MST_LAST_DEPOSIT, 55);
  rec.setNumber(MST_LAST_OTHER, 3);
  return rec;
}

// Each record's bytes are copied out and the master file is created from exactly this list, so a
// test starts with only the records it names.
void writeMasters(AccountCompany& c, const std::vector<AcctMstr>& records) {
  std::vector<ByteVector> bytes;
  for (const AcctMstr& r : records) bytes.emplace_back(r.data.begin(), r.data.end());
  c.create(masterFileLayout(std::string(AccountCompany::kMasterFile)), bytes);
}

// Scans every master record, rebuilding each code as main * 1000 + sub (main 4000, sub 0 gives
// 4000000, kCrops), and returns the first one for the whole account; a caller's .value() throws
// std::bad_optional_access when there is none, which fails the test.
std::optional<AcctMstr> masterOf(AccountCompany& c, std::int64_t account) {
  for (const AcctMstr& m : c.masters())
    if (m.number(MST_MAIN_ACCT).value_or(0) * 1000 + m.number(MST_SUB_ACCT).value_or(0) ==
            account &&
        m.number(MST_ENTERPRISE) == kWholeAccount)
      return m;
  return std::nullopt;
}

// Each case starts from groups 100000 + g and a running balance of 900000; the second case leaves
// group 5 at 100005 and takes group 6 from 100006 to 95006.
TEST(BalanceChange, TheIncreaseGoesIntoTheMonthAndEveryLaterOne) {
  struct {
    const char* name;
    std::int64_t account;
    bool bank;
    int from;
    std::int64_t increase;
  } cases[] = {
      {"100.00 from the opening", kCrops, false, 0, 10000},
      {"-50.00 from month 6", kCrops, false, 6, -5000},
      {"a bank account's running balance follows", kChecking, true, 0, 2500},
      {"from month 12 only the last", kChecking, true, 12, 1},
  };
  for (const auto& c : cases) {
    // A fresh company for each case, so no case sees the record an earlier one changed.
    AccountCompany company;
    const AcctMstr before = masterWith(c.account, 100000, 900000);
    writeMasters(company, {before});
    MasterFile file(company.s.env, "27");
    BalanceChange done = increaseBalance(file, c.account, c.bank, c.from, c.increase);
    EXPECT_TRUE(done.message.empty()) << c.name;
    const AcctMstr after = masterOf(company, c.account).value();
    // The record that increaseBalance answers must be the one now stored.
    EXPECT_EQ(after, done.record) << c.name;
    for (int g = 0; g < kMstGroups; ++g) {
      EXPECT_EQ(amount(after, g), amount(before, g) + (g >= c.from ? c.increase : 0))
          << c.name << ", group " << g;
      // Only AMOUNT may move: PROJECTED and UNITS stay at the 7 that masterWith put there.
      EXPECT_EQ(after.number(MST_PROJECTED.at(g, kMstGroupSize)), 7) << c.name;
      EXPECT_EQ(after.number(MST_UNITS.at(g, kMstGroupSize)), 7) << c.name;
    }
    EXPECT_EQ(after.number(MST_TEMP_BALANCE), 900000 + (c.bank ? c.increase : 0)) << c.name;
    EXPECT_EQ(after.number(MST_LAST_CHECK), 101) << c.name;
    EXPECT_EQ(after.number(MST_LAST_DEPOSIT), 55) << c.name;
  }
}

// Without a record, groups 0 to 2 are created at 0 and groups 3 to 12 at 1234, with every other
// figure zero.
TEST(BalanceChange, AnAccountWithoutAMasterRecordGetsOne) {
  AccountCompany company;
  MasterFile file(company.s.env, "27");
  ASSERT_TRUE(increaseBalance(file, kCrops, false, 3, 1234).message.empty());
  const AcctMstr created = masterOf(company, kCrops).value();
  for (int g = 0; g < kMstGroups; ++g) EXPECT_EQ(amount(created, g), g >= 3 ? 1234 : 0) << g;
  EXPECT_EQ(created.number(MST_TEMP_BALANCE), 0);
  EXPECT_EQ(created.number(MST_LAST_CHECK), 0);
  EXPECT_EQ(created.number(MST_SPARE_AMOUNT), 0);
}

TEST(BalanceChange, AnAmountThatWouldNotFitChangesNothing) {
  AccountCompany company;
  // Base 0 keeps every month near zero, while the running balance already sits at the largest
  // packed value, so adding 1 can only overflow there.
  const AcctMstr before = masterWith(kChecking, 0, packedLimit(MST_TEMP_BALANCE));
  writeMasters(company, {before});
  MasterFile file(company.s.env, "27");
  // Every month would fit; the running balance would not.
  EXPECT_EQ(increaseBalance(file, kChecking, true, 0, 1).message, kAmountOutOfRange);
  // On the out-of-range answer the stored record must still equal the one written, byte for byte.
  EXPECT_EQ(masterOf(company, kChecking).value(), before);
  EXPECT_FALSE(company.s.env.store.inUnit());
}

// Child 0 adds 100 from the opening and child 1 adds 101 from month 6, sixty times each, so a lost
// update would show as a smaller total: the running balance must reach 6000 + 6060 = 12060, group
// 0 6000 and group 12 12 + 12060 = 12072.
TEST(BalanceChange, TwoProcessesOnOneBankAccountLoseNothing) {
  AccountCompany company;
  writeMasters(company, {masterWith(kChecking, 0, 0)});
  constexpr int kEach = 60;
  const std::filesystem::path dir = company.s.dir.path();
  pid_t children[2];
  for (int c = 0; c < 2; ++c) {
    children[c] = fork();
    if (children[c] == 0) {
      // Each child opens its own store, printer, terminal and environment on the company's
      // directory instead of using the parent's objects.
      auto store = DataStore::open(dir);
      Printer printer("", dir);
      ScriptedTerminal terminal;
      Env env(terminal, *store, printer);
      MasterFile file(env, "27");
      for (int i = 0; i < kEach; ++i)
        if (!increaseBalance(file, kChecking, true, c == 0 ? 0 : 6, 100 + c).message.empty())
          _exit(2);
      _exit(0);
    }
  }
  for (pid_t child : children) {
    int status = 0;
    // Both children must end normally with status 0 before the master record is read.
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  const AcctMstr after = masterOf(company, kChecking).value();
  EXPECT_EQ(after.number(MST_TEMP_BALANCE), kEach * 100 + kEach * 101);
  EXPECT_EQ(amount(after, 0), kEach * 100);
  EXPECT_EQ(amount(after, 12), 12 + kEach * 100 + kEach * 101);
}

// ---- The program ----------------------------------------------------------------------------

// A row of the list as shown from column 15: abbreviation, description, opening balance.
std::string listRow(std::string_view abbrev, std::string_view desc, std::string_view balance) {
  // The widths 7 + 31 + 15 give the 53 characters the list tests cut from column 15; the balance
  // is right-aligned and may be at most 15 characters long.
  return test::padTo(abbrev, 7) + test::padTo(desc, 31) + std::string(15 - balance.size(), ' ') +
         std::string(balance);
}

// The balance program on scripted keys; "chain QRV0000P" when it went back to the menu.
std::string runBalances(AccountCompany& c) {
  // The link parameters' bytes are the program's only argument; the answer is whatever c.run gives
  // back.
  LinkParms parms = c.s.linkParms();
  return c.run("QRV1060P", {parms.bytes()});
}

// The grid build for one test.
struct GridInstalled {
  // Overwrites any value already set; the destructor removes the variable so later tests run the
  // other build.
  GridInstalled() { setenv("QUORVEL_BALANCE_GRID", "1", 1); }
  ~GridInstalled() { unsetenv("QUORVEL_BALANCE_GRID"); }
};

TEST(AccountBalances, TheListShowsEveryAccountWithItsOpeningBalanceZeroWithoutARecord) {
  // Only Esc is pressed, so the list is shown once and the program goes back to the menu.
  AccountCompany c("{Esc}");
  // A base of -123456789 cents shows as -1,234,567.89, and 1250000 as 12,500.00.
  AcctMstr loan = masterWith(2000000, -123456789, 0);
  writeMasters(c, {masterWith(kChecking, 1250000, 0), loan});
  EXPECT_EQ(runBalances(c), "chain QRV0000P");
  EXPECT_NE(c.lineBefore(1, 4).find("[ ACCT # CHOICES ]"), std::string::npos);
  // Account number order: 01000, 02000, 04000, 05000, 05100.
  EXPECT_EQ(c.lineBefore(1, 5).substr(14, 53),
            listRow("CHK", "FIRST STATE BANK CHECKING", "12,500.00"));
  EXPECT_EQ(c.lineBefore(1, 6).substr(14, 53), listRow("LOAN", "NOTES PAYABLE", "-1,234,567.89"));
  EXPECT_EQ(c.lineBefore(1, 7).substr(14, 53), listRow("CROPS", "CROP SALES", "0.00"));
  EXPECT_EQ(c.lineBefore(1, 10).substr(14, 18), "NO ACCTS REMAINING");
}

TEST(AccountBalances, EnterChangesFromTheOpeningAndTheRowShowsTheNewBalance) {
  // The third account (CROPS) has no master record yet.
  AccountCompany c("{Down}{Down}{Enter}100.00{F9}{Esc}");
  EXPECT_EQ(runBalances(c), "chain QRV0000P");
  // The change window before the amount was typed.
  EXPECT_NE(c.lineBefore(4, 9).find("[ CHANGE ACCT AMOUNT ]"), std::string::npos);
  EXPECT_EQ(c.lineBefore(4, 10).substr(14, 10), "CROP SALES");
  EXPECT_EQ(c.lineBefore(4, 11).substr(14, 45), "** WARNING!! ENTER AMOUNT TO INCREASE ACCOUNT");
  const AcctMstr created = masterOf(c, kCrops).value();
  for (int g = 0; g < kMstGroups; ++g) EXPECT_EQ(amount(created, g), 10000) << g;
  EXPECT_EQ(created.number(MST_TEMP_BALANCE), 0) << "a revenue account has no running balance";
  // Before the Esc that left: the row with the new balance, still highlighted.
  EXPECT_EQ(c.screens.back().text(6, 14, 53), listRow("CROPS", "CROP SALES", "100.00"));
  EXPECT_EQ(c.screens.back().cell(6, 14).attr, attrs::kReverse);
}

TEST(AccountBalances, AltF7ChangesFromTheMonthGivenAnd00ChangesNothing) {
  // The first Alt-F7 with month 00 changes nothing; the second, with month 06 and -50, takes 5000
  // cents from groups 6 to 12 and from the running balance, 500000 - 5000 = 495000.
  AccountCompany c("{Alt-F7}00{Enter}{Alt-F7}06{Enter}-50{F9}{Esc}");
  writeMasters(c, {masterWith(kChecking, 100000, 500000)});
  EXPECT_EQ(runBalances(c), "chain QRV0000P");
  EXPECT_EQ(c.lineBefore(2, 25).substr(1, 34), "** WARNING!! CHANGING MONTHLY AMT?");
  const AcctMstr after = masterOf(c, kChecking).value();
  for (int g = 0; g < kMstGroups; ++g)
    EXPECT_EQ(amount(after, g), 100000 + g - (g >= 6 ? 5000 : 0)) << g;
  EXPECT_EQ(after.number(MST_TEMP_BALANCE), 495000) << "a bank account's running balance";
}

TEST(AccountBalances, EscEscInTheChangeWindowWritesNothing) {
  // The first Esc leaves the amount, the second the window without writing, and the third the
  // program.
  AccountCompany c("{Enter}999.99{Esc}{Esc}{Esc}");
  writeMasters(c, {masterWith(kChecking, 100000, 500000)});
  EXPECT_EQ(runBalances(c), "chain QRV0000P");
  EXPECT_EQ(masterOf(c, kChecking).value(), masterWith(kChecking, 100000, 500000));
  EXPECT_EQ(c.screens.back().text(8, 12, 30).find("CHANGE"), std::string::npos)
      << "the window is gone";
}

TEST(AccountBalances, TheGridBuildShowsEveryAmountWhileTheAccountIsChanged) {
  GridInstalled grid;
  // Enter, then 1 and F9 add 1.00, 100 cents from the opening, so group 0 goes from 100000 to
  // 100100.
  AccountCompany c("{Enter}1{F9}{Esc}");
  writeMasters(c, {masterWith(kChecking, 100000, 500000)});
  EXPECT_EQ(runBalances(c), "chain QRV0000P");
  // Columns from 26, 43 and 60, fifteen wide: PROJECTED, AMOUNT, UNITS.
  auto columns = [&](int line) {
    const std::string text = c.lineBefore(3, line);
    // Offsets 5, 25, 42 and 59 are the label and the columns 26, 43 and 60 counted from zero.
    return std::vector<std::string>{trimRight(text.substr(5, 18)), text.substr(25, 15),
                                    text.substr(42, 15), text.substr(59, 15)};
  };
  auto shown = [](std::string_view s) { return std::string(15 - s.size(), ' ') + std::string(s); };
  EXPECT_EQ(columns(4),
            (std::vector<std::string>{"", shown("PROJECTED"), shown("AMOUNT"), shown("UNITS")}));
  // The screen is taken before F9, so it shows the amounts as they were: PROJECTED 7 as 0.07,
  // AMOUNT 100000 as 1,000.00, and month 12 as 100012, 1,000.12.
  EXPECT_EQ(columns(5), (std::vector<std::string>{"LAST YEAR", shown("0.07"), shown("1,000.00"),
                                                  shown("0.07")}));
  EXPECT_EQ(columns(17), (std::vector<std::string>{"MONTH 12", shown("0.07"), shown("1,000.12"),
                                                   shown("0.07")}));
  // The last check, deposit and other numbers are shown as plain numbers, without decimals.
  EXPECT_EQ(columns(18), (std::vector<std::string>{"LAST CHK, DEP, OTH", shown("101"), shown("55"),
                                                   shown("3")}));
  EXPECT_EQ(columns(19), (std::vector<std::string>{"TEMPORARY BALANCE", std::string(15, ' '),
                                                   shown("5,000.00"), std::string(15, ' ')}));
  EXPECT_EQ(c.lineBefore(3, 21).substr(14, 25), "FIRST STATE BANK CHECKING");
  EXPECT_EQ(amount(masterOf(c, kChecking).value(), 0), 100100);
}

TEST(AccountBalances, WithoutTheYearsMasterFileItSaysSoAndGoesBack) {
  AccountCompany c("{Enter}");
  CompanyRec company = c.companyRec;
  // A fiscal year ending in 30 makes the program look for the files of year 31.
  company.setNumber(CO_FY_END_YEAR, 30);  // a year whose files were never made
  rewriteCompany(c.s.env, company);
  EXPECT_EQ(runBalances(c), "chain QRV0000P");
  EXPECT_NE(c.lineBefore(1, 25).find("NO MASTER FILE FOR 31"), std::string::npos);
}

TEST(AccountBalances, PagesOfFifteenPgUpOnTheFirstRowStartsAgain) {
  std::vector<test::AccountSpec> chart;
  // Seventeen expense accounts 05000-000, 05001-000 and so on, with abbreviations E10 to E26, one
  // more than two pages of fifteen need.
  for (int i = 0; i < 17; ++i)
    chart.push_back({std::to_string(5000000 + i * 1000).insert(0, 1, '0'),
                     "E" + std::to_string(10 + i), "EXPENSE " + std::to_string(i), 'E'});
  std::string keys;
  for (int i = 0; i < 15; ++i) keys += "{Down}";
  AccountCompany c(keys + "{PgUp}{Esc}", chart);
  EXPECT_EQ(runBalances(c), "chain QRV0000P");
  EXPECT_EQ(c.lineBefore(15, 19).substr(14, 6), "E24   ");
  EXPECT_EQ(c.lineBefore(16, 5).substr(14, 6), "E25   ");
  EXPECT_EQ(c.lineBefore(16, 7).substr(14, 18), "NO ACCTS REMAINING");
  EXPECT_EQ(c.lineBefore(17, 5).substr(14, 6), "E10   ") << "PgUp on row 1 of page 2";
}

}  // namespace
}  // namespace qrv
