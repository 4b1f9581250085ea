// The file handler beside raw SQLite, on an indexed file of 100,000 records of 100 bytes with
// two alternate keys with duplicates (the shape of the transaction file):
//   prime key bytes 0-11 (unique), alternate 1 bytes 7-11, alternate 2 bytes 12-15.
// Each operation runs twice in the same run: through DataFile, and as the same work done with
// raw SQLite statements on the same table of the same database (a second connection). Writes,
// rewrites and deletes run inside one transaction that is rolled back afterwards, so they
// measure the operation (the commit is measured by the unit-of-work pair) and leave the data
// as it was. docs/PERFORMANCE.md has the figures.
//
//   build-bench/bench/quorvel_bench [--benchmark_filter=Browse]

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/file_handler.h"

namespace qrv {
namespace {

constexpr int kRecords = 100000;
constexpr std::size_t kSize = 100;

FileLayout transLayout() {
  FileLayout layout;
  layout.name = "QRVTX99D.DAT";
  layout.organisation = Organisation::Indexed;
  layout.recordSize = kSize;
  layout.prime = {0, 12, false};
  layout.alternates = {{7, 5, true}, {12, 4, true}};
  return layout;
}

// Record i: prime = 7 digits of i / 3 + alternate 1 (type "1" "2" "5" + 4-digit number),
// alternate 2 = 4-digit name number (20 records each), then text.
std::string record(int i, char fill = 'x') {
  char buf[kSize + 1];
  std::snprintf(buf, sizeof buf, "%07d%c%04d%04d", i / 3, "125"[i % 3], (i / 3) % 10000, i % 5000);
  std::string r(buf);
  r.resize(kSize, fill);
  return r;
}

std::vector<int> randomIndexes(int count, unsigned seed) {
  std::vector<int> out(static_cast<std::size_t>(count));
  unsigned x = seed;
  for (int& v : out) {
    x = x * 1103515245u + 12345u;
    v = static_cast<int>((x >> 8) % kRecords);
  }
  return out;
}

void check(int rc, sqlite3* db, const char* what) {
  if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW)
    throw std::runtime_error(std::string(what) + ": " + sqlite3_errmsg(db));
}

// The shared dataset: a temporary data directory with the file filled once, a DataStore and a
// raw connection to the same database.
struct Dataset {
  std::filesystem::path dir;
  std::unique_ptr<DataStore> store;
  sqlite3* raw = nullptr;
  std::string table = "\"QRVTX99D.DAT\"";

