// The file-access classes: which statuses each file hands back, and which end the run.

#include "common/data_files.h"

#include <gtest/gtest.h>

#include "common/company_files.h"
#include "common/data_file_registry.h"
#include "support/scripted_env.h"

namespace qrv {
namespace {

// Runs `step`; answers the reason the run ended, or "" when it went on.
template <typename Step>
std::string endedBy(Step step) {
  // Only RunEnded is caught here, so any other exception, such as the StoreError expected further
  // down, still reaches the test; a step that returns normally yields the empty string.
  try {
    step();
  } catch (const RunEnded& ended) {
    return ended.reason;
  }
  return "";
}

// Every record built here has type E, so in the test below only the number and the abbreviation
// differ between writes.
AcctRec account(const char* number, const char* abbrev) {
  AcctRec a;
  a.setText(ACCT_NO, number);
  a.setText(ACCT_ABBREV, abbrev);
  a.setText(ACCT_TYPE, "E");
  return a;
}

TEST(DataFiles, AccountFileAnswersDuplicatesAndNotFound) {
  test::ScriptedEnv s;
  createEmptyFile(*s.store, accountFileLayout());
  AccountFile accounts(s.env);
  (void)accounts.open(OpenMode::InputOutput);
  EXPECT_EQ(accounts.write(account("05000000", "SEED")), fs::kOk);
  EXPECT_EQ(accounts.write(account("05000000", "OTHER")), fs::kDuplicateKey);
  // A new number whose abbreviation SEED is already on file is refused as well, so the
  // abbreviation is held unique alongside the number.
  EXPECT_EQ(accounts.write(account("05000001", "SEED")), fs::kDuplicateKey);
  EXPECT_EQ(accounts.write(account("05010000", "FERT")), fs::kOk);
  // Rewriting the existing 05010000 record so that it takes an abbreviation another record holds
  // is refused the same way.
  EXPECT_EQ(accounts.rewrite(account("05010000", "SEED")), fs::kDuplicateKey);
  AcctRec missing = account("06000000", "");
  EXPECT_EQ(accounts.read(missing), fs::kNotFound);
  EXPECT_EQ(accounts.erase(missing), fs::kNotFound);
  AcctRec byCode = account("00000000", "FERT");
  // Positions on the abbreviation key from FERT; with FERT and SEED the only abbreviations on
  // file, the first readNext yields FERT's record and the second SEED's, before end of file.
  EXPECT_EQ(accounts.start(byCode, AccountFile::kByAbbrev, 6), fs::kOk);
  EXPECT_EQ(accounts.readNext(byCode), fs::kOk);
  EXPECT_EQ(byCode.text(ACCT_NO), "05010000");
  EXPECT_EQ(accounts.readNext(byCode), fs::kOk);
  EXPECT_EQ(accounts.readNext(byCode), fs::kEndOfFile);
  accounts.close();
}

// A missing account, standard-account or name file ends the run with a file error naming the file
// and status 30, while the three fiscal-year files of year 27 answer kMissing from open and leave
// the run going.
TEST(DataFiles, CompanyFilesMustExistFiscalYearFilesMayBeMissing) {
  test::ScriptedEnv s;
  EXPECT_EQ(endedBy([&] {
              AccountFile accounts(s.env);
              (void)accounts.open(OpenMode::Input);
            }),
            "file error QRV1030D.DAT 30");
  EXPECT_EQ(endedBy([&] {
              // Package type F picks the file QRV1033D.DAT, the same name stdFileName('F') gives.
              StdAccountFile std(s.env, 'F');
              (void)std.readTable();
            }),
            "file error QRV1033D.DAT 30");
  EXPECT_EQ(endedBy([&] {
              NameFile names(s.env);
              (void)names.open(OpenMode::Input);
            }),
            "file error QRV1050D.DAT 30");
  MasterFile master(s.env, "27");
  EXPECT_EQ(master.open(OpenMode::Input), fs::kMissing);
  TransactionFile tx = TransactionFile::ofYear(s.env, "27");
  EXPECT_EQ(tx.open(OpenMode::InputOutput), fs::kMissing);
  DetailFile dt = DetailFile::ofYear(s.env, "27");
  EXPECT_EQ(dt.open(OpenMode::Input), fs::kMissing);
}

// On these two files a repeated key comes back from write as kDuplicateKey without ending the run.
TEST(DataFiles, DetailAndMasterWritesPassDuplicates) {
  test::ScriptedEnv s;
  createFiscalYearFiles(*s.store, "27");
  DetailFile details = DetailFile::ofYear(s.env, "27");
  TransTbl line = TransTbl::forTransaction(TransFile::blank(), 1);
  ASSERT_EQ(details.open(OpenMode::InputOutput), fs::kOk);
  EXPECT_EQ(details.write(line), fs::kOk);
  EXPECT_EQ(details.write(line), fs::kDuplicateKey);  // not written, no error
  details.close();
  MasterFile master(s.env, "27");
  ASSERT_EQ(master.open(OpenMode::InputOutput), fs::kOk);
  EXPECT_EQ(master.write(AcctMstr::create(999, 1000000)), fs::kOk);
  EXPECT_EQ(master.write(AcctMstr::create(999, 1000000)), fs::kDuplicateKey);
  master.close();
}

// A freshly created enterprise file reads as a table with no used entries; one entry set at index
// 0 and written back must read back equal.
TEST(DataFiles, EnterpriseTableReadAndRewritten) {
  test::ScriptedEnv s;
  createEnterpriseFile(*s.store);
  EnterpriseFile ents(s.env);
  EntTable table = ents.readTable();
  EXPECT_EQ(table.usedCount(), 0);
  EntEntry corn = EntEntry::blank();
  corn.setText(ENT_ABBREV, "CORN");
  corn.setText(ENT_DESC, standardEntName(121));
  corn.setNumber(ENT_NO, 121);
  table.setEntry(0, corn);
  ents.writeTable(table);
  EXPECT_EQ(ents.readTable(), table);

  // A file without its record is a file error, never an empty table taken for real.
  createEmptyFile(*s.store, enterpriseFileLayout());
  EXPECT_EQ(endedBy([&] { (void)ents.readTable(); }), "file error QRV1040D.DAT 10");
}

// A fiscal-year end of 99 names the files of year 00, wrapping past 99; recreating files that
// already exist throws StoreError rather than ending the run, and a year end that is not two
// digits ends the run with status 98 on QRV1010D.DAT.
TEST(DataFiles, FiscalYearFilesOfTheCompanyAndRefusalToRecreate) {
  test::ScriptedEnv s;
  CompanyRec company = blankCompanyRec();
  company.setNumber(CO_FY_END_YEAR, 99);
  EXPECT_EQ(fiscalYearOf(s.env, company), "00");
  createFiscalYearFiles(*s.store, "00");
  // The existing files are listed in transaction, detail, master order.
  EXPECT_EQ(existingFiscalYearFiles(*s.store, "00"), "QRVTX00D.DAT QRVDT00D.DAT QRVMS00D.DAT");
  EXPECT_THROW(createFiscalYearFiles(*s.store, "00"), StoreError);
  company.setText(CO_FY_END_YEAR, "9X");
  EXPECT_EQ(endedBy([&] { (void)fiscalYearOf(s.env, company); }), "file error QRV1010D.DAT 98");
}

// The block writes a company record at relative key 1 with the last vendor counter at 41, then
// closes the file so the reads below find it on disk.
TEST(DataFiles, NameNumbersComeFromTheCounterOnDisk) {
  test::ScriptedEnv s;
  {
    DataFile file(*s.store, companyFileLayout());
    ASSERT_EQ(file.open(OpenMode::Output), fs::kOk);
    file.setRelativeKey(1);
    CompanyRec rec = blankCompanyRec();
    rec.setNumber(CO_LAST_VENDOR, 41);
    ASSERT_EQ(file.write(rec.bytes()), fs::kOk);
    ASSERT_EQ(file.close(), fs::kOk);
  }
  // Both copies are read while the counter on disk is 41.
  CompanyRec held = readCompany(s.env);
  CompanyRec other = readCompany(s.env);
  // Each take goes to the counter on disk, not to the copy passed in, so the second take sees the
  // 42 left by the first and also stores its 43 into held.
  EXPECT_EQ(takeNameNumber(s.env, other), 42);
  EXPECT_EQ(takeNameNumber(s.env, held), 43);  // not 42 again from the stale copy
  EXPECT_EQ(held.number(CO_LAST_VENDOR), 43);
  held.setNumber(CO_LAST_VENDOR, 99999);
  rewriteCompany(s.env, held);
  // With the counter at 99999, nextNameNumber gives no number, so the take answers nullopt and the
  // counter on disk stays 99999.
  EXPECT_EQ(takeNameNumber(s.env, held), std::nullopt);
  EXPECT_EQ(readCompany(s.env).number(CO_LAST_VENDOR), 99999);
}

}  // namespace
}  // namespace qrv
