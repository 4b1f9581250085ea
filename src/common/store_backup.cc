#include "common/store_backup.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <unistd.h>

#include <chrono>
#include <ctime>
#include <map>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

#include "common/company_rec.h"
#include "common/data_file_registry.h"
#include "platform/file_handler.h"
#include "platform/private_files.h"

namespace qrv {

namespace {

namespace fsys = std::filesystem;

constexpr int kPagesPerStep = 64;
constexpr int kBusyTries = 100;  // x 50 ms: the store may be busy for five seconds
constexpr std::string_view kSessionLockName = "QRVUSE.LCK";
// The file handler's lock files, one per data file (platform/file_handler.h).
constexpr std::string_view kDataFileLocks = DataStore::kLockDirectoryName;

// Exclusive locks on every data file's lock file, held while the object lives; held() is false
// when any data file is open in another process (and then none is kept). Opens that come while
// the locks are held answer "94" and wait ("File in use - please wait.").
class DataFileLocks {
 public:
  explicit DataFileLocks(const fsys::path& dataDirectory) {
    std::error_code ec;
    for (const auto& entry : fsys::directory_iterator(dataDirectory / kDataFileLocks, ec)) {
      int fd = ::open(entry.path().c_str(), O_RDONLY | O_CLOEXEC);
      if (fd < 0) continue;
      if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        held_ = false;
        return;
      }
      fds_.push_back(fd);
    }
  }
  ~DataFileLocks() {
    for (int fd : fds_) ::close(fd);
  }
  DataFileLocks(const DataFileLocks&) = delete;
  DataFileLocks& operator=(const DataFileLocks&) = delete;
  bool held() const { return held_; }

 private:
  std::vector<int> fds_;
  bool held_ = true;
};
// The company file's table: a store without it is not a company's store.
constexpr std::string_view kCompanyTable = "QRV1010D.DAT";

// One SQLite connection, closed on every way out.
class Db {
 public:
  Db(const fsys::path& path, int flags) {
    if (sqlite3_open_v2(path.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
      error_ = db_ ? sqlite3_errmsg(db_) : "cannot open";
      sqlite3_close(db_);
      db_ = nullptr;
      return;
    }
    sqlite3_busy_timeout(db_, 5000);
  }
  ~Db() { sqlite3_close(db_); }
  Db(const Db&) = delete;
  Db& operator=(const Db&) = delete;

  sqlite3* get() const { return db_; }
  explicit operator bool() const { return db_ != nullptr; }
  const std::string& error() const { return error_; }
  std::string lastError() const { return db_ ? sqlite3_errmsg(db_) : error_; }

  bool exec(const char* sql) {
    return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
  }
  // The first column of the first row of `sql` as text ("" when there is none).
  std::string scalar(const char* sql) {
    sqlite3_stmt* stmt = nullptr;
    std::string out;
    if (sqlite3_prepare_v2(db_, sql, -1, &stmt, nullptr) == SQLITE_OK &&
        sqlite3_step(stmt) == SQLITE_ROW) {
      const unsigned char* text = sqlite3_column_text(stmt, 0);
      if (text) out = reinterpret_cast<const char*>(text);
    }
    sqlite3_finalize(stmt);
    return out;
  }

 private:
  sqlite3* db_ = nullptr;
  std::string error_;
};

// Copies `src` into `dest` page by page, reporting progress. Busy or locked steps are retried for
// a while. Returns an empty string or the reason it failed.
std::string copyDatabase(Db& src, Db& dest, const BackupProgress& progress) {
  sqlite3_backup* backup = sqlite3_backup_init(dest.get(), "main", src.get(), "main");
  if (backup == nullptr) return dest.lastError();
  int rc = SQLITE_OK;
  int busy = 0;
  while (true) {
    rc = sqlite3_backup_step(backup, kPagesPerStep);
    if (progress) {
      int total = sqlite3_backup_pagecount(backup);
      progress(total - sqlite3_backup_remaining(backup), total);
    }
    if (rc == SQLITE_DONE) break;
    if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED) {
      if (++busy > kBusyTries) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      continue;
    }
    if (rc != SQLITE_OK) break;
  }
  sqlite3_backup_finish(backup);
  if (rc == SQLITE_DONE) return {};
  if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED) return "the data store stayed busy";
  return sqlite3_errstr(rc);
}

