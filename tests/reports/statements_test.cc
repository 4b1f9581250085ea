// The income statement and the balance sheet from the posted balances of a small year worked
// out by hand, as text and as CSV.

#include "reports/shared/statements.h"

#include <gtest/gtest.h>

#include <sstream>

#include "common/period_posting.h"
#include "platform/program_control.h"
#include "print/shared/plain_text.h"
#include "support/books.h"
#include "support/command_run.h"

namespace qrv {
namespace {

using test::Books;
using test::kChecking;
using test::kCorn;
using test::kEntCorn;
using test::kEntDairy;
using test::kEquity;
using test::kFeed;
using test::kFuel;
using test::kMachinery;
using test::kMilk;
using test::kOpLoan;

// Opening: checking 10,000.00, machinery 25,000.00, loan 5,000.00, equity 30,000.00.
// Period 1: a check of 250.00 (feed 150.00 for the dairy, fuel 100.00 auto allocated), milk
// 500.00 for the dairy, corn 1,200.00 for the corn, a loan draw of 1,000.00 into checking.
// Period 2: feed 300.00 without enterprise. Both posted; a check of 75.00 feed left in period 3.
void aSmallYear(Books& b) {
  // Posted balances after period 2 come out at: checking 1,215,000, machinery 2,500,000, loan
  // 600,000 and equity 3,000,000, with a net income of 115,000.
  b.opening(kChecking, 1000000);
  b.opening(kMachinery, 2500000);
  b.opening(kOpLoan, 500000);
  b.opening(kEquity, 3000000);
  b.check(1041, 25000, {{kFeed, kEntDairy, 15000}, {kFuel, 0, 10000}});
  b.deposit(1, 50000, {{kMilk, kEntDairy, 50000}});
  b.deposit(2, 120000, {{kCorn, kEntCorn, 120000}});
  b.nonCash(1, {}, {{kOpLoan, 0, 100000}, {kChecking, 0, 100000}});
  // Each period is posted before the next one's check is written; the last check, 1043, stays in
  // open period 3.
  ASSERT_EQ(postOpenPeriod(b.s.env, 1).outcome, PeriodPosting::Outcome::Posted);
  b.check(1042, 30000, {{kFeed, 0, 30000}});
  ASSERT_EQ(postOpenPeriod(b.s.env, 2).outcome, PeriodPosting::Outcome::Posted);
  b.check(1043, 7500, {{kFeed, 0, 7500}});
}

// A missing label throws and names the label, instead of returning a reference to nothing.
const IncomeRow& row(const IncomeStatement& s, std::string_view label) {
  for (const IncomeRow& r : s.rows)
    if (r.label == label) return r;
  throw std::runtime_error("no row " + std::string(label));
}

TEST(IncomeStatement, RangeAndYearToDateOfTheWholeFarm) {
  test::ScriptedEnv s;
  Books b(s, 0);
  aSmallYear(b);
  const PostedBalances balances = readPostedBalances(s.env, false).balances;
  // The amounts have two columns, the range and year to date. Revenue: 0, then 50,000 + 120,000 =
  // 170,000. Expense: feed 30,000, then 25,000 + 30,000 = 55,000. Net income: -30,000 and 115,000.
  const IncomeStatement second = incomeStatement(balances, {.from = 2, .to = 2});
  EXPECT_EQ(row(second, "TOTAL REVENUE").amounts, (std::vector<std::int64_t>{0, 170000}));
  EXPECT_EQ(row(second, "TOTAL EXPENSE").amounts, (std::vector<std::int64_t>{30000, 55000}));
  EXPECT_EQ(second.netIncome(), (std::vector<std::int64_t>{-30000, 115000}));
  EXPECT_EQ(row(second, "Feed Purchased").amounts, (std::vector<std::int64_t>{30000, 45000}));

  const IncomeStatement dairy = incomeStatement(
      balances, {.from = 1, .to = 2, .scope = IncomeScope::OneEnterprise, .enterprise = kEntDairy});
  // The dairy's 31,667 is milk 50,000, less its feed of 15,000, less its share of the 10,000 fuel,
  // which is 3,333.
  EXPECT_EQ(dairy.netIncome()[0], 50000 - 15000 - 3333);

  // With the open period's check of 75.00 in.
  const PostedBalances withOpen = readPostedBalances(s.env, true).balances;
  EXPECT_EQ(incomeStatement(withOpen, {.from = 1, .to = 3}).netIncome()[0], 115000 - 7500);
}

TEST(IncomeStatement, EnterpriseColumnsAndUnallocatedMakeTheFarm) {
  test::ScriptedEnv s;
  Books b(s, 0);
  aSmallYear(b);
  const IncomeStatement st =
      incomeStatement(readPostedBalances(s.env, false).balances,
                      {.from = 1, .to = 2, .scope = IncomeScope::ByEnterprise});
  EXPECT_EQ(st.columns, (std::vector<std::string>{"CORN", "DAIRY", "WHEAT", "UNALLOC", "TOTAL"}));
  // The fuel of 10,000 split three ways gives 3,333, 3,333 and 3,334: the leftover cent goes to
  // the last enterprise, WHEAT. Check 1042's feed has no enterprise, so it lands in UNALLOC.
  EXPECT_EQ(row(st, "Fuel and Oil").amounts,
            (std::vector<std::int64_t>{3333, 3333, 3334, 0, 10000}));
  EXPECT_EQ(row(st, "Feed Purchased").amounts,
            (std::vector<std::int64_t>{0, 15000, 0, 30000, 45000}));
  EXPECT_EQ(st.netIncome(), (std::vector<std::int64_t>{120000 - 3333, 50000 - 15000 - 3333, -3334,
                                                       -30000, 115000}));
  // Every row's columns before TOTAL must add up to TOTAL.
  for (const IncomeRow& r : st.rows) {
    SCOPED_TRACE(r.label);
    std::int64_t sum = 0;
    for (std::size_t i = 0; i + 1 < r.amounts.size(); ++i) sum += r.amounts[i];
    EXPECT_EQ(sum, r.amounts.back());
  }
}

TEST(BalanceSheet, BalancesWithTheYearsNetIncomeInCapital) {
  test::ScriptedEnv s;
  Books b(s, 0);
  aSmallYear(b);
  const BalanceSheet sheet = balanceSheet(readPostedBalances(s.env, false).balances, 2);
  // Assets 3,715,000 = liabilities 600,000 + capital 3,115,000, with the year's net income carried
  // in capital.
  EXPECT_EQ(sheet.assets, 1215000 + 2500000);
  EXPECT_EQ(sheet.liabilities, 600000);
  EXPECT_EQ(sheet.netIncome, 115000);
  EXPECT_EQ(sheet.capital, 3000000 + 115000);
  EXPECT_TRUE(sheet.balances());
  EXPECT_EQ(balanceLines(sheet).back(), kInBalance);

  // An opening balance entered on one side only: said so on the report.
  b.opening(kMachinery, 100);
  const BalanceSheet off = balanceSheet(readPostedBalances(s.env, false).balances, 2);
  EXPECT_FALSE(off.balances());
  // The last line of the report says the sheet is not in balance.
  EXPECT_EQ(balanceLines(off).back(), kNotInBalance);
}

// CSV fields of one line (no quoted commas in these figures).
std::vector<std::string> fields(const std::string& line) {
  std::vector<std::string> out;
  std::stringstream in(line);
  for (std::string f; std::getline(in, f, ',');) out.push_back(f);
  return out;
}

TEST(ReportCommand, TextAndCsvCarryTheSameFigures) {
  test::ScriptedEnv s;
  Books b(s, 0);
  aSmallYear(b);
  const std::string dir = s.dir.path().string();
  // With no range given, the report covers the posted periods 01-02.
  test::CommandRun csv = test::runCapturedCommand("report", {"income", "--data", dir, "--csv"});
  ASSERT_EQ(csv.code, 0) << csv.err;
  std::vector<std::vector<std::string>> rows;
  std::stringstream in(csv.out);
  for (std::string line; std::getline(in, line);) {
    ASSERT_FALSE(line.empty());
    // The CR is checked and popped before the fields are split, so the last field holds no CR.
    ASSERT_EQ(line.back(), '\r') << "RFC 4180 lines end in CR LF";
    line.pop_back();
    rows.push_back(fields(line));
  }
  ASSERT_GE(rows.size(), 2u);
  EXPECT_EQ(rows[0],
            (std::vector<std::string>{"account", "description", "PERIODS 01-02", "YEAR TO DATE"}));
  // Net income of 115,000 cents appears unedited in the CSV, the same in both columns.
  EXPECT_EQ(rows.back(), (std::vector<std::string>{"", "NET INCOME", "1150.00", "1150.00"}));

  test::CommandRun text = test::runCapturedCommand("report", {"income", "--data", dir});
  ASSERT_EQ(text.code, 0) << text.err;
  EXPECT_NE(text.out.find("INCOME STATEMENT - PERIODS 01-02 - WHOLE FARM - YEAR ENDING 12/26"),
            std::string::npos)
      << text.out;
  // The same figure in the text report, edited with thousands separators.
  EXPECT_NE(text.out.find("NET INCOME                         1,150.00       1,150.00"),
            std::string::npos)
      << text.out;

  test::CommandRun sheet =
      test::runCapturedCommand("report", {"balance", "--data", dir, "--unposted"});
  ASSERT_EQ(sheet.code, 0) << sheet.err;
  EXPECT_NE(sheet.out.find("END OF PERIOD 03 (WITH UNPOSTED)"), std::string::npos) << sheet.out;
  EXPECT_NE(sheet.out.find(kInBalance), std::string::npos) << sheet.out;

  // ledger is not one of the report's kinds here; it exits with code 2.
  EXPECT_EQ(test::runCapturedCommand("report", {"ledger", "--data", dir}).code, 2);
}

// No printer is set in these link parameters.
std::string runProgram(test::ScriptedEnv& s, const std::string& entry) {
  LinkParms parms = s.linkParms();
  return test::runUntilEnd(s.env, entry, {parms.bytes()});
}

TEST(StatementPrograms, TheIncomeStatementShowsAndPrintsWhatWasChosen) {
  // An unknown enterprise code is refused; ALL shows every enterprise side by side.
  test::ScriptedEnv s("{Enter}{Enter}BARLEY{Enter}{Enter}ALL{Enter}{Enter}{F7}{Esc}{Esc}{Esc}");
  Books b(s, 0);
  aSmallYear(b);
  EXPECT_EQ(runProgram(s, "QRV5080P"), "chain QRV0000P") << s.screenText();
  const std::string text = printStreamAsText(s.printed());
  EXPECT_NE(text.find("INCOME STATEMENT - PERIODS 01-02 - BY ENTERPRISE"), std::string::npos)
      << text;
  EXPECT_NE(text.find("CORN          DAIRY          WHEAT        UNALLOC          TOTAL"),
            std::string::npos)
      << text;
  // CORN 1,166.67 is 120,000 - 3,333, and DAIRY 316.67 is 50,000 - 15,000 - 3,333.
  EXPECT_NE(text.find("NET INCOME                         1,166.67         316.67"),
            std::string::npos)
      << text;
}

TEST(StatementPrograms, TheIncomeStatementWindowEndsOnTheEditedNetIncome) {
  // The line under the list showed the figure unedited ("NET INCOME 1150.00").
  test::ScriptedEnv s("{F9}");
  Books b(s, 0);
  aSmallYear(b);
  runProgram(s, "QRV5080P");
  // Row 20 of the last screen shown is converted from CP437 before it is searched.
  const std::string footer = cp437ToUtf8(s.terminal.lastShown().text(20));
  EXPECT_NE(footer.find(" NET INCOME 1,150.00 "), std::string::npos) << footer;
}

TEST(StatementPrograms, TheBalanceSheetShowsAndPrintsThePeriodsEnd) {
  test::ScriptedEnv s("01{Enter}{Enter}{F7}{Esc}{Esc}{Esc}");
  Books b(s, 0);
  aSmallYear(b);
  EXPECT_EQ(runProgram(s, "QRV5090P"), "chain QRV0000P") << s.screenText();
  const std::string text = printStreamAsText(s.printed());
  EXPECT_NE(text.find("BALANCE SHEET - END OF PERIOD 01"), std::string::npos) << text;
  // Period 1 alone: revenue 170,000 less the 25,000 check gives 145,000.
  EXPECT_NE(text.find("NET INCOME THIS YEAR                 1,450.00"), std::string::npos) << text;
  EXPECT_NE(text.find(kInBalance), std::string::npos) << text;
}

}  // namespace
}  // namespace qrv
