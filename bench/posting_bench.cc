// Posting a period: 100,000 transactions of one period (single-line and split checks, deposits,
// non-cash transactions, some voided) with their details, posted into the master records by
// postOpenPeriod as one unit of work with one commit. Between iterations (not timed) the
// period is opened again and the master file emptied. docs/PERFORMANCE.md has the figures.
//
//   build-bench/bench/quorvel_bench --benchmark_filter=PostPeriod

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "common/acct_rec.h"
#include "common/company_files.h"
#include "common/company_rec.h"
#include "common/data_file_registry.h"
#include "common/ent_rec.h"
#include "common/fiscal_recs.h"
#include "common/period_posting.h"
#include "platform/env.h"
#include "platform/scripted_terminal.h"

namespace qrv {
namespace {

// Kind is i % 10, which splits the transactions into 50,000 single checks, 20,000 split checks,
// 20,000 deposits and 10,000 non-cash transactions.
constexpr int kTransactions = 100000;
constexpr const char* kYy = "27";

// 40 accounts: banks 01000-01010, assets, liabilities, capital, revenue, expenses (every
// fourth expense auto allocating).
std::vector<AcctRec> chart() {
  // The list has 2 + 1 + 5 + 4 + 1 + 8 + 19 = 40 accounts. Each number is main * 1000, so 5000
  // becomes 5000000.
  std::vector<AcctRec> out;
  auto add = [&](int main, char type, bool alloc) {
    AcctRec a;
    a.setNumber(ACCT_NO, static_cast<std::int64_t>(main) * 1000);
    char abbrev[8];
    // Eight bytes hold "A", five digits and the terminator for every main number used here.
    std::snprintf(abbrev, sizeof abbrev, "A%05d", main);
    a.setText(ACCT_ABBREV, abbrev);
    a.setText(ACCT_DESC, "BENCH ACCOUNT");
    a.setText(ACCT_AUTO_ALLOC, alloc ? "Y" : "N");
    a.setText(ACCT_TYPE, std::string(1, type));
    out.push_back(a);
  };
  add(1000, 'B', false);
  add(1010, 'B', false);
  add(1120, 'A', false);
  for (int i = 0; i < 5; ++i) add(1300 + i * 10, 'A', false);
  for (int i = 0; i < 4; ++i) add(2100 + i * 100, 'L', false);
  add(3000, 'C', false);
  for (int i = 0; i < 8; ++i) add(4010 + i * 10, 'R', false);
  // i % 4 == 0 marks expenses 0, 4, 8, 12 and 16 as auto allocating, which is 5000, 5040, 5080,
  // 5120 and 5160.
  for (int i = 0; i < 19; ++i) add(5000 + i * 10, 'E', i % 4 == 0);
  return out;
}

void create(DataStore& store, const FileLayout& layout, const std::vector<ConstBytes>& recs) {
  DataFile file(store, layout);
  if (!(file.open(OpenMode::Output) == fs::kOk)) throw std::runtime_error("create");
  // Relative layouts get key 1 before writing, so their single record lands in slot 1.
  if (layout.organisation == Organisation::Relative) file.setRelativeKey(1);
  for (ConstBytes r : recs)
    if (!file.write(r).ok()) throw std::runtime_error("write " + layout.name);
  (void)file.close();
}

struct Company {
  std::filesystem::path dir;
  std::unique_ptr<DataStore> store;
  std::unique_ptr<Printer> printer;
  ScriptedTerminal terminal;
  std::unique_ptr<Env> env;
  // Counts every detail record written, and is reported as a counter. The mix gives 60,000 +
  // 20,000 + 20,000 = 100,000 details.
  long details = 0;

