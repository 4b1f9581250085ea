// The save of a non-cash transaction on a real data store: what the header and the details
// hold, which masters change, where the number and the period come from, and the refusals that
// leave nothing written.

#include <gtest/gtest.h>

#include "common/bank_master.h"
#include "common/data_files.h"
#include "transactions/non_cash_fixture.h"
#include "transactions/qrv2050p/non_cash.h"

namespace qrv::noncash {
namespace {

using test::line;

// Each TEST_F gets a new fixture, and so a new company with empty files of 27. No header, detail
// or counter carries from one test to the next.
class NonCashSave : public ::testing::Test {
 protected:
  // Every save is for year "27" and dated 121226. The default books are value-initialized; the
  // adjusting test shows that these write the regular files, not the adjusting ones.
  SaveResult save(const Table& from, const Table& to, const NonCashBooks& books = {}) {
    return saveNonCash(c.s.env, books, "27", 121226, from, to);
  }

  // Puts each line at its given slot and leaves the other slots blank. For example, {4, line}
  // fills the fifth slot and leaves 0 to 3 empty, which lets a test check that gaps are skipped.
  static Table table(std::initializer_list<std::pair<int, Line>> lines) {
    Table t = blankTable();
    for (const auto& [index, l] : lines) t[static_cast<std::size_t>(index)] = l;
    return t;
  }

  // Everything the save may write, to show that a refused save wrote nothing.
  std::string everything() {
    // Concatenates the raw bytes of every header, detail and master record and of the company
    // record. Two equal strings then show that not one byte changed, the transaction counter
    // included.
    std::string out;
    for (const TransFile& h : c.headers()) out += std::string(h.data.begin(), h.data.end());
    for (const TransTbl& d : c.details()) out += std::string(d.data.begin(), d.data.end());
    for (const AcctMstr& m : c.masters()) out += std::string(m.data.begin(), m.data.end());
    const CompanyRec company = readCompany(c.s.env);
    return out + std::string(company.data.begin(), company.data.end());
  }

