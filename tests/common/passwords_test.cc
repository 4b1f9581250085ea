// Operators' passwords: the hash matches exactly what was set, the check finds the first line
// whose password was typed, and a company made with clear passwords is converted on open and
// keeps its passwords nowhere in the clear.

#include "common/passwords.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "common/file_steps.h"
#include "support/scripted_env.h"

namespace qrv {
namespace {

std::string fileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Every byte the store keeps on disk: the database and its journal files.
std::string storeBytes(const std::filesystem::path& dir) {
  std::string all;
  for (const char* suffix : {"", "-wal", "-shm"})
    all += fileBytes(dir / (std::string(DataStore::kDatabaseName) + suffix));
  return all;
}

void putCompany(DataStore& store, const CompanyRec& rec) {
  DataFile file(store, companyFileLayout());
  ASSERT_EQ(file.open(OpenMode::Output, LockMode::Exclusive), fs::kOk);
  file.setRelativeKey(1);
  ASSERT_EQ(file.write(rec.bytes()), fs::kOk);
  ASSERT_EQ(file.close(), fs::kOk);
}

CompanyRec getCompany(DataStore& store) {
  CompanyRec rec;
  DataFile file(store, companyFileLayout());
  EXPECT_EQ(file.open(OpenMode::Input), fs::kOk);
  file.setRelativeKey(1);
  EXPECT_EQ(file.read(rec.bytes()), fs::kOk);
  (void)file.close();
  return rec;
}

Field passwordOf(int line) { return CompanyRec::securityField(SEC_PASSWORD, line); }

TEST(PasswordHash, MatchesOnlyThePasswordAsTyped) {
  const std::string hash = hashPassword("Ab1 ");
  struct Case {
    const char* typed;
    bool matches;
  } cases[] = {{"Ab1 ", true},  {"Ab1", true},   {"AB1 ", false}, {"ab1 ", false},
               {"Ab1x", false}, {" Ab1", false}, {"", false}};
  for (const Case& c : cases) EXPECT_EQ(passwordMatches(hash, c.typed), c.matches) << c.typed;
  // Salted: the same password never gives the same hash; the hash holds no clear text.
  EXPECT_NE(hashPassword("Ab1 "), hash);
  EXPECT_EQ(hash.find("Ab1"), std::string::npos);
  EXPECT_LE(hash.size(), kPasswordRecordSize);
  // Damaged or empty hashes match nothing, padded ones as stored still do.
  EXPECT_FALSE(passwordMatches("", "Ab1 "));
  EXPECT_FALSE(passwordMatches(hash.substr(0, hash.size() - 3), "Ab1 "));
  EXPECT_FALSE(passwordMatches(std::string(200, 'x'), "Ab1 "));
  EXPECT_TRUE(passwordMatches(hash + std::string(20, ' '), "Ab1 "));
}

class PasswordFileTest : public ::testing::Test {
 protected:
  // A company whose lines 1 to 3 get passwords ABCD, SAME, SAME through PasswordChanges;
  // lines 4 and 5 have none.
  void SetUp() override {
    CompanyRec rec = blankCompanyRec();
    putCompany(*s.store, rec);
    PasswordChanges changes;
    changes.set(rec, 0, "ABCD");
    changes.set(rec, 1, "SAME");
    changes.set(rec, 2, "SAME");
    UnitOfWork unit(*s.store);
    rewriteCompany(s.env, rec);
    writePasswords(s.env, changes);
    unit.commit();
  }
  std::optional<int> check(std::string_view typed) {
    return passwordLine(s.env, getCompany(*s.store), typed);
  }
  test::ScriptedEnv s;
};

TEST_F(PasswordFileTest, TheFirstLineWhosePasswordWasTypedWins) {
  EXPECT_EQ(check("ABCD"), 0);
  EXPECT_EQ(check("SAME"), 1);
  EXPECT_EQ(check("abcd"), std::nullopt);
  EXPECT_EQ(check("    "), std::nullopt);  // the unused lines 4 and 5 open nothing
  CompanyRec rec = getCompany(*s.store);
  EXPECT_EQ(rec.text(passwordOf(0)), kPasswordMark);
  EXPECT_TRUE(hasPassword(rec, 2));
  EXPECT_FALSE(hasPassword(rec, 3));
  EXPECT_EQ(storeBytes(s.dir.path()).find("ABCD"), std::string::npos);
}

TEST_F(PasswordFileTest, AChangedOrClearedPasswordReplacesTheOldOne) {
  CompanyRec rec = getCompany(*s.store);
  PasswordChanges changes;
  changes.set(rec, 0, "NEW1");
  changes.set(rec, 1, "");
  EXPECT_EQ(rec.text(passwordOf(1)), "    ");
  {
    UnitOfWork unit(*s.store);
    rewriteCompany(s.env, rec);
    writePasswords(s.env, changes);
    unit.commit();
  }
  EXPECT_EQ(check("NEW1"), 0);
  EXPECT_EQ(check("ABCD"), std::nullopt);
  EXPECT_EQ(check("SAME"), 2);  // line 2 has none now; line 3 still has it
  // Changes never saved (the unit not committed) leave the passwords as they were.
  PasswordChanges dropped;
  dropped.set(rec, 0, "LOST");
  {
    UnitOfWork unit(*s.store);
    rewriteCompany(s.env, rec);
    writePasswords(s.env, dropped);
  }
  EXPECT_EQ(check("LOST"), std::nullopt);
  EXPECT_EQ(check("NEW1"), 0);
}

TEST(ProtectClearPasswords, ConvertsACompanyMadeWithClearPasswordsOnce) {
  test::ScriptedEnv s;
  CompanyRec rec = blankCompanyRec();
  rec.setText(CO_NAME, "OLD FARM");
  rec.setText(passwordOf(0), "Zq9!");
  rec.setText(passwordOf(2), "Wk4$");
  putCompany(*s.store, rec);
  ASSERT_NE(storeBytes(s.dir.path()).find("Zq9!"), std::string::npos);  // the fixture shows it

  EXPECT_EQ(protectClearPasswords(*s.store), 2);
  CompanyRec after = getCompany(*s.store);
  EXPECT_EQ(after.text(CO_NAME), rec.text(CO_NAME));
  EXPECT_EQ(after.text(passwordOf(0)), kPasswordMark);
  EXPECT_EQ(after.text(passwordOf(1)), "    ");
  EXPECT_EQ(after.text(passwordOf(2)), kPasswordMark);
  EXPECT_EQ(passwordLine(s.env, after, "Zq9!"), 0);
  EXPECT_EQ(passwordLine(s.env, after, "Wk4$"), 2);
  // Nowhere in the clear: not in the database, not in its journal.
  std::string bytes = storeBytes(s.dir.path());
  EXPECT_EQ(bytes.find("Zq9!"), std::string::npos);
  EXPECT_EQ(bytes.find("Wk4$"), std::string::npos);
  // Converted once: the next open changes nothing.
  EXPECT_EQ(protectClearPasswords(*s.store), 0);
  EXPECT_EQ(passwordLine(s.env, getCompany(*s.store), "Zq9!"), 0);
}

TEST(ProtectClearPasswords, LeavesAStoreWithoutACompanyAlone) {
  test::ScriptedEnv s;
  EXPECT_EQ(protectClearPasswords(*s.store), 0);
  EXPECT_TRUE(s.store->files().empty());
}

}  // namespace
}  // namespace qrv
