#pragma once
// The file handler: fixed-length records with keys, lock modes and two-character statuses,
// kept in one SQLite database per data directory, one table per data file ("QRV1030D.DAT").
//
// Organisations: relative (a record number), indexed (a unique prime key and up to two
// alternate keys, each unique or with duplicates; keys are byte ranges compared as unsigned
// bytes), sequential (records in the order written), line sequential (a real text file, one
// record a line, trailing spaces dropped; its name may be a path, relative to the data
// directory or absolute).
//
// Each data file is a table named as the file in the database "quorvel.db" of the data
// directory. A data file's name is a plain file name of letters, digits, '.', '-' and '_';
// anything else answers "30" (no such file), so a name typed by an operator can never reach
// SQL or another directory.
//
// "94": an exclusive open holds an advisory lock (flock) on "quorvel.locks/<name>" in the data
// directory; a shared open takes the same lock shared. Both are tried without blocking; the
// kernel releases them when the holding process ends, however it ends.
//
// Read next follows the current key of reference; within equal alternate-key values it goes
// in prime-key order. It is key-set paging: no statement or read transaction stays open
// between calls, so nothing is held while an operator looks at a screen.
//
// A unit of work (UnitOfWork) makes every write between its start and its commit one SQLite
// transaction, taken for writing at its start: a read-modify-write inside it cannot lose
// another operator's update, and a unit not committed leaves nothing behind.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/bytes.h"
#include "platform/file_status.h"

namespace qrv {

enum class Organisation { Relative, Indexed, Sequential, LineSequential };

struct KeyDef {
  std::uint16_t offset = 0;
  std::uint16_t length = 0;
  bool duplicates = false;  // alternate keys only
  // Alternate keys only: ASCII letters compare as capitals ("Jones" between "JOHNSON" and
  // "KELLY", a start on "smith" finds "SMITH"); the record keeps the letters as written. The
  // index holds the key in capitals; a store whose index was made without them is brought
  // over the first time the file is opened.
  bool caseless = false;
};

// What a data file is: its name, organisation, record size and keys.
struct FileLayout {
  std::string name;  // "QRV1030D.DAT"
  Organisation organisation = Organisation::Indexed;
  std::size_t recordSize = 0;
  KeyDef prime;                    // indexed files
  std::vector<KeyDef> alternates;  // indexed files, up to two
};

enum class OpenMode { Input, Output, InputOutput, Extend };
enum class LockMode { Shared, Exclusive };

// The store could not be opened or answered in a way no status describes (disk full, a
// damaged database). Callers at the top turn it into a clear file error.
struct StoreError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The disk filled while a unit of work was being written: the unit rolled back, nothing of it
// is on disk. UnitOfWork::commit throws it, and so do the file steps for status "34" met
// inside a unit (common/save_unit.h turns it into "DISK FULL - NOT SAVED").
struct DiskFull : StoreError {
  using StoreError::StoreError;
};

class DataStore {
 public:
  // The database file that holds a data directory's files.
  static constexpr const char* kDatabaseName = "quorvel.db";
  // The folder of the per-data-file lock files that make "94" (one file per data file).
  static constexpr const char* kLockDirectoryName = "quorvel.locks";
  static std::filesystem::path databasePath(const std::filesystem::path& directory) {
    return directory / kDatabaseName;
  }
  // Whether the data directory holds a store (without creating one).
  static bool existsIn(const std::filesystem::path& directory) {
    std::error_code ignored;
    return std::filesystem::exists(databasePath(directory), ignored);
  }

  // Removes a data directory's store: the database, its journal files and the lock files. For
  // undoing a store that a failed creation left behind; never for a company in use.
  static void removeFrom(const std::filesystem::path& directory);

  // Opens the store of a data directory, creating the database when it is not there.
  static std::unique_ptr<DataStore> open(const std::filesystem::path& directory);
  virtual ~DataStore() = default;

  virtual const std::filesystem::path& directory() const = 0;
  // Whether the data file has been created.
  virtual bool exists(const std::string& fileName) = 0;
  // The data files created in the store (the tables), in name order.
  virtual std::vector<std::string> files() = 0;

