/*
 * Builds a small farm's books in a scripted store and writes transactions and master records
 * straight into its files. The constructor creates the company, account and enterprise files and
 * then the fiscal year files for year yy; every later helper depends on those files existing.
 * Transaction helpers funnel through write, which fills a header and, for several lines, detail
 * records, each saved through writeRecord. The master helpers read a record by key, change it, and
 * rewrite it, adding it when it is not there yet. Each helper opens and closes its own DataFile,
 * so no file stays open between calls.
 */
#include "support/books.h"

#include <stdexcept>

#include "common/company_files.h"
#include "common/data_files.h"

namespace qrv::test {

namespace {

AcctRec acct(std::int64_t code, std::string_view abbrev, std::string_view desc, char type,
             char autoAlloc = 'N') {
  // The units field is left blank, and auto-allocation defaults to N unless the chart passes Y.
  AcctRec rec;
  rec.setNumber(ACCT_NO, code);
  rec.setText(ACCT_ABBREV, abbrev);
  rec.setText(ACCT_DESC, desc);
  rec.setText(ACCT_UNITS, "");
  rec.setText(ACCT_AUTO_ALLOC, std::string(1, autoAlloc));
  rec.setText(ACCT_TYPE, std::string(1, type));
  return rec;
}

EntEntry ent(std::string_view abbrev, std::int64_t number, std::string_view desc) {
  EntEntry e = EntEntry::blank();
  e.setText(ENT_ABBREV, abbrev);
  e.setText(ENT_DESC, desc);
  e.setNumber(ENT_NO, number);
  // The allocation percentage is held in hundredths, so 3333 is 33.33 % and three enterprises add
  // up to 99.99 %.
  e.setNumber(ENT_ALLOC_PCT, 3333);
  e.setNumber(ENT_ACRES, 100);
  return e;
}

void createWith(DataStore& store, const FileLayout& layout, const std::vector<ConstBytes>& recs) {
  DataFile file(store, layout);
  // The file is created for output under an exclusive lock; any status other than ok throws with
  // the layout's name.
  if (!(file.open(OpenMode::Output, LockMode::Exclusive) == fs::kOk))
    throw std::runtime_error("cannot create " + layout.name);
  // Relative files get key 1 before the first record is written.
  if (layout.organisation == Organisation::Relative) file.setRelativeKey(1);
  for (ConstBytes r : recs)
    if (!file.write(r).ok()) throw std::runtime_error("cannot write " + layout.name);
  (void)file.close();
}

}  // namespace

std::vector<AcctRec> booksAccounts() {
  // The chart is listed in ascending account code order, one account of each type and two of some.
  return {
      acct(kChecking, "CHECK", "Farm Checking", 'B'),
      acct(kSavings, "SAVING", "Farm Savings", 'B'),
      acct(kTransfer, "TRANSF", "Transfers Between Banks", 'A'),
      acct(kMachinery, "MACH", "Machinery", 'A'),
      acct(kOpLoan, "OPLOAN", "Operating Loan", 'L'),
      acct(kEquity, "EQUITY", "Owner Equity", 'C'),
      acct(kFamily, "FAMLIV", "Family Living", 'C'),
      acct(kCorn, "CORN", "Corn Sales", 'R'),
      acct(kMilk, "MILK", "Milk Sales", 'R'),
      acct(kFeed, "FEED", "Feed Purchased", 'E'),
      acct(kFuel, "FUEL", "Fuel and Oil", 'E', 'Y'),
  };
}

Books::Books(ScriptedEnv& env, int lastPeriod) : s(env) {
  // The company record comes first, then the chart, the enterprises and last the fiscal year
  // files.
  CompanyRec co = blankCompanyRec();
  co.setText(CO_PKG_TYPE, "A");
  co.setText(CO_ACCT_METHOD, "C");
  co.setText(CO_NAME, "TEST FARM");
  // A fiscal year ending 12/26 gives the year files the name part 27, which matches yy.
  co.setText(CO_FY_END_YEAR, "26");
  co.setText(CO_FY_END_MONTH, "12");
  co.setNumber(CO_LAST_PERIOD, lastPeriod);
  // 1000000 / 1000 = 1000, the main part of the checking account 01000-000, with detail 0.
  co.setNumber(CO_BANK_MAIN, kChecking / 1000);
  co.setNumber(CO_BANK_DETAIL, 0);
  co.setNumber(CO_COLOR_1, 65);
  co.setNumber(CO_COLOR_2, 65);
  co.setText(CO_CHECK_TYPE, "1");
  createWith(*s.store, companyFileLayout(), {co.bytes()});

  std::vector<AcctRec> accounts = booksAccounts();
  std::vector<ConstBytes> recs;
  for (const AcctRec& a : accounts) recs.push_back(a.bytes());
  createWith(*s.store, accountFileLayout(), recs);

  EntTable table = EntTable::blank();
  table.setEntry(0, ent("CORN", kEntCorn, "Corn"));
  table.setEntry(1, ent("DAIRY", kEntDairy, "Dairy Cows"));
  table.setEntry(2, ent("WHEAT", kEntWheat, "Wheat"));
  createWith(*s.store, enterpriseFileLayout(), {table.bytes()});

  createFiscalYearFiles(*s.store, yy);
}

// Read from the store on every call, so changes made by a program under test are seen.
CompanyRec Books::company() const { return readCompany(s.env); }

// Read, change one field, and rewrite the whole company record.
void Books::setLastPeriod(int period) {
  CompanyRec co = company();
  co.setNumber(CO_LAST_PERIOD, period);
  rewriteCompany(s.env, co);
}

void Books::setCompanyField(Field field, std::string_view text) {
  CompanyRec co = company();
  co.setText(field, text);
  rewriteCompany(s.env, co);
}

int Books::openPeriod() const {
  // An absent last period counts as 0 before newTransactionPeriod derives the open period from it.
  return newTransactionPeriod(static_cast<int>(company().numberOr(CO_LAST_PERIOD, 0)));
}

void Books::writeRecord(const std::string& fileName, const FileLayout& layout, ConstBytes record) {
  DataFile file(*s.store, layout);
  FileStatus st = file.open(OpenMode::InputOutput);
  // Only a missing file falls back to output, so the first record creates it; any other failure
  // throws.
  if (st == fs::kMissing) st = file.open(OpenMode::Output);
  if (!(st == fs::kOk)) throw std::runtime_error("cannot open " + fileName);
  if (!file.write(record).ok()) throw std::runtime_error("cannot write " + fileName);
  (void)file.close();
}

TransFile Books::write(char type, std::int64_t number, std::int64_t amount, std::vector<Line> lines,
                       int period, std::int64_t bank, std::string_view files) {
  // "TX" selects the regular transaction and detail files; any other value selects the adjustment
  // files.
  const std::string transName = files == "TX" ? transFileName(yy) : adjustTransFileName(yy);
  const std::string detailName = files == "TX" ? detailFileName(yy) : adjustDetailFileName(yy);
  TransFile t = TransFile::blank();
  t.setNumber(TXN_PERIOD, period ? period : openPeriod());
  t.setNumber(TXN_BANK_ACCT, type == kTxnNonCash ? 0 : bank);
  t.setText(TXN_TYPE, std::string(1, type));
  t.setNumber(TXN_NUMBER, number);
  t.setNumber(TXN_DATE, 121526);
  t.setText(TXN_NAME, type == kTxnNonCash ? "" : "SOMEONE");
  t.setNumber(TXN_AMOUNT, amount);
  // A check or deposit with one line keeps it in the header and clears the list, so no detail
  // record is written; non-cash transactions always use details.
  if (lines.size() == 1 && type != kTxnNonCash) {
    t.setNumber(TXN_PURP_ACCT, lines[0].account);
    t.setNumber(TXN_ENTERPRISE, lines[0].enterprise);
    t.setText(TXN_DESC, lines[0].desc);
    t.setNumber(TXN_QUANTITY, lines[0].quantity);
    lines.clear();
  }
  writeRecord(transName, transFileLayout(transName), t.bytes());
  int lineNo = 1;
  for (const Line& l : lines) {
    // An explicit line number wins; otherwise the counter gives 1, 2, 3 and only advances when it
    // is used.
    TransTbl d = TransTbl::forTransaction(t, l.lineNo ? l.lineNo : lineNo++);
    d.setNumber(DTL_ACCT, l.account);
    d.setNumber(DTL_ENTERPRISE, l.enterprise);
    d.setText(DTL_DESC, l.desc);
    d.setNumber(DTL_QUANTITY, l.quantity);
    d.setNumber(DTL_AMOUNT, l.amount);
    writeRecord(detailName, detailFileLayout(detailName), d.bytes());
  }
  return t;
}

TransFile Books::check(std::int64_t number, std::int64_t amount, std::vector<Line> lines,
                       int period, std::int64_t bank, std::string_view files) {
  return write(kTxnCheck, number, amount, std::move(lines), period, bank, files);
}

TransFile Books::deposit(std::int64_t number, std::int64_t amount, std::vector<Line> lines,
                         int period, std::int64_t bank, std::string_view files) {
  return write(kTxnDeposit, number, amount, std::move(lines), period, bank, files);
}

TransFile Books::nonCash(std::int64_t number, std::vector<Line> takeFrom, std::vector<Line> applyTo,
                         int period, std::string_view files) {
  std::vector<Line> lines;
  int n = 10;
  for (Line l : takeFrom) {
    l.lineNo = n++;
    // Take-from lines are numbered from 10 and apply-to lines from 20, and the header's amount and
    // bank are 0.
    l.amount = -l.amount;  // stored negated, as the non-cash program writes it
    lines.push_back(l);
  }
  n = 20;
  for (Line l : applyTo) {
    l.lineNo = n++;
    lines.push_back(l);
  }
  return write(kTxnNonCash, number, 0, std::move(lines), period, 0, files);
}

void Books::voidTransaction(const TransFile& header, std::string_view files) {
  const std::string transName = files == "TX" ? transFileName(yy) : adjustTransFileName(yy);
  // The header is rewritten in place under its own key, and its detail records are left untouched.
  TransFile t = header;
  t.setText(TXN_VOID, "V");
  t.setText(TXN_DESC, "VOIDED TRANSACTION");
  t.setNumber(TXN_NAME_NO, 0);
  t.setNumber(TXN_AMOUNT, 0);
  t.setNumber(TXN_PURP_ACCT, 0);
  t.setNumber(TXN_ENTERPRISE, 0);
  t.setText(TXN_NAME, "");
  DataFile file(*s.store, transFileLayout(transName));
  if (!(file.open(OpenMode::InputOutput) == fs::kOk) || !file.rewrite(t.bytes()).ok())
    throw std::runtime_error("cannot void in " + transName);
  (void)file.close();
}

void Books::bankMaster(std::int64_t account, std::int64_t tempBalance, std::int64_t lastCheck,
                       std::int64_t lastDeposit) {
  AcctMstr m = master(account);
  m.setNumber(MST_TEMP_BALANCE, tempBalance);
  m.setNumber(MST_LAST_CHECK, lastCheck);
  m.setNumber(MST_LAST_DEPOSIT, lastDeposit);
  DataFile file(*s.store, masterFileLayout(masterFileName(yy)));
  (void)file.open(OpenMode::InputOutput);
  // The rewrite changes an existing record; when it fails, a write adds a new one, and only the
  // failure of both throws.
  if (!file.rewrite(m.bytes()).ok() && !file.write(m.bytes()).ok())
    throw std::runtime_error("cannot write the bank master");
  (void)file.close();
}

void Books::opening(std::int64_t account, std::int64_t amount, std::int64_t enterprise) {
  // The amount is added to each group's current AMOUNT, so an existing 500 with an amount of 1000
  // becomes 1500 in every group.
  AcctMstr m = master(account, enterprise);
  for (int g = 0; g < kMstGroups; ++g)
    m.setNumber(MST_AMOUNT.at(g, kMstGroupSize),
                m.numberOr(MST_AMOUNT.at(g, kMstGroupSize)) + amount);
  DataFile file(*s.store, masterFileLayout(masterFileName(yy)));
  (void)file.open(OpenMode::InputOutput);
  if (!file.rewrite(m.bytes()).ok() && !file.write(m.bytes()).ok())
    throw std::runtime_error("cannot write the opening balance");
  (void)file.close();
}

AcctMstr Books::master(std::int64_t account, std::int64_t enterprise, std::string_view year) const {
  // An empty year means yy.
  const std::string y(year.empty() ? std::string_view(yy) : year);
  AcctMstr m = AcctMstr::create(enterprise, account);
  DataFile file(*s.store, masterFileLayout(masterFileName(y)));
  // When the file cannot be opened, the blank record from create, with only its key set, is
  // returned.
  if (!(file.open(OpenMode::Input) == fs::kOk)) return m;
  AcctMstr found = m;
  // The read goes into a copy holding the key, so a failed read leaves m blank.
  if (file.read(found.bytes()) == fs::kOk) m = found;
  (void)file.close();
  return m;
}

bool Books::hasMaster(std::int64_t account, std::int64_t enterprise, std::string_view year) const {
  const std::string y(year.empty() ? std::string_view(yy) : year);
  AcctMstr m = AcctMstr::create(enterprise, account);
  DataFile file(*s.store, masterFileLayout(masterFileName(y)));
  if (!(file.open(OpenMode::Input) == fs::kOk)) return false;
  // Found only when the keyed read answers ok.
  const bool found = file.read(m.bytes()) == fs::kOk;
  (void)file.close();
  return found;
}

std::int64_t Books::amount(std::int64_t account, int group, std::int64_t enterprise,
                           std::string_view year) const {
  // An absent record comes back blank from master, so its AMOUNT reads as the fallback 0.
  return master(account, enterprise, year).numberOr(MST_AMOUNT.at(group, kMstGroupSize), 0);
}

}  // namespace qrv::test
