#include "platform/file_handler.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <fstream>
#include <functional>
#include <set>
#include <string_view>
#include <thread>
#include <unordered_map>

#include "platform/private_files.h"

// Tables, one per data file:
//   indexed     "NAME" (pk BLOB PRIMARY KEY, ak1 BLOB, ak2 BLOB, rec BLOB) WITHOUT ROWID
//               alternate with duplicates: INDEX "NAME#ak1" (ak1, pk); unique: UNIQUE (ak1)
//               a caseless alternate holds its value in capitals; its index is named
//               "NAME#ak1#caseless", which tells a store made before from one made after
//   relative    "NAME" (rn INTEGER PRIMARY KEY, rec BLOB)
//   sequential  "NAME" (rn INTEGER PRIMARY KEY, rec BLOB), rn growing in the order written
// Keys are BLOBs, which SQLite compares with memcmp: unsigned bytes, as the programs expect.

namespace qrv {

namespace {

constexpr const char* kLockDirectory = DataStore::kLockDirectoryName;
// Rows fetched by one statement of read next: a browse page is 15 reads, and one row more is
// looked at only for its key (is the next value a duplicate: "02"), so SQLite never reads
// that row's record.
constexpr int kBatchRows = 15;
// A fetched batch serves read next only this long and only while this connection has changed
// nothing and begun no unit of work since: older than that, the rows are read again, so a
// record handed out is never staler than one another operator could have changed a moment
// after we read it.
constexpr auto kBatchLifetime = std::chrono::milliseconds(50);
// How long a busy database (another process inside a unit of work) is waited on when no busy
// notice is set; with one, the wait has no limit and the notice comes after kBusyNoticeAfter,
// then once a second.
constexpr auto kBusyWait = std::chrono::seconds(30);
constexpr auto kBusyNoticeAfter = std::chrono::milliseconds(500);

// The one place where a SQLite result code becomes a file status.
FileStatus statusOf(int rc) {
  switch (rc & 0xFF) {
    case SQLITE_OK:
    case SQLITE_ROW:
    case SQLITE_DONE:
      return fs::kOk;
    case SQLITE_CONSTRAINT:
      return fs::kDuplicateKey;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      return fs::kInUse;
    case SQLITE_FULL:
      return fs::kDiskFull;
    default:
      return fs::kStoreFailed;
  }
}

// The same for calls that have no status to answer: anything but success is a StoreError.
void ensure(int rc, sqlite3* db, std::string_view what) {
  if (statusOf(rc) == fs::kOk) return;
  std::string message(what);
  message += ": ";
  message += db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
  throw StoreError(message);
}

bool validFileName(const std::string& name) {
  if (name.empty() || name.size() > 64 || name == "." || name == "..") return false;
  return std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' ||
           c == '-' || c == '_';
  });
}

std::string sqlName(std::string_view identifier) {
  std::string out = "\"";
  for (char c : identifier) {
    out += c;
    if (c == '"') out += '"';
  }
  return out + "\"";
}

int busyHandler(void* store, int count);

int countCommit(void* counter) {
  ++*static_cast<std::uint64_t*>(counter);
  return 0;
}

