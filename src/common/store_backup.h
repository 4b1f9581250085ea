#pragma once
// Backup and restore of a company's data store (the database "quorvel.db" of its data
// directory), and the company session lock that tells whether the company is in use.
//
// A backup is a consistent copy taken while others may be working: SQLite's online backup,
// copied from one read snapshot (writers go on meanwhile under the WAL journal, and the copy
// holds every unit of work either whole or not at all). It is written to
// BACKUP/QRV-YYYYMMDD-HHMMSS.db in the data directory under a temporary name, checked, and only
// then given its name, so a backup file that exists is complete.
//
// A restore refuses while the company is in use (any run holds the session lock, another process
// has a data file open, or the store stays busy), holds every data file's lock while it copies
// (opens meanwhile wait as for a file in use), checks that the file is a sound Quorvel store, keeps
// a backup of what it replaces (BACKUP/QRV-...-replaced.db), then copies the file into the live
// store.

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace qrv {

inline constexpr std::string_view kStoreFileName = "quorvel.db";
inline constexpr std::string_view kBackupDirectoryName = "BACKUP";

// Pages copied so far and pages in all.
using BackupProgress = std::function<void(int copied, int total)>;

struct BackupOutcome {
  bool ok = false;
  std::filesystem::path file;  // the backup written (backup) or the copy of the replaced store
  std::string message;         // one line for the operator, on success and on failure
};

// stamp: "YYYYMMDD-HHMMSS", the date and time put in the file's name.
BackupOutcome takeBackup(const std::filesystem::path& dataDirectory, const std::string& stamp,
                         const BackupProgress& progress = {});

BackupOutcome restoreBackup(const std::filesystem::path& dataDirectory,
                            const std::filesystem::path& backupFile, const std::string& stamp,
                            const BackupProgress& progress = {});

// The date and time now as "YYYYMMDD-HHMMSS" (local time).
std::string backupStampNow();

// Held shared by every run of the system on a data directory for as long as the run lasts (the
// lock file QRVUSE.LCK; the kernel lets go when the process ends, however it ends). A restore
// takes it exclusively and refuses when it cannot.
class CompanySession {
 public:
  enum class Mode { Shared, Exclusive };
  // Shared waits while a restore holds the company, calling `whileWaiting` (when given) before
  // each pause of 200 ms; Exclusive does not wait (see held()).
  CompanySession(const std::filesystem::path& dataDirectory, Mode mode,
                 const std::function<void()>& whileWaiting = {});
  ~CompanySession();
  CompanySession(const CompanySession&) = delete;
  CompanySession& operator=(const CompanySession&) = delete;
  bool held() const { return fd_ >= 0; }

  // Holds the shared session on `dataDirectory` until the process ends (the menu's first start),
  // calling `whileWaiting` while a restore holds the company ("File in use - please wait.").
  static void holdForRun(const std::filesystem::path& dataDirectory,
                         const std::function<void()>& whileWaiting = {});

 private:
  int fd_ = -1;
};

}  // namespace qrv