  Company() {
    char pattern[] = "/tmp/quorvel-post-bench-XXXXXX";
    if (!mkdtemp(pattern)) throw std::runtime_error("mkdtemp");
    dir = pattern;
    store = DataStore::open(dir);
    printer = std::make_unique<Printer>("", dir);
    env = std::make_unique<Env>(terminal, *store, *printer);

    // All of the setup writes, up to the commit after both files are closed, share this one unit
    // of work.
    UnitOfWork unit(*store);
    CompanyRec co = blankCompanyRec();
    co.setText(CO_FY_END_YEAR, "26");
    co.setText(CO_FY_END_MONTH, "12");
    co.setNumber(CO_LAST_PERIOD, 0);
    create(*store, companyFileLayout(), {co.bytes()});
    const std::vector<AcctRec> accounts = chart();
    std::vector<ConstBytes> recs;
    for (const AcctRec& a : accounts) recs.push_back(a.bytes());
    create(*store, accountFileLayout(), recs);
    EntTable table = EntTable::blank();
    for (int i = 0; i < 6; ++i) {
      EntEntry e = EntEntry::blank();
      e.setText(ENT_ABBREV, std::string("ENT") + char('A' + i));
      e.setNumber(ENT_NO, 100 + i);
      // Five entries at 1700 and one at 1500 total 10000.
      e.setNumber(ENT_ALLOC_PCT, i < 5 ? 1700 : 1500);
      table.setEntry(i, e);
    }
    create(*store, enterpriseFileLayout(), {table.bytes()});
    createFiscalYearFiles(*store, kYy);

    DataFile tx(*store, transFileLayout(transFileName(kYy)));
    DataFile dt(*store, detailFileLayout(detailFileName(kYy)));
    (void)tx.open(OpenMode::InputOutput);
    (void)dt.open(OpenMode::InputOutput);
    // Expense account i cycles over the 19 expense accounts. For i = 25, 25 % 19 = 6 gives 5060 *
    // 1000 = 5060000. revenue cycles over the 8 revenue accounts the same way.
    auto expense = [&](int i) { return static_cast<std::int64_t>(5000 + (i % 19) * 10) * 1000; };
    auto revenue = [&](int i) { return static_cast<std::int64_t>(4010 + (i % 8) * 10) * 1000; };
    for (int i = 0; i < kTransactions; ++i) {
      const int kind = i % 10;  // 0-4 single check, 5-6 split check, 7-8 deposit, 9 non-cash
      TransFile t = TransFile::blank();
      t.setNumber(TXN_PERIOD, 1);
      // Non-cash transactions carry no bank account. Every seventh other transaction uses 1010000
      // instead of 1000000.
      t.setNumber(TXN_BANK_ACCT, kind == 9 ? 0 : (i % 7 == 0 ? 1010000 : 1000000));
      t.setText(TXN_TYPE, kind <= 6 ? "2" : kind <= 8 ? "1" : "5");
      t.setNumber(TXN_NUMBER, i + 1);
      t.setNumber(TXN_DATE, 11527);
      t.setText(TXN_NAME, "BENCH PAYEE");
      // For i = 3 this is 1000 + 23757 = 24757. The modulo keeps amounts between 1000 and 500999.
      const std::int64_t amount = 1000 + (i * 7919) % 500000;
      t.setNumber(TXN_AMOUNT, kind == 9 ? 0 : amount);
      // i % 50 == 0 implies i % 10 == 0, so all 2,000 voided transactions are single checks.
      if (i % 50 == 0) t.setText(TXN_VOID, "V");
      std::vector<std::pair<std::int64_t, std::int64_t>> lines;  // account, amount
      // Single checks and single deposits carry their account on the transaction itself and get no
      // detail lines.
      if (kind <= 4) {
        t.setNumber(TXN_PURP_ACCT, expense(i));
        t.setNumber(TXN_ENTERPRISE, i % 3 == 0 ? 100 + i % 6 : 0);
      } else if (kind <= 6) {
        // The last third takes the remainder, so the lines always sum to amount. For 1000 that is
        // 333, 333 and 334.
        lines = {{expense(i), amount / 3},
                 {expense(i + 1), amount / 3},
                 {expense(i + 2), amount - 2 * (amount / 3)}};
      } else if (kind == 7) {
        t.setNumber(TXN_PURP_ACCT, revenue(i));
      } else if (kind == 8) {
        // For 1001 this gives 500 and 501.
        lines = {{revenue(i), amount / 2}, {revenue(i + 1), amount - amount / 2}};
      } else {
        // The two lines are -amount and +amount, so each non-cash transaction nets to zero.
        lines = {{expense(i), -amount}, {1300000, amount}};  // take-from stored negated
      }
      if (!tx.write(t.bytes()).ok()) throw std::runtime_error("write transaction");
      // Ordinary lines are numbered 1, 2, 3. Non-cash lines start at 10, and the second one is
      // renumbered from 11 to 20, so they are 10 and 20.
      int lineNo = kind == 9 ? 10 : 1;
      for (const auto& [account, lineAmount] : lines) {
        TransTbl d = TransTbl::forTransaction(t, kind == 9 && lineNo == 11 ? 20 : lineNo);
        ++lineNo;
        d.setNumber(DTL_ACCT, account);
        d.setNumber(DTL_AMOUNT, lineAmount);
        if (!dt.write(d.bytes()).ok()) throw std::runtime_error("write detail");
        ++details;
      }
    }
    (void)tx.close();
    (void)dt.close();
    unit.commit();
  }

  // env is released before store because env was built from it. remove_all then takes an
  // error_code, so a failed delete doesn't throw.
  ~Company() {
    env.reset();
    printer.reset();
    store.reset();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }

  // Opens period 1 again with an empty master file.
  void reset() {
    // Setting the last period back to 0 and recreating an empty master file in one unit lets
    // postOpenPeriod(…, 1) find period 1 open again.
    UnitOfWork unit(*store);
    CompanyRec co = readCompany(*env);
    co.setNumber(CO_LAST_PERIOD, 0);
    rewriteCompany(*env, co);
    createEmptyFile(*store, masterFileLayout(masterFileName(kYy)));
    unit.commit();
  }
};

void BM_PostPeriod(benchmark::State& state) {
  // The company is built on the first call, before the loop, so its setup is never timed.
  static Company company;
  std::uint64_t commits = 0;
  long posted = 0;
  for (auto _ : state) {
    state.PauseTiming();
    company.reset();
    // The count is taken after reset, so reset's own commit is excluded and only postOpenPeriod's
    // commits are measured.
    const std::uint64_t before = company.store->commitCount();
    state.ResumeTiming();
    const PeriodPosting r = postOpenPeriod(*company.env, 1);
    state.PauseTiming();
    // A run counts as successful only if it posted and its debits equal its credits.
    if (r.outcome != PeriodPosting::Outcome::Posted || r.debits != r.credits)
      state.SkipWithError("the period did not post");
    // This holds the last iteration's values, which are reported after the loop.
    commits = company.store->commitCount() - before;
    posted = r.transactions;
    state.ResumeTiming();
  }
  state.counters["transactions"] = static_cast<double>(posted);
  state.counters["details"] = static_cast<double>(company.details);
  state.counters["commits_per_posting"] = static_cast<double>(commits);
}
BENCHMARK(BM_PostPeriod)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

}  // namespace
}  // namespace qrv
