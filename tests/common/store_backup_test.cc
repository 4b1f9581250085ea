// Backup and restore of the data store, and the exit file.

#include "common/store_backup.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "common/company_rec.h"
#include "common/exit_file.h"
#include "platform/file_handler.h"
#include "support/temp_dir.h"

namespace qrv {
namespace {

namespace fsys = std::filesystem;

// A raw connection for setting up and checking stores.
struct Sql {
  // Waits up to 10 seconds on a lock held by another connection instead of failing with
  // SQLITE_BUSY at once.
  explicit Sql(const fsys::path& path) {
    EXPECT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    sqlite3_busy_timeout(db, 10000);
  }
  ~Sql() { sqlite3_close(db); }
  void exec(const std::string& sql) {
    char* error = nullptr;
    int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
    EXPECT_EQ(rc, SQLITE_OK) << sql << ": " << (error ? error : "");
    sqlite3_free(error);
  }
  // Returns the first column of the first row, or -1 when the statement fails to prepare or yields
  // no row.
  long long number(const std::string& sql) {
    sqlite3_stmt* stmt = nullptr;
    long long out = -1;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) == SQLITE_OK &&
        sqlite3_step(stmt) == SQLITE_ROW)
      out = sqlite3_column_int64(stmt, 0);
    sqlite3_finalize(stmt);
    return out;
  }
  sqlite3* db = nullptr;
};

// A data directory whose store holds the company file and a ledger: every unit of work adds a
// row of 1..n cents and raises the running total by the same amount, so a consistent copy always
// has total = sum of the rows.
struct Company {
  // Writes one blank company record at relative key 1 through the data-file layer. It then closes
  // the store before a raw connection adds the ledger and total tables beside it.
  Company() {
    store = DataStore::open(dir.path());
    {
      DataFile file(*store, companyFileLayout());
      EXPECT_EQ(file.open(OpenMode::Output, LockMode::Exclusive), fs::kOk);
      file.setRelativeKey(1);
      EXPECT_EQ(file.write(blankCompanyRec().bytes()), fs::kOk);
      EXPECT_EQ(file.close(), fs::kOk);
    }
    store.reset();  // the store's own database, with its WAL journal
    Sql sql(dir.path() / kStoreFileName);
    sql.exec("CREATE TABLE ledger (id INTEGER PRIMARY KEY, cents INTEGER)");
    sql.exec("CREATE TABLE total (cents INTEGER)");
    sql.exec("INSERT INTO total VALUES (0)");
  }
  test::TempDir dir;
  std::unique_ptr<DataStore> store;
};

// Each entry is its own BEGIN IMMEDIATE transaction, so the new row and the raised total commit
// together or not at all.
void addEntries(const fsys::path& database, int from, int count) {
  Sql sql(database);
  for (int i = from; i < from + count; ++i) {
    sql.exec("BEGIN IMMEDIATE");
    sql.exec("INSERT INTO ledger (cents) VALUES (" + std::to_string(i) + ")");
    sql.exec("UPDATE total SET cents = cents + " + std::to_string(i));
    sql.exec("COMMIT");
  }
}

// A copy is consistent when the total equals the sum of the ledger rows (0 when there are none)
// and the company data file still holds its one record.
void expectConsistent(const fsys::path& database) {
  Sql sql(database);
  EXPECT_EQ(sql.number("SELECT cents FROM total"),
            sql.number("SELECT coalesce(sum(cents), 0) FROM ledger"));
  EXPECT_EQ(sql.number("SELECT count(*) FROM \"QRV1010D.DAT\""), 1);
}

TEST(StoreBackup, CopyIsNamedByDateAndTimeAndOpensOnItsOwn) {
  Company c;
  addEntries(c.dir.path() / kStoreFileName, 1, 20);
  int calls = 0, lastCopied = 0, lastTotal = 0;
  // The progress callback receives copied and total counts; on its last call copied must equal
  // total.
  BackupOutcome out = takeBackup(c.dir.path(), "20261212-151800", [&](int copied, int total) {
    ++calls;
    lastCopied = copied;
    lastTotal = total;
  });
  ASSERT_TRUE(out.ok) << out.message;
  EXPECT_EQ(out.file, c.dir.path() / "BACKUP" / "QRV-20261212-151800.db");
  EXPECT_GT(calls, 0);
  EXPECT_EQ(lastCopied, lastTotal);
  // A standalone file: no journal beside it, readable where it lies.
  EXPECT_FALSE(fsys::exists(out.file.string() + "-wal"));
  expectConsistent(out.file);
  Sql copy(out.file);
  EXPECT_EQ(copy.number("SELECT count(*) FROM ledger"), 20);

  // A second backup in the same second gets a name of its own.
  BackupOutcome again = takeBackup(c.dir.path(), "20261212-151800");
  ASSERT_TRUE(again.ok);
  EXPECT_EQ(again.file.filename(), "QRV-20261212-151800-2.db");
}

