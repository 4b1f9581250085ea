#pragma once
// A company with a fiscal year's files for the tests of the programs that read saved
// transactions: fiscal year ending December 2026 (files "27"), last period 3 (open period 4),
// default checking account 01000-000; a small chart with two bank accounts; the transaction,
// detail and master files of the year (the adjusting files on request), with helpers that write
// headers and details straight into them and read back what they hold.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "common/acct_rec.h"
#include "common/company_rec.h"
#include "common/data_files.h"
#include "common/ent_rec.h"
#include "common/fiscal_recs.h"
#include "common/name_rec.h"
#include "common/template_rec.h"
#include "platform/printer.h"
#include "platform/program_control.h"
#include "platform/scripted_terminal.h"
#include "support/scripted_env.h"

namespace qrv::test {

inline constexpr std::int64_t kChecking = 1000000;  // 01000-000 "CHK"
inline constexpr std::int64_t kSavings = 1010000;   // 01010-000 "SAV"
inline constexpr std::int64_t kFeed = 5000000;      // 05000-000 "FEED", expense
inline constexpr std::int64_t kLoan = 2000000;      // 02000-000 "LOAN", liability
inline constexpr std::int64_t kCrops = 4000000;     // 04000-000 "CROPS", revenue

// One distribution line of a saved transaction.
struct Line {
  int lineNo;
  std::int64_t account;
  std::int64_t amount;  // cents, signed
  std::string desc = "";
};

// Runs `body` with an environment of its own on the data directory `dir` in a child process,
// which ends with the number `body` answers; answers the child's process id.
template <typename Body>
pid_t inChild(const std::filesystem::path& dir, Body body) {
  pid_t pid = fork();
  if (pid == 0) {
    auto store = DataStore::open(dir);
    Printer printer("", dir);
    ScriptedTerminal terminal;
    Env env(terminal, *store, printer);
    _exit(body(env));
  }
  return pid;
}

class FiscalCompany {
 public:
  static constexpr std::string_view kYear = "27";

  explicit FiscalCompany(std::string_view keys = {}, bool adjusting = false) : s(keys) {
    company = blankCompanyRec();
    company.setText(CO_NAME, "TEST FARM");
    company.setText(CO_PKG_TYPE, "A");
    company.setNumber(CO_FY_END_YEAR, 26);
    company.setNumber(CO_FY_END_MONTH, 12);
    company.setNumber(CO_LAST_PERIOD, 3);
    company.setNumber(CO_COLOR_1, 65);
    company.setNumber(CO_COLOR_2, 65);
    company.setNumber(CO_BANK_MAIN, 1000);
    company.setNumber(CO_BANK_DETAIL, 0);
    if (adjusting) company.setText(CO_ADJUST_FLAG, "Y");
    writeCompany();

    std::vector<ByteVector> accounts;
    for (auto [number, abbrev, desc, type] :
         std::vector<std::tuple<const char*, const char*, const char*, char>>{
             {"01000000", "CHK", "FIRST STATE BANK CHECKING", 'B'},
             {"01010000", "SAV", "FIRST STATE BANK SAVINGS", 'B'},
             {"02000000", "LOAN", "NOTES PAYABLE", 'L'},
             {"04000000", "CROPS", "CROP SALES", 'R'},
             {"05000000", "FEED", "FEED PURCHASED", 'E'}}) {
      AcctRec rec;
      rec.setText(ACCT_NO, number);
      rec.setText(ACCT_ABBREV, abbrev);
      rec.setText(ACCT_DESC, desc);
      rec.setText(ACCT_AUTO_ALLOC, "N");
      rec.setText(ACCT_TYPE, std::string(1, type));
      accounts.emplace_back(rec.data.begin(), rec.data.end());
    }
    create(accountFileLayout(), accounts);
    EntTable table = EntTable::blank();
    create(enterpriseFileLayout(), {ByteVector(table.data.begin(), table.data.end())});
    create(nameFileLayout(), {});
    create(templateFileLayout(), {});
    StdTable standard;
    standard.clear();
    standard.set(0, 1000, "CHECKING ACCOUNT");
    create(stdFileLayout('1'), {ByteVector(standard.data.begin(), standard.data.end())});

    create(transFileLayout(transFileName(kYear)), {});
    create(detailFileLayout(detailFileName(kYear)), {});
    create(masterFileLayout(masterFileName(kYear)), {});
    if (adjusting) {
      create(transFileLayout(adjustTransFileName(kYear)), {});
      create(detailFileLayout(adjustDetailFileName(kYear)), {});
    }
    s.terminal.onEveryKey(
        [this](const Screen& screen, std::size_t, Key) { screens.push_back(screen); });
  }

