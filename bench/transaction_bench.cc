// The transaction entry form: what a save and a keystroke cost.
//
//   RawDurableCommit          one row inserted and committed with raw SQLite, WAL and
//                             synchronous=FULL (the cost of one durable commit here)
//   CheckSaveFourLines        a check of four lines, one of them paid into the savings account,
//                             saved by saveTransaction (one unit of work: the check, its four
//                             details, the generated deposit, both masters)
//   KeyTypedInAField          one key typed into a 30-character field of the form
//   CheckNumberTest           the test a typed check number runs before its key acts (the open
//                             period from the company record, then every check with that
//                             number), on a company with 1,000,000 transactions
//   ChoosePayee               the name look-up called from the form, the list drawn from the
//                             typed name, Enter, and the payee's template loaded, on a company
//                             with 100,000 names
//
// The big company (bench/big_company.h) is built once (about a minute) and reused by later runs.
// docs/PERFORMANCE.md has the figures.

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>

#include "big_company.h"
#include "common/acct_rec.h"
#include "common/bank_master.h"
#include "common/company_files.h"
#include "common/company_rec.h"
#include "common/data_files.h"
#include "common/link_parms.h"
#include "common/name_rec.h"
#include "common/template_rec.h"
#include "common/templates.h"
#include "platform/field_accept.h"
#include "platform/scripted_terminal.h"
#include "transactions/form/txn_save.h"

namespace qrv {
namespace {

constexpr std::int64_t kChecking = 1000000;
constexpr std::int64_t kSavings = 1010000;
constexpr std::int64_t kFuel = 5200000;
constexpr std::int64_t kSeed = 5000000;

// ---- a durable commit, and a save ----

void RawDurableCommit(benchmark::State& state) {
  const std::filesystem::path dir = benchTempDir();
  sqlite3* db = nullptr;
  sqlite3_open((dir / "raw.db").c_str(), &db);
  sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;", nullptr, nullptr, nullptr);
  sqlite3_exec(db, "CREATE TABLE t (pk BLOB PRIMARY KEY, rec BLOB) WITHOUT ROWID", nullptr, nullptr,
               nullptr);
  sqlite3_stmt* insert = nullptr;
  sqlite3_prepare_v2(db, "INSERT INTO t VALUES (?, ?)", -1, &insert, nullptr);
  const std::string rec(100, 'x');
  std::int64_t n = 0;
  for (auto _ : state) {
    sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    const std::string key = std::to_string(++n);
    sqlite3_bind_blob(insert, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_blob(insert, 2, rec.data(), static_cast<int>(rec.size()), SQLITE_STATIC);
    sqlite3_step(insert);
    sqlite3_reset(insert);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
  }
  sqlite3_finalize(insert);
  sqlite3_close(db);
  std::filesystem::remove_all(dir);
}
BENCHMARK(RawDurableCommit)->UseRealTime()->Unit(benchmark::kMillisecond);

DtlLine line(std::int64_t account, std::int64_t cents) {
  DtlLine l = DtlLine::blank();
  l.setNumber(LINE_ACCT_NO, account);
  l.setNumber(LINE_AMOUNT, cents);
  return l;
}

void CheckSaveFourLines(benchmark::State& state) {
  BenchCompany c(benchTempDir());
  c.build(10, 0);
  txn::TxnValues v;
  v.type = kTxnCheck;
  v.bankAccount = kChecking;
  v.nameNumber = 1;
  v.date = 120126;
  v.name = "CO-OP SUPPLY";
  v.amount = 10000;
  v.lines.setLine(0, line(kFuel, 4000));
  v.lines.setLine(1, line(kSeed, 3000));
  v.lines.setLine(2, line(kSavings, 2000));  // a transfer
  v.lines.setLine(3, line(kFuel, 1000));
  const std::uint64_t commitsBefore = c.store->commitCount();
  std::int64_t saves = 0;
  for (auto _ : state) {
    v.number = ++saves;
    txn::SaveResult r = txn::saveTransaction(c.env, "27", v);
    if (!r.message.empty()) state.SkipWithError(r.message.c_str());
  }
  state.counters["commits_per_save"] =
      static_cast<double>(c.store->commitCount() - commitsBefore) / static_cast<double>(saves);
  std::filesystem::remove_all(c.dir);
}
BENCHMARK(CheckSaveFourLines)->UseRealTime()->Unit(benchmark::kMillisecond);

// ---- keystrokes (CPU time) ----

void KeyTypedInAField(benchmark::State& state) {
  BenchCompany& c = bigCompany();
  const FieldPlace place{.llcc = 1610, .length = 30};
  std::string value;
  for (auto _ : state) {
    c.terminal.addKeys("MIDWEST FEED AND SUPPLY CO INC{Enter}");
    value.clear();
    (void)acceptField(c.env, place, value);
  }
  state.counters["per_key"] = benchmark::Counter(
      31, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(KeyTypedInAField)->Unit(benchmark::kMicrosecond);

void CheckNumberTest(benchmark::State& state) {
  BenchCompany& c = bigCompany();
  TransactionFile transactions = TransactionFile::ofYear(c.env, "27");
  std::int64_t number = 500000;
  for (auto _ : state) {
    const int period =
        newTransactionPeriod(static_cast<int>(readCompany(c.env).numberOr(CO_LAST_PERIOD, 0)));
    CheckNumberResult r = checkNumberTest(transactions, kChecking, number, period);
    benchmark::DoNotOptimize(r);
    number = number % 999999 + 7919;
  }
}
BENCHMARK(CheckNumberTest)->Unit(benchmark::kMicrosecond);

void ChoosePayee(benchmark::State& state) {
  BenchCompany& c = bigCompany();
  LinkParms parms;
  parms.setText(LP_DATE, "261212");
  parms.setNumber(LP_COLOR_1, 65);
  parms.setNumber(LP_COLOR_2, 65);
  CompanyRec company = readCompany(c.env);
  TemplateFile templates(c.env);
  for (auto _ : state) {
    NameRec name = newNameRecord(0);
    name.setText(NAME_TEXT, "MILLER");
    parms.data[0] = 'V';
    parms.data[1] = ' ';
    c.terminal.addKeys("{Down}{Enter}");
    c.env.control.call("QRV1055P", {parms.bytes(), company.bytes(), name.bytes()});
    auto lines = loadTemplate(templates, name.numberOr(NAME_NO, 0));
    benchmark::DoNotOptimize(lines);
  }
}
BENCHMARK(ChoosePayee)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace qrv