  // Units of work; nest by counting (only the outermost begin and commit act).
  virtual void beginUnit() = 0;
  virtual void commitUnit() = 0;
  virtual void rollbackUnit() = 0;
  virtual bool inUnit() const = 0;
  // How a wait for the write lock held by another process goes on. Without a notice it gives up
  // after 30 seconds (the operation answers "94", a unit of work cannot begin: StoreError).
  // With one, it waits as long as it takes and calls `notice` after half a second, then once a
  // second, so the operator sees why nothing happens (common/save_unit.h: waitVisiblyWhileBusy).
  virtual void setBusyNotice(std::function<void()> notice) = 0;
  // Copies what the journal holds into the database and empties the journal, so nothing that
  // was overwritten stays readable in it (deleted and overwritten bytes in the database itself
  // are zeroed as they go). Best effort: a reader in another process may keep part of it.
  virtual void checkpoint() = 0;
  // Commits made so far by this connection (benchmarks and tests count them).
  virtual std::uint64_t commitCount() const = 0;
};

// Begins a unit of work; commit() makes it durable, destruction without commit rolls it back.
class UnitOfWork {
 public:
  explicit UnitOfWork(DataStore& store) : store_(store) { store_.beginUnit(); }
  ~UnitOfWork() {
    if (!done_) store_.rollbackUnit();
  }
  void commit() {
    store_.commitUnit();
    done_ = true;
  }
  UnitOfWork(const UnitOfWork&) = delete;
  UnitOfWork& operator=(const UnitOfWork&) = delete;

 private:
  DataStore& store_;
  bool done_ = false;
};

// One open of one data file. Every operation answers a FileStatus and never throws: a failing
// disk, a damaged database or a stored record whose length is not the file's record size
// answers "98"; an operation the open mode does not allow answers "47", "48" or "49"
// (file_status.h). A DataFile must not outlive its DataStore; it is closed when destroyed.
class DataFile {
 public:
  DataFile(DataStore& store, FileLayout layout);
  ~DataFile();
  DataFile(const DataFile&) = delete;
  DataFile& operator=(const DataFile&) = delete;

  const FileLayout& layout() const { return layout_; }
  bool isOpen() const;

  // "00"; "30" when missing (Input, InputOutput, Extend); "94" while another process holds it
  // exclusively (or holds it at all, for an exclusive open). Output creates the file empty.
  FileStatus open(OpenMode mode, LockMode lock = LockMode::Shared);
  FileStatus close();

  // Relative files: the record number used by read, write, rewrite and delete.
  void setRelativeKey(std::uint32_t recordNumber);
  std::uint32_t relativeKey() const;

  // Read by key: the key of reference (0 prime, 1 and 2 the alternates) taken from `record`;
  // "00" fills `record`; "02" likewise when another record follows with the same value on an
  // alternate key with duplicates; "23" (read next then goes on from where the key would be).
  // Sets the key of reference for read next. Relative files read by the relative key.
  FileStatus read(Bytes record, int keyOfReference = 0);
  // Start not less than: positions before the first record whose key prefix of `keyLength`
  // bytes (0 = the whole key) is not less than the value in `record`; "23" when there is none.
  FileStatus start(ConstBytes record, int keyOfReference = 0, std::size_t keyLength = 0);
  // Start after: positions after the place of `record` in the order of the key of reference
  // (its value there and, within equal alternate values, its prime key), whether or not that
  // record is still in the file: read next goes on with the record that follows it, as if it
  // had just been read. "23" when none follows. Indexed files only. A list that shows a page
  // at a time resumes this way from the last record it showed.
  FileStatus startAfter(ConstBytes record, int keyOfReference = 0);
  // The next record in the order of the key of reference (after open: the prime key, from the
  // first record); "02" when the record after it has the same alternate-key value; "10" at the
  // end, and again on every read next after that. Relative files set the relative key to the
  // number of the record read.
  FileStatus readNext(Bytes record);
  // "00", "02" (a duplicate alternate value now exists), "22" (the prime key, the relative
  // record number or a unique alternate value exists). Sequential files append.
  FileStatus write(ConstBytes record);
  // By prime key (relative: the relative key; sequential: the record read last): "00"; "02"
  // when it changes an alternate value to one another record has (duplicates allowed); "22"
  // (a unique alternate value of another record); "23". A rewrite that leaves the alternate
  // keys as they were touches no index.
  FileStatus rewrite(ConstBytes record);
  // By prime key (relative: the relative key): "00", "23".
  FileStatus erase(ConstBytes record);

  struct Impl;

 private:
  FileLayout layout_;
  std::unique_ptr<Impl> impl_;
};

}  // namespace qrv