// The number of rows `sql` counts (-1 when it cannot be run).
std::int64_t countRows(Db& db, const std::string& sql) {
  sqlite3_stmt* stmt = nullptr;
  std::int64_t count = -1;
  if (sqlite3_prepare_v2(db.get(), sql.c_str(), -1, &stmt, nullptr) == SQLITE_OK &&
      sqlite3_step(stmt) == SQLITE_ROW)
    count = sqlite3_column_int64(stmt, 0);
  sqlite3_finalize(stmt);
  return count;
}

std::string sqlQuoted(std::string_view name) {
  std::string out = "\"";
  for (char c : name) {
    out += c;
    if (c == '"') out += '"';
  }
  return out + "\"";
}

// Whether every data file of the store has records all of the file's size and whose prime keys are
// the key bytes of their records, and whether the company record is there and its numbers decode.
// Empty, or why not.
std::string checkDataFiles(Db& db, const fsys::path& path) {
  std::vector<std::string> tables;
  {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db.get(),
                           "SELECT name FROM sqlite_schema WHERE type='table' ORDER BY name", -1,
                           &stmt, nullptr) == SQLITE_OK)
      while (sqlite3_step(stmt) == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(stmt, 0);
        tables.emplace_back(text ? reinterpret_cast<const char*>(text) : "");
      }
    sqlite3_finalize(stmt);
  }
  const std::string refused = path.string() + " is not a Quorvel company: ";
  for (const std::string& table : tables) {
    const DataFileEntry* entry = DataFileRegistry::instance().find(table);
    if (entry == nullptr) continue;  // not a data file: no program reads it
    const FileLayout layout = entry->layout(table);
    const std::string name = sqlQuoted(table);
    std::string bad = "SELECT count(*) FROM " + name +
                      " WHERE typeof(rec) <> 'blob' OR length(rec) <> " +
                      std::to_string(layout.recordSize);
    if (layout.organisation == Organisation::Indexed)
      bad += " OR pk IS NOT substr(rec, " + std::to_string(layout.prime.offset + 1) + ", " +
             std::to_string(layout.prime.length) + ")";
    if (countRows(db, bad) != 0) return refused + table + " holds records it cannot have";
  }
  // The company record: record 1, its numbers readable.
  sqlite3_stmt* stmt = nullptr;
  CompanyRec company;
  bool read = false;
  const std::string sql = "SELECT rec FROM " + sqlQuoted(kCompanyFileName) + " WHERE rn = 1";
  if (sqlite3_prepare_v2(db.get(), sql.c_str(), -1, &stmt, nullptr) == SQLITE_OK &&
      sqlite3_step(stmt) == SQLITE_ROW &&
      sqlite3_column_bytes(stmt, 0) == static_cast<int>(CompanyRec::kSize)) {
    const char* bytes = static_cast<const char*>(sqlite3_column_blob(stmt, 0));
    std::copy(bytes, bytes + CompanyRec::kSize, company.bytes().begin());
    read = true;
  }
  sqlite3_finalize(stmt);
  if (!read) return refused + "it has no company record";
  for (Field f : {CO_FY_END_YEAR, CO_FY_END_MONTH, CO_LAST_PERIOD, CO_LAST_VENDOR, CO_LAST_TXN,
                  CO_BANK_MAIN, CO_BANK_DETAIL, CO_ZIP, CO_TAX_ID})
    if (!company.number(f)) return refused + "its company record is damaged";
  return {};
}

// Whether the database at `path` is a sound store with the company file; empty or the reason.
std::string checkStore(const fsys::path& path) {
  Db db(path, SQLITE_OPEN_READONLY);
  if (!db) return "cannot open " + path.string() + ": " + db.error();
  std::string check = db.scalar("PRAGMA quick_check");
  if (check != "ok") return path.string() + " is not a sound data store";
  sqlite3_stmt* stmt = nullptr;
  bool found = false;
  if (sqlite3_prepare_v2(db.get(), "SELECT 1 FROM sqlite_schema WHERE type='table' AND name=?", -1,
                         &stmt, nullptr) == SQLITE_OK) {
    sqlite3_bind_text(stmt, 1, kCompanyTable.data(), static_cast<int>(kCompanyTable.size()),
                      SQLITE_STATIC);
    found = sqlite3_step(stmt) == SQLITE_ROW;
  }
  sqlite3_finalize(stmt);
  if (!found) return path.string() + " holds no company file";
  return checkDataFiles(db, path);
}