  Dataset() {
    char pattern[] = "/tmp/quorvel-bench-XXXXXX";
    if (!mkdtemp(pattern)) throw std::runtime_error("mkdtemp");
    dir = pattern;
    store = DataStore::open(dir);
    DataFile file(*store, transLayout());
    UnitOfWork unit(*store);
    if (!(file.open(OpenMode::Output) == fs::kOk)) throw std::runtime_error("create");
    for (int i = 0; i < kRecords; ++i) {
      std::string r = record(i);
      if (!file.write({r.data(), r.size()}).ok()) throw std::runtime_error("fill");
    }
    (void)file.close();
    unit.commit();
    check(sqlite3_open((dir / "quorvel.db").c_str(), &raw), raw, "open raw");
    check(sqlite3_exec(raw, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr), raw, "pragma");
    sqlite3_busy_timeout(raw, 10000);
  }
  ~Dataset() {
    sqlite3_close(raw);
    store.reset();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  sqlite3_stmt* prepare(const std::string& sql) {
    sqlite3_stmt* stmt = nullptr;
    check(sqlite3_prepare_v2(raw, sql.c_str(), -1, &stmt, nullptr), raw, sql.c_str());
    return stmt;
  }
};

Dataset& data() {
  static Dataset dataset;
  return dataset;
}

struct Stmt {
  sqlite3_stmt* s;
  explicit Stmt(const std::string& sql) : s(data().prepare(sql)) {}
  ~Stmt() { sqlite3_finalize(s); }
};

void blob(sqlite3_stmt* s, int i, const std::string& r, std::size_t offset, std::size_t length) {
  sqlite3_bind_blob(s, i, r.data() + offset, static_cast<int>(length), SQLITE_STATIC);
}

// ---- read by key

void BM_ReadByKey_Handler(benchmark::State& state) {
  DataFile file(*data().store, transLayout());
  (void)file.open(OpenMode::Input);
  auto keys = randomIndexes(4096, 1);
  std::string r(kSize, ' ');
  std::size_t n = 0;
  for (auto _ : state) {
    std::string key = record(keys[n++ & 4095]);
    std::memcpy(r.data(), key.data(), 12);
    if (!file.read({r.data(), r.size()}).ok()) state.SkipWithError("read");
    benchmark::DoNotOptimize(r.data());
  }
}

void BM_ReadByKey_Raw(benchmark::State& state) {
  Stmt q("SELECT rec FROM " + data().table + " WHERE pk = ?1");
  auto keys = randomIndexes(4096, 1);
  std::string r(kSize, ' ');
  std::size_t n = 0;
  for (auto _ : state) {
    std::string key = record(keys[n++ & 4095]);
    blob(q.s, 1, key, 0, 12);
    if (sqlite3_step(q.s) != SQLITE_ROW) state.SkipWithError("read");
    std::memcpy(r.data(), sqlite3_column_blob(q.s, 0), kSize);
    sqlite3_reset(q.s);
    benchmark::DoNotOptimize(r.data());
  }
}

// ---- start + 15 read next on alternate key 1 (one browse page)

void BM_Browse_Handler(benchmark::State& state) {
  DataFile file(*data().store, transLayout());
  (void)file.open(OpenMode::Input);
  auto keys = randomIndexes(4096, 2);
  std::string r(kSize, ' ');
  std::size_t n = 0;
  for (auto _ : state) {
    std::string key = record(keys[n++ & 4095]);
    if (!file.start({key.data(), key.size()}, 1).ok()) state.SkipWithError("start");
    for (int i = 0; i < 15; ++i)
      if (!file.readNext({r.data(), r.size()}).ok()) state.SkipWithError("read next");
    benchmark::DoNotOptimize(r.data());
  }
}

void BM_Browse_Raw(benchmark::State& state) {
  // One statement held open over the 15 rows: a cursor.
  Stmt q("SELECT rec FROM " + data().table + " WHERE ak1 >= ?1 ORDER BY ak1, pk");
  auto keys = randomIndexes(4096, 2);
  std::string r(kSize, ' ');
  std::size_t n = 0;
  for (auto _ : state) {
    std::string key = record(keys[n++ & 4095]);
    blob(q.s, 1, key, 7, 5);
    for (int i = 0; i < 15; ++i) {
      if (sqlite3_step(q.s) != SQLITE_ROW) state.SkipWithError("step");
      std::memcpy(r.data(), sqlite3_column_blob(q.s, 0), kSize);
    }
    sqlite3_reset(q.s);
    benchmark::DoNotOptimize(r.data());
  }
}

// ---- write, rewrite, delete: inside one transaction, rolled back at the end

void BM_Write_Handler(benchmark::State& state) {
  DataFile file(*data().store, transLayout());
  (void)file.open(OpenMode::InputOutput);
  data().store->beginUnit();
  int i = kRecords;
  for (auto _ : state) {
    std::string r = record(i++);
    if (!file.write({r.data(), r.size()}).ok()) state.SkipWithError("write");
  }
  data().store->rollbackUnit();
}

void BM_Write_Raw(benchmark::State& state) {
  Stmt q("INSERT INTO " + data().table + " (pk, ak1, ak2, rec) VALUES (?1, ?2, ?3, ?4)");
  check(sqlite3_exec(data().raw, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), data().raw,
        "begin");
  int i = kRecords;
  for (auto _ : state) {
    std::string r = record(i++);
    blob(q.s, 1, r, 0, 12);
    blob(q.s, 2, r, 7, 5);
    blob(q.s, 3, r, 12, 4);
    blob(q.s, 4, r, 0, kSize);
    if (sqlite3_step(q.s) != SQLITE_DONE) state.SkipWithError("insert");
    sqlite3_reset(q.s);
  }
  sqlite3_exec(data().raw, "ROLLBACK", nullptr, nullptr, nullptr);
}

void BM_Rewrite_Handler(benchmark::State& state) {
  DataFile file(*data().store, transLayout());
  (void)file.open(OpenMode::InputOutput);
  auto keys = randomIndexes(4096, 3);
  data().store->beginUnit();
  std::size_t n = 0;
  for (auto _ : state) {
    ++n;
    std::string r = record(keys[n & 4095], static_cast<char>('a' + n % 26));
    if (!file.rewrite({r.data(), r.size()}).ok()) state.SkipWithError("rewrite");
  }
  data().store->rollbackUnit();
}

void BM_Rewrite_Raw(benchmark::State& state) {
  Stmt q("UPDATE " + data().table + " SET rec = ?1 WHERE pk = ?2");
  auto keys = randomIndexes(4096, 3);
  check(sqlite3_exec(data().raw, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), data().raw,
        "begin");
  std::size_t n = 0;
  for (auto _ : state) {
    ++n;
    std::string r = record(keys[n & 4095], static_cast<char>('a' + n % 26));
    blob(q.s, 1, r, 0, kSize);
    blob(q.s, 2, r, 0, 12);
    if (sqlite3_step(q.s) != SQLITE_DONE || sqlite3_changes(data().raw) != 1)
      state.SkipWithError("update");
    sqlite3_reset(q.s);
  }
  sqlite3_exec(data().raw, "ROLLBACK", nullptr, nullptr, nullptr);
}

// Deletes records in order of their index (every one exists once per run).
void BM_Delete_Handler(benchmark::State& state) {
  DataFile file(*data().store, transLayout());
  (void)file.open(OpenMode::InputOutput);
  data().store->beginUnit();
  int i = 0;
  for (auto _ : state) {
    std::string r = record(i++ % kRecords);
    if (!(file.erase({r.data(), r.size()}) == fs::kOk)) state.SkipWithError("delete");
  }
  data().store->rollbackUnit();
}

void BM_Delete_Raw(benchmark::State& state) {
  Stmt q("DELETE FROM " + data().table + " WHERE pk = ?1");
  check(sqlite3_exec(data().raw, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), data().raw,
        "begin");
  int i = 0;
  for (auto _ : state) {
    std::string r = record(i++ % kRecords);
    blob(q.s, 1, r, 0, 12);
    if (sqlite3_step(q.s) != SQLITE_DONE || sqlite3_changes(data().raw) != 1)
      state.SkipWithError("delete");
    sqlite3_reset(q.s);
  }
  sqlite3_exec(data().raw, "ROLLBACK", nullptr, nullptr, nullptr);
}

// ---- a unit of work of 4 writes, committed (durable: WAL, synchronous=FULL)

void BM_UnitOf4Writes_Handler(benchmark::State& state) {
  DataFile file(*data().store, transLayout());
  (void)file.open(OpenMode::InputOutput);
  std::uint64_t before = data().store->commitCount();
  static int i = 2 * kRecords;  // these commit: new keys on every run of the benchmark
  std::int64_t units = 0;
  for (auto _ : state) {
    UnitOfWork unit(*data().store);
    for (int w = 0; w < 4; ++w) {
      std::string r = record(i++);
      FileStatus status = file.write({r.data(), r.size()});
      if (!status.ok()) state.SkipWithError(("write " + std::string(status.str())).c_str());
    }
    unit.commit();
    ++units;
  }
  state.counters["commits_per_unit"] =
      static_cast<double>(data().store->commitCount() - before) / static_cast<double>(units);
}

void BM_UnitOf4Writes_Raw(benchmark::State& state) {
  Stmt q("INSERT INTO " + data().table + " (pk, ak1, ak2, rec) VALUES (?1, ?2, ?3, ?4)");
  static int i = 3 * kRecords;  // these commit: new keys on every run of the benchmark
  for (auto _ : state) {
    check(sqlite3_exec(data().raw, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), data().raw,
          "begin");
    for (int w = 0; w < 4; ++w) {
      std::string r = record(i++);
      blob(q.s, 1, r, 0, 12);
      blob(q.s, 2, r, 7, 5);
      blob(q.s, 3, r, 12, 4);
      blob(q.s, 4, r, 0, kSize);
      if (sqlite3_step(q.s) != SQLITE_DONE) state.SkipWithError("insert");
      sqlite3_reset(q.s);
    }
    check(sqlite3_exec(data().raw, "COMMIT", nullptr, nullptr, nullptr), data().raw, "commit");
  }
}

constexpr int kChangeIterations = 20000;

BENCHMARK(BM_ReadByKey_Handler);
BENCHMARK(BM_ReadByKey_Raw);
BENCHMARK(BM_Browse_Handler);
BENCHMARK(BM_Browse_Raw);
BENCHMARK(BM_Write_Handler)->Iterations(kChangeIterations);
BENCHMARK(BM_Write_Raw)->Iterations(kChangeIterations);
BENCHMARK(BM_Rewrite_Handler)->Iterations(kChangeIterations);
BENCHMARK(BM_Rewrite_Raw)->Iterations(kChangeIterations);
BENCHMARK(BM_Delete_Handler)->Iterations(kChangeIterations);
BENCHMARK(BM_Delete_Raw)->Iterations(kChangeIterations);
BENCHMARK(BM_UnitOf4Writes_Handler)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UnitOf4Writes_Raw)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace qrv

BENCHMARK_MAIN();