TEST(StoreBackup, TakenWhileAnotherProcessWritesIsConsistent) {
  Company c;
  const fsys::path database = c.dir.path() / kStoreFileName;
  addEntries(database, 1, 200);
  // The child writes in a loop and never returns; only the SIGKILL below ends it.
  pid_t writer = fork();
  ASSERT_GE(writer, 0);
  if (writer == 0) {
    // Keeps adding units of work until it is stopped.
    sqlite3* db = nullptr;
    sqlite3_open(database.c_str(), &db);
    sqlite3_busy_timeout(db, 10000);
    for (int i = 1;; ++i) {
      std::string unit = "BEGIN IMMEDIATE; INSERT INTO ledger (cents) VALUES (" +
                         std::to_string(i) + "); UPDATE total SET cents = cents + " +
                         std::to_string(i) + "; COMMIT;";
      sqlite3_exec(db, unit.c_str(), nullptr, nullptr, nullptr);
    }
  }
  // Gives the writer time to begin committing before the first backup.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  std::vector<fsys::path> copies;
  for (int n = 0; n < 5; ++n) {
    // The stamps ending 0 to 4 give five distinct file names.
    BackupOutcome out = takeBackup(c.dir.path(), "20261212-15180" + std::to_string(n));
    EXPECT_TRUE(out.ok) << out.message;
    if (out.ok) copies.push_back(out.file);
  }
  kill(writer, SIGKILL);
  waitpid(writer, nullptr, 0);
  ASSERT_EQ(copies.size(), 5u);
  long long rowsFirst = Sql(copies.front()).number("SELECT count(*) FROM ledger");
  long long rowsLast = Sql(copies.back()).number("SELECT count(*) FROM ledger");
  EXPECT_GT(rowsLast, rowsFirst) << "the writer was not writing during the backups";
  // Every copy was taken while units were being committed, yet each must still show the total
  // equal to the sum, which fails if a backup caught half a unit of work.
  for (const fsys::path& copy : copies) {
    SCOPED_TRACE(copy.string());
    expectConsistent(copy);
  }
}

TEST(StoreBackup, NoStoreNoBackup) {
  test::TempDir empty;
  BackupOutcome out = takeBackup(empty.path(), "20261212-151800");
  EXPECT_FALSE(out.ok);
  EXPECT_NE(out.message.find("NO DATA STORE"), std::string::npos);
  // The refusal comes before any file is written under BACKUP.
  EXPECT_FALSE(fsys::exists(empty.path() / "BACKUP" / "QRV-20261212-151800.db"));
}

TEST(StoreRestore, PutsTheBackupBackAndKeepsWhatItReplaced) {
  Company c;
  const fsys::path database = c.dir.path() / kStoreFileName;
  addEntries(database, 1, 10);
  BackupOutcome backup = takeBackup(c.dir.path(), "20261212-100000");
  ASSERT_TRUE(backup.ok);
  addEntries(database, 11, 5);  // work done after the backup

  // The third argument stamps the file kept of the replaced store, named with -replaced. That file
  // holds all 15 rows, while the restored store has the backup's 10.
  BackupOutcome restored = restoreBackup(c.dir.path(), backup.file, "20261212-110000");
  ASSERT_TRUE(restored.ok) << restored.message;
  EXPECT_EQ(Sql(database).number("SELECT count(*) FROM ledger"), 10);
  expectConsistent(database);
  ASSERT_TRUE(fsys::exists(restored.file));
  EXPECT_EQ(restored.file.filename(), "QRV-20261212-110000-replaced.db");
  EXPECT_EQ(Sql(restored.file).number("SELECT count(*) FROM ledger"), 15);
}

TEST(StoreRestore, RefusedWhileTheCompanyIsInUse) {
  Company c;
  const fsys::path database = c.dir.path() / kStoreFileName;
  addEntries(database, 1, 3);
  BackupOutcome backup = takeBackup(c.dir.path(), "20261212-100000");
  ASSERT_TRUE(backup.ok);
  addEntries(database, 4, 1);
  {
    // A shared session on the company blocks the restore, and the store keeps the 4 rows written
    // after the backup.
    CompanySession running(c.dir.path(), CompanySession::Mode::Shared);
    ASSERT_TRUE(running.held());
    BackupOutcome out = restoreBackup(c.dir.path(), backup.file, "20261212-110000");
    EXPECT_FALSE(out.ok);
    EXPECT_NE(out.message.find("IN USE"), std::string::npos) << out.message;
    EXPECT_EQ(Sql(database).number("SELECT count(*) FROM ledger"), 4);
  }
  // Once the session has ended, the same restore goes through.
  EXPECT_TRUE(restoreBackup(c.dir.path(), backup.file, "20261212-120000").ok);
}

