/*
 * Builds the hand-worked year the report tests share: three names, an opening balance, and
 * transactions that Books writes and rewrite then stamps with a date, name number and payee. The
 * constructor posts period 1, then period 2, so what is written after each post lands in the next
 * period, and period 3 stays open. addName creates the name file on first use, and rewrite works
 * on the year given, or else on Books' current year.
 */
#include "reports/report_year.h"

#include <gtest/gtest.h>

#include "common/company_files.h"
#include "common/data_files.h"
#include "common/name_rec.h"
#include "common/period_posting.h"

namespace qrv::test {

// t is taken by value. Its fields are changed and the record is rewritten over the one Books
// wrote. An ASSERT failure here only leaves this helper, and the calling test goes on.
void rewrite(Books& b, TransFile t, std::int64_t date, std::int64_t name, std::string_view payee,
             std::string_view yy) {
  t.setNumber(TXN_DATE, date);
  t.setNumber(TXN_NAME_NO, name);
  t.setText(TXN_NAME, payee);
  // An empty yy means the Books' current year, so transactions of another fiscal year need yy
  // passed, as the June fiscal-year test does with "28".
  const std::string file = transFileName(yy.empty() ? std::string_view(b.yy) : yy);
  DataFile f(*b.s.store, transFileLayout(file));
  ASSERT_EQ(f.open(OpenMode::InputOutput), fs::kOk);
  ASSERT_TRUE(f.rewrite(t.bytes()).ok());
  (void)f.close();
}

void addName(ScriptedEnv& s, std::int64_t number, std::string_view text, char type, char form,
             std::int64_t ssn) {
  NameRec n = newNameRecord(number);
  // Every person added gets PETER as the first name; any other form is stored as form C with the
  // text as the whole name.
  if (form == 'P') {
    setPersonName(n, text, "PETER");
  } else {
    n.setText(NAME_TEXT, text);
    n.setText(NAME_FORM, "C");
  }
  n.setText(NAME_ADDR_1, "RR 1 Box 44");
  n.setText(NAME_CITY, "Garrison");
  n.setText(NAME_STATE, "IA");
  // The zip code is stored as nine digits, 523290000, which the 1099 CSV shows as 52329-0000.
  n.setNumber(NAME_ADDR_ZIP, 523290000);
  n.setNumber(NAME_SSN, ssn);
  n.setText(NAME_TYPE, std::string(1, type));
  DataFile f(*s.store, nameFileLayout());
  FileStatus st = f.open(OpenMode::InputOutput);
  // The first name added finds no file (kMissing), so the file is opened for Output, which creates
  // it; later names open it InputOutput.
  if (st == fs::kMissing) st = f.open(OpenMode::Output);
  ASSERT_EQ(st, fs::kOk);
  ASSERT_TRUE(f.write(n.bytes()).ok());
  (void)f.close();
}

Year::Year(std::string_view keys) : s(keys) {
  createStdAccountFile(*s.store, '1');  // for the account look-up window
  addName(s, kCoop, "FARMERS COOP", 'V');
  addName(s, kOlsen, "OLSEN", 'C', 'P', 123456789);
  addName(s, kHill, "HILLSIDE DAIRY", 'R');
  b.opening(kChecking, 100000);
  rewrite(b, b.deposit(1, 50000, {{kMilk, kEntDairy, 50000, 0, "Milk"}}), 10526, kHill,
          "HILLSIDE DAIRY");
  rewrite(b,
          b.check(101, 25000,
                  {{kFeed, kEntDairy, 15000, 0, "Dairy ration"}, {kFuel, 0, 10000, 0, "Diesel"}}),
          11026, kCoop, "FARMERS COOP");
  post(1);
  rewrite(b, b.check(102, 70000, {{kFeed, 0, 70000, 0, "Silage hauling"}}), 20226, kOlsen,
          "PETER OLSEN");
  // The transfer is a pair: check 103 out of checking and deposit 1 into savings, both dated
  // 02/03/26 with name 0. A name of 0 keeps both out of the vendor activity's names.
  rewrite(b, b.check(103, 30000, {{kTransfer, 0, 30000, 0, "To savings"}}), 20326, 0,
          "FARM SAVINGS");
  rewrite(b, b.deposit(1, 30000, {{kTransfer, 0, 30000, 0, "From checking"}}, 0, kSavings), 20326,
          0, "FARM CHECKING");
  rewrite(b,
          b.nonCash(
              7, {},
              {{kOpLoan, 0, 200000, 0, "Operating loan"}, {kChecking, 0, 200000, 0, "Loan draw"}}),
          22026, 0, "");
  // Posting must come after period 2's transactions and before period 3's; moving a write across a
  // post moves it to another period and changes every opening and closing in the tests.
  post(2);
  TransFile v = b.check(104, 9900, {{kFeed, 0, 9900}});
  rewrite(b, v, 30126, kCoop, "FARMERS COOP");
  // rewrite dated its own copy, not v, so v is dated again before the void.
  v.setNumber(TXN_DATE, 30126);
  b.voidTransaction(v);
  rewrite(b, b.check(105, 15000, {{kFeed, 0, 15000, 0, "Relief milking"}}), 30426, kOlsen,
          "PETER OLSEN");
  rewrite(b, b.deposit(2, 8000, {{kMilk, 0, 8000, 0, "Milk"}}), 30426, kHill, "HILLSIDE DAIRY");
}

// A posting outcome other than Posted fails the calling test and shows the posting's message.
void Year::post(int period) {
  const PeriodPosting r = postOpenPeriod(s.env, period);
  ASSERT_EQ(r.outcome, PeriodPosting::Outcome::Posted) << r.message;
}

}  // namespace qrv::test