  test::NonCashCompany c;
};

TEST_F(NonCashSave, HeaderIsTypeFiveWithItsZeroAndHexZeroFields) {
  c.setCompany([](CompanyRec& rec) { rec.setNumber(CO_LAST_TXN, 41); });
  const SaveResult result = save(table({{0, line(test::kChecking, 'B', 10000)}}),
                                 table({{0, line(test::kFeed, 'E', 10000)}}));
  ASSERT_EQ(result.outcome, SaveResult::Outcome::Saved);
  EXPECT_EQ(result.number, 42);
  // The fixture's last updated period is 11, so the open period, and with it the header's period,
  // is 12.
  EXPECT_EQ(result.period, 12);

  const std::vector<TransFile> headers = c.headers();
  ASSERT_EQ(headers.size(), 1u);
  const TransFile& h = headers[0];
  EXPECT_EQ(h.number(TXN_PERIOD), 12);
  EXPECT_EQ(h.number(TXN_BANK_ACCT), 0);
  EXPECT_EQ(h.text(TXN_TYPE), "5");
  EXPECT_EQ(h.number(TXN_NUMBER), 42);
  EXPECT_EQ(h.number(TXN_NAME_NO), 0);
  EXPECT_EQ(h.number(TXN_DATE), 121226);
  EXPECT_EQ(h.text(TXN_NAME), std::string(30, ' '));
  EXPECT_EQ(h.number(TXN_AMOUNT), 0);
  EXPECT_EQ(h.number(TXN_PURP_ACCT), 0);
  EXPECT_EQ(h.number(TXN_ENTERPRISE), 0);
  EXPECT_EQ(h.text(TXN_DESC), std::string(18, ' '));
  EXPECT_EQ(h.text(TXN_VOID), " ");
  // From byte 82 to the end, the header must be NUL bytes, not the blanks that fill the text
  // fields above.
  EXPECT_EQ(std::string(h.data.begin() + 82, h.data.end()), std::string(18, '\0'));
  EXPECT_EQ(readCompany(c.s.env).number(CO_LAST_TXN), 42);
}

TEST_F(NonCashSave, DetailsAreNumberedOverTheLinesWithAnAmountOnly) {
  Line feed = line(test::kFeed, 'E', 2500, "FEED");
  feed.enterprise = 121;
  feed.enterpriseCode = "CORN  ";
  feed.description = "CORN SILAGE FED   ";
  feed.quantity = -1250;
  const Table from = table({{0, line(test::kChecking, 'B', 5000)},
                            {1, line(test::kTractor, 'A', 0)},
                            {2, line(test::kSavings, 'B', 2500)},
                            {6, feed}});
  const Table to = table({{4, line(test::kLoan, 'L', -10000)}});
  ASSERT_EQ(save(from, to).outcome, SaveResult::Outcome::Saved);

  const std::vector<TransTbl> details = c.details();
  ASSERT_EQ(details.size(), 4u);
  const TransFile header = c.headers().at(0);
  struct Expected {
    const char* lineNo;
    std::int64_t account, amount;
  };
  // Take-from amounts are stored with their sign turned: 50.00 becomes -5000 and 25.00 becomes
  // -2500. The apply-to -100.00 keeps its sign.
  const Expected expected[] = {{"10", test::kChecking, -5000},
                               {"11", test::kSavings, -2500},
                               {"12", test::kFeed, -2500},
                               {"20", test::kLoan, -10000}};
  for (std::size_t i = 0; i < details.size(); ++i) {
    SCOPED_TRACE(expected[i].lineNo);
    EXPECT_EQ(details[i].text(DTL_TXN_KEY), header.text(TXN_KEY));
    EXPECT_EQ(details[i].text(DTL_LINE_NO), expected[i].lineNo);
    EXPECT_EQ(details[i].number(DTL_ACCT), expected[i].account);
    EXPECT_EQ(details[i].number(DTL_AMOUNT), expected[i].amount);
    EXPECT_EQ(details[i].number(DTL_SPARE_NO), 0);
    EXPECT_EQ(details[i].text(DTL_SPARE), std::string(13, ' '));
  }
  // Only the feed line has enterprise, description and quantity; the negative quantity -1250 must
  // come through unchanged.
  EXPECT_EQ(details[2].number(DTL_ENTERPRISE), 121);
  EXPECT_EQ(details[2].text(DTL_DESC), "CORN SILAGE FED   ");
  EXPECT_EQ(details[2].number(DTL_QUANTITY), -1250);
}

TEST_F(NonCashSave, OnlyBankLinesChangeMasters) {
  // Checking has a record with a balance; savings has none yet and gets one.
  MasterFile master(c.s.env, "27");
  // Gives checking a master with 1000.00 before the save. An empty message means the change went
  // in.
  ASSERT_EQ(changeBankBalance(master, test::kChecking, 100000).message, "");
  const Table from =
      table({{0, line(test::kChecking, 'B', 30000)}, {1, line(test::kFeed, 'E', 500)}});
  const Table to = table({{0, line(test::kSavings, 'B', 30000)}, {1, line(test::kFeed, 'E', 500)}});
  // 300.00 taken from checking leaves 1000.00 - 300.00 = 700.00. Savings had no master and gets
  // one with 300.00. The 5.00 feed lines on both sides add no master, so exactly two remain.
  ASSERT_EQ(save(from, to).outcome, SaveResult::Outcome::Saved);
  EXPECT_EQ(c.balance(test::kChecking), 70000) << "a take-from bank line lowers the balance";
  EXPECT_EQ(c.balance(test::kSavings), 30000) << "an apply-to bank line raises it";
  EXPECT_EQ(c.masters().size(), 2u) << "no master for the expense";
}

TEST_F(NonCashSave, NumberAndPeriodComeFromTheRecordOnDiskAtTheSave) {
  const Table from = table({{0, line(test::kChecking, 'B', 100)}});
  const Table to = table({{0, line(test::kFeed, 'E', 100)}});
  // The first save on the fresh company takes number 1.
  ASSERT_EQ(save(from, to).number, 1);
  // Meanwhile month-end raises the last period and another operator takes numbers; the name
  // counter set elsewhere stays.
  c.setCompany([](CompanyRec& rec) {
    rec.setNumber(CO_LAST_PERIOD, 12);
    rec.setNumber(CO_LAST_TXN, 7);
    rec.setNumber(CO_LAST_VENDOR, 55);
  });
  const SaveResult second = save(from, to);
  EXPECT_EQ(second.number, 8);
  EXPECT_EQ(second.period, 1) << "period 12 updated: the open period is 1";
  const CompanyRec company = readCompany(c.s.env);
  EXPECT_EQ(company.number(CO_LAST_TXN), 8);
  EXPECT_EQ(company.number(CO_LAST_VENDOR), 55);
  EXPECT_EQ(company.number(CO_LAST_PERIOD), 12);
}

TEST_F(NonCashSave, AdjustingBooksWriteTheAdjustingFilesInPeriodTwelve) {
  // The adjusting files of 27 must exist before the save. The fixture creates only the regular
  // ones.
  createEmptyFile(*c.s.store, transFileLayout(adjustTransFileName("27")));
  createEmptyFile(*c.s.store, detailFileLayout(adjustDetailFileName("27")));
  const SaveResult result = save(table({{0, line(test::kLoan, 'L', 100)}}),
                                 table({{0, line(test::kChecking, 'B', 100)}}), adjustingBooks());
  ASSERT_EQ(result.outcome, SaveResult::Outcome::Saved);
  EXPECT_EQ(result.period, 12);
  // The header and its two details go to the adjusting files only; the regular header file stays
  // empty.
  EXPECT_TRUE(c.headers().empty());
  ASSERT_EQ(c.headers(adjustTransFileName("27")).size(), 1u);
  EXPECT_EQ(c.headers(adjustTransFileName("27"))[0].number(TXN_PERIOD), 12);
  EXPECT_EQ(c.details(adjustDetailFileName("27")).size(), 2u);
}

TEST_F(NonCashSave, RefusalsWriteNothing) {
  const Table from = table({{0, line(test::kChecking, 'B', 100)}});
  const Table to = table({{0, line(test::kFeed, 'E', 100)}});
  // This first save takes number 1, so number 1 is in the file when the counter-reset case runs.
  ASSERT_EQ(save(from, to).outcome, SaveResult::Outcome::Saved);

  struct Case {
    const char* what;
    std::function<void()> arrange;
    SaveResult::Outcome outcome;
    std::string_view message;
  };
  // The cases run in order, and each arrange works on the state the one before left. The counter
  // at 99999 has no free five-digit number after it. The counter at 0 proposes 1, which is already
  // taken. The counter at 5 leaves 6 free, so that only the balance can refuse the third save.
  const Case cases[] = {
      {"the five-digit counter is full",
       [&] { c.setCompany([](CompanyRec& rec) { rec.setNumber(CO_LAST_TXN, 99999); }); },
       SaveResult::Outcome::Refused, kTxnOutOfRange},
      {"the counter is behind the file: number 1 is taken",
       [&] { c.setCompany([](CompanyRec& rec) { rec.setNumber(CO_LAST_TXN, 0); }); },
       SaveResult::Outcome::Refused, kTxnAlreadyUsed},
      {"a bank balance would not fit",
       [&] {
         c.setCompany([](CompanyRec& rec) { rec.setNumber(CO_LAST_TXN, 5); });
         MasterFile master(c.s.env, "27");
         (void)changeBankBalance(master, test::kSavings, -99999999999 + 50);
       },
       SaveResult::Outcome::Refused, kBalanceOutOfRange},
  };
  // Passed as the take-from side, so the savings line lowers that balance by 100.
  const Table toSavings = table({{0, line(test::kSavings, 'B', 100)}});
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    k.arrange();
    const std::string before = everything();
    const SaveResult result = save(toSavings, to);
    EXPECT_EQ(result.outcome, k.outcome);
    EXPECT_EQ(result.message, k.message);
    // Refusals must leave the files byte for byte as they were and no store unit open, so a failed
    // check cannot leave half a transaction or a raised counter.
    EXPECT_EQ(everything(), before);
    EXPECT_FALSE(c.s.env.store.inUnit());
  }
}

TEST_F(NonCashSave, MissingFilesOfTheYearWriteNothing) {
  const Table from = table({{0, line(test::kChecking, 'B', 100)}});
  const Table to = table({{0, line(test::kFeed, 'E', 100)}});
  // Year 28 has no transaction files, so the save refuses before it touches the counter, which
  // stays at 0.
  EXPECT_EQ(saveNonCash(c.s.env, {}, "28", 121226, from, to).outcome,
            SaveResult::Outcome::NoTransFile);
  EXPECT_EQ(readCompany(c.s.env).number(CO_LAST_TXN), 0);

  // The transaction files without the master file of their year.
  createEmptyFile(*c.s.store, transFileLayout(transFileName("28")));
  // With the header and detail files of 28 present but no master file of 28, the refusal changes
  // to NoMasterFile. It still writes no header and keeps the counter at 0.
  createEmptyFile(*c.s.store, detailFileLayout(detailFileName("28")));
  EXPECT_EQ(saveNonCash(c.s.env, {}, "28", 121226, from, to).outcome,
            SaveResult::Outcome::NoMasterFile);
  EXPECT_TRUE(c.headers(transFileName("28")).empty());
  EXPECT_EQ(readCompany(c.s.env).number(CO_LAST_TXN), 0);
}

}  // namespace
}  // namespace qrv::noncash