class SqliteStore final : public DataStore {
 public:
  explicit SqliteStore(std::filesystem::path directory) : directory_(std::move(directory)) {
    std::error_code ec;
    if (!std::filesystem::is_directory(directory_, ec))
      throw StoreError("no data directory " + directory_.string());
    createPrivateDirectory(directory_ / kLockDirectory);
    std::string path = DataStore::databasePath(directory_).string();
    // A new database is made 0600 here; SQLite gives its journal files the database's mode. An
    // existing store's files lose any group and other permissions.
    if (!std::filesystem::exists(path, ec)) (void)createPrivateFile(path);
    for (const char* suffix : {"", "-wal", "-shm"}) makePrivate(path + suffix);
    int rc =
        sqlite3_open_v2(path.c_str(), &db_,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
      std::string message =
          "cannot open " + path + ": " + (db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc));
      sqlite3_close(db_);
      db_ = nullptr;
      throw StoreError(readOnlyDirectory() ? readOnlyMessage() : message);
    }
    // A store that cannot be set up (a damaged file, a read-only folder) closes its connection.
    try {
      configure();
    } catch (...) {
      sqlite3_close(db_);
      throw;
    }
  }

  void configure() {
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_handler(db_, busyHandler, this);
    sqlite3_commit_hook(db_, countCommit, &commits_);
    try {
      exec("PRAGMA journal_mode=WAL", "journal");
    } catch (const StoreError&) {
      if (!readOnlyDirectory()) throw;
      throw StoreError(readOnlyMessage());
    }
    exec("PRAGMA synchronous=FULL", "synchronous");
    // A company of 100,000 names and a million transactions is some hundreds of megabytes:
    // pages are read through a memory map, and up to 64 MB of them stay cached per connection.
    exec("PRAGMA cache_size=-65536", "cache size");
    exec("PRAGMA mmap_size=536870912", "memory map");
    exec("PRAGMA secure_delete=ON", "secure delete");
  }

  ~SqliteStore() override {
    if (depth_ > 0) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    for (auto& [sql, stmt] : statements_) sqlite3_finalize(stmt);
    sqlite3_close(db_);
  }

  const std::filesystem::path& directory() const override { return directory_; }

  bool exists(const std::string& fileName) override {
    if (!validFileName(fileName)) return false;
    sqlite3_stmt* stmt = statement("SELECT 1 FROM sqlite_master WHERE type='table' AND name=?1");
    sqlite3_bind_text(stmt, 1, fileName.data(), static_cast<int>(fileName.size()), SQLITE_STATIC);
    int rc = sqlite3_step(stmt);
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) ensure(rc, db_, "catalogue");
    return rc == SQLITE_ROW;
  }

  std::vector<std::string> files() override {
    sqlite3_stmt* stmt =
        statement("SELECT name FROM sqlite_master WHERE type='table' ORDER BY name");
    if (!stmt) ensure(sqlite3_errcode(db_), db_, "catalogue");
    std::vector<std::string> names;
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
      const unsigned char* text = sqlite3_column_text(stmt, 0);
      std::string name = text ? reinterpret_cast<const char*>(text) : "";
      if (validFileName(name)) names.push_back(name);
    }
    sqlite3_reset(stmt);
    if (rc != SQLITE_DONE) ensure(rc, db_, "catalogue");
    return names;
  }

  void beginUnit() override {
    if (depth_ == 0) {
      exec("BEGIN IMMEDIATE", "begin unit of work");
    } else {
      exec("SAVEPOINT unit" + std::to_string(depth_), "begin unit of work");
    }
    ++depth_;
    ++unitsBegun_;
  }

  void commitUnit() override {
    if (depth_ == 0) throw StoreError("commit without a unit of work");
    if (depth_ > 1) {
      exec("RELEASE unit" + std::to_string(depth_ - 1), "commit unit of work");
      --depth_;
      return;
    }
    int rc = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
      std::string message = std::string("commit unit of work: ") + sqlite3_errmsg(db_);
      if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
      depth_ = 0;
      if ((rc & 0xFF) == SQLITE_FULL) throw DiskFull(message);
      throw StoreError(message);
    }
    depth_ = 0;
  }

  void rollbackUnit() override {
    if (depth_ == 0) return;
    if (depth_ > 1) {
      std::string name = "unit" + std::to_string(depth_ - 1);
      sqlite3_exec(db_, ("ROLLBACK TO " + name).c_str(), nullptr, nullptr, nullptr);
      sqlite3_exec(db_, ("RELEASE " + name).c_str(), nullptr, nullptr, nullptr);
      --depth_;
      return;
    }
    if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    depth_ = 0;
  }

  bool inUnit() const override { return depth_ > 0; }

  void setBusyNotice(std::function<void()> notice) override { busyNotice_ = std::move(notice); }

  // Waits on a busy database by sleeping a millisecond at a time (never spinning), so short
  // units of work of several operators take turns quickly. Answers 0 to give up.
  int waitWhileBusy(int count) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point now = Clock::now();
    if (count == 0) {
      busySince_ = now;
      lastNotice_ = now - std::chrono::hours(1);
    }
    const auto waited = now - busySince_;
    if (!busyNotice_) {
      if (waited >= kBusyWait) return 0;
    } else if (waited >= kBusyNoticeAfter && now - lastNotice_ >= std::chrono::seconds(1)) {
      lastNotice_ = now;
      busyNotice_();
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return 1;
  }

  void checkpoint() override {
    if (depth_ == 0)
      sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
  }
  std::uint64_t commitCount() const override { return commits_; }

  sqlite3* db() const { return db_; }

  bool hasIndex(const std::string& name) {
    sqlite3_stmt* stmt = statement("SELECT 1 FROM sqlite_master WHERE type='index' AND name=?1");
    if (!stmt) ensure(sqlite3_errcode(db_), db_, "catalogue");
    sqlite3_bind_text(stmt, 1, name.data(), static_cast<int>(name.size()), SQLITE_STATIC);
    int rc = sqlite3_step(stmt);
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) ensure(rc, db_, "catalogue");
    return rc == SQLITE_ROW;
  }
  bool caselessChecked(const std::string& table) const { return caselessChecked_.count(table) > 0; }
  void markCaselessChecked(const std::string& table) { caselessChecked_.insert(table); }

  // A prepared statement kept for the life of the connection.
  sqlite3_stmt* statement(const std::string& sql) {
    auto it = statements_.find(sql);
    if (it != statements_.end()) return it->second;
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v3(db_, sql.c_str(), static_cast<int>(sql.size()),
                                SQLITE_PREPARE_PERSISTENT, &stmt, nullptr);
    if (rc != SQLITE_OK) return nullptr;
    statements_.emplace(sql, stmt);
    return stmt;
  }

  void exec(const std::string& sql, std::string_view what) {
    ensure(sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr), db_, what);
  }

  // Changes to the data as this connection sees them: any change it made, any unit begun.
  std::uint64_t epoch() const {
    return static_cast<std::uint64_t>(sqlite3_total_changes64(db_)) + unitsBegun_;
  }

 private:
  std::filesystem::path directory_;
  sqlite3* db_ = nullptr;
  std::unordered_map<std::string, sqlite3_stmt*> statements_;
  int depth_ = 0;
  std::uint64_t unitsBegun_ = 0;
  std::uint64_t commits_ = 0;
  std::set<std::string> caselessChecked_;  // tables whose caseless keys are known in capitals
  std::function<void()> busyNotice_;
  std::chrono::steady_clock::time_point busySince_;
  std::chrono::steady_clock::time_point lastNotice_;

  bool readOnlyDirectory() const { return ::access(directory_.c_str(), W_OK) != 0; }
  std::string readOnlyMessage() const {
    return "the data directory " + directory_.string() +
           " is read-only: Quorvel needs to write there";
  }
};