bool syncPath(const fsys::path& path, int flags) {
  int fd = ::open(path.c_str(), flags | O_CLOEXEC);
  if (fd < 0) return false;
  bool synced = ::fsync(fd) == 0;
  return ::close(fd) == 0 && synced;
}

// Held by the backup that runs on a company (the lock file QRVBACK.LCK beside its store) (the
// kernel lets go when the process ends, however it ends): backups of one company take turns, and
// what a backup finds of a temporary file there belongs to one that died.
class BackupTurn {
 public:
  explicit BackupTurn(const fsys::path& directory) {
    fd_ = ::open((directory / "QRVBACK.LCK").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd_ >= 0 && ::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
      ::close(fd_);
      fd_ = -1;
    }
  }
  ~BackupTurn() {
    if (fd_ >= 0) ::close(fd_);
  }
  BackupTurn(const BackupTurn&) = delete;
  BackupTurn& operator=(const BackupTurn&) = delete;
  bool held() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

// The temporary files of backups that died: "<name>.<pid>.part" and its journal files.
void removeLeftovers(const fsys::path& directory) {
  std::error_code ec;
  std::vector<fsys::path> dead;
  for (const auto& entry : fsys::directory_iterator(directory, ec))
    if (entry.path().filename().string().find(".part") != std::string::npos)
      dead.push_back(entry.path());
  for (const fsys::path& path : dead) fsys::remove(path, ec);
}

// A name in BACKUP/ that is not taken yet: QRV-<stamp><suffix>.db, then -2, -3 ...
fsys::path freeName(const fsys::path& directory, const std::string& stamp,
                    const std::string& suffix) {
  fsys::path path = directory / ("QRV-" + stamp + suffix + ".db");
  for (int n = 2; fsys::exists(path); ++n)
    path = directory / ("QRV-" + stamp + suffix + "-" + std::to_string(n) + ".db");
  return path;
}

BackupOutcome backupTo(const fsys::path& dataDirectory, const std::string& stamp,
                       const std::string& suffix, const BackupProgress& progress) {
  BackupOutcome out;
  fsys::path store = dataDirectory / kStoreFileName;
  if (!fsys::exists(store)) {
    out.message = "NO DATA STORE IN " + dataDirectory.string();
    return out;
  }
  fsys::path directory = dataDirectory / kBackupDirectoryName;
  std::error_code ec;
  if (!createPrivateDirectory(directory)) {
    out.message = "CANNOT CREATE " + directory.string();
    return out;
  }
  BackupTurn turn(dataDirectory);
  if (!turn.held()) {
    out.message =
        "BACKUP REFUSED: ANOTHER BACKUP OF THIS COMPANY IS RUNNING; TRY AGAIN WHEN IT ENDS";
    return out;
  }
  removeLeftovers(directory);
  fsys::path target = freeName(directory, stamp, suffix);
  // A name of its own, and for the owner only from the start.
  fsys::path part = target;
  part += "." + std::to_string(::getpid()) + ".part";
  if (!createPrivateFile(part)) {
    out.message = "BACKUP FAILED: cannot create " + part.string();
    return out;
  }

  std::string failure;
  {
    Db src(store, SQLITE_OPEN_READWRITE);
    Db dest(part, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    if (!src) {
      failure = "cannot open the data store: " + src.error();
    } else if (!dest) {
      failure = "cannot create " + part.string() + ": " + dest.error();
    } else if (!src.exec("BEGIN") || src.scalar("SELECT count(*) FROM sqlite_schema").empty()) {
      // One read snapshot for the whole copy: every step reads the store as it was here, so
      // the copy never restarts and never mixes two moments.
      failure = "cannot read the data store: " + src.lastError();
    } else {
      failure = copyDatabase(src, dest, progress);
      src.exec("COMMIT");
      if (failure.empty()) {
        // The backup is one file on its own: no WAL beside it.
        dest.scalar("PRAGMA journal_mode=DELETE");
        if (dest.scalar("PRAGMA quick_check") != "ok") failure = "the copy does not check out";
      }
    }
  }
  if (failure.empty() && !syncPath(part, O_RDONLY)) failure = "cannot write " + part.string();
  if (!failure.empty()) {
    removeLeftovers(directory);
    out.message = "BACKUP FAILED: " + failure;
    return out;
  }
  fsys::rename(part, target, ec);
  if (ec) {
    removeLeftovers(directory);
    out.message = "BACKUP FAILED: cannot name " + target.string();
    return out;
  }
  if (!syncPath(directory, O_RDONLY | O_DIRECTORY)) {
    fsys::remove(target, ec);
    out.message = "BACKUP FAILED: cannot write " + directory.string();
    return out;
  }
  out.ok = true;
  out.file = target;
  out.message = "BACKUP COMPLETE: " + target.string();
  return out;
}

}  // namespace

BackupOutcome takeBackup(const fsys::path& dataDirectory, const std::string& stamp,
                         const BackupProgress& progress) {
  return backupTo(dataDirectory, stamp, "", progress);
}

BackupOutcome restoreBackup(const fsys::path& dataDirectory, const fsys::path& backupFile,
                            const std::string& stamp, const BackupProgress& progress) {
  BackupOutcome out;
  fsys::path store = dataDirectory / kStoreFileName;
  if (!fsys::exists(store)) {
    out.message = "RESTORE REFUSED: NO DATA STORE IN " + dataDirectory.string();
    return out;
  }
  if (!fsys::is_regular_file(backupFile)) {
    out.message = "RESTORE REFUSED: NO FILE " + backupFile.string();
    return out;
  }
  if (std::string bad = checkStore(backupFile); !bad.empty()) {
    out.message = "RESTORE REFUSED: " + bad;
    return out;
  }
  CompanySession alone(dataDirectory, CompanySession::Mode::Exclusive);
  DataFileLocks files(dataDirectory);
  if (!alone.held() || !files.held()) {
    out.message = "RESTORE REFUSED: THE COMPANY IS IN USE";
    return out;
  }
  BackupOutcome kept = backupTo(dataDirectory, stamp, "-replaced", {});
  if (!kept.ok) {
    out.message = "RESTORE REFUSED: " + kept.message;
    return out;
  }
  std::string failure;
  {
    Db src(backupFile, SQLITE_OPEN_READONLY);
    Db dest(store, SQLITE_OPEN_READWRITE);
    if (!src || !dest)
      failure = "cannot open the stores";
    else
      failure = copyDatabase(src, dest, progress);
  }
  if (!failure.empty()) {
    // The copy runs in one transaction of the live store: a failed one replaced nothing, so
    // the copy kept of it is not needed.
    std::error_code ec;
    fsys::remove(kept.file, ec);
    out.message = "RESTORE FAILED: " + failure + "; nothing was replaced";
    return out;
  }
  out.file = kept.file;
  out.ok = true;
  out.message = "RESTORE COMPLETE; the store it replaced is kept in " + kept.file.string();
  return out;
}

std::string backupStampNow() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return text;
}

CompanySession::CompanySession(const fsys::path& dataDirectory, Mode mode,
                               const std::function<void()>& whileWaiting) {
  fsys::path path = dataDirectory / kSessionLockName;
  int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) return;
  int operation = mode == Mode::Shared ? LOCK_SH : LOCK_EX;
  int rc;
  while ((rc = ::flock(fd, operation | LOCK_NB)) != 0 && mode == Mode::Shared &&
         (errno == EWOULDBLOCK || errno == EINTR)) {
    if (whileWaiting) whileWaiting();
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
  }
  if (rc != 0) {
    ::close(fd);
    return;
  }
  fd_ = fd;
}

CompanySession::~CompanySession() {
  if (fd_ >= 0) ::close(fd_);
}

void CompanySession::holdForRun(const fsys::path& dataDirectory,
                                const std::function<void()>& whileWaiting) {
  static std::mutex mutex;
  static std::map<fsys::path, std::unique_ptr<CompanySession>> held;
  std::lock_guard<std::mutex> lock(mutex);
  fsys::path key = fsys::absolute(dataDirectory).lexically_normal();
  if (held.count(key) != 0) return;
  held[key] = std::make_unique<CompanySession>(key, Mode::Shared, whileWaiting);
}

}  // namespace qrv
