// The file handler: every status each operation can give, read next over alternate keys with
// duplicates, "94" between processes, and units of work that a kill or two competing processes
// cannot break.

#include "platform/file_handler.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace qrv {
namespace {

// A record of 16 bytes: prime key 0-3, alternate 1 (duplicates) 4-6, alternate 2 (unique) 7-9,
// then six bytes of data.
constexpr std::size_t kSize = 16;

// Builds the indexed layout the tests share: a four-byte unique prime key, a three-byte alternate
// that allows duplicates and a three-byte unique alternate. The name argument lets a test point
// the same layout at another name, a missing one or a malformed one.
FileLayout testLayout(std::string name = "QRVTEST1D.DAT") {
  FileLayout layout;
  layout.name = std::move(name);
  layout.organisation = Organisation::Indexed;
  layout.recordSize = kSize;
  layout.prime = {0, 4, false};
  layout.alternates = {{4, 3, true}, {7, 3, false}};
  return layout;
}

// Builds one 16-byte record with each part cut or space-padded to its width. rec("", "AAA") gives
// four spaces, then AAA, then nine spaces, which is how a key is set for a read by an alternate.
std::string rec(std::string_view prime, std::string_view alt1 = "   ",
                std::string_view alt2 = "   ", std::string_view data = "") {
  auto pad = [](std::string_view part, std::size_t length) {
    std::string out(part.substr(0, length));
    out.resize(length, ' ');
    return out;
  };
  std::string r = pad(prime, 4) + pad(alt1, 3) + pad(alt2, 3) + pad(data, 6);
  return r;
}

// Both are views over a string's storage. Reads fill the mutable one in place, so the string must
// outlive the call and keep its 16 bytes.
Bytes bytes(std::string& s) { return {s.data(), s.size()}; }
ConstBytes cbytes(const std::string& s) { return {s.data(), s.size()}; }

// A scratch data directory in memory (/dev/shm) where there is one: the tests below commit
// thousands of units of work, and what they check is atomicity and locking, not the disk.
class ScratchDir {
 public:
  ScratchDir() {
    std::error_code ec;
    // Uses the system temporary directory when /dev/shm is absent.
    std::filesystem::path base = std::filesystem::is_directory("/dev/shm", ec)
                                     ? std::filesystem::path("/dev/shm")
                                     : std::filesystem::temp_directory_path();
    std::string pattern = (base / "quorvel-test-XXXXXX").string();
    // mkdtemp fills in the six X characters in place, which is why the pattern is a writable
    // string. Without a directory no test can run, hence the abort.
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    path_ = pattern;
  }
  ~ScratchDir() {
    std::error_code ec;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(path_, ec);
  }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

class FileHandlerTest : public ::testing::Test {
 protected:
  // Output mode empties the file before the four records go in. 0001 and 0002 share AAA, which the
  // duplicate cases rely on. EveryOperationAnswersItsStatus calls this again for each case, which
  // replaces store_ and rewrites the same four records.
  void SetUp() override {
    store_ = DataStore::open(dir_.path());
    DataFile file(*store_, testLayout());
    ASSERT_EQ(file.open(OpenMode::Output), fs::kOk);
    for (const auto& r : {rec("0001", "AAA", "X01", "one"), rec("0002", "AAA", "X02", "two"),
                          rec("0003", "ABB", "X03", "three"), rec("0005", "BCC", "X05", "five")})
      ASSERT_TRUE(file.write(cbytes(r)).ok());
    ASSERT_EQ(file.close(), fs::kOk);
  }