int busyHandler(void* store, int count) {
  return static_cast<SqliteStore*>(store)->waitWhileBusy(count);
}

// Binds, steps and always resets a kept statement.
class Run {
 public:
  explicit Run(sqlite3_stmt* stmt) : stmt_(stmt) {}
  ~Run() {
    if (stmt_) {
      sqlite3_reset(stmt_);
      sqlite3_clear_bindings(stmt_);
    }
  }
  Run(const Run&) = delete;
  Run& operator=(const Run&) = delete;

  void blob(int index, std::string_view bytes) {
    sqlite3_bind_blob(stmt_, index, bytes.data(), static_cast<int>(bytes.size()), SQLITE_STATIC);
  }
  void integer(int index, std::int64_t value) { sqlite3_bind_int64(stmt_, index, value); }
  int step() { return sqlite3_step(stmt_); }
  sqlite3_stmt* get() const { return stmt_; }

 private:
  sqlite3_stmt* stmt_;
};

// A caseless key's value as its index holds it: ASCII letters in capitals.
std::string caselessValue(std::string_view key) {
  std::string out(key);
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return out;
}

// Copies a BLOB column into `out`, reusing its storage.
void columnBytes(sqlite3_stmt* stmt, int column, std::string& out) {
  const void* data = sqlite3_column_blob(stmt, column);
  int size = sqlite3_column_bytes(stmt, column);
  if (data)
    out.assign(static_cast<const char*>(data), static_cast<std::size_t>(size));
  else
    out.clear();
}

}  // namespace

void DataStore::removeFrom(const std::filesystem::path& directory) {
  std::error_code ignored;
  std::filesystem::path database = databasePath(directory);
  for (const char* suffix : {"", "-wal", "-shm"})
    std::filesystem::remove(database.string() + suffix, ignored);
  std::filesystem::remove_all(directory / kLockDirectory, ignored);
}

std::unique_ptr<DataStore> DataStore::open(const std::filesystem::path& directory) {
  return std::make_unique<SqliteStore>(directory);
}

// ---------------------------------------------------------------------------------------------

struct DataFile::Impl {
  // One row of a read: the value of the key of reference (blob or record number), the prime
  // key and the record.
  struct Row {
    std::string key;
    std::string prime;
    std::int64_t number = 0;
    std::string record;
  };
  enum class Position { First, NotLess, After, End };

  Impl(SqliteStore& storeIn, const FileLayout& layoutIn) : store(storeIn), layout(layoutIn) {}

  SqliteStore& store;
  const FileLayout& layout;
  std::string table;  // quoted
  bool open = false;
  OpenMode mode = OpenMode::Input;
  int lockFd = -1;
  std::uint32_t relativeKey = 0;

  // Read next: the key of reference, where the next read goes on from, and rows fetched
  // ahead by the last statement.
  int reference = 0;
  Position position = Position::First;
  std::string boundKey, boundPrime;  // NotLess: boundKey; After: boundKey (+ boundPrime)
  std::int64_t boundNumber = 0;
  std::vector<Row> batch;  // rows [0, batchCount) are the fetched ones
  std::size_t batchCount = 0;
  std::size_t batchNext = 0;
  bool batchFull = false;  // the statement filled its limit: more rows may follow
  bool havePeek = false;   // batchFull and a row follows: its key of reference is peekKey
  std::string peekKey;
  std::uint64_t batchEpoch = 0;
  std::chrono::steady_clock::time_point batchTime;
  bool haveLastRead = false;  // sequential rewrite
  std::int64_t lastReadNumber = 0;

  // Line sequential: the text file itself.
  std::fstream text;

  bool indexed() const { return layout.organisation == Organisation::Indexed; }
  bool numbered() const {
    return layout.organisation == Organisation::Relative ||
           layout.organisation == Organisation::Sequential;
  }
  int alternates() const {
    return static_cast<int>(std::min<std::size_t>(layout.alternates.size(), 2));
  }
  const KeyDef& keyDef(int ref) const {
    return ref == 0 ? layout.prime : layout.alternates[ref - 1];
  }
  bool duplicates(int ref) const { return ref > 0 && layout.alternates[ref - 1].duplicates; }
  std::string column(int ref) const {
    if (!indexed()) return "rn";
    return ref == 0 ? "pk" : "ak" + std::to_string(ref);
  }
  // The value of key `ref` as the index holds it; a caseless key's is upper-cased into a
  // buffer of its own, valid until the next call for the same key.
  std::string_view keyOf(ConstBytes record, int ref) const {
    const KeyDef& k = keyDef(ref);
    if (k.offset + k.length > record.size()) return {};
    std::string_view raw(record.data() + k.offset, k.length);
    if (ref == 0 || !k.caseless) return raw;
    std::string& folded = foldedKeys[ref - 1];
    folded = caselessValue(raw);
    return folded;
  }
  mutable std::string foldedKeys[2];

  bool hasCaseless() const {
    return std::any_of(layout.alternates.begin(), layout.alternates.end(),
                       [](const KeyDef& k) { return k.caseless; });
  }
  std::string indexName(int ref) const {
    return layout.name + "#ak" + std::to_string(ref) + (keyDef(ref).caseless ? "#caseless" : "");
  }

