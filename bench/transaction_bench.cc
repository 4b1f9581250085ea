// The transaction entry form: what a save and a keystroke cost.
//
//   RawDurableCommit          one row inserted and committed with raw SQLite, WAL and
//                             synchronous=FULL (the cost of one durable commit here)
//   CheckSaveFourLines        a check of four lines, one of them paid into the savings account,
//                             saved by saveTransaction (one unit of work: the check, its four
//                             details, the generated deposit, both masters)
//   KeyTypedInAField          one key typed into a 30-character field of the form
//   CheckNumberTest           the test a typed check number runs before its key acts (the open
//                             period from the company record, then every check with that
//                             number), on a company with 1,000,000 transactions
//   ChoosePayee               the name look-up called from the form, the list drawn from the
//                             typed name, Enter, and the payee's template loaded, on a company
//                             with 100,000 names
//
// The big company is built once into /tmp/quorvel-bench-big-1 (about a minute) and reused by
// later runs; delete the directory to build it again. docs/PERFORMANCE.md has the figures.

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>

#include "common/acct_rec.h"
#include "common/bank_master.h"
#include "common/company_files.h"
#include "common/company_rec.h"
#include "common/data_files.h"
#include "common/link_parms.h"
#include "common/name_rec.h"
#include "common/template_rec.h"
#include "common/templates.h"
#include "platform/field_accept.h"
#include "platform/scripted_terminal.h"
#include "transactions/form/txn_save.h"

namespace qrv {
namespace {

constexpr std::int64_t kChecking = 1000000;
constexpr std::int64_t kSavings = 1010000;
constexpr std::int64_t kFuel = 5200000;
constexpr std::int64_t kSeed = 5000000;

std::filesystem::path tempDir() {
  char pattern[] = "/tmp/quorvel-bench-XXXXXX";
  if (!mkdtemp(pattern)) throw std::runtime_error("mkdtemp");
  return pattern;
}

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

// A company with its files, the fiscal year "27", `names` names and `checks` checks on the
// checking account spread over the twelve periods.
struct Company {
  std::filesystem::path dir;
  std::unique_ptr<DataStore> store;
  Printer printer;
  ScriptedTerminal terminal;
  Env env;

  explicit Company(std::filesystem::path where)
      : dir(std::move(where)),
        store(DataStore::open(dir)),
        printer("", dir),
        env(terminal, *store, printer, Clock("261212")) {}

