#include "txn_fixture.h"

#include "common/company_files.h"
#include "common/data_files.h"
#include "common/ent_rec.h"
#include "common/template_rec.h"
#include "platform/program_control.h"

namespace qrv::test::form {

namespace {

// Opens the file in Output mode, which creates it, and writes the records in order. With a nonzero
// `relative`, each record goes to that relative key and the key counts up, so the single company
// record lands at key 1. A failing ASSERT here ends only this helper, not the calling test.
void createFile(DataStore& store, const FileLayout& layout, const std::vector<ConstBytes>& recs,
                std::uint32_t relative = 0) {
  DataFile file(store, layout);
  ASSERT_EQ(file.open(OpenMode::Output), fs::kOk) << layout.name;
  for (ConstBytes rec : recs) {
    if (relative > 0) file.setRelativeKey(relative++);
    ASSERT_TRUE(file.write(rec).ok()) << layout.name;
  }
  ASSERT_EQ(file.close(), fs::kOk);
}

AcctRec account(std::string_view number, std::string_view abbrev, std::string_view desc,
                std::string_view units, char type) {
  AcctRec rec;
  rec.setText(ACCT_NO, number);
  rec.setText(ACCT_ABBREV, abbrev);
  rec.setText(ACCT_DESC, desc);
  rec.setText(ACCT_UNITS, units);
  rec.setText(ACCT_AUTO_ALLOC, "N");
  rec.setText(ACCT_TYPE, std::string(1, type));
  return rec;
}

// A nonempty company name makes a record of form "C" holding that text. Otherwise the last and
// first names are set and the form is "P".
NameRec name(std::int64_t number, std::string_view company, std::string_view last,
             std::string_view first, char type) {
  NameRec rec = newNameRecord(number);
  if (!company.empty()) {
    rec.setText(NAME_TEXT, company);
    rec.setText(NAME_FORM, "C");
  } else {
    setPersonName(rec, last, first);
    rec.setText(NAME_FORM, "P");
  }
  rec.setText(NAME_TYPE, std::string(1, type));
  return rec;
}

}  // namespace

TransFile txnRecord(int period, std::int64_t bank, char type, std::int64_t number,
                    std::int64_t amount) {
  TransFile t = TransFile::blank();
  t.setNumber(TXN_PERIOD, period);
  t.setNumber(TXN_BANK_ACCT, bank);
  t.setText(TXN_TYPE, std::string(1, type));
  t.setNumber(TXN_NUMBER, number);
  t.setNumber(TXN_AMOUNT, amount);
  return t;
}

// The last vendor number 3 matches the three name records written below. The main and detail
// numbers 1000 and 0 make the default bank account kChecking (1000000).
TxnCompany::TxnCompany(std::string_view keys, bool fiscalFiles) : s(keys) {
  CompanyRec co = blankCompanyRec();
  co.setText(CO_NAME, "TEST FARM");
  co.setText(CO_PKG_TYPE, "A");
  co.setText(CO_FY_END_YEAR, "26");
  co.setText(CO_FY_END_MONTH, "12");
  co.setText(CO_LAST_PERIOD, "11");
  co.setNumber(CO_COLOR_1, 65);
  co.setNumber(CO_COLOR_2, 65);
  co.setText(CO_CHECK_TYPE, "1");
  co.setNumber(CO_BANK_MAIN, 1000);
  co.setNumber(CO_BANK_DETAIL, 0);
  co.setNumber(CO_LAST_VENDOR, 3);
  createFile(*s.store, companyFileLayout(), {co.bytes()}, 1);

  const std::vector<AcctRec> accounts = {
      account("01000000", "CHECK", "Farm Checking", "", 'B'),
      account("01010000", "SAVING", "Farm Savings", "", 'B'),
      account("01120000", "TRANSF", "Transfers", "", 'A'),
      account("04010000", "WHEAT", "Wheat Sales", "BU", 'R'),
      account("05000000", "SEED", "Seed Purchased", "BAG", 'E'),
      account("05200000", "FUEL", "Fuel and Oil", "GAL", 'E'),
  };
  std::vector<ConstBytes> recs;
  for (const AcctRec& a : accounts) recs.push_back(a.bytes());
  createFile(*s.store, accountFileLayout(), recs);
  createStdAccountFile(*s.store, '1');

  createEnterpriseFile(*s.store);
  {
    EnterpriseFile file(s.env);
    EntTable table = file.readTable();
    EntEntry corn = EntEntry::blank();
    corn.setText(ENT_ABBREV, "CORN");
    corn.setText(ENT_DESC, "Corn Crop");
    corn.setNumber(ENT_NO, 1);
    // Entry 0 becomes enterprise number 1, the one the tests' check lines and purpose use.
    table.setEntry(0, corn);
    file.writeTable(table);
  }

  const std::vector<NameRec> names = {
      name(kCoop, "CO-OP SUPPLY", "", "", 'V'),
      name(kSmith, "", "SMITH", "JOHN", 'V'),
      name(kElevator, "ELEVATOR", "", "", 'R'),
  };
  recs.clear();
  for (const NameRec& n : names) recs.push_back(n.bytes());
  createFile(*s.store, nameFileLayout(), recs);
  createFile(*s.store, templateFileLayout(), {});
  if (fiscalFiles) createFiscalYearFiles(*s.store, "27");

  s.terminal.onEveryKey(
      [this](const Screen& screen, std::size_t, Key) { line25.push_back(screen.text(24)); });
}

CompanyRec TxnCompany::company() { return readCompany(s.env); }

void TxnCompany::setCompany(const CompanyRec& rec) { rewriteCompany(s.env, rec); }

// The link parameters are rebuilt from the scripted environment on each call.
std::string TxnCompany::run(const std::string& entry) {
  LinkParms parms = s.linkParms();
  return runUntilEnd(s.env, entry, {parms.bytes()});
}

// The current screen is checked after the recorded lines because a message shown after the last
// key is never recorded.
bool TxnCompany::sawOnLine25(std::string_view text) const {
  for (const std::string& line : line25)
    if (line.find(text) != std::string::npos) return true;
  return s.line(25).find(text) != std::string::npos;
}

// Reads sequentially, so records come back in the file's key order. An open failure is only an
// EXPECT, so the test goes on.
std::vector<TransFile> TxnCompany::transactions() {
  std::vector<TransFile> all;
  DataFile file(*s.store, transFileLayout(transFileName("27")));
  EXPECT_EQ(file.open(OpenMode::Input), fs::kOk);
  TransFile rec;
  while (file.readNext(rec.bytes()).ok()) all.push_back(rec);
  (void)file.close();
  return all;
}

std::vector<TransTbl> TxnCompany::details() {
  std::vector<TransTbl> all;
  DataFile file(*s.store, detailFileLayout(detailFileName("27")));
  EXPECT_EQ(file.open(OpenMode::Input), fs::kOk);
  TransTbl rec;
  while (file.readNext(rec.bytes()).ok()) all.push_back(rec);
  (void)file.close();
  return all;
}

// Reads by the key built from kWholeAccount and the account. On any failure the three number
// fields are set to -1, so a missing record is easy to tell from a zero balance.
AcctMstr TxnCompany::master(std::int64_t account) {
  AcctMstr rec = AcctMstr::create(kWholeAccount, account);
  DataFile file(*s.store, masterFileLayout(masterFileName("27")));
  EXPECT_EQ(file.open(OpenMode::Input), fs::kOk);
  if (file.read(rec.bytes()) != fs::kOk) {
    for (Field f : {MST_TEMP_BALANCE, MST_LAST_CHECK, MST_LAST_DEPOSIT}) rec.setNumber(f, -1);
  }
  (void)file.close();
  return rec;
}

// Tries a new record first. A duplicate key means the account already has one, which is then
// rewritten whole, so the three fields always end as given.
void TxnCompany::putMaster(std::int64_t account, std::int64_t balance, std::int64_t lastCheck,
                           std::int64_t lastDeposit) {
  AcctMstr rec = AcctMstr::create(kWholeAccount, account);
  rec.setNumber(MST_TEMP_BALANCE, balance);
  rec.setNumber(MST_LAST_CHECK, lastCheck);
  rec.setNumber(MST_LAST_DEPOSIT, lastDeposit);
  DataFile file(*s.store, masterFileLayout(masterFileName("27")));
  ASSERT_EQ(file.open(OpenMode::InputOutput), fs::kOk);
  if (file.write(rec.bytes()) == fs::kDuplicateKey) {
    ASSERT_EQ(file.rewrite(rec.bytes()), fs::kOk);
  }
  (void)file.close();
}

// Writes one new record; a failed write, as on a duplicate key, fails the test.
void TxnCompany::putTransaction(const TransFile& rec) {
  DataFile file(*s.store, transFileLayout(transFileName("27")));
  ASSERT_EQ(file.open(OpenMode::InputOutput), fs::kOk);
  ASSERT_TRUE(file.write(rec.bytes()).ok());
  (void)file.close();
}

}  // namespace qrv::test::form