  void writeCompany() {
    DataFile file(*s.store, companyFileLayout());
    ASSERT_EQ(file.open(OpenMode::Output), fs::kOk);
    file.setRelativeKey(1);
    ASSERT_EQ(file.write(company.bytes()), fs::kOk);
    ASSERT_EQ(file.close(), fs::kOk);
  }

  void create(const FileLayout& layout, const std::vector<ByteVector>& records) {
    DataFile file(*s.store, layout);
    ASSERT_EQ(file.open(OpenMode::Output), fs::kOk);
    std::uint32_t number = 1;
    for (const ByteVector& r : records) {
      if (layout.organisation == Organisation::Relative) file.setRelativeKey(number++);
      ASSERT_TRUE(file.write(ConstBytes(r.data(), r.size())).ok());
    }
    ASSERT_EQ(file.close(), fs::kOk);
  }

  // The transaction, detail and master files of another year `yy` (empty).
  void yearFiles(std::string_view yy) {
    create(transFileLayout(transFileName(yy)), {});
    create(detailFileLayout(detailFileName(yy)), {});
    create(masterFileLayout(masterFileName(yy)), {});
  }

  // ---- Writing saved transactions ----

  static TransFile header(int period, std::int64_t bank, char type, std::int64_t number,
                          std::int64_t amount, std::string_view name, std::int64_t date = 41527) {
    TransFile t = TransFile::blank();
    t.setNumber(TXN_PERIOD, period);
    t.setNumber(TXN_BANK_ACCT, bank);
    t.setText(TXN_TYPE, std::string(1, type));
    t.setNumber(TXN_NUMBER, number);
    t.setNumber(TXN_DATE, date);
    t.setText(TXN_NAME, name);
    t.setNumber(TXN_AMOUNT, amount);
    return t;
  }

  // A deposit or check of the open period with its whole amount on one line.
  TransFile deposit(std::int64_t number, std::int64_t amount, std::string_view name = "PAYER",
                    std::int64_t bank = kChecking, int period = 4) {
    TransFile t = header(period, bank, kTxnDeposit, number, amount, name);
    t.setNumber(TXN_PURP_ACCT, kCrops);
    t.setText(TXN_DESC, "CROP SALE");
    t.setNumber(TXN_QUANTITY, 1500);
    write(t);
    return t;
  }
  TransFile check(std::int64_t number, std::int64_t amount, std::string_view name = "PAYEE",
                  std::int64_t bank = kChecking, int period = 4) {
    TransFile t = header(period, bank, kTxnCheck, number, amount, name);
    t.setNumber(TXN_PURP_ACCT, kFeed);
    t.setText(TXN_DESC, "FEED");
    t.setNumber(TXN_QUANTITY, 250);
    write(t);
    return t;
  }
  // A non-cash transaction with its detail lines ("10".. take from, "20".. apply to).
  TransFile nonCash(std::int64_t number, const std::vector<Line>& lines, int period = 4) {
    TransFile t = header(period, 0, kTxnNonCash, number, 0, "");
    write(t);
    details(t, lines);
    return t;
  }
  // `yy`: the files of that year instead.
  void details(const TransFile& t, const std::vector<Line>& lines, std::string_view yy = {}) {
    DetailFile file(s.env, yy.empty() ? detailName() : detailFileName(yy));
    ASSERT_EQ(file.open(OpenMode::InputOutput), fs::kOk);
    for (const Line& line : lines) {
      TransTbl d = TransTbl::forTransaction(t, line.lineNo);
      d.setNumber(DTL_ACCT, line.account);
      d.setNumber(DTL_AMOUNT, line.amount);
      d.setText(DTL_DESC, line.desc);
      ASSERT_EQ(file.write(d), fs::kOk);
    }
    file.close();
  }
  void write(const TransFile& t, std::string_view yy = {}) {
    TransactionFile file(s.env, yy.empty() ? transName() : transFileName(yy));
    ASSERT_EQ(file.open(OpenMode::InputOutput), fs::kOk);
    ASSERT_TRUE(file.write(t).ok());
    file.close();
  }
  // A company name in the name and address file.
  void name(std::int64_t number, std::string_view text, char type = 'V') {
    NameRec rec = newNameRecord(number);
    rec.setText(NAME_TEXT, text);
    rec.setText(NAME_FORM, "C");
    rec.setText(NAME_TYPE, std::string(1, type));
    NameFile file(s.env);
    ASSERT_EQ(file.open(OpenMode::InputOutput), fs::kOk);
    ASSERT_TRUE(file.write(rec).ok());
    file.close();
  }