  ScratchDir dir_;
  // Opened over dir_, which is declared first, so the directory exists before the store and
  // outlives it.
  std::unique_ptr<DataStore> store_;
};

enum class Op { Read, Start, Write, Rewrite, Erase };

struct StatusCase {
  const char* name;
  Op op;
  int key;
  std::string record;
  // Used only by Start: the cases pass 0 for the whole key and 1 for a one-byte prefix.
  std::size_t keyLength;
  std::string_view expected;
  std::string_view expectedPrime;  // Read: the prime key of the record read
};

// The cases use these codes: 00 success, 02 success where another record holds the same
// duplicate-allowing alternate, 22 a prime key or unique alternate already taken, and 23 nothing
// found. A read by an alternate with duplicates returns the group's lowest prime key. A rewrite
// reports 02 only when it moves onto a value another record holds, not when it keeps a shared one.
// Start places at the first key at or after the one given, so 0004 succeeds though no record has
// it.
TEST_F(FileHandlerTest, EveryOperationAnswersItsStatus) {
  const StatusCase cases[] = {
      {"read by prime key", Op::Read, 0, rec("0002"), 0, "00", "0002"},
      {"read a missing prime key", Op::Read, 0, rec("0004"), 0, "23", ""},
      {"read an alternate with duplicates, another follows", Op::Read, 1, rec("", "AAA"), 0, "02",
       "0001"},
      {"read an alternate with duplicates, the only one", Op::Read, 1, rec("", "ABB"), 0, "00",
       "0003"},
      {"read a unique alternate", Op::Read, 2, rec("", "", "X03"), 0, "00", "0003"},
      {"read a missing alternate", Op::Read, 2, rec("", "", "X09"), 0, "23", ""},
      {"start on a prefix of an alternate", Op::Start, 1, rec("", "B"), 1, "00", ""},
      {"start past the last key", Op::Start, 1, rec("", "C"), 1, "23", ""},
      {"start on the whole prime key", Op::Start, 0, rec("0004"), 0, "00", ""},
      {"start beyond every prime key", Op::Start, 0, rec("0006"), 0, "23", ""},
      {"write a new record", Op::Write, 0, rec("0004", "ZZZ", "X04"), 0, "00", ""},
      {"write making a duplicate alternate", Op::Write, 0, rec("0004", "ABB", "X04"), 0, "02", ""},
      {"write an existing prime key", Op::Write, 0, rec("0001", "QQQ", "X07"), 0, "22", ""},
      {"write an existing unique alternate", Op::Write, 0, rec("0009", "QQQ", "X01"), 0, "22", ""},
      {"rewrite with the keys unchanged", Op::Rewrite, 0, rec("0003", "ABB", "X03", "new"), 0, "00",
       ""},
      {"rewrite onto a duplicate alternate", Op::Rewrite, 0, rec("0003", "AAA", "X03"), 0, "02",
       ""},
      {"rewrite with its keys unchanged among duplicates", Op::Rewrite, 0,
       rec("0001", "AAA", "X01", "new"), 0, "00", ""},
      {"rewrite a missing record", Op::Rewrite, 0, rec("0004", "AAA", "X04"), 0, "23", ""},
      {"rewrite onto another's unique alternate", Op::Rewrite, 0, rec("0005", "BCC", "X01"), 0,
       "22", ""},
      {"delete", Op::Erase, 0, rec("0005"), 0, "00", ""},
      {"delete a missing record", Op::Erase, 0, rec("0004"), 0, "23", ""},
  };
  for (const StatusCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Resets the data so each case starts from the same four records, whatever the previous case
    // wrote or deleted.
    SetUp();  // every case on the same four records
    DataFile file(*store_, testLayout());
    ASSERT_EQ(file.open(OpenMode::InputOutput), fs::kOk);
    // A copy, since a read overwrites the record area with the record it finds.
    std::string record = c.record;
    FileStatus status;
    switch (c.op) {
      case Op::Read:
        status = file.read(bytes(record), c.key);
        break;
      case Op::Start:
        status = file.start(cbytes(record), c.key, c.keyLength);
        break;
      case Op::Write:
        status = file.write(cbytes(record));
        break;
      case Op::Rewrite:
        status = file.rewrite(cbytes(record));
        break;
      case Op::Erase:
        status = file.erase(cbytes(record));
        break;
    }
    EXPECT_EQ(status.str(), c.expected);
    // Only reads fill the record, so only read cases name a prime key to check.
    if (!c.expectedPrime.empty()) {
      EXPECT_EQ(record.substr(0, 4), c.expectedPrime);
    }
    EXPECT_EQ(file.close(), fs::kOk);
  }
}

// Before open, read reports not open for reading and close reports not open. A second open reports
// already open. An Input open refuses write, rewrite and erase, each with its own status.
TEST_F(FileHandlerTest, ModeAndStateMistakesAnswerTheirOwnStatus) {
  DataFile file(*store_, testLayout());
  std::string record = rec("0001");
  EXPECT_EQ(file.read(bytes(record)), fs::kNotOpenForReading);
  EXPECT_EQ(file.close(), fs::kNotOpen);
  ASSERT_EQ(file.open(OpenMode::Input), fs::kOk);
  EXPECT_EQ(file.open(OpenMode::Input), fs::kAlreadyOpen);
  EXPECT_EQ(file.write(cbytes(record)), fs::kNotOpenForWriting);
  EXPECT_EQ(file.rewrite(cbytes(record)), fs::kNotOpenForUpdate);
  EXPECT_EQ(file.erase(cbytes(record)), fs::kNotOpenForUpdate);
  EXPECT_EQ(file.close(), fs::kOk);
}

TEST_F(FileHandlerTest, MissingFileAnswers30AndBadNamesAreMissing) {
  // A name that would leave the directory, names holding a quote or a semicolon, and the empty
  // name are all treated as files that do not exist, and exists() finds none of them.
  for (const char* name : {"QRVTX99D.DAT", "../QRVTEST1D.DAT", "a\"b", "x;DROP TABLE y", ""}) {
    SCOPED_TRACE(name);
    DataFile file(*store_, testLayout(name));
    EXPECT_EQ(file.open(OpenMode::Input), fs::kMissing);
    EXPECT_EQ(file.open(OpenMode::InputOutput), fs::kMissing);
    EXPECT_FALSE(store_->exists(name));
  }
  EXPECT_TRUE(store_->exists("QRVTEST1D.DAT"));
}

// Opening for Output and closing at once leaves no records, so the first read next meets end of
// file.
TEST_F(FileHandlerTest, OutputEmptiesTheFile) {
  DataFile file(*store_, testLayout());
  ASSERT_EQ(file.open(OpenMode::Output), fs::kOk);
  ASSERT_EQ(file.close(), fs::kOk);
  ASSERT_EQ(file.open(OpenMode::Input), fs::kOk);
  std::string record(kSize, ' ');
  EXPECT_EQ(file.readNext(bytes(record)), fs::kEndOfFile);
}

// Reads next until the first status that is not ok and returns each record's prime key. ok() holds
// for 02, so reading inside a group of duplicates carries on. The failing status is recorded too,
// so statuses ends up one entry longer than the result.
std::vector<std::string> readAll(DataFile& file, std::vector<std::string>* statuses = nullptr) {
  std::vector<std::string> primes;
  std::string record(kSize, ' ');
  for (;;) {
    FileStatus status = file.readNext(bytes(record));
    if (statuses) statuses->push_back(std::string(status.str()));
    if (!status.ok()) break;
    primes.push_back(record.substr(0, 4));
  }
  return primes;
}

TEST_F(FileHandlerTest, ReadNextFollowsTheKeyOfReferenceAndPrimeKeyWithinDuplicates) {
  DataFile file(*store_, testLayout());
  ASSERT_EQ(file.open(OpenMode::InputOutput), fs::kOk);
  // Added out of order: within "AAA" read next goes by prime key.
  ASSERT_EQ(file.write(cbytes(rec("0000", "AAA", "X00"))), fs::kDuplicateAlternate);
  std::string key = rec("", "A");
  // Key 1 with length 1 places read next on the first alternate beginning with A.
  ASSERT_EQ(file.start(cbytes(key), 1, 1), fs::kOk);
  std::vector<std::string> statuses;
  EXPECT_EQ(readAll(file, &statuses),
            (std::vector<std::string>{"0000", "0001", "0002", "0003", "0005"}));
  // "02" while the next record has the same alternate value.
  EXPECT_EQ(statuses, (std::vector<std::string>{"02", "02", "00", "00", "00", "10"}));
  std::string record(kSize, ' ');
  EXPECT_EQ(file.readNext(bytes(record)), fs::kEndOfFile) << "read next after the end";

  // After open, read next goes in prime-key order; after a read by key it goes on from there.
  ASSERT_EQ(file.close(), fs::kOk);
  ASSERT_EQ(file.open(OpenMode::Input), fs::kOk);
  EXPECT_EQ(readAll(file), (std::vector<std::string>{"0000", "0001", "0002", "0003", "0005"}));
  record = rec("", "", "X02");
  // Reading by the unique alternate X02 finds 0002, and read next carries on from that record.
  ASSERT_EQ(file.read(bytes(record), 2), fs::kOk);
  EXPECT_EQ(readAll(file), (std::vector<std::string>{"0003", "0005"}));
  record = rec("0004");
  // A read that finds nothing still sets the place, so read next goes on with the first key after
  // 0004.
  ASSERT_EQ(file.read(bytes(record), 0), fs::kNotFound);
  EXPECT_EQ(readAll(file), (std::vector<std::string>{"0005"}));
}

// startAfter places read next just past the given key value. Within a duplicate group, the prime
// key decides the place, so a place that no record holds, or whose record has since been deleted,
// still works. A place past the last record answers not found and leaves nothing to read.
TEST_F(FileHandlerTest, StartAfterGoesOnAfterAPlaceInTheKeyOrder) {
  DataFile file(*store_, testLayout());
  ASSERT_EQ(file.open(OpenMode::Input), fs::kOk);
  struct {
    std::string after;  // the record whose place read next goes on from
    int key;
    FileStatus status;
    std::vector<std::string> then;
  } cases[] = {
      {rec("0001", "AAA"), 1, fs::kOk, {"0002", "0003", "0005"}},  // inside a group
      {rec("0002", "AAA"), 1, fs::kOk, {"0003", "0005"}},          // the group's last
      {rec("0004", "ABB"), 1, fs::kOk, {"0005"}},  // after a record deleted meanwhile
      {rec("0009", "BCC"), 1, fs::kNotFound, {}},  // after the last record
      {rec("0000", "ABC"), 1, fs::kOk, {"0005"}},  // a place no record holds
      {rec("0003", "", "X03"), 2, fs::kOk, {"0005"}},
      {rec("0002"), 0, fs::kOk, {"0003", "0005"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.after);
    EXPECT_EQ(file.startAfter(cbytes(c.after), c.key), c.status);
    EXPECT_EQ(readAll(file), c.then);
  }
}

// The same file with its first alternate caseless.
FileLayout caselessLayout() {
  FileLayout layout = testLayout();
  // Only the first alternate changes, and the second stays case-sensitive and unique.
  layout.alternates[0].caseless = true;
  return layout;
}

// Compared as capitals the values order as JAB, JOH, JON, JON, KEL. Starting on the prefix jo
// therefore skips jab and reaches KEL (0003) last.
TEST_F(FileHandlerTest, ACaselessKeyOrdersAndFindsLettersAsCapitalsAndKeepsTheRecord) {
  DataFile file(*store_, caselessLayout());
  ASSERT_EQ(file.open(OpenMode::Output), fs::kOk);
  for (const auto& r :
       {rec("0001", "JOH", "X01"), rec("0002", "Jon", "X02", "Jones"), rec("0003", "KEL", "X03"),
        rec("0004", "JON", "X04"), rec("0005", "jab", "X05")})
    ASSERT_TRUE(file.write(cbytes(r)).ok());
  ASSERT_EQ(file.close(), fs::kOk);
  ASSERT_EQ(file.open(OpenMode::InputOutput), fs::kOk);
  std::string key = rec("", "jo");
  ASSERT_EQ(file.start(cbytes(key), 1, 2), fs::kOk);
  std::vector<std::string> statuses;
  EXPECT_EQ(readAll(file, &statuses), (std::vector<std::string>{"0001", "0002", "0004", "0003"}));
  // "Jon" and "JON" are one value: "02" between them.
  EXPECT_EQ(statuses, (std::vector<std::string>{"00", "02", "00", "00", "10"}));
  std::string record = rec("", "jon");
  // Lower-case jon finds the JON group at its lowest prime key, 0002, and reports 02 because 0004
  // shares the value.
  ASSERT_EQ(file.read(bytes(record), 1), fs::kDuplicateAlternate);
  EXPECT_EQ(record, rec("0002", "Jon", "X02", "Jones"));  // the letters as written
  // A rewrite that changes only the letters' case keeps the value: no "02", still found.
  record = rec("0004", "jon", "X04");
  EXPECT_EQ(file.rewrite(cbytes(record)), fs::kOk);
  record = rec("0004");
  ASSERT_EQ(file.read(bytes(record)), fs::kOk);
  EXPECT_EQ(record, rec("0004", "jon", "X04"));
}

// The two records below are indexed while the first alternate is still case-sensitive. The later
// caseless open must reorder them, putting abb together with ABB and aZZ after both.
TEST_F(FileHandlerTest, AStoreMadeBeforeTheKeyWasCaselessIsBroughtOverOnOpen) {
  {
    DataFile before(*store_, testLayout());
    ASSERT_EQ(before.open(OpenMode::InputOutput), fs::kOk);
    ASSERT_TRUE(before.write(cbytes(rec("0004", "aZZ", "X04"))).ok());
    ASSERT_TRUE(before.write(cbytes(rec("0006", "abb", "X06"))).ok());
    ASSERT_EQ(before.close(), fs::kOk);
  }
  // Another connection, as a later run of the program would be.
  auto later = DataStore::open(dir_.path());
  DataFile file(*later, caselessLayout());
  ASSERT_EQ(file.open(OpenMode::Input), fs::kOk);
  // An all-space key places read next before every value of the alternate.
  std::string lowest = rec("", "");
  ASSERT_EQ(file.start(cbytes(lowest), 1), fs::kOk);
  std::vector<std::string> statuses;
  EXPECT_EQ(readAll(file, &statuses),
            (std::vector<std::string>{"0001", "0002", "0003", "0006", "0004", "0005"}));
  // The 02 after 0001 and after 0003 shows that AAA forms one value and that ABB and abb together
  // form another.
  EXPECT_EQ(statuses, (std::vector<std::string>{"02", "00", "02", "00", "00", "00", "10"}));
  std::string record = rec("", "ABB");
  ASSERT_EQ(file.read(bytes(record), 1), fs::kDuplicateAlternate);
  EXPECT_EQ(record, rec("0003", "ABB", "X03", "three"));
  ASSERT_EQ(file.readNext(bytes(record)), fs::kOk);
  EXPECT_EQ(record, rec("0006", "abb", "X06"));
}

TEST_F(FileHandlerTest, ReadNextSeesChangesMadeBetweenReads) {
  // More records than one fetch, so that read next works from rows fetched ahead.
  DataFile file(*store_, testLayout());
  ASSERT_EQ(file.open(OpenMode::Output), fs::kOk);
  for (int i = 0; i < 40; ++i) {
    char prime[5];
    std::snprintf(prime, sizeof prime, "%04d", i);
    char alt[4];
    std::snprintf(alt, sizeof alt, "%03d", 100 + i);
    // Every write after the first shares DUP with an earlier record, so it reports 02.
    ASSERT_EQ(file.write(cbytes(rec(prime, "DUP", alt, "old"))),
              i == 0 ? fs::kOk : fs::kDuplicateAlternate);
  }
  ASSERT_EQ(file.close(), fs::kOk);
  ASSERT_EQ(file.open(OpenMode::InputOutput), fs::kOk);
  std::string record = rec("", "DUP");
  ASSERT_EQ(file.start(cbytes(record), 1), fs::kOk);
  ASSERT_EQ(file.readNext(bytes(record)), fs::kDuplicateAlternate);
  ASSERT_EQ(record.substr(0, 4), "0000");
  // Another open of the file changes the next record and removes the one after it.
  {
    // Opened on the same store while the first file is part way through its reads, so its changes
    // are made before the next read next.
    DataFile other(*store_, testLayout());
    ASSERT_EQ(other.open(OpenMode::InputOutput), fs::kOk);
    ASSERT_EQ(other.rewrite(cbytes(rec("0001", "DUP", "101", "new"))), fs::kOk);
    ASSERT_EQ(other.erase(cbytes(rec("0002"))), fs::kOk);
  }
  // The rewritten 0001 comes back with its new data, and the erased 0002 is skipped.
  ASSERT_TRUE(file.readNext(bytes(record)).ok());
  EXPECT_EQ(record, rec("0001", "DUP", "101", "new"));
  ASSERT_TRUE(file.readNext(bytes(record)).ok());
  EXPECT_EQ(record.substr(0, 4), "0003");
  std::vector<std::string> statuses;
  std::vector<std::string> rest = readAll(file, &statuses);
  // Records 0004 to 0039 remain, 36 of them.
  ASSERT_EQ(rest.size(), 36u);
  // "02" across the ends of the fetched batches, "00" on the last of the value, then "10".
  std::vector<std::string> expected(35, "02");
  expected.push_back("00");
  expected.push_back("10");
  EXPECT_EQ(statuses, expected);
}

TEST_F(FileHandlerTest, RowsFetchedAheadAreNotHandedOutStaleToAUnitOfWork) {
  DataFile file(*store_, testLayout());
  ASSERT_EQ(file.open(OpenMode::InputOutput), fs::kOk);
  std::string record = rec("0001");
  ASSERT_EQ(file.start(cbytes(record)), fs::kOk);  // fetches 0001 ... 0005 ahead
  ASSERT_EQ(file.readNext(bytes(record)), fs::kOk);
  ASSERT_EQ(record.substr(0, 4), "0001");

  // Another operator (another connection) changes the next record.
  {
    // A separate DataStore is a connection of its own, as another process would have.
    auto other = DataStore::open(dir_.path());
    DataFile theirs(*other, testLayout());
    ASSERT_EQ(theirs.open(OpenMode::InputOutput), fs::kOk);
    ASSERT_EQ(theirs.rewrite(cbytes(rec("0002", "AAA", "X02", "theirs"))), fs::kOk);
  }
  // A unit of work begun now reads the record as it is on disk, so what it rewrites from it
  // cannot put back the old value.
  UnitOfWork unit(*store_);
  ASSERT_TRUE(file.readNext(bytes(record)).ok());
  EXPECT_EQ(record, rec("0002", "AAA", "X02", "theirs"));
  unit.commit();
}

// Goes past the file handler into the SQLite database file and replaces record 0002 with a single
// byte, so the stored length no longer matches the layout.
TEST_F(FileHandlerTest, ADamagedRecordIsAFileErrorNotACrash) {
  // Another program (or a disk) left a record of the wrong length in the table.
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open((dir_.path() / "quorvel.db").c_str(), &db), SQLITE_OK);
  ASSERT_EQ(
      sqlite3_exec(db, "UPDATE \"QRVTEST1D.DAT\" SET rec = x'00' WHERE pk = CAST('0002' AS BLOB)",
                   nullptr, nullptr, nullptr),
      SQLITE_OK);
  // Confirms the update changed exactly one row, so the failures below come from that record.
  EXPECT_EQ(sqlite3_changes(db), 1);
  sqlite3_close(db);

  DataFile file(*store_, testLayout());
  ASSERT_EQ(file.open(OpenMode::Input), fs::kOk);
  std::string record = rec("0002");
  // A stored record of the wrong length gives kStoreFailed, and the record area keeps its earlier
  // bytes.
  EXPECT_EQ(file.read(bytes(record)), fs::kStoreFailed);
  EXPECT_EQ(record, rec("0002")) << "nothing half-copied into the record area";
  record = rec("0001");
  ASSERT_EQ(file.read(bytes(record)), fs::kOk);
  // Read next from 0001 reaches the same damaged record and fails in the same way.
  EXPECT_EQ(file.readNext(bytes(record)), fs::kStoreFailed);
}

// A relative file here has records of 8 bytes and no keys. setRelativeKey picks the record number
// that write, read, rewrite and erase act on. Writing slot 1 twice gives 22. Slot 2 is never
// written, so reading or rewriting it finds nothing.
TEST(FileHandlerOrganisations, RelativeFileByRecordNumber) {
  test::TempDir dir;
  auto store = DataStore::open(dir.path());
  FileLayout layout{"QRVREL1D.DAT", Organisation::Relative, 8, {}, {}};
  DataFile file(*store, layout);
  ASSERT_EQ(file.open(OpenMode::Output), fs::kOk);
  std::string a = "AAAAAAAA", b = "BBBBBBBB";
  file.setRelativeKey(1);
  ASSERT_EQ(file.write(cbytes(a)), fs::kOk);
  EXPECT_EQ(file.write(cbytes(b)), fs::kDuplicateKey);
  file.setRelativeKey(3);
  ASSERT_EQ(file.write(cbytes(b)), fs::kOk);
  ASSERT_EQ(file.close(), fs::kOk);

  ASSERT_EQ(file.open(OpenMode::InputOutput), fs::kOk);
  std::string record(8, ' ');
  file.setRelativeKey(2);
  EXPECT_EQ(file.read(bytes(record)), fs::kNotFound);
  EXPECT_EQ(file.rewrite(cbytes(a)), fs::kNotFound);
  file.setRelativeKey(1);
  ASSERT_EQ(file.read(bytes(record)), fs::kOk);
  EXPECT_EQ(record, a);
  ASSERT_EQ(file.readNext(bytes(record)), fs::kOk);
  EXPECT_EQ(record, b);
  // Read next skips the empty slot 2 and moves the relative key to the number of the record it
  // returned.
  EXPECT_EQ(file.relativeKey(), 3u);
  EXPECT_EQ(file.readNext(bytes(record)), fs::kEndOfFile);
  file.setRelativeKey(1);
  ASSERT_EQ(file.rewrite(cbytes(b)), fs::kOk);
  ASSERT_EQ(file.read(bytes(record)), fs::kOk);
  EXPECT_EQ(record, b);
  file.setRelativeKey(3);
  EXPECT_EQ(file.erase(cbytes(record)), fs::kOk);
  // Once record 3 is gone, a second erase finds nothing.
  EXPECT_EQ(file.erase(cbytes(record)), fs::kNotFound);
}

// Records come back in the order written, not in any key order.
TEST(FileHandlerOrganisations, SequentialFileInTheOrderWritten) {
  test::TempDir dir;
  auto store = DataStore::open(dir.path());
  FileLayout layout{"QRVSEQ1D.DAT", Organisation::Sequential, 4, {}, {}};
  DataFile file(*store, layout);
  ASSERT_EQ(file.open(OpenMode::Output), fs::kOk);
  for (const char* r : {"ZZZZ", "AAAA", "MMMM"}) ASSERT_EQ(file.write(cbytes(r)), fs::kOk);
  ASSERT_EQ(file.close(), fs::kOk);

  ASSERT_EQ(file.open(OpenMode::InputOutput), fs::kOk);
  std::string record(4, ' ');
  // Nothing has been read yet, so there is no current record to rewrite.
  EXPECT_EQ(file.rewrite(cbytes(record)), fs::kNoCurrentRecord);
  ASSERT_EQ(file.readNext(bytes(record)), fs::kOk);
  EXPECT_EQ(record, "ZZZZ");
  ASSERT_EQ(file.readNext(bytes(record)), fs::kOk);
  EXPECT_EQ(record, "AAAA");
  // The rewrite replaces AAAA, the record just read, in place, as the final order shows.
  ASSERT_EQ(file.rewrite(cbytes(std::string("BBBB"))), fs::kOk);
  ASSERT_EQ(file.close(), fs::kOk);

  // Extend adds after the existing records, whereas Output empties the file.
  ASSERT_EQ(file.open(OpenMode::Extend), fs::kOk);
  ASSERT_EQ(file.write(cbytes(std::string("EEEE"))), fs::kOk);
  ASSERT_EQ(file.close(), fs::kOk);
  ASSERT_EQ(file.open(OpenMode::Input), fs::kOk);
  std::vector<std::string> all;
  while (file.readNext(bytes(record)) == fs::kOk) all.push_back(record);
  EXPECT_EQ(all, (std::vector<std::string>{"ZZZZ", "BBBB", "MMMM", "EEEE"}));
}

TEST(FileHandlerOrganisations, LineSequentialIsARealTextFile) {
  test::TempDir dir;
  auto store = DataStore::open(dir.path());
  FileLayout layout{"QRVEND.BAT", Organisation::LineSequential, 40, {}, {}};
  DataFile file(*store, layout);
  // Input before the file exists reports missing, as it does for the other organisations.
  EXPECT_EQ(file.open(OpenMode::Input), fs::kMissing);
  ASSERT_EQ(file.open(OpenMode::Output, LockMode::Exclusive), fs::kOk);
  std::string line = "ECHO ON";
  line.resize(40, ' ');
  ASSERT_EQ(file.write(cbytes(line)), fs::kOk);
  ASSERT_EQ(file.close(), fs::kOk);
  std::ifstream in(dir.path() / "QRVEND.BAT", std::ios::binary);
  std::string content((std::istreambuf_iterator<char>(in)), {});
  // Trailing spaces are dropped and a newline ends the line on disk.
  EXPECT_EQ(content, "ECHO ON\n");
  ASSERT_EQ(file.open(OpenMode::Input), fs::kOk);
  std::string record(40, 'x');
  ASSERT_EQ(file.readNext(bytes(record)), fs::kOk);
  // Reading pads the short line back to 40 bytes with spaces, over the x bytes left in the area.
  EXPECT_EQ(record, line);
  EXPECT_EQ(file.readNext(bytes(record)), fs::kEndOfFile);
}

// Two shared opens may coexist, either one blocks an exclusive open, and an exclusive open blocks
// a shared one. Each refusal answers in use.
TEST_F(FileHandlerTest, ExclusiveAndSharedOpensExclude) {
  DataFile shared1(*store_, testLayout()), shared2(*store_, testLayout()),
      exclusive(*store_, testLayout());
  ASSERT_EQ(shared1.open(OpenMode::Input, LockMode::Shared), fs::kOk);
  ASSERT_EQ(shared2.open(OpenMode::Input, LockMode::Shared), fs::kOk);
  EXPECT_EQ(exclusive.open(OpenMode::Input, LockMode::Exclusive), fs::kInUse);
  ASSERT_EQ(shared1.close(), fs::kOk);
  ASSERT_EQ(shared2.close(), fs::kOk);
  ASSERT_EQ(exclusive.open(OpenMode::InputOutput, LockMode::Exclusive), fs::kOk);
  EXPECT_EQ(shared1.open(OpenMode::Input, LockMode::Shared), fs::kInUse);
  // "94" comes before "30": a missing file held by another is still in use.
  DataFile missing(*store_, testLayout("QRVNONED.DAT"));
  // No one holds this name, so the open reports missing.
  EXPECT_EQ(missing.open(OpenMode::Input), fs::kMissing);
}

// A child process that does what it is told over a pipe: each command byte is acted on and
// answered with one byte.
class Child {
 public:
  // After fork the child keeps the read end of toChild and the write end of toParent and runs
  // body, while the parent keeps the other two ends. Each side closes the ends it does not use, so
  // a read sees end of file once the other side closes.
  template <typename Body>
  explicit Child(Body body) {
    int toChild[2], toParent[2];
    if (pipe(toChild) != 0 || pipe(toParent) != 0) std::abort();
    pid_ = fork();
    if (pid_ == 0) {
      close(toChild[1]);
      close(toParent[0]);
      in_ = toChild[0];
      out_ = toParent[1];
      int code = body(*this);
      // _exit ends the child without running atexit handlers or flushing stdio buffers copied from
      // the parent, so the child does not repeat the parent's output or teardown.
      _exit(code);
    }
    close(toChild[0]);
    close(toParent[1]);
    out_ = toChild[1];
    in_ = toParent[0];
  }
  // Closing the write end lets a child blocked in receive see end of file. A child not yet waited
  // for is killed and reaped, so no child outlives the test.
  ~Child() {
    if (pid_ > 0) {
      close(out_);
      close(in_);
      if (!waited_) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
      }
    }
  }
  // Both sides.
  void send(char c) { (void)!::write(out_, &c, 1); }
  // Returns '\0' when the read gets no byte, as when the other side has closed its end.
  char receive() {
    char c = 0;
    return ::read(in_, &c, 1) == 1 ? c : '\0';
  }
  // SIGKILL gives the child no chance to close a file or commit, which the kill tests rely on, and
  // waitpid reaps it.
  void killHard() {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
    waited_ = true;
  }
  // Returns the child's exit code, or -1 when it ended on a signal.
  int wait() {
    int status = 0;
    waitpid(pid_, &status, 0);
    waited_ = true;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

 private:
  pid_t pid_ = -1;
  int in_ = -1, out_ = -1;
  bool waited_ = false;
};

// The child opens the file exclusively, sends h, and holds the file until it receives a byte, then
// closes it and sends r. While it holds the file, both a shared and an exclusive open here answer
// in use, and once it lets go a shared open succeeds.
TEST_F(FileHandlerTest, AnotherProcessHoldingTheFileGives94UntilItLetsGo) {
  std::filesystem::path path = dir_.path();
  Child child([path](Child& self) {
    auto store = DataStore::open(path);
    DataFile file(*store, testLayout());
    if (file.open(OpenMode::InputOutput, LockMode::Exclusive) != fs::kOk) return 1;
    self.send('h');  // holding
    self.receive();  // until told
    (void)file.close();
    self.send('r');  // released
    self.receive();
    return 0;
  });
  ASSERT_EQ(child.receive(), 'h');
  DataFile file(*store_, testLayout());
  EXPECT_EQ(file.open(OpenMode::Input, LockMode::Shared), fs::kInUse);
  EXPECT_EQ(file.open(OpenMode::InputOutput, LockMode::Exclusive), fs::kInUse);
  child.send('c');
  ASSERT_EQ(child.receive(), 'r');
  EXPECT_EQ(file.open(OpenMode::Input, LockMode::Shared), fs::kOk);
  // q releases the child's last receive, so its body returns 0.
  child.send('q');
  EXPECT_EQ(child.wait(), 0);
}

// The child never closes the file, so the open here can succeed only because the kill released it.
TEST_F(FileHandlerTest, AKilledHolderReleasesTheFile) {
  std::filesystem::path path = dir_.path();
  Child child([path](Child& self) {
    auto store = DataStore::open(path);
    DataFile file(*store, testLayout());
    if (file.open(OpenMode::InputOutput, LockMode::Exclusive) != fs::kOk) return 1;
    self.send('h');
    self.receive();
    return 0;
  });
  ASSERT_EQ(child.receive(), 'h');
  DataFile file(*store_, testLayout());
  EXPECT_EQ(file.open(OpenMode::Input), fs::kInUse);
  child.killHard();
  EXPECT_EQ(file.open(OpenMode::Input), fs::kOk);
}

// The child begins a unit, writes 0100 and rewrites 0001, and is killed before the third write and
// the commit. Neither change may be seen afterwards.
TEST_F(FileHandlerTest, AUnitKilledHalfWayLeavesNothing) {
  std::filesystem::path path = dir_.path();
  Child child([path](Child& self) {
    auto store = DataStore::open(path);
    DataFile file(*store, testLayout());
    if (file.open(OpenMode::InputOutput) != fs::kOk) return 1;
    store->beginUnit();
    if (!file.write(cbytes(rec("0100", "NEW", "N01"))).ok()) return 1;
    if (!file.rewrite(cbytes(rec("0001", "AAA", "X01", "changed"))).ok()) return 1;
    self.send('w');  // one write and one rewrite done, the next write not yet
    self.receive();
    (void)file.write(cbytes(rec("0101", "NEW", "N02")));
    store->commitUnit();
    return 0;
  });
  ASSERT_EQ(child.receive(), 'w');
  child.killHard();

  DataFile file(*store_, testLayout());
  ASSERT_EQ(file.open(OpenMode::InputOutput), fs::kOk);
  std::string record = rec("0100");
  EXPECT_EQ(file.read(bytes(record)), fs::kNotFound);
  record = rec("0001");
  ASSERT_EQ(file.read(bytes(record)), fs::kOk);
  EXPECT_EQ(record, rec("0001", "AAA", "X01", "one"));
  // The store is usable at once: the kill left no lock behind.
  EXPECT_EQ(file.write(cbytes(rec("0100", "NEW", "N01"))), fs::kOk);
}

// Each child runs 1000 units that read record 0001, add one and rewrite it. If the two children
// interleaved inside a unit, an increment would be lost and the total would fall short of 002000.
TEST_F(FileHandlerTest, TwoProcessesAddingToOneBalanceLoseNothing) {
  // A running balance kept in bytes 10-15 of record 0001 as six digits.
  constexpr int kTimes = 1000;
  std::filesystem::path path = dir_.path();
  auto adder = [path](Child& self) {
    auto store = DataStore::open(path);
    self.receive();  // start together
    for (int i = 0; i < kTimes; ++i) {
      UnitOfWork unit(*store);
      DataFile file(*store, testLayout());
      if (file.open(OpenMode::InputOutput) != fs::kOk) return 1;
      std::string record = rec("0001");
      // Return codes 1, 2 and 3 tell which step failed, and returning early leaves that unit
      // uncommitted.
      if (!file.read(bytes(record)).ok()) return 2;
      int balance = std::atoi(record.substr(10, 6).c_str());
      char digits[16];
      // % 1000000 keeps the result to six digits, and the expected total of 2000 stays far below
      // that.
      std::snprintf(digits, sizeof digits, "%06d", (balance + 1) % 1000000);
      record.replace(10, 6, digits);
      if (!file.rewrite(cbytes(record)).ok()) return 3;
      (void)file.close();
      unit.commit();
    }
    return 0;
  };
  {
    DataFile file(*store_, testLayout());
    ASSERT_EQ(file.open(OpenMode::InputOutput), fs::kOk);
    // Sets the balance to 000000 before either child starts.
    ASSERT_TRUE(file.rewrite(cbytes(rec("0001", "AAA", "X01", "000000"))).ok());
  }
  Child first(adder), second(adder);
  // Both children wait on this byte, so their loops overlap.
  first.send('g');
  second.send('g');
  EXPECT_EQ(first.wait(), 0);
  EXPECT_EQ(second.wait(), 0);
  DataFile file(*store_, testLayout());
  ASSERT_EQ(file.open(OpenMode::Input), fs::kOk);
  std::string record = rec("0001");
  ASSERT_TRUE(file.read(bytes(record)).ok());
  EXPECT_EQ(record.substr(10, 6), "002000");
}

// Four writes inside one unit add exactly one to commitCount. A second unit holds a nested unit
// and is left uncommitted. The inner commit joins the outer unit, so the outer rollback removes
// both records and commitCount does not move.
TEST_F(FileHandlerTest, AUnitCostsOneCommitAndRollsBackWhole) {
  DataFile file(*store_, testLayout());
  ASSERT_EQ(file.open(OpenMode::InputOutput), fs::kOk);
  std::uint64_t before = store_->commitCount();
  {
    UnitOfWork unit(*store_);
    for (const char* p : {"0010", "0011", "0012", "0013"})
      ASSERT_TRUE(file.write(cbytes(rec(p, "UOW", std::string("U") + (p + 2)))).ok());
    unit.commit();
  }
  EXPECT_EQ(store_->commitCount() - before, 1u);

  before = store_->commitCount();
  {
    UnitOfWork unit(*store_);
    ASSERT_EQ(file.write(cbytes(rec("0020", "RBK", "R20"))), fs::kOk);
    {
      UnitOfWork inner(*store_);  // a nested unit commits into the outer one
      ASSERT_EQ(file.write(cbytes(rec("0021", "RBK", "R21"))), fs::kDuplicateAlternate);
      inner.commit();
    }
    // destroyed without commit: rolled back whole
  }
  EXPECT_EQ(store_->commitCount(), before);
  std::string record = rec("0020");
  EXPECT_EQ(file.read(bytes(record)), fs::kNotFound);
  record = rec("0021");
  EXPECT_EQ(file.read(bytes(record)), fs::kNotFound);
}

}  // namespace
}  // namespace qrv
