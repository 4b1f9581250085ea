// The store with a failing disk: a SQLite VFS that passes every call to the real one but fails
// the Nth write or sync. For every N, a unit of work of four writes and a rewrite either
// commits whole or leaves the file as it was, and the database stays sound.

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/file_handler.h"

namespace qrv {
namespace {

// ---- the faulty VFS

sqlite3_vfs* realVfs = nullptr;
// A copy of the real default VFS with its own name, file size and open function. It must outlive
// its registration because SQLite keeps the pointer.
sqlite3_vfs faultyVfs;
int countdown = -1;  // I/O calls left before the failure; -1: never fail
bool failed = false;

// Counts down once for each write or sync. When the count reaches zero it sets failed and reports
// a failure, and since it stays at zero, every later write or sync fails too until countdown is
// set back to -1.
bool failNow() {
  if (countdown < 0) return false;
  if (countdown == 0) {
    failed = true;
    return true;
  }
  --countdown;
  return false;
}

// Layout of the per-file buffer SQLite allocates. The wrapper's own header comes first, so SQLite
// sees the faulty methods, and the real VFS's file object sits right after it in the room szOsFile
// adds.
struct FaultyFile {
  sqlite3_file base;
  sqlite3_file* real;
};

sqlite3_file* real(sqlite3_file* f) { return reinterpret_cast<FaultyFile*>(f)->real; }

int fClose(sqlite3_file* f) { return real(f)->pMethods->xClose(real(f)); }
int fRead(sqlite3_file* f, void* b, int n, sqlite3_int64 o) {
  return real(f)->pMethods->xRead(real(f), b, n, o);
}
// Only writes and syncs check failNow; reads, truncates, locks and shared-memory calls always pass
// straight through.
int fWrite(sqlite3_file* f, const void* b, int n, sqlite3_int64 o) {
  if (failNow()) return SQLITE_IOERR_WRITE;
  return real(f)->pMethods->xWrite(real(f), b, n, o);
}
int fTruncate(sqlite3_file* f, sqlite3_int64 size) {
  return real(f)->pMethods->xTruncate(real(f), size);
}
int fSync(sqlite3_file* f, int flags) {
  if (failNow()) return SQLITE_IOERR_FSYNC;
  return real(f)->pMethods->xSync(real(f), flags);
}
int fFileSize(sqlite3_file* f, sqlite3_int64* size) {
  return real(f)->pMethods->xFileSize(real(f), size);
}
int fLock(sqlite3_file* f, int l) { return real(f)->pMethods->xLock(real(f), l); }
int fUnlock(sqlite3_file* f, int l) { return real(f)->pMethods->xUnlock(real(f), l); }
int fCheckReservedLock(sqlite3_file* f, int* out) {
  return real(f)->pMethods->xCheckReservedLock(real(f), out);
}
int fFileControl(sqlite3_file* f, int op, void* arg) {
  return real(f)->pMethods->xFileControl(real(f), op, arg);
}
int fSectorSize(sqlite3_file* f) { return real(f)->pMethods->xSectorSize(real(f)); }
int fDeviceCharacteristics(sqlite3_file* f) {
  return real(f)->pMethods->xDeviceCharacteristics(real(f));
}
int fShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** p) {
  return real(f)->pMethods->xShmMap(real(f), region, size, extend, p);
}
int fShmLock(sqlite3_file* f, int offset, int n, int flags) {
  return real(f)->pMethods->xShmLock(real(f), offset, n, flags);
}
void fShmBarrier(sqlite3_file* f) { real(f)->pMethods->xShmBarrier(real(f)); }
int fShmUnmap(sqlite3_file* f, int deleteFlag) {
  return real(f)->pMethods->xShmUnmap(real(f), deleteFlag);
}

// A version 2 method table, so the shared-memory methods are used; the last two slots belong to
// version 3 and stay null.
const sqlite3_io_methods faultyMethods = {2,
                                          fClose,
                                          fRead,
                                          fWrite,
                                          fTruncate,
                                          fSync,
                                          fFileSize,
                                          fLock,
                                          fUnlock,
                                          fCheckReservedLock,
                                          fFileControl,
                                          fSectorSize,
                                          fDeviceCharacteristics,
                                          fShmMap,
                                          fShmLock,
                                          fShmBarrier,
                                          fShmUnmap,
                                          nullptr,
                                          nullptr};

// The real file object is placed right after the header, at f + 1. Its pMethods is cleared first
// so that, if the real open fails without setting it, base.pMethods stays null too.
int faultyOpen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
  auto* f = reinterpret_cast<FaultyFile*>(file);
  f->real = reinterpret_cast<sqlite3_file*>(f + 1);
  f->real->pMethods = nullptr;
  int rc = realVfs->xOpen(realVfs, name, f->real, flags, outFlags);
  f->base.pMethods = f->real->pMethods ? &faultyMethods : nullptr;
  return rc;
}

// Makes the faulty VFS the default while it lives.
struct FaultyDisk {
  // Copies the current default VFS and registers the copy as the new default. Every DataStore
  // opened while this object lives then goes through faultyOpen.
  FaultyDisk() {
    realVfs = sqlite3_vfs_find(nullptr);
    faultyVfs = *realVfs;
    faultyVfs.zName = "quorvel-faulty";
    faultyVfs.szOsFile = static_cast<int>(sizeof(FaultyFile)) + realVfs->szOsFile;
    faultyVfs.xOpen = faultyOpen;
    faultyVfs.pNext = nullptr;
    sqlite3_vfs_register(&faultyVfs, 1);
  }
  // Makes the real VFS the default again and turns failures off, so later code sees a normal disk.
  ~FaultyDisk() {
    sqlite3_vfs_unregister(&faultyVfs);
    sqlite3_vfs_register(realVfs, 1);
    countdown = -1;
  }
};

