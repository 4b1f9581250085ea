// `quorvel demo DIR --year`: eleven posted months written by the programs' own save and posting
// steps, ending where the plain demo stands, with books that every report can read at once.

#include <gtest/gtest.h>

#include <algorithm>

#include "common/company_rec.h"
#include "common/data_files.h"
#include "platform/printer.h"
#include "platform/scripted_terminal.h"
#include "reports/shared/activity.h"
#include "reports/shared/form_1099.h"
#include "reports/shared/statements.h"
#include "support/command_run.h"
#include "support/temp_dir.h"

namespace qrv {
namespace {

TEST(DemoYear, ElevenPostedMonthsEndAtThePlainDemosBankBalanceAndLastCheck) {
  // A fiscal year that is the calendar year, and one that ends in June.
  for (const char* today : {"261212", "260610"}) {
    SCOPED_TRACE(today);
    test::TempDir dir;
    const std::string data = (dir.path() / "demo").string();
    const test::CommandRun made =
        test::runCapturedCommand("demo", {data, "--year", "--today", today});
    ASSERT_EQ(made.code, 0) << made.err;

    auto store = DataStore::open(data);
    ScriptedTerminal terminal;
    Printer printer("", data);
    Env env(terminal, *store, printer, Clock(today));
    const CompanyRec company = readCompany(env);
    EXPECT_EQ(company.numberOr(CO_LAST_PERIOD), 11);
    EXPECT_EQ(company.numberOr(CO_FY_END_MONTH), std::stoi(std::string(today).substr(2, 2)));
    const std::string yy = fiscalYearOf(env, company);

    MasterFile masters(env, yy);
    ASSERT_EQ(masters.open(OpenMode::Input), fs::kOk);
    AcctMstr checking = AcctMstr::create(kWholeAccount, 1000000);
    ASSERT_EQ(masters.read(checking), fs::kOk);
    EXPECT_EQ(checking.numberOr(MST_TEMP_BALANCE), 1842715);
    EXPECT_EQ(checking.numberOr(MST_LAST_CHECK), 1040);
    EXPECT_EQ(checking.numberOr(MST_AMOUNT.at(11, kMstGroupSize)), 1842715)
        << "the open month is empty: posted and running balances agree";
    AcctMstr savings = AcctMstr::create(kWholeAccount, 1010000);
    ASSERT_EQ(masters.read(savings), fs::kOk);
    EXPECT_EQ(savings.numberOr(MST_TEMP_BALANCE), 2500000);
    AcctMstr transfers = AcctMstr::create(kWholeAccount, 1120000);
    if (masters.read(transfers) == fs::kOk) {  // a period whose transfers net to 0 writes none
      EXPECT_EQ(transfers.numberOr(MST_AMOUNT.at(11, kMstGroupSize)), 0);
    }
    masters.close();

    // The register runs from the opening to the bank's balance through a voided check, and
    // its checks are numbered without a gap up to 1040.
    const Register reg = accountRegister(env, {0, 1, 12});
    EXPECT_EQ(reg.closing(), 1842715);
    int voided = 0;
    std::vector<std::int64_t> checks;
    for (const RegisterRow& r : reg.rows) {
      voided += r.voided;
      if (r.type == kTxnCheck) checks.push_back(r.number);
    }
    EXPECT_EQ(voided, 1);
    std::sort(checks.begin(), checks.end());
    ASSERT_FALSE(checks.empty());
    EXPECT_EQ(checks.back(), 1040);
    EXPECT_EQ(checks.back() - checks.front() + 1, static_cast<std::int64_t>(checks.size()));
    EXPECT_GT(reg.opening, 0);

    const BalancesRead read = readPostedBalances(env, false);
    ASSERT_TRUE(read.found);
    EXPECT_TRUE(balanceSheet(read.balances, 11).balances());
    IncomeOptions income;
    income.to = 11;
    const IncomeStatement statement = incomeStatement(read.balances, income);
    EXPECT_NE(statement.netIncome().front(), 0);

    // Both contractors reach the 1099 of the calendar year of October's custom combining.
    const int october = company.numberOr(CO_FY_END_MONTH) >= 10 ? 2026 : 2025;
    const List1099 list = list1099(env, {october, false, 60000});
    ASSERT_EQ(list.payees.size(), 2u);
    EXPECT_EQ(list.payees[0].nameText, "PETER OLSEN");
    EXPECT_EQ(list.payees[1].nameText, "ANNA KOWALSKI");
  }
}

}  // namespace
}  // namespace qrv