  // The statements of this file, looked up once per open file and kept (the store owns
  // them): slot -> statement.
  enum Slot {
    kInsert,
    kDuplicates,
    kRewriteSame,
    kRewriteFull,
    kDelete,
    kOldKeys,
    kReadKey,                      // + reference
    kBatchFirst = kReadKey + 3,    // + reference
    kBatchFrom = kBatchFirst + 3,  // + reference
    kBatchAfter = kBatchFrom + 3,  // + reference
    kSlots = kBatchAfter + 3
  };
  sqlite3_stmt* slots[kSlots] = {};

  template <typename Build>
  sqlite3_stmt* sql(int slot, Build build) {
    if (!slots[slot]) slots[slot] = store.statement(build());
    return slots[slot];
  }

  // ----- the schema

  void createTable() {
    std::string name = layout.name;
    store.exec("DROP TABLE IF EXISTS " + table, "drop " + name);
    if (indexed()) {
      std::string create = "CREATE TABLE " + table + " (pk BLOB NOT NULL PRIMARY KEY";
      for (int i = 1; i <= alternates(); ++i)
        create += ", ak" + std::to_string(i) + " BLOB NOT NULL";
      create += ", rec BLOB NOT NULL) WITHOUT ROWID";
      store.exec(create, "create " + name);
      for (int i = 1; i <= alternates(); ++i) createIndex(i);
    } else {
      store.exec("CREATE TABLE " + table + " (rn INTEGER PRIMARY KEY, rec BLOB NOT NULL)",
                 "create " + name);
    }
  }

  void createIndex(int ref) {
    std::string ak = "ak" + std::to_string(ref);
    std::string index = sqlName(indexName(ref));
    if (duplicates(ref))
      store.exec("CREATE INDEX " + index + " ON " + table + " (" + ak + ", pk)",
                 "index " + layout.name);
    else
      store.exec("CREATE UNIQUE INDEX " + index + " ON " + table + " (" + ak + ")",
                 "index " + layout.name);
  }

  // A caseless alternate of a store made before its index held capitals: the values are
  // upper-cased and the index made again under its caseless name, in one unit of work. Once
  // per table and connection the catalogue is asked; the records are not touched.
  void bringOverCaseless() {
    if (!hasCaseless() || store.caselessChecked(layout.name)) return;
    auto madeBefore = [&](int i) { return keyDef(i).caseless && !store.hasIndex(indexName(i)); };
    bool any = false;
    for (int i = 1; i <= alternates(); ++i) any = any || madeBefore(i);
    if (!any) {
      store.markCaselessChecked(layout.name);
      return;
    }
    UnitOfWork unit(store);
    for (int i = 1; i <= alternates(); ++i) {
      if (!madeBefore(i))
        continue;  // asked again inside the unit: another process may have
                   // brought it over meanwhile
      std::string ak = "ak" + std::to_string(i);
      std::vector<std::pair<std::string, std::string>> changes;  // pk, value in capitals
      {
        sqlite3_stmt* stmt = store.statement("SELECT pk, " + ak + " FROM " + table);
        if (!stmt) ensure(sqlite3_errcode(store.db()), store.db(), "read " + layout.name);
        Run run(stmt);
        int rc;
        std::string pk, value;
        while ((rc = run.step()) == SQLITE_ROW) {
          columnBytes(stmt, 0, pk);
          columnBytes(stmt, 1, value);
          std::string folded = caselessValue(value);
          if (folded != value) changes.emplace_back(pk, std::move(folded));
        }
        if (rc != SQLITE_DONE) ensure(rc, store.db(), "read " + layout.name);
      }
      sqlite3_stmt* update =
          store.statement("UPDATE " + table + " SET " + ak + " = ?1 WHERE pk = ?2");
      if (!update) ensure(sqlite3_errcode(store.db()), store.db(), "update " + layout.name);
      for (const auto& [pk, folded] : changes) {
        Run run(update);
        run.blob(1, folded);
        run.blob(2, pk);
        ensure(run.step(), store.db(), "update " + layout.name);
      }
      store.exec("DROP INDEX IF EXISTS " + sqlName(layout.name + "#" + ak), "index " + layout.name);
      createIndex(i);
    }
    unit.commit();
    store.markCaselessChecked(layout.name);
  }

  // ----- reading rows

  // SELECT <key of reference>, <prime>, rec: the columns every read fetches.
  std::string selectColumns(int ref) const {
    if (!indexed()) return "SELECT rn, rn, rec FROM " + table;
    return "SELECT " + column(ref) + ", pk, rec FROM " + table;
  }
  std::string orderBy(int ref) const {
    if (!indexed() || ref == 0 || !duplicates(ref)) return " ORDER BY " + column(ref);
    return " ORDER BY " + column(ref) + ", pk";
  }

  // Fills the batch with the rows of `run` (reusing the rows' storage).
  // With a limit of kBatchRows + 1, the last row gives only its key (peekKey).
  FileStatus fetchRows(Run& run) {
    batchCount = 0;
    batchNext = 0;
    havePeek = false;
    for (;;) {
      int rc = run.step();
      if (rc == SQLITE_DONE) return fs::kOk;
      if (rc != SQLITE_ROW) {
        batchCount = 0;
        return statusOf(rc);
      }
      if (batchCount == static_cast<std::size_t>(kBatchRows)) {
        if (!numbered()) columnBytes(run.get(), 0, peekKey);
        havePeek = true;
        return fs::kOk;
      }
      if (batchCount == batch.size()) batch.emplace_back();
      Row& row = batch[batchCount++];
      sqlite3_stmt* s = run.get();
      if (numbered()) {
        row.number = sqlite3_column_int64(s, 0);
      } else {
        columnBytes(s, 0, row.key);
        columnBytes(s, 1, row.prime);
      }
      columnBytes(s, 2, row.record);
    }
  }