TEST(StoreRestore, RefusedWhileAnotherProcessHasADataFileOpen) {
  Company c;
  addEntries(c.dir.path() / kStoreFileName, 1, 3);
  BackupOutcome backup = takeBackup(c.dir.path(), "20261212-100000");
  ASSERT_TRUE(backup.ok);
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  pid_t holder = fork();
  ASSERT_GE(holder, 0);
  // The child opens the company file shared, reports through the pipe whether that worked, then
  // waits until killed, so the file stays open during the restore.
  if (holder == 0) {
    // Another operator's program with the company file open.
    auto store = DataStore::open(c.dir.path());
    DataFile file(*store, FileLayout{"QRV1010D.DAT", Organisation::Relative, 11, {}, {}});
    bool opened = file.open(OpenMode::Input, LockMode::Shared) == fs::kOk;
    char answer = opened ? 'y' : 'n';
    (void)!write(ready[1], &answer, 1);
    pause();
    _exit(0);
  }
  char answer = 0;
  ASSERT_EQ(read(ready[0], &answer, 1), 1);
  BackupOutcome out = restoreBackup(c.dir.path(), backup.file, "20261212-110000");
  // The child is killed and reaped before the assertions, so a failing check does not leave it
  // running.
  kill(holder, SIGKILL);
  waitpid(holder, nullptr, 0);
  close(ready[0]);
  close(ready[1]);
  // If the child could not open the file, the refusal would prove nothing, so this is checked.
  ASSERT_EQ(answer, 'y');
  EXPECT_FALSE(out.ok);
  EXPECT_NE(out.message.find("IN USE"), std::string::npos) << out.message;
  EXPECT_TRUE(restoreBackup(c.dir.path(), backup.file, "20261212-120000").ok);
}

TEST(StoreRestore, RefusesWhatIsNotACompanyStore) {
  Company c;
  const fsys::path database = c.dir.path() / kStoreFileName;
  addEntries(database, 1, 3);
  fsys::path garbage = c.dir.path() / "garbage.db";
  std::ofstream(garbage) << "this is not a database at all, just some bytes of text\n";
  fsys::path foreign = c.dir.path() / "foreign.db";
  Sql(foreign).exec("CREATE TABLE other (x)");
  // Plain text, a database without company tables and a path that does not exist are each refused.
  for (const fsys::path& bad : {garbage, foreign, c.dir.path() / "missing.db"}) {
    BackupOutcome out = restoreBackup(c.dir.path(), bad, "20261212-110000");
    EXPECT_FALSE(out.ok) << bad;
    EXPECT_NE(out.message.find("REFUSED"), std::string::npos) << out.message;
  }
  EXPECT_EQ(Sql(database).number("SELECT count(*) FROM ledger"), 3);
  // No BACKUP directory appears, so the refusal comes before the current store is set aside.
  EXPECT_FALSE(fsys::exists(c.dir.path() / "BACKUP"));
}

TEST(StoreRestore, RefusesACompanyStoreWhoseDataFilesDoNotDecode) {
  Company c;
  const fsys::path database = c.dir.path() / kStoreFileName;
  addEntries(database, 1, 3);
  ASSERT_TRUE(takeBackup(c.dir.path(), "20261212-100000").ok);
  // Each case damages a copy of a good backup. The third overwrites the 179th and 180th bytes
  // (1-based substr) of the company record with XX. The fourth adds an account table whose one key
  // does not match its one-byte record.
  struct Case {
    const char* name;
    const char* damage;
  } cases[] = {
      {"junk record", "INSERT INTO \"QRV1010D.DAT\" VALUES (2, 'junk')"},
      {"no company record", "DELETE FROM \"QRV1010D.DAT\""},
      {"damaged company number",
       "UPDATE \"QRV1010D.DAT\" SET rec = substr(rec, 1, 178) || 'XX' || substr(rec, 181)"},
      {"account key not its record's",
       "CREATE TABLE \"QRV1030D.DAT\" (pk BLOB PRIMARY KEY, ak1 BLOB, ak2 BLOB, rec BLOB) "
       "WITHOUT ROWID; INSERT INTO \"QRV1030D.DAT\" VALUES (x'3030303030303030', NULL, NULL, "
       "zeroblob(1))"},
  };
  // Each damaged copy must be refused, while the live store keeps its 3 rows throughout.
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    fsys::path bad = c.dir.path() / (std::string(k.name) + ".db");
    fsys::copy_file(c.dir.path() / "BACKUP" / "QRV-20261212-100000.db", bad);
    Sql(bad).exec(k.damage);
    BackupOutcome out = restoreBackup(c.dir.path(), bad, "20261212-110000");
    EXPECT_FALSE(out.ok);
    EXPECT_NE(out.message.find("not a Quorvel company"), std::string::npos) << out.message;
  }
  EXPECT_EQ(Sql(database).number("SELECT count(*) FROM ledger"), 3);
}