  void build(int names, int checks) {
    CompanyRec co = blankCompanyRec();
    co.setText(CO_NAME, "BENCH FARM");
    co.setText(CO_PKG_TYPE, "A");
    co.setText(CO_FY_END_YEAR, "26");
    co.setText(CO_FY_END_MONTH, "12");
    co.setText(CO_LAST_PERIOD, "11");
    co.setText(CO_CHECK_TYPE, "1");
    co.setNumber(CO_BANK_MAIN, 1000);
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
    for (int done = 0; done < checks;) {
      UnitOfWork unit(*store);
      (void)transactions.open(OpenMode::InputOutput);
      for (int i = 0; i < 50000 && done < checks; ++i, ++done) {
        TransFile t = TransFile::blank();
        t.setNumber(TXN_PERIOD, 1 + done % 12);
        t.setNumber(TXN_BANK_ACCT, kChecking);
        t.setText(TXN_TYPE, "2");
        t.setNumber(TXN_NUMBER, done + 1);
        t.setNumber(TXN_NAME_NO, 1 + done % (names > 0 ? names : 1));
        t.setText(TXN_NAME, "BENCH PAYEE");
        t.setNumber(TXN_AMOUNT, 1000 + done % 5000);
        (void)transactions.writeOrDuplicate(t);
      }
      transactions.close();
      unit.commit();
    }
    MasterFile masters(env, "27");
    AcctMstr m;
    (void)readOrCreateBankMaster(masters, kChecking, m);
    (void)readOrCreateBankMaster(masters, kSavings, m);
  }
};

Company& bigCompany() {
  static Company* company = [] {
    const std::filesystem::path dir = "/tmp/quorvel-bench-big-1";
    const bool built = std::filesystem::exists(dir / "built");
    if (!built) {
      std::filesystem::remove_all(dir);
      std::filesystem::create_directories(dir);
    }
    auto* c = new Company(dir);
    if (!built) {
      c->build(100000, 1000000);
      std::ofstream(dir / "built") << "100000 names, 1000000 checks\n";
    }
    return c;
  }();
  return *company;
}

// ---- a durable commit, and a save ----

void RawDurableCommit(benchmark::State& state) {
  const std::filesystem::path dir = tempDir();
  sqlite3* db = nullptr;
  sqlite3_open((dir / "raw.db").c_str(), &db);
  sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;", nullptr, nullptr, nullptr);
  sqlite3_exec(db, "CREATE TABLE t (pk BLOB PRIMARY KEY, rec BLOB) WITHOUT ROWID", nullptr, nullptr,
               nullptr);
  sqlite3_stmt* insert = nullptr;
  sqlite3_prepare_v2(db, "INSERT INTO t VALUES (?, ?)", -1, &insert, nullptr);
  const std::string rec(100, 'x');
  std::int64_t n = 0;
  for (auto _ : state) {
    sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    const std::string key = std::to_string(++n);
    sqlite3_bind_blob(insert, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_blob(insert, 2, rec.data(), static_cast<int>(rec.size()), SQLITE_STATIC);
    sqlite3_step(insert);
    sqlite3_reset(insert);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
  }
  sqlite3_finalize(insert);
  sqlite3_close(db);
  std::filesystem::remove_all(dir);
}
BENCHMARK(RawDurableCommit)->UseRealTime()->Unit(benchmark::kMillisecond);

DtlLine line(std::int64_t account, std::int64_t cents) {
  DtlLine l = DtlLine::blank();
  l.setNumber(LINE_ACCT_NO, account);
  l.setNumber(LINE_AMOUNT, cents);
  return l;
}

void CheckSaveFourLines(benchmark::State& state) {
  Company c(tempDir());
  c.build(10, 0);
  txn::TxnValues v;
  v.type = kTxnCheck;
  v.bankAccount = kChecking;
  v.nameNumber = 1;
  v.date = 120126;
  v.name = "CO-OP SUPPLY";
  v.amount = 10000;
  v.lines.setLine(0, line(kFuel, 4000));
  v.lines.setLine(1, line(kSeed, 3000));
  v.lines.setLine(2, line(kSavings, 2000));  // a transfer
  v.lines.setLine(3, line(kFuel, 1000));
  const std::uint64_t commitsBefore = c.store->commitCount();
  std::int64_t saves = 0;
  for (auto _ : state) {
    v.number = ++saves;
    txn::SaveResult r = txn::saveTransaction(c.env, "27", v);
    if (!r.message.empty()) state.SkipWithError(r.message.c_str());
  }
  state.counters["commits_per_save"] =
      static_cast<double>(c.store->commitCount() - commitsBefore) / static_cast<double>(saves);
  std::filesystem::remove_all(c.dir);
}
BENCHMARK(CheckSaveFourLines)->UseRealTime()->Unit(benchmark::kMillisecond);

// ---- keystrokes (CPU time) ----

void KeyTypedInAField(benchmark::State& state) {
  Company& c = bigCompany();
  const FieldPlace place{.llcc = 1610, .length = 30};
  std::string value;
  for (auto _ : state) {
    c.terminal.addKeys("MIDWEST FEED AND SUPPLY CO INC{Enter}");
    value.clear();
    (void)acceptField(c.env, place, value);
  }
  state.counters["per_key"] = benchmark::Counter(
      31, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(KeyTypedInAField)->Unit(benchmark::kMicrosecond);

void CheckNumberTest(benchmark::State& state) {
  Company& c = bigCompany();
  TransactionFile transactions = TransactionFile::ofYear(c.env, "27");
  std::int64_t number = 500000;
  for (auto _ : state) {
    const int period =
        newTransactionPeriod(static_cast<int>(readCompany(c.env).numberOr(CO_LAST_PERIOD, 0)));
    CheckNumberResult r = checkNumberTest(transactions, kChecking, number, period);
    benchmark::DoNotOptimize(r);
    number = number % 999999 + 7919;
  }
}
BENCHMARK(CheckNumberTest)->Unit(benchmark::kMicrosecond);

void ChoosePayee(benchmark::State& state) {
  Company& c = bigCompany();
  LinkParms parms;
  parms.setText(LP_DATE, "261212");
  parms.setNumber(LP_COLOR_1, 65);
  parms.setNumber(LP_COLOR_2, 65);
  CompanyRec company = readCompany(c.env);
  TemplateFile templates(c.env);
  for (auto _ : state) {
    NameRec name = newNameRecord(0);
    name.setText(NAME_TEXT, "MILLER");
    parms.data[0] = 'V';
    parms.data[1] = ' ';
    c.terminal.addKeys("{Down}{Enter}");
    c.env.control.call("QRV1055P", {parms.bytes(), company.bytes(), name.bytes()});
    auto lines = loadTemplate(templates, name.numberOr(NAME_NO, 0));
    benchmark::DoNotOptimize(lines);
  }
}
BENCHMARK(ChoosePayee)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace qrv