  void bindKey(Run& run, int index, std::string_view key, std::int64_t number) {
    if (numbered())
      run.integer(index, number);
    else
      run.blob(index, key);
  }

  // Fetches the next batch for read next from the current position.
  FileStatus fetchBatch() {
    batchCount = 0;
    batchNext = 0;
    batchFull = false;
    havePeek = false;
    if (position == Position::End) return fs::kOk;
    int ref = reference;
    auto build = [&](std::string where) {
      return selectColumns(ref) + where + orderBy(ref) + " LIMIT " + std::to_string(kBatchRows + 1);
    };
    sqlite3_stmt* stmt = nullptr;
    switch (position) {
      case Position::First:
        stmt = sql(kBatchFirst + ref, [&] { return build(""); });
        break;
      case Position::NotLess:
        stmt = sql(kBatchFrom + ref, [&] { return build(" WHERE " + column(ref) + " >= ?1"); });
        break;
      case Position::After:
        stmt = sql(kBatchAfter + ref, [&] {
          if (indexed() && duplicates(ref))
            return build(" WHERE (" + column(ref) + ", pk) > (?1, ?2)");
          return build(" WHERE " + column(ref) + " > ?1");
        });
        break;
      case Position::End:
        break;
    }
    if (!stmt) return fs::kStoreFailed;
    Run run(stmt);
    if (position != Position::First) bindKey(run, 1, boundKey, boundNumber);
    if (position == Position::After && indexed() && duplicates(ref)) run.blob(2, boundPrime);
    FileStatus status = fetchRows(run);
    if (!(status == fs::kOk)) return status;
    batchFull = havePeek;
    batchEpoch = store.epoch();
    batchTime = std::chrono::steady_clock::now();
    return fs::kOk;
  }

  bool batchUsable() const {
    return batchNext < batchCount && batchEpoch == store.epoch() &&
           std::chrono::steady_clock::now() - batchTime < kBatchLifetime;
  }

  void dropBatch() {
    batchCount = 0;
    batchNext = 0;
    batchFull = false;
    havePeek = false;
  }

  FileStatus deliver(const Row& row, Bytes record) {
    if (row.record.size() != layout.recordSize || record.size() < layout.recordSize)
      return fs::kStoreFailed;
    std::memcpy(record.data(), row.record.data(), layout.recordSize);
    position = Position::After;
    if (numbered()) {
      boundNumber = row.number;
      lastReadNumber = row.number;
      haveLastRead = true;
      if (layout.organisation == Organisation::Relative)
        relativeKey = static_cast<std::uint32_t>(row.number);
    } else {
      boundKey = row.key;
      boundPrime = row.prime;
    }
    return fs::kOk;
  }

  // "02" when the row after the one just delivered has the same alternate-key value.
  FileStatus duplicateAhead(FileStatus status) {
    if (!(status == fs::kOk) || !indexed() || !duplicates(reference)) return status;
    if (batchNext >= batchCount) {
      if (!havePeek) return status;
      return peekKey == boundKey ? fs::kDuplicateAlternate : status;
    }
    return batch[batchNext].key == boundKey ? fs::kDuplicateAlternate : status;
  }

  // "02" after a write or rewrite: another record holds the same value on an alternate key
  // that allows duplicates.
  // One statement asks for every alternate with duplicates at once. `changed` limits it to
  // the alternates whose value the operation set (bit i-1 for alternate i).
  FileStatus duplicateWritten(ConstBytes record, unsigned changed = 3) {
    bool any = false;
    for (int i = 1; i <= alternates(); ++i)
      any = any || (duplicates(i) && (changed >> (i - 1) & 1));
    if (!any) return fs::kOk;
    sqlite3_stmt* stmt = sql(kDuplicates, [&] {
      std::string q = "SELECT 0";
      for (int i = 1; i <= alternates(); ++i) {
        if (!duplicates(i)) continue;
        q += " OR (?" + std::to_string(i + 1) + " AND EXISTS (SELECT 1 FROM " + table + " WHERE " +
             column(i) + " = ?" + std::to_string(i + 3) + " AND pk <> ?1))";
      }
      return q;
    });
    if (!stmt) return fs::kStoreFailed;
    Run run(stmt);
    run.blob(1, keyOf(record, 0));
    for (int i = 1; i <= alternates(); ++i) {
      if (!duplicates(i)) continue;
      run.integer(i + 1, changed >> (i - 1) & 1);
      run.blob(i + 3, keyOf(record, i));
    }
    int rc = run.step();
    if (rc != SQLITE_ROW) return statusOf(rc);
    return sqlite3_column_int(run.get(), 0) ? fs::kDuplicateAlternate : fs::kOk;
  }

  // ----- line sequential

  std::filesystem::path textPath() const {
    std::filesystem::path p(layout.name);
    return p.is_absolute() ? p : store.directory() / p;
  }
};