TEST(StoreBackup, BackupsOfOneCompanyTakeTurnsAndADeadOnesLeftoversGo) {
  Company c;
  addEntries(c.dir.path() / kStoreFileName, 1, 3);
  // A backup killed in the middle left its temporary file and journal.
  fsys::create_directories(c.dir.path() / "BACKUP");
  // Three files in the form a killed backup leaves behind; the successful backup below must remove
  // them.
  for (const char* leftover :
       {"QRV-20261212-090000.db.4242.part", "QRV-20261212-090000.db.4242.part-wal",
        "QRV-20261212-090000.db.part"})
    std::ofstream(c.dir.path() / "BACKUP" / leftover) << std::string(1000, 'x');
  {
    // While another backup runs (its turn held), a second one says so and writes nothing.
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    pid_t other = fork();
    if (other == 0) {
      // The child holds an exclusive flock on QRVBACK.LCK in the company directory until it is
      // killed, and the backup taken meanwhile must refuse.
      int fd = ::open((c.dir.path() / "QRVBACK.LCK").c_str(), O_RDWR | O_CREAT, 0600);
      ::flock(fd, LOCK_EX);
      (void)!write(ready[1], "x", 1);
      pause();
      _exit(0);
    }
    char x;
    ASSERT_EQ(read(ready[0], &x, 1), 1);
    // Taken while the lock is held. The child is then killed, releasing the lock before the next
    // backup.
    BackupOutcome second = takeBackup(c.dir.path(), "20261212-100000");
    kill(other, SIGKILL);
    waitpid(other, nullptr, 0);
    close(ready[0]);
    close(ready[1]);
    EXPECT_FALSE(second.ok);
    EXPECT_NE(second.message.find("ANOTHER BACKUP OF THIS COMPANY IS RUNNING"), std::string::npos)
        << second.message;
  }
  BackupOutcome next = takeBackup(c.dir.path(), "20261212-100000");
  ASSERT_TRUE(next.ok) << next.message;
  std::vector<std::string> names;
  for (const auto& entry : fsys::directory_iterator(c.dir.path() / "BACKUP"))
    names.push_back(entry.path().filename().string());
  // Only the new copy remains: the leftovers are gone and the refused backup wrote nothing.
  EXPECT_EQ(names, std::vector<std::string>{"QRV-20261212-100000.db"});
  struct stat info {};
  ASSERT_EQ(::stat(next.file.c_str(), &info), 0);
  // The copy can be read and written by its owner only.
  EXPECT_EQ(info.st_mode & 0777, 0600u);
}

// --- The exit file ------------------------------------------------------------------------------

std::string contents(const fsys::path& path) {
  // Reads the whole file in binary mode, so line endings and padding are compared exactly as
  // written.
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(ExitFile, OneLineOfFortyReplacedAtEveryExit) {
  test::TempDir dir;
  // With no file yet, the reader reports no command.
  EXPECT_EQ(readExitFile(dir.path()), ExitCommand::None);
  (void)writeExitFile(dir.path(), kExitBackup);
  (void)writeExitFile(dir.path(), kExitEchoOn);
  // The second write replaced the first: one line of ECHO ON padded with 33 spaces to 40
  // characters, then a newline.
  EXPECT_EQ(contents(dir.path() / "QRVEND.BAT"), "ECHO ON" + std::string(33, ' ') + "\n");
  EXPECT_EQ(readExitFile(dir.path()), ExitCommand::EchoOn);
  (void)writeExitFile(dir.path(), kExitBackup);
  EXPECT_EQ(readExitFile(dir.path()), ExitCommand::Backup);
}

TEST(ExitFile, AnyOtherContentIsIgnoredNeverRun) {
  test::TempDir dir;
  for (const char* text :
       {"rm -rf /\n", "QRVBACK; rm -rf ~\n", "qrvback\n", "", "ECHO ON\nQRVBACK\n"}) {
    std::ofstream(dir.path() / "QRVEND.BAT", std::ios::binary | std::ios::trunc) << text;
    // Only text whose first eight bytes are ECHO ON and a newline is recognised, whatever follows
    // it. Every other text, lowercase and empty included, reads as None.
    ExitCommand expected = std::string_view(text).substr(0, 8) == "ECHO ON\n" ? ExitCommand::EchoOn
                                                                              : ExitCommand::None;
    EXPECT_EQ(readExitFile(dir.path()), expected) << text;
  }
}

}  // namespace
}  // namespace qrv
