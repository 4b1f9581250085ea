#pragma once
// The file handler: fixed-length records with keys, lock modes and two-character statuses,
// kept in one SQLite database per data directory, one table per data file ("QRV1030D.DAT").
//
// Organisations: relative (a record number), indexed (a unique prime key and up to two
// alternate keys, each unique or with duplicates; keys are byte ranges compared as unsigned
// bytes), sequential (records in the order written).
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
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/bytes.h"
#include "platform/file_status.h"

namespace qrv {

enum class Organisation { Relative, Indexed, Sequential };

struct KeyDef {
  std::uint16_t offset = 0;
  std::uint16_t length = 0;
  bool duplicates = false;  // alternate keys only
};

// What a data file is: its name, organisation, record size and keys.
struct FileLayout {
  std::string name;  // "QRV1030D.DAT"
  Organisation organisation = Organisation::Indexed;
  std::size_t recordSize = 0;
  KeyDef prime;                     // indexed files
  std::vector<KeyDef> alternates;   // indexed files, up to two
};

enum class OpenMode { Input, Output, InputOutput, Extend };
enum class LockMode { Shared, Exclusive };

// The store could not be opened or answered in a way no status describes (disk full, a
// damaged database). Callers at the top turn it into a clear file error.
struct StoreError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class DataStore {
 public:
  // Opens the store of a data directory, creating the database when it is not there.
  static std::unique_ptr<DataStore> open(const std::filesystem::path& directory);
  virtual ~DataStore() = default;

  virtual const std::filesystem::path& directory() const = 0;
  // Whether the data file has been created.
  virtual bool exists(const std::string& fileName) = 0;

  // Units of work; nest by counting (only the outermost begin and commit act).
  virtual void beginUnit() = 0;
  virtual void commitUnit() = 0;
  virtual void rollbackUnit() = 0;
  virtual bool inUnit() const = 0;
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

// One open of one data file. Every operation answers a FileStatus and never throws for a
// condition a status describes.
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
  // "00" fills `record`; "23". Sets the key of reference for read next.
  FileStatus read(Bytes record, int keyOfReference = 0);
  // Start not less than: positions before the first record whose key prefix of `keyLength`
  // bytes (0 = the whole key) is not less than the value in `record`; "23" when there is none.
  FileStatus start(ConstBytes record, int keyOfReference = 0, std::size_t keyLength = 0);
  // The next record in the order of the key of reference; "10" at the end.
  FileStatus readNext(Bytes record);
  // "00", "02" (a duplicate alternate value now exists), "22".
  FileStatus write(ConstBytes record);
  // By prime key (relative: record number): "00", "02", "23".
  FileStatus rewrite(ConstBytes record);
  FileStatus erase(ConstBytes record);

  struct Impl;

 private:
  FileLayout layout_;
  std::unique_ptr<Impl> impl_;
};

}  // namespace qrv