DataFile::DataFile(DataStore& store, FileLayout layout) : layout_(std::move(layout)) {
  auto* sqlite = dynamic_cast<SqliteStore*>(&store);
  if (!sqlite) throw StoreError("DataFile needs the SQLite store");
  impl_ = std::make_unique<Impl>(*sqlite, layout_);
  impl_->table = sqlName(layout_.name);
}

DataFile::~DataFile() {
  if (isOpen()) (void)close();
}

bool DataFile::isOpen() const { return impl_->open; }

void DataFile::setRelativeKey(std::uint32_t recordNumber) { impl_->relativeKey = recordNumber; }
std::uint32_t DataFile::relativeKey() const { return impl_->relativeKey; }

FileStatus DataFile::open(OpenMode mode, LockMode lock) {
  Impl& f = *impl_;
  if (f.open) return fs::kAlreadyOpen;
  const bool text = layout_.organisation == Organisation::LineSequential;
  if (text ? layout_.name.empty() : !validFileName(layout_.name)) return fs::kMissing;

  // The lock first: "94" must not depend on whether the file exists yet.
  std::filesystem::path lockPath =
      text ? f.textPath() : f.store.directory() / kLockDirectory / layout_.name;
  if (text && mode != OpenMode::Output && !std::filesystem::exists(lockPath)) return fs::kMissing;
  int fd = ::open(lockPath.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) return fs::kStoreFailed;
  if (::flock(fd, (lock == LockMode::Exclusive ? LOCK_EX : LOCK_SH) | LOCK_NB) != 0) {
    int error = errno;
    ::close(fd);
    return error == EWOULDBLOCK ? fs::kInUse : fs::kStoreFailed;
  }

  auto fail = [&](FileStatus status) {
    ::close(fd);
    return status;
  };

  if (text) {
    std::ios::openmode how = std::ios::binary;
    if (mode == OpenMode::Input)
      how |= std::ios::in;
    else if (mode == OpenMode::Output)
      how |= std::ios::out | std::ios::trunc;
    else if (mode == OpenMode::Extend)
      how |= std::ios::out | std::ios::app;
    else
      how |= std::ios::in | std::ios::out;
    f.text.open(f.textPath(), how);
    if (!f.text.is_open()) return fail(fs::kStoreFailed);
  } else if (mode == OpenMode::Output) {
    try {
      UnitOfWork unit(f.store);
      f.createTable();
      unit.commit();
      if (f.hasCaseless()) f.store.markCaselessChecked(layout_.name);
    } catch (const StoreError&) {
      return fail(fs::kStoreFailed);
    }
  } else {
    try {
      if (!f.store.exists(layout_.name)) return fail(fs::kMissing);
      if (f.indexed()) f.bringOverCaseless();
    } catch (const StoreError&) {
      return fail(fs::kStoreFailed);
    }
  }

  f.lockFd = fd;
  f.open = true;
  f.mode = mode;
  f.reference = 0;
  f.position = Impl::Position::First;
  f.haveLastRead = false;
  f.dropBatch();
  return fs::kOk;
}

FileStatus DataFile::close() {
  Impl& f = *impl_;
  if (!f.open) return fs::kNotOpen;
  FileStatus status = fs::kOk;
  if (f.text.is_open()) {
    f.text.close();
    if (f.text.fail()) status = fs::kStoreFailed;
    f.text.clear();
  }
  ::close(f.lockFd);  // releases the flock
  f.lockFd = -1;
  f.open = false;
  f.dropBatch();
  return status;
}

FileStatus DataFile::read(Bytes record, int keyOfReference) {
  Impl& f = *impl_;
  if (!f.open || f.mode == OpenMode::Output || f.mode == OpenMode::Extend)
    return fs::kNotOpenForReading;
  if (layout_.organisation == Organisation::Sequential ||
      layout_.organisation == Organisation::LineSequential)
    return readNext(record);
  if (keyOfReference < 0 || keyOfReference > f.alternates() ||
      (!f.indexed() && keyOfReference != 0))
    return fs::kNotFound;
  f.dropBatch();
  f.reference = keyOfReference;
  std::string_view key = f.indexed() ? f.keyOf(record, keyOfReference) : std::string_view();
  std::int64_t number = f.relativeKey;

  // With duplicates, the records of that value come in prime-key order and the ones after the
  // first stay fetched for read next.
  bool several = f.indexed() && f.duplicates(keyOfReference);
  sqlite3_stmt* stmt = f.sql(Impl::kReadKey + keyOfReference, [&] {
    return f.selectColumns(keyOfReference) + " WHERE " + f.column(keyOfReference) + " = ?1" +
           (several ? " ORDER BY pk LIMIT " + std::to_string(kBatchRows + 1) : "");
  });
  if (!stmt) return fs::kStoreFailed;
  {
    Run run(stmt);
    f.bindKey(run, 1, key, number);
    FileStatus status = f.fetchRows(run);
    if (!(status == fs::kOk)) return status;
  }
  if (f.batchCount == 0) {
    // Read next goes on from where the key would be.
    f.position = Impl::Position::NotLess;
    f.boundKey.assign(key);
    f.boundNumber = number;
    return fs::kNotFound;
  }
  FileStatus status = f.deliver(f.batch[0], record);
  if (!(status == fs::kOk) || !several) {
    f.dropBatch();
    return status;
  }
  f.batchNext = 1;
  f.batchFull = f.havePeek;
  f.batchEpoch = f.store.epoch();
  f.batchTime = std::chrono::steady_clock::now();
  return f.duplicateAhead(status);
}

