// The transaction history's list on a year of 1,000,000 transactions: the first page of a list
// (open the two files, start, read 15 lines) and a PgDn (the next 15 lines), by date from a
// month, by name, and the checks of one bank account from a number, at points spread over the
// year. docs/PERFORMANCE.md has the figures.
//
// The year is built once per run in a temporary data directory (about a minute): 12 periods;
// per period deposits and checks on two bank accounts (01000-000 holding four in five) and one
// non-cash transaction in ten, each with two details; 2,000 names.
//
//   build-bench/bench/quorvel_bench --benchmark_filter=History

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "common/fiscal_recs.h"
#include "platform/env.h"
#include "platform/file_handler.h"
#include "platform/printer.h"
#include "platform/scripted_terminal.h"
#include "transactions/shared/transaction_list.h"

namespace qrv {
namespace {

constexpr int kTransactions = 1000000;
constexpr int kPeriods = 12;
constexpr int kNames = 2000;
constexpr std::int64_t kChecking = 1000000;
constexpr std::int64_t kSavings = 1010000;
constexpr std::string_view kYear = "27";

struct Year {
  std::filesystem::path dir;
  std::unique_ptr<DataStore> store;
  std::unique_ptr<Printer> printer;
  ScriptedTerminal terminal;
  std::unique_ptr<Env> env;

  Year() {
    char pattern[] = "/tmp/quorvel-history-bench-XXXXXX";
    if (!mkdtemp(pattern)) throw std::runtime_error("mkdtemp");
    dir = pattern;
    store = DataStore::open(dir);
    printer = std::make_unique<Printer>("", dir);
    env = std::make_unique<Env>(terminal, *store, *printer);
    DataFile transactions(*store, transFileLayout(transFileName(kYear)));
    DataFile details(*store, detailFileLayout(detailFileName(kYear)));
    if (transactions.open(OpenMode::Output) != fs::kOk || details.open(OpenMode::Output) != fs::kOk)
      throw std::runtime_error("create the year's files");
    UnitOfWork unit(*store);
    const int perPeriod = kTransactions / kPeriods;
    for (int i = 0; i < kTransactions; ++i) {
      const int period = 1 + i / perPeriod % kPeriods;
      const int n = i + 1;
      const char type = i % 10 == 9 ? kTxnNonCash : i % 2 == 0 ? kTxnCheck : kTxnDeposit;
      TransFile t = TransFile::blank();
      t.setNumber(TXN_PERIOD, period);
      t.setNumber(TXN_BANK_ACCT, type == kTxnNonCash            ? 0
                                 : (i % 10 == 3 || i % 10 == 4) ? kSavings
                                                                : kChecking);
      t.setText(TXN_TYPE, std::string(1, type));
      t.setNumber(TXN_NUMBER, n);
      t.setNumber(TXN_NAME_NO, type == kTxnNonCash ? 0 : 1 + i % kNames);
      t.setNumber(TXN_DATE, (period * 100 + 1 + i % 28) * 100 + 27);
      t.setText(TXN_NAME, "PAYEE " + std::to_string(1 + i % kNames));
      t.setNumber(TXN_AMOUNT, 100 + i % 100000);
      if (!transactions.write(t.bytes()).ok()) throw std::runtime_error("write a transaction");
      if (type != kTxnNonCash) continue;
      for (int line : {10, 20}) {
        TransTbl d = TransTbl::forTransaction(t, line);
        d.setNumber(DTL_ACCT, line == 10 ? kChecking : 5000000);
        d.setNumber(DTL_AMOUNT, line == 10 ? -2500 : 2500);
        d.setText(DTL_DESC, "NON CASH LINE");
        if (!details.write(d.bytes()).ok()) throw std::runtime_error("write a detail");
      }
    }
    unit.commit();
    (void)transactions.close();
    (void)details.close();
  }
  ~Year() {
    env.reset();
    store.reset();
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
  }
};

Year& year() {
  static Year y;
  return y;
}

// The list a benchmark pages through, at the point `at` (0-based) of `points`.
txnlist::ListQuery listAt(int kind, int at, int points) {
  switch (kind) {
    case 0:  // by date: the month of period 1 + at
      return txnlist::historyByDate(kYear, 1 + at % kPeriods);
    case 1:  // by name
      return txnlist::historyByName(kYear, 1 + (at * 997) % kNames);
    default:  // the checks of the main bank account from a number
      return txnlist::historyByType(kYear, kTxnCheck, kChecking,
                                    static_cast<std::int64_t>(at) * kTransactions / points);
  }
}

const char* kindName(int kind) { return kind == 0 ? "by date" : kind == 1 ? "by name" : "checks"; }

// The first page: open both files, start at the key, read 15 lines, close.
void BM_HistoryFirstPage(benchmark::State& state) {
  Year& y = year();
  const int kind = static_cast<int>(state.range(0));
  constexpr int kPoints = 64;
  int at = 0;
  for (auto _ : state) {
    txnlist::TransactionReader reader(*y.env, listAt(kind, at++ % kPoints, kPoints));
    if (reader.open() != txnlist::TransactionReader::Opened::Ok)
      throw std::runtime_error("no list");
    txnlist::ListPage page = reader.nextPage();
    benchmark::DoNotOptimize(page);
    reader.close();
  }
  state.SetLabel(kindName(kind));
}

// PgDn: the next 15 lines of a list on the screen, at points spread over the year.
void BM_HistoryPgDn(benchmark::State& state) {
  Year& y = year();
  const int kind = static_cast<int>(state.range(0));
  constexpr int kPoints = 64;
  int at = 0;
  std::unique_ptr<txnlist::TransactionReader> reader;
  int pages = 0;
  for (auto _ : state) {
    if (!reader || pages == 20) {
      state.PauseTiming();
      reader = std::make_unique<txnlist::TransactionReader>(*y.env,
                                                            listAt(kind, at++ % kPoints, kPoints));
      if (reader->open() != txnlist::TransactionReader::Opened::Ok)
        throw std::runtime_error("no list");
      (void)reader->nextPage();
      pages = 0;
      state.ResumeTiming();
    }
    txnlist::ListPage page = reader->nextPage();
    benchmark::DoNotOptimize(page);
    ++pages;
  }
  state.SetLabel(kindName(kind));
}

BENCHMARK(BM_HistoryFirstPage)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HistoryPgDn)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace qrv
