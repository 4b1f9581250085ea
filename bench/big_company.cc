/*
 * Builds the shared benchmark company on disk and hands it out. createWith makes one empty data
 * file, optionally seeded with a single record, and account builds one chart-of-accounts record.
 * BenchCompany::build then lays down the company, account, name, template and fiscal-year files
 * and fills them in batches under units of work. bigCompany builds the company once into a fixed
 * directory and reuses it while its "built" marker exists.
 */
#include "big_company.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <string>

#include "common/acct_rec.h"
#include "common/bank_master.h"
#include "common/company_files.h"
#include "common/company_rec.h"
#include "common/data_files.h"
#include "common/name_rec.h"
#include "common/template_rec.h"

namespace qrv {

namespace {

constexpr std::int64_t kChecking = 1000000;
constexpr std::int64_t kSavings = 1010000;

// The file is opened for output and then closed. An empty rec leaves the file created with no
// records. A positive relative value is set as the relative key before the write, as the company
// file does with 1.
void createWith(DataStore& store, const FileLayout& layout, ConstBytes rec, int relative = 0) {
  DataFile file(store, layout);
  if (file.open(OpenMode::Output) != fs::kOk) throw std::runtime_error("create " + layout.name);
  if (relative > 0) file.setRelativeKey(static_cast<std::uint32_t>(relative));
  if (!rec.empty() && !file.write(rec).ok()) throw std::runtime_error("write " + layout.name);
  (void)file.close();
}

AcctRec account(const char* number, const char* abbrev, const char* desc, char type) {
  AcctRec a;
  a.setText(ACCT_NO, number);
  a.setText(ACCT_ABBREV, abbrev);
  a.setText(ACCT_DESC, desc);
  a.setText(ACCT_AUTO_ALLOC, "N");
  a.setText(ACCT_TYPE, std::string(1, type));
  return a;
}

}  // namespace

std::filesystem::path benchTempDir() {
  char pattern[] = "/tmp/quorvel-bench-XXXXXX";
  // mkdtemp rewrites the XXXXXX in place, so the returned path is the directory it actually
  // created.
  if (!mkdtemp(pattern)) throw std::runtime_error("mkdtemp");
  return pattern;
}

// The members are initialised in declaration order, so store, printer and terminal already exist
// when env is built from them.
BenchCompany::BenchCompany(std::filesystem::path where)
    : dir(std::move(where)),
      store(DataStore::open(dir)),
      printer("", dir),
      env(terminal, *store, printer, Clock("261212")) {}

void BenchCompany::build(int names, int checks) {
  CompanyRec co = blankCompanyRec();
  co.setText(CO_NAME, "BENCH FARM");
  co.setText(CO_PKG_TYPE, "A");
  co.setText(CO_FY_END_YEAR, "26");
  co.setText(CO_FY_END_MONTH, "12");
  co.setText(CO_LAST_PERIOD, "11");
  co.setText(CO_CHECK_TYPE, "1");
  co.setNumber(CO_BANK_MAIN, 1000);
  // The last vendor number is set to names, matching the name numbers 1..names written below.
  co.setNumber(CO_LAST_VENDOR, names);
  createWith(*store, companyFileLayout(), co.bytes(), 1);
  createWith(*store, accountFileLayout(), {});
  {
    AccountFile accounts(env);
    (void)accounts.open(OpenMode::InputOutput);
    for (const AcctRec& a :
         {account("01000000", "CHECK", "Farm Checking", 'B'),
          account("01010000", "SAVING", "Farm Savings", 'B'),
          account("05000000", "SEED", "Seed", 'E'), account("05200000", "FUEL", "Fuel", 'E')})
      (void)accounts.write(a);
    accounts.close();
  }
  createStdAccountFile(*store, '1');
  createEnterpriseFile(*store);
  createWith(*store, nameFileLayout(), {});
  createWith(*store, templateFileLayout(), {});
  createFiscalYearFiles(*store, "27");
  // Name i gets kLast[i % 20], so name 20 wraps back to ANDERSON.
  static const char* kLast[] = {"ANDERSON", "BAKER",  "CARLSON",   "DIETZ",  "ERICKSON",
                                "FISCHER",  "GRAY",   "HANSON",    "IVERS",  "JOHNSON",
                                "KLEIN",    "LARSON", "MILLER",    "NELSON", "OLSON",
                                "PETERSON", "QUINN",  "RASMUSSEN", "SMITH",  "THOMPSON"};
  {
    UnitOfWork unit(*store);
    NameFile file(env);
    (void)file.open(OpenMode::InputOutput);
    for (int i = 1; i <= names; ++i) {
      NameRec rec = newNameRecord(i);
      char first[16];
      // The buffer has 16 bytes, which holds "F" plus seven digits for any name number up to
      // 9,999,999.
      std::snprintf(first, sizeof first, "F%07d", i);
      setPersonName(rec, kLast[i % 20], first);
      rec.setText(NAME_FORM, "P");
      rec.setText(NAME_TYPE, "V");
      (void)file.write(rec);
    }
    file.close();
    unit.commit();
  }
  TransactionFile transactions = TransactionFile::ofYear(env, "27");
  // Checks are written in batches of at most 50,000, each batch in its own unit of work with the
  // file reopened. For example, 1,000,000 checks make 20 commits.
  for (int done = 0; done < checks;) {
    UnitOfWork unit(*store);
    (void)transactions.open(OpenMode::InputOutput);
    for (int i = 0; i < 50000 && done < checks; ++i, ++done) {
      TransFile t = TransFile::blank();
      t.setNumber(TXN_PERIOD, 1 + done % 12);
      t.setNumber(TXN_BANK_ACCT, kChecking);
      t.setText(TXN_TYPE, "2");
      t.setNumber(TXN_NUMBER, done + 1);
      // Payees cycle through 1..names. The names > 0 test keeps the modulo from dividing by zero.
      t.setNumber(TXN_NAME_NO, 1 + done % (names > 0 ? names : 1));
      // The date packs month, day and 26. For done = 13 that is month 2, day 1 + 1 % 28 = 2,
      // giving (200 + 2) * 100 + 26 = 20226.
      t.setNumber(TXN_DATE, ((1 + done % 12) * 100 + 1 + done / 12 % 28) * 100 + 26);
      t.setText(TXN_NAME, "BENCH PAYEE");
      t.setNumber(TXN_AMOUNT, 1000 + done % 5000);
      (void)transactions.writeOrDuplicate(t);
    }
    transactions.close();
    unit.commit();
  }
  // The call is made for both bank accounts in year "27", and its status is discarded.
  MasterFile masters(env, "27");
  AcctMstr m;
  (void)readOrCreateBankMaster(masters, kChecking, m);
  (void)readOrCreateBankMaster(masters, kSavings, m);
}

BenchCompany& bigCompany() {
  // The lambda runs once per process, so every benchmark shares one BenchCompany, and that object
  // is never destroyed.
  static BenchCompany* company = [] {
    const std::filesystem::path dir = "/tmp/quorvel-bench-big-2";
    // The marker is written only after build returns. An interrupted build therefore leaves no
    // marker, and the next run wipes the directory and starts over.
    const bool built = std::filesystem::exists(dir / "built");
    if (!built) {
      std::filesystem::remove_all(dir);
      std::filesystem::create_directories(dir);
    }
    auto* c = new BenchCompany(dir);
    if (!built) {
      c->build(100000, 1000000);
      std::ofstream(dir / "built") << "100000 names, 1000000 checks\n";
    }
    return c;
  }();
  return *company;
}

}  // namespace qrv