FileStatus DataFile::start(ConstBytes record, int keyOfReference, std::size_t keyLength) {
  Impl& f = *impl_;
  if (!f.open || f.mode == OpenMode::Output || f.mode == OpenMode::Extend)
    return fs::kNotOpenForReading;
  if (keyOfReference < 0 || keyOfReference > f.alternates() ||
      !(f.indexed() || layout_.organisation == Organisation::Relative) ||
      (!f.indexed() && keyOfReference != 0))
    return fs::kNotFound;
  f.reference = keyOfReference;
  f.position = Impl::Position::NotLess;
  if (f.indexed()) {
    std::string_view key = f.keyOf(record, keyOfReference);
    // A key prefix not less than the value is the whole key not less than the shorter value:
    // BLOBs compare as unsigned bytes, a shorter one first.
    if (keyLength > 0 && keyLength < key.size()) key = key.substr(0, keyLength);
    f.boundKey = std::string(key);
  } else {
    f.boundNumber = f.relativeKey;
  }
  FileStatus status = f.fetchBatch();
  if (!(status == fs::kOk)) return status;
  if (f.batchCount == 0) {
    f.position = Impl::Position::End;
    return fs::kNotFound;
  }
  return fs::kOk;
}

FileStatus DataFile::startAfter(ConstBytes record, int keyOfReference) {
  Impl& f = *impl_;
  if (!f.open || f.mode == OpenMode::Output || f.mode == OpenMode::Extend)
    return fs::kNotOpenForReading;
  if (!f.indexed() || keyOfReference < 0 || keyOfReference > f.alternates()) return fs::kNotFound;
  f.reference = keyOfReference;
  f.position = Impl::Position::After;
  f.boundKey = std::string(f.keyOf(record, keyOfReference));
  f.boundPrime = std::string(f.keyOf(record, 0));
  FileStatus status = f.fetchBatch();
  if (!(status == fs::kOk)) return status;
  if (f.batchCount == 0) {
    f.position = Impl::Position::End;
    return fs::kNotFound;
  }
  return fs::kOk;
}

FileStatus DataFile::readNext(Bytes record) {
  Impl& f = *impl_;
  if (!f.open || f.mode == OpenMode::Output || f.mode == OpenMode::Extend)
    return fs::kNotOpenForReading;

  if (layout_.organisation == Organisation::LineSequential) {
    std::string line;
    if (!std::getline(f.text, line)) return f.text.bad() ? fs::kStoreFailed : fs::kEndOfFile;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    for (std::size_t i = 0; i < record.size(); ++i) record[i] = i < line.size() ? line[i] : ' ';
    return fs::kOk;
  }

  if (!f.batchUsable()) {
    FileStatus status = f.fetchBatch();
    if (!(status == fs::kOk)) return status;
  }
  if (f.batchNext >= f.batchCount) {
    f.position = Impl::Position::End;
    return fs::kEndOfFile;
  }
  FileStatus status = f.deliver(f.batch[f.batchNext++], record);
  return f.duplicateAhead(status);
}

FileStatus DataFile::write(ConstBytes record) {
  Impl& f = *impl_;
  if (!f.open || f.mode == OpenMode::Input) return fs::kNotOpenForWriting;
  if (record.size() < layout_.recordSize) return fs::kStoreFailed;
  std::string_view bytes(record.data(), layout_.recordSize);

  if (layout_.organisation == Organisation::LineSequential) {
    if (f.mode == OpenMode::InputOutput) return fs::kNotOpenForWriting;
    std::size_t end = bytes.find_last_not_of(' ');
    f.text << (end == std::string_view::npos ? std::string_view() : bytes.substr(0, end + 1))
           << '\n';
    f.text.flush();
    return f.text.good() ? fs::kOk : fs::kStoreFailed;
  }
  if (layout_.organisation == Organisation::Sequential && f.mode == OpenMode::InputOutput)
    return fs::kNotOpenForWriting;

  f.dropBatch();
  if (layout_.organisation == Organisation::Sequential) {
    sqlite3_stmt* stmt =
        f.sql(Impl::kInsert, [&] { return "INSERT INTO " + f.table + " (rec) VALUES (?1)"; });
    if (!stmt) return fs::kStoreFailed;
    Run run(stmt);
    run.blob(1, bytes);
    return statusOf(run.step());
  }
  if (layout_.organisation == Organisation::Relative) {
    if (f.relativeKey == 0) return fs::kNotFound;
    sqlite3_stmt* stmt = f.sql(
        Impl::kInsert, [&] { return "INSERT INTO " + f.table + " (rn, rec) VALUES (?1, ?2)"; });
    if (!stmt) return fs::kStoreFailed;
    Run run(stmt);
    run.integer(1, f.relativeKey);
    run.blob(2, bytes);
    return statusOf(run.step());
  }

  sqlite3_stmt* stmt = f.sql(Impl::kInsert, [&] {
    std::string sql = "INSERT INTO " + f.table + " (pk";
    for (int i = 1; i <= f.alternates(); ++i) sql += ", ak" + std::to_string(i);
    sql += ", rec) VALUES (?1";
    for (int i = 1; i <= f.alternates(); ++i) sql += ", ?" + std::to_string(i + 1);
    return sql + ", ?" + std::to_string(f.alternates() + 2) + ")";
  });
  if (!stmt) return fs::kStoreFailed;
  {
    Run run(stmt);
    run.blob(1, f.keyOf(record, 0));
    for (int i = 1; i <= f.alternates(); ++i) run.blob(i + 1, f.keyOf(record, i));
    run.blob(f.alternates() + 2, bytes);
    FileStatus status = statusOf(run.step());
    if (!(status == fs::kOk)) return status;
  }
  return f.duplicateWritten(record);
}