  // A bank account's balance record with its running balance.
  void balance(std::int64_t bank, std::int64_t cents) {
    MasterFile file(s.env, kYear);
    ASSERT_EQ(file.open(OpenMode::InputOutput), fs::kOk);
    AcctMstr rec = AcctMstr::create(kWholeAccount, bank);
    rec.setNumber(MST_TEMP_BALANCE, cents);
    if (file.write(rec) == fs::kDuplicateKey) {
      ASSERT_EQ(file.rewrite(rec), fs::kOk);
    }
    file.close();
  }

  // ---- Reading back ----

  std::optional<std::int64_t> balanceOf(std::int64_t bank) {
    MasterFile file(s.env, kYear);
    EXPECT_EQ(file.open(OpenMode::Input), fs::kOk);
    AcctMstr rec = AcctMstr::create(kWholeAccount, bank);
    const bool found = file.read(rec) != fs::kNotFound;
    file.close();
    if (!found) return std::nullopt;
    return rec.number(MST_TEMP_BALANCE);
  }
  std::optional<TransFile> find(const TransFile& t) {
    TransactionFile file(s.env, transName());
    EXPECT_EQ(file.open(OpenMode::Input), fs::kOk);
    TransFile rec = t;
    const bool found = file.read(rec) != fs::kNotFound;
    file.close();
    if (!found) return std::nullopt;
    return rec;
  }
  // The details of a transaction, in line order.
  std::vector<TransTbl> detailsOf(const TransFile& t, std::string_view yy = {}) {
    std::vector<TransTbl> found;
    DetailFile file(s.env, yy.empty() ? detailName() : detailFileName(yy));
    EXPECT_EQ(file.open(OpenMode::Input), fs::kOk);
    TransTbl rec;
    while (file.readNext(rec) != fs::kEndOfFile)
      if (rec.text(DTL_TXN_KEY) == t.text(TXN_KEY)) found.push_back(rec);
    file.close();
    return found;
  }

  std::string transName() const {
    return adjusting() ? adjustTransFileName(kYear) : transFileName(kYear);
  }
  std::string detailName() const {
    return adjusting() ? adjustDetailFileName(kYear) : detailFileName(kYear);
  }
  bool adjusting() const { return company.text(CO_ADJUST_FLAG) == "Y"; }

  // Runs `entry` with LINK-PARMS (and `more` parameters) until it returns, chains or the keys
  // run out: "chain <entry>", "back", or the reason the run ended. `transfer` keeps a chain.
  std::string run(const std::string& entry, std::vector<ByteVector> more = {}) {
    parms = s.linkParms();
    std::vector<Bytes> params{parms.bytes()};
    for (ByteVector& p : more) params.emplace_back(p.data(), p.size());
    try {
      auto program = ProgramRegistry::instance().create(entry, s.env);
      if (!program) return "no program " + entry;
      transfer = program->run(std::move(params));
      if (transfer.kind == Transfer::Kind::Chain) return "chain " + transfer.entry;
      return "back";
    } catch (const RunEnded& ended) {
      return ended.reason;
    }
  }
  // Whether `text` stood on line `line` of any screen a key was read on.
  bool saw(int line, std::string_view text) const {
    for (const Screen& screen : screens)
      if (screen.text(line - 1).find(text) != std::string::npos) return true;
    return false;
  }
  // Line `line` (1-based) of the screen as it stood before key `key` (1-based).
  std::string lineBefore(std::size_t key, int line) const {
    return key - 1 < screens.size() ? screens[key - 1].text(line - 1) : std::string();
  }

  ScriptedEnv s;
  CompanyRec company;
  LinkParms parms;
  Transfer transfer;
  std::vector<Screen> screens;
};

}  // namespace qrv::test
