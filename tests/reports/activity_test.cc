// The account activity (check register), the vendor activity and the 1099 list on a small year
// worked out by hand: two posted periods and an open one with checks, a split check, deposits,
// a transfer to savings, a non-cash loan and a void.

#include "reports/shared/activity.h"

#include <gtest/gtest.h>

#include <sstream>

#include "common/company_files.h"
#include "common/data_files.h"
#include "common/name_rec.h"
#include "common/period_posting.h"
#include "platform/field_accept.h"
#include "reports/report_year.h"
#include "reports/shared/form_1099.h"
#include "support/command_run.h"

namespace qrv {
namespace {

using test::Books;
using test::kChecking;
using test::kEntDairy;
using test::kFeed;
using test::kFuel;
using test::kMachinery;
using test::kMilk;
using test::kOpLoan;
using test::kSavings;
using test::kTransfer;

using test::kCoop;
using test::kHill;
using test::kOlsen;
using test::rewrite;
using test::Year;

// "1234.56" read back as cents; -1 when it does not read.
std::int64_t cents(const std::string& text) { return parseAmount(text).value_or(-1); }

TEST(AccountActivity, EveryTransactionOnTheBankInDateOrderWithItsRunningBalance) {
  Year y;
  // The fields are bank, from period and to period. A bank of 0 lets the register pick the
  // company's checking account.
  const Register reg = accountRegister(y.s.env, {0, 1, 3});
  EXPECT_EQ(reg.bank, kChecking) << "the company's checking account by default";
  EXPECT_EQ(reg.bankName, "Farm Checking");
  EXPECT_EQ(reg.opening, 100000);
  struct Want {
    char type;
    std::int64_t number, in, out, balance;
    bool voided;
    std::string memo;
  };
  // Running balance from 1,000.00: +500.00 gives 1,500.00, -250.00 gives 1,250.00, -700.00 gives
  // 550.00, -300.00 gives 250.00, +2,000.00 gives 2,250.00, the void adds 0, +80.00 gives
  // 2,330.00, and -150.00 gives 2,180.00. The split check 101 is one row, memo Dairy ration, and
  // the savings side of the transfer is not in checking's rows.
  const std::vector<Want> want{
      {'1', 1, 50000, 0, 150000, false, "Milk"},
      {'2', 101, 0, 25000, 125000, false, "Dairy ration"},
      {'2', 102, 0, 70000, 55000, false, "Silage hauling"},
      {'2', 103, 0, 30000, 25000, false, "To savings"},
      {'5', 7, 200000, 0, 225000, false, "Loan draw"},
      {'2', 104, 0, 0, 225000, true, "*** VOIDED ***"},
      {'1', 2, 8000, 0, 233000, false, "Milk"},
      {'2', 105, 0, 15000, 218000, false, "Relief milking"},
  };
  // ASSERT rather than EXPECT, so the loop never reads past the rows.
  ASSERT_EQ(reg.rows.size(), want.size());
  for (std::size_t i = 0; i < want.size(); ++i) {
    SCOPED_TRACE(i);
    const RegisterRow& r = reg.rows[i];
    EXPECT_EQ(r.type, want[i].type);
    EXPECT_EQ(r.number, want[i].number);
    EXPECT_EQ(r.in, want[i].in);
    EXPECT_EQ(r.out, want[i].out);
    EXPECT_EQ(r.balance, want[i].balance);
    EXPECT_EQ(r.voided, want[i].voided);
    EXPECT_EQ(r.memo, want[i].memo);
  }
  // In: 50,000 + 200,000 + 8,000 = 258,000. Out: 25,000 + 70,000 + 30,000 + 15,000 = 140,000.
  // Closing: 100,000 + 258,000 - 140,000 = 218,000.
  EXPECT_EQ(reg.totalIn, 258000);
  EXPECT_EQ(reg.totalOut, 140000);
  EXPECT_EQ(reg.closing(), 218000);
}

TEST(AccountActivity, ARangeOpensAtThePostedBalanceAndEndsAtTheBooks) {
  Year y;
  // Period 2 alone opens at the end of period 1 and closes at the posted end of period 2.
  const Register two = accountRegister(y.s.env, {kChecking, 2, 2});
  // That is 125,000, checking after period 1. The three rows are check 102, check 103 and the
  // non-cash draw 7.
  EXPECT_EQ(two.opening, y.b.amount(kChecking, 1));
  EXPECT_EQ(two.closing(), y.b.amount(kChecking, 2));
  EXPECT_EQ(two.rows.size(), 3u);
  // Savings sees the deposit the transfer made.
  const Register savings = accountRegister(y.s.env, {kSavings, 1, 3});
  // Savings has no opening in this year, so the 30,000 deposit is both its only row and its
  // closing.
  ASSERT_EQ(savings.rows.size(), 1u);
  EXPECT_EQ(savings.rows[0].in, 30000);
  EXPECT_EQ(savings.closing(), 30000);
  // A range past the open period holds nothing and keeps the last posted balance.
  const Register later = accountRegister(y.s.env, {kChecking, 5, 12});
  EXPECT_TRUE(later.rows.empty());
  // The opening is period 2's posted 225,000, not the running 218,000 that period 3's open
  // transactions reach.
  EXPECT_EQ(later.opening, y.b.amount(kChecking, 2));
}

TEST(AccountActivity, TheLinesShowVoidsAndTotalsAndTheCsvHoldsTheSameFigures) {
  Year y;
  const Register reg = accountRegister(y.s.env, {0, 1, 3});
  const std::vector<std::string> lines = registerLines(reg);
  std::string text;
  // Trailing spaces are trimmed so the expected lines can be matched exactly. The split check's
  // memo sits on its own line under the check.
  for (const std::string& l : lines) text += trimRight(l) + "\n";
  for (std::string_view want : {
           "                   OPENING BALANCE                           1,000.00\n",
           "01/10/26 CK 000101 FARMERS COOP                     250.00   1,250.00\n"
           "                     Dairy ration\n",
           "02/20/26 NC 000007 Loan draw           2,000.00              2,250.00\n",
           "03/01/26 CK 000104 *** VOIDED ***          0.00              2,250.00\n",
           "                   TOTALS              2,580.00   1,400.00\n",
           "                   CLOSING BALANCE                           2,180.00\n",
       })
    EXPECT_NE(text.find(want), std::string::npos) << want << "\n" << text;
  // Checks the untrimmed lines: every line stays within 70 characters.
  for (const std::string& l : lines) EXPECT_LE(l.size(), 70u);

  // Parsed back, each CSV row's amounts are the register's.
  std::istringstream csv(registerCsv(reg));
  std::string row;
  // The CSV ends rows with CR LF; getline splits on LF only, so each row read keeps its CR, and
  // the field split below drops it first.
  std::getline(csv, row);
  EXPECT_EQ(row, "date,period,type,number,payee,memo,in,out,balance,voided\r");
  std::getline(csv, row);
  // The opening row carries only the balance, and CSV amounts have no thousands separators.
  EXPECT_EQ(row, ",,,,,OPENING BALANCE,,,1000.00,\r");
  for (const RegisterRow& r : reg.rows) {
    std::getline(csv, row);
    std::vector<std::string> f;
    std::stringstream fields(row.substr(0, row.size() - 1));
    // Splitting on commas works because no payee or memo in this year contains one. The header
    // puts number at index 3 and in, out and balance at 6, 7 and 8.
    for (std::string x; std::getline(fields, x, ',');) f.push_back(x);
    ASSERT_GE(f.size(), 9u) << row;
    EXPECT_EQ(f[3], std::to_string(r.number));
    // cents gives -1 for a field that does not read, and register amounts here are never negative,
    // so a bad field fails the comparison.
    EXPECT_EQ(cents(f[6]), r.in) << row;
    EXPECT_EQ(cents(f[7]), r.out) << row;
    EXPECT_EQ(cents(f[8]), r.balance) << row;
  }
  std::getline(csv, row);
  EXPECT_EQ(row, ",,,,,TOTALS,2580.00,1400.00,2180.00,\r");
}

TEST(AccountActivity, AMissingYearIsSaidSo) {
  // The Books here is built on this ScriptedEnv instead of on a Year.
  test::ScriptedEnv s;
  Books b(s, 0);
  // This points the company at year 30, and the register of that year comes back with found false.
  b.setCompanyField(CO_FY_END_YEAR, "30");
  EXPECT_FALSE(accountRegister(s.env, {0, 1, 12}).found);
}

TEST(VendorActivity, OneNameOrEveryNameOfATypeWithTotals) {
  Year y;
  // The fields are name, type (blank for any), from and to. Olsen's 85,000 is check 102 (70,000)
  // plus check 105 (15,000).
  const VendorActivity olsen = vendorActivity(y.s.env, {kOlsen, ' ', 1, 12});
  ASSERT_EQ(olsen.names.size(), 1u);
  EXPECT_EQ(olsen.names[0].nameText, "PETER OLSEN");
  ASSERT_EQ(olsen.names[0].rows.size(), 2u);
  EXPECT_EQ(olsen.names[0].rows[0].number, 102);
  EXPECT_EQ(olsen.names[0].rows[1].number, 105);
  EXPECT_EQ(olsen.checks, 85000);
  EXPECT_EQ(olsen.deposits, 0);

  // Every name: the voided check paid nothing; the customer's deposits count as deposits.
  const VendorActivity all = vendorActivity(y.s.env, {0, ' ', 1, 12});
  // Only three names: the transfer check, the transfer deposit and the loan draw carry name 0. The
  // names come in number order 7, 15, 17. The Coop's 25,000 is check 101 alone, and Hill's 58,000
  // is 50,000 + 8,000. Checks total 25,000 + 85,000 = 110,000.
  ASSERT_EQ(all.names.size(), 3u);
  EXPECT_EQ(all.names[0].name, kCoop);
  EXPECT_EQ(all.names[0].checks, 25000);
  EXPECT_EQ(all.names[2].name, kHill);
  EXPECT_EQ(all.names[2].deposits, 58000);
  EXPECT_EQ(all.checks, 110000);
  EXPECT_EQ(all.deposits, 58000);

  // A type and a range of periods.
  const VendorActivity vendors = vendorActivity(y.s.env, {0, 'C', 3, 3});
  // Type C in period 3 alone leaves Olsen with only check 105, at 150.00.
  ASSERT_EQ(vendors.names.size(), 1u);
  EXPECT_EQ(vendors.names[0].checks, 15000);

  const std::vector<std::string> lines = vendorLines(all);
  EXPECT_EQ(trimRight(lines.back()),
            "  GRAND TOTAL                                     1,100.00      580.00");
  const std::string csv = vendorCsv(all);
  // The CSV totals carry no thousands separators; a name's total row starts with its name number,
  // 15 for Olsen.
  EXPECT_NE(csv.find("\r\n,GRAND TOTAL,,,,,,,1100.00,580.00\r\n"), std::string::npos) << csv;
  EXPECT_NE(csv.find("15,TOTAL PETER OLSEN,,,,,,,850.00,0.00\r\n"), std::string::npos) << csv;
}

TEST(List1099, TheNamesPaidAtLeastTheThresholdInTheCalendarYear) {
  Year y;
  // A vendor paid exactly 600.00 in December 2026 and 50.00 in the next year's files.
  rewrite(y.b, y.b.check(106, 35000, {{kFeed, 0, 35000}}), 121026, kCoop, "FARMERS COOP");
  struct Case {
    const char* what;
    Options1099 options;
    std::vector<std::int64_t> names;
    std::vector<std::int64_t> paid;
  };
  // The options are calendar year, whether vendors count, and a threshold in cents. The Coop at
  // exactly 60,000 is listed, so the threshold is inclusive; at 60,001 it drops. 2025 holds no
  // payments at all.
  const std::vector<Case> cases{
      {"contractors only", {2026, false, 60000}, {kOlsen}, {85000}},
      {"vendors too, 600.00 counts", {2026, true, 60000}, {kCoop, kOlsen}, {60000, 85000}},
      {"a cent over the vendor", {2026, true, 60001}, {kOlsen}, {85000}},
      {"another year", {2025, true, 60000}, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const List1099 list = list1099(y.s.env, c.options);
    std::vector<std::int64_t> names, paid;
    for (const Payee1099& p : list.payees) {
      names.push_back(p.name);
      paid.push_back(p.paid);
    }
    EXPECT_EQ(names, c.names);
    EXPECT_EQ(paid, c.paid);
  }
}

TEST(List1099, AFiscalYearEndingInJuneReadsBothYearsFiles) {
  test::ScriptedEnv s;
  Books b(s, 0);
  b.setCompanyField(CO_FY_END_MONTH, "06");
  b.setCompanyField(CO_FY_END_YEAR, "26");  // files "27": July 2025 to June 2026
  // The name is added before the checks, which rewrite then stamps with Olsen's number.
  addName(s, kOlsen, "OLSEN", 'C', 'P', 123456789);
  // Dates are MMDDYY with the leading zero dropped. This check is 08/15/25 and the next is
  // 03/15/26, both in the year's own files.
  rewrite(b, b.check(10, 40000, {{kFeed, 0, 40000}}), 81525, kOlsen, "PETER OLSEN");
  rewrite(b, b.check(11, 30000, {{kFeed, 0, 30000}}), 31526, kOlsen, "PETER OLSEN");
  createFiscalYearFiles(*s.store, "28");  // July 2026 to June 2027
  // b.yy must change before b.check, so the next two checks are written into the 28 files that
  // rewrite then opens.
  b.yy = "28";
  rewrite(b, b.check(12, 35000, {{kFeed, 0, 35000}}), 91526, kOlsen, "PETER OLSEN", "28");
  rewrite(b, b.check(13, 99900, {{kFeed, 0, 99900}}), 11527, kOlsen, "PETER OLSEN", "28");

  const List1099 list = list1099(s.env, {2026, false, 60000});
  EXPECT_EQ(list.yearsRead, 2);
  ASSERT_EQ(list.payees.size(), 1u);
  // Calendar 2026 takes 30,000 (March) + 35,000 (September) = 65,000. The August 2025 and January
  // 2027 checks fall outside it.
  EXPECT_EQ(list.payees[0].paid, 65000) << "March and September 2026 only";
}

TEST(List1099, TheTaxNumberIsMaskedButTheLastFourUnlessAskedInFull) {
  Payee1099 person;
  person.form = 'P';
  person.taxNumber = 123456789;
  Payee1099 company;
  company.taxNumber = 421234567;
  Payee1099 none;
  // Form P is masked as a social security number; the default form is masked as an employer
  // number, and a tax number of 0 gives an empty string even when asked in full.
  EXPECT_EQ(taxNumberText(person, false), "***-**-6789");
  EXPECT_EQ(taxNumberText(person, true), "123-45-6789");
  EXPECT_EQ(taxNumberText(company, false), "**-***4567");
  EXPECT_EQ(taxNumberText(company, true), "42-1234567");
  EXPECT_EQ(taxNumberText(none, true), "");

  Year y;
  const List1099 list = list1099(y.s.env, {2026, false, 60000});
  std::string shown;
  for (const std::string& l : lines1099(list, false)) shown += l + "\n";
  // Lines built without full numbers must hold only the masked form.
  EXPECT_EQ(shown.find("123-45"), std::string::npos) << shown;
  EXPECT_NE(shown.find("PETER OLSEN"), std::string::npos) << shown;
  EXPECT_NE(shown.find("***-**-6789"), std::string::npos) << shown;
  EXPECT_EQ(csv1099(list, false).find("123-45"), std::string::npos);
  // The full-number CSV row ends with the tax number and the amount paid, 850.00.
  EXPECT_NE(csv1099(list, true).find(",123-45-6789,850.00\r\n"), std::string::npos);
}

}  // namespace
}  // namespace qrv

namespace qrv {
namespace {

// Splits on LF only, so each row keeps its CR.
std::vector<std::string> csvRows(const std::string& csv) {
  std::vector<std::string> rows;
  std::stringstream in(csv);
  for (std::string line; std::getline(in, line);) rows.push_back(line);
  return rows;
}

TEST(ReportCommand, TheRegisterVendorsAnd1099AsTextAndCsv) {
  Year y;
  const std::string dir = y.s.dir.path().string();

  test::CommandRun text = test::runCapturedCommand("report", {"register", "--data", dir});
  ASSERT_EQ(text.code, 0) << text.err;
  // The text report opens with the company name line, then the checking register title for periods
  // 01-03.
  EXPECT_NE(text.out.find("TEST FARM\nACCOUNT ACTIVITY 01000-000 Farm Checking - PERIODS 01-03"),
            std::string::npos)
      << text.out;
  EXPECT_NE(text.out.find("CLOSING BALANCE                           2,180.00"), std::string::npos)
      << text.out;
  test::CommandRun csv = test::runCapturedCommand(
      "report", {"register", "--data", dir, "--bank", "01010-000", "--csv"});
  ASSERT_EQ(csv.code, 0) << csv.err;
  EXPECT_EQ(csvRows(csv.out).back(), ",,,,,TOTALS,300.00,0.00,300.00,\r");

  test::CommandRun vendors = test::runCapturedCommand(
      "report", {"vendors", "--data", dir, "--type", "R", "--from", "3", "--csv"});
  ASSERT_EQ(vendors.code, 0) << vendors.err;
  EXPECT_EQ(csvRows(vendors.out).back(), ",GRAND TOTAL,,,,,,,0.00,80.00\r");

  // The tax number stays masked in CSV unless the full numbers are asked for.
  test::CommandRun masked = test::runCapturedCommand("report", {"1099", "--data", dir, "--csv"});
  ASSERT_EQ(masked.code, 0) << masked.err;
  EXPECT_EQ(csvRows(masked.out).back(),
            "15,PETER OLSEN,RR 1 Box 44,,\"Garrison, IA 52329-0000\",***-**-6789,850.00\r");
  test::CommandRun full = test::runCapturedCommand(
      "report", {"1099", "--data", dir, "--csv", "--full-tax-numbers", "--threshold", "900"});
  ASSERT_EQ(full.code, 0) << full.err;
  EXPECT_EQ(csvRows(full.out).size(), 1u) << "850.00 is under 900.00: the header row only";

  // Each set is invalid in one way: a bank that is not an account code, an unknown type, a
  // threshold that is not a number, and a to period before the from period. Each is expected to
  // exit with code 2.
  for (const std::vector<std::string>& bad :
       {std::vector<std::string>{"register", "--bank", "CHECK"},
        std::vector<std::string>{"vendors", "--type", "X"},
        std::vector<std::string>{"1099", "--threshold", "six"},
        std::vector<std::string>{"register", "--from", "3", "--to", "2"}}) {
    std::vector<std::string> args = bad;
    // Every case gets the same --data, so the only difference between runs is the bad option.
    args.insert(args.end(), {"--data", dir});
    EXPECT_EQ(test::runCapturedCommand("report", args).code, 2) << bad[0] << " " << bad[1];
  }
}

}  // namespace
}  // namespace qrv