FileStatus DataFile::rewrite(ConstBytes record) {
  Impl& f = *impl_;
  if (!f.open || f.mode != OpenMode::InputOutput) return fs::kNotOpenForUpdate;
  if (record.size() < layout_.recordSize) return fs::kStoreFailed;
  std::string_view bytes(record.data(), layout_.recordSize);
  if (layout_.organisation == Organisation::LineSequential) return fs::kNotOpenForUpdate;

  if (f.numbered()) {
    std::int64_t number = f.relativeKey;
    if (layout_.organisation == Organisation::Sequential) {
      if (!f.haveLastRead) return fs::kNoCurrentRecord;
      number = f.lastReadNumber;
    }
    sqlite3_stmt* stmt = f.sql(Impl::kRewriteSame,
                               [&] { return "UPDATE " + f.table + " SET rec = ?1 WHERE rn = ?2"; });
    if (!stmt) return fs::kStoreFailed;
    Run run(stmt);
    run.blob(1, bytes);
    run.integer(2, number);
    FileStatus status = statusOf(run.step());
    if (!(status == fs::kOk)) return status;
    return sqlite3_changes(f.store.db()) == 0 ? fs::kNotFound : fs::kOk;
  }

  // The record alone when the alternate keys stand as they were: no index is touched, and no
  // duplicate is made ("00").
  sqlite3_stmt* stmt = f.sql(Impl::kRewriteSame, [&] {
    std::string same = "UPDATE " + f.table + " SET rec = ?1 WHERE pk = ?2";
    for (int i = 1; i <= f.alternates(); ++i)
      same += " AND ak" + std::to_string(i) + " = ?" + std::to_string(i + 2);
    return same;
  });
  if (!stmt) return fs::kStoreFailed;
  {
    Run run(stmt);
    run.blob(1, bytes);
    run.blob(2, f.keyOf(record, 0));
    for (int i = 1; i <= f.alternates(); ++i) run.blob(i + 2, f.keyOf(record, i));
    FileStatus status = statusOf(run.step());
    if (!(status == fs::kOk)) return status;
    if (sqlite3_changes(f.store.db()) > 0) return fs::kOk;
  }
  if (f.alternates() == 0) return fs::kNotFound;

  // An alternate value changes: which ones, then the keys with the record. "02" when a changed
  // value now duplicates another record's.
  unsigned changed = 0;
  {
    sqlite3_stmt* old = f.sql(Impl::kOldKeys, [&] {
      std::string q = "SELECT pk";
      for (int i = 1; i <= f.alternates(); ++i) q += ", ak" + std::to_string(i);
      return q + " FROM " + f.table + " WHERE pk = ?1";
    });
    if (!old) return fs::kStoreFailed;
    Run run(old);
    run.blob(1, f.keyOf(record, 0));
    int rc = run.step();
    if (rc == SQLITE_DONE) return fs::kNotFound;
    if (rc != SQLITE_ROW) return statusOf(rc);
    for (int i = 1; i <= f.alternates(); ++i) {
      std::string_view now = f.keyOf(record, i);
      auto size = static_cast<std::size_t>(sqlite3_column_bytes(old, i));
      const void* was = sqlite3_column_blob(old, i);
      if (size != now.size() || (size > 0 && std::memcmp(was, now.data(), size) != 0))
        changed |= 1u << (i - 1);
    }
  }
  stmt = f.sql(Impl::kRewriteFull, [&] {
    std::string full = "UPDATE " + f.table + " SET rec = ?1";
    for (int i = 1; i <= f.alternates(); ++i)
      full += ", ak" + std::to_string(i) + " = ?" + std::to_string(i + 2);
    return full + " WHERE pk = ?2";
  });
  if (!stmt) return fs::kStoreFailed;
  {
    Run run(stmt);
    run.blob(1, bytes);
    run.blob(2, f.keyOf(record, 0));
    for (int i = 1; i <= f.alternates(); ++i) run.blob(i + 2, f.keyOf(record, i));
    FileStatus status = statusOf(run.step());
    if (!(status == fs::kOk)) return status;
    if (sqlite3_changes(f.store.db()) == 0) return fs::kNotFound;
  }
  return f.duplicateWritten(record, changed);
}

FileStatus DataFile::erase(ConstBytes record) {
  Impl& f = *impl_;
  if (!f.open || f.mode != OpenMode::InputOutput) return fs::kNotOpenForUpdate;
  if (!(f.indexed() || layout_.organisation == Organisation::Relative))
    return fs::kNotOpenForUpdate;
  sqlite3_stmt* stmt = f.sql(
      Impl::kDelete, [&] { return "DELETE FROM " + f.table + " WHERE " + f.column(0) + " = ?1"; });
  if (!stmt) return fs::kStoreFailed;
  Run run(stmt);
  f.bindKey(run, 1, f.indexed() ? f.keyOf(record, 0) : std::string_view(), f.relativeKey);
  FileStatus status = statusOf(run.step());
  if (!(status == fs::kOk)) return status;
  return sqlite3_changes(f.store.db()) == 0 ? fs::kNotFound : fs::kOk;
}

}  // namespace qrv