// ---- the check

constexpr std::size_t kSize = 12;

// An indexed file of 12-byte records: a 4-byte prime key at offset 0 and a 2-byte alternate key at
// offset 4, which the test's records fill with AA or BB.
FileLayout layout() {
  FileLayout l;
  l.name = "QRVFAULTD.DAT";
  l.organisation = Organisation::Indexed;
  l.recordSize = kSize;
  l.prime = {0, 4, false};
  l.alternates = {{4, 2, true}};
  return l;
}

// For example, rec("0001", "AA", "one") gives "0001AAone" padded with three spaces to 12 bytes.
std::string rec(const char* prime, const char* alt, const char* data) {
  std::string r = std::string(prime) + alt + data;
  r.resize(kSize, ' ');
  return r;
}

// The file's records in prime-key order, joined.
std::string contents(const std::filesystem::path& dir) {
  // Opens its own store on the directory, so it reads what was saved to disk. An open or read
  // error becomes text in the result, so it shows up in the comparison.
  auto store = DataStore::open(dir);
  DataFile file(*store, layout());
  if (!(file.open(OpenMode::Input) == fs::kOk)) return "cannot open";
  std::string all, r(kSize, ' ');
  for (;;) {
    FileStatus s = file.readNext({r.data(), r.size()});
    if (!s.ok()) return s == fs::kEndOfFile ? all : all + "status " + std::string(s.str());
    all += r + "|";
  }
}

// Opens the database file directly with SQLite, not through the store; a sound database answers
// with the single row "ok".
std::string integrity(const std::filesystem::path& dir) {
  sqlite3* db = nullptr;
  sqlite3_open((dir / "quorvel.db").c_str(), &db);
  std::string answer;
  sqlite3_exec(
      db, "PRAGMA integrity_check",
      [](void* out, int, char** values, char**) {
        *static_cast<std::string*>(out) += values[0] ? values[0] : "";
        return 0;
      },
      &answer, nullptr);
  sqlite3_close(db);
  return answer;
}

// For each failAt, builds a two-record file with failures off, then fails the failAt-th write or
// sync during a unit of four inserts and one rewrite. A committed unit must show all six records
// including "ONE"; an uncommitted one must leave the file exactly as before.
TEST(StoreFaults, AFailingDiskNeverLeavesAUnitHalfWritten) {
  FaultyDisk disk;
  const std::string before = rec("0001", "AA", "one") + "|" + rec("0002", "AA", "two") + "|";
  const std::string after = rec("0001", "AA", "ONE") + "|" + rec("0002", "AA", "two") + "|" +
                            rec("0010", "BB", "new") + "|" + rec("0011", "BB", "new") + "|" +
                            rec("0012", "BB", "new") + "|" + rec("0013", "BB", "new") + "|";
  bool sawFailure = false;
  int faultsTried = 0;
  for (int failAt = 0; failAt < 200; ++failAt) {
    SCOPED_TRACE("failing I/O call " + std::to_string(failAt));
    char pattern[] = "/tmp/quorvel-fault-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    std::filesystem::path dir = pattern;
    {
      auto store = DataStore::open(dir);
      DataFile file(*store, layout());
      ASSERT_EQ(file.open(OpenMode::Output), fs::kOk);
      ASSERT_TRUE(file.write(rec("0001", "AA", "one")).ok());
      ASSERT_TRUE(file.write(rec("0002", "AA", "two")).ok());
      ASSERT_EQ(file.close(), fs::kOk);
    }
    failed = false;
    bool committed = false;
    {
      auto store = DataStore::open(dir);
      DataFile file(*store, layout());
      ASSERT_EQ(file.open(OpenMode::InputOutput), fs::kOk);
      // Set only after the file is open, so the store's opening I/O is not counted.
      countdown = failAt;
      try {
        UnitOfWork unit(*store);
        bool allOk = true;
        for (const char* prime : {"0010", "0011", "0012", "0013"})
          allOk = allOk && file.write(rec(prime, "BB", "new")).ok();
        allOk = allOk && file.rewrite(rec("0001", "AA", "ONE")).ok();
        if (allOk) {
          unit.commit();
          committed = true;
        }
        // Otherwise the program would end with the file error: the unit goes unfinished.
      } catch (const StoreError&) {
        // The commit failed: a clean error.
      }
      // Reset before the store and file go out of scope, so closing them is not failed.
      countdown = -1;
    }
    std::string now = contents(dir);
    if (committed) {
      EXPECT_EQ(now, after);
    } else {
      // An uncommitted unit must come from the injected failure and not from some other error.
      EXPECT_TRUE(failed);
      EXPECT_EQ(now, before) << "a failed unit must leave nothing behind";
    }
    EXPECT_EQ(integrity(dir), "ok");
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    sawFailure = sawFailure || failed;
    // If failed is still false, the countdown never reached zero, meaning every write and sync the
    // unit makes has already been tried as the failing one.
    if (!failed) break;  // the unit got through without reaching the failing call: done
    ++faultsTried;
  }
  EXPECT_TRUE(sawFailure);
  EXPECT_GE(faultsTried, 3) << "the commit's writes and sync were each made to fail";
}

}  // namespace
}  // namespace qrv
