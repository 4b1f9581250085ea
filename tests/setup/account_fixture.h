#pragma once
// A company for the account programs' tests: the company record (fiscal year ending in 26, last
// period 3, so the master file is QRVMS27D.DAT and the current month 4), the account file with
// a few accounts, the enterprise table, a small standard table, and the master file; helpers to
// run a program, to watch the screen before every key and to read back what the files hold.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "common/acct_rec.h"
#include "common/company_rec.h"
#include "common/ent_rec.h"
#include "common/fiscal_recs.h"
#include "platform/program_control.h"
#include "support/scripted_env.h"

namespace qrv::test {

struct AccountSpec {
  std::string number;  // 8 digits
  std::string abbrev;
  std::string desc;
  char type;
  char autoAlloc = 'N';
};

struct EnterpriseSpec {
  std::string abbrev;
  std::int64_t number;
};

// A master record of an account for an enterprise, with its amount for one month.
struct MasterSpec {
  std::int64_t enterprise;
  std::string account;  // 8 digits
  int month = 4;
  std::int64_t amount = 0;
  std::int64_t tempBalance = 0;  // a bank account's running balance (enterprise 999)
};

inline const std::vector<AccountSpec> kChart = {
    {"01000000", "CHK", "FIRST STATE BANK CHECKING", 'B'},
    {"04000000", "CROPS", "CROP SALES", 'R'},
    {"05000000", "FEED", "FEED PURCHASED", 'E'},
    {"05100000", "FERT", "FERTILIZER", 'E', 'Y'},
    {"02000000", "LOAN", "NOTES PAYABLE", 'L'},
};

class AccountCompany {
 public:
  static constexpr std::string_view kMasterFile = "QRVMS27D.DAT";

  explicit AccountCompany(std::string_view keys = {}, std::vector<AccountSpec> accounts = kChart,
                          std::vector<EnterpriseSpec> enterprises = {},
                          std::vector<MasterSpec> masters = {})
      : s(keys) {
    CompanyRec company = blankCompanyRec();
    company.setText(CO_NAME, "TEST FARM");
    company.setText(CO_PKG_TYPE, "A");
    company.setNumber(CO_FY_END_YEAR, 26);
    company.setNumber(CO_FY_END_MONTH, 12);
    company.setNumber(CO_LAST_PERIOD, 3);
    company.setNumber(CO_COLOR_1, 65);
    company.setNumber(CO_COLOR_2, 65);
    companyRec = company;
    create(companyFileLayout(), {ByteVector(company.data.begin(), company.data.end())}, true);

    std::vector<ByteVector> records;
    for (const AccountSpec& a : accounts) {
      AcctRec rec = record(a);
      records.emplace_back(rec.data.begin(), rec.data.end());
    }
    create(accountFileLayout(), records);

    EntTable table = EntTable::blank();
    for (std::size_t i = 0; i < enterprises.size(); ++i) {
      EntEntry e = EntEntry::blank();
      e.setText(ENT_ABBREV, enterprises[i].abbrev);
      e.setText(ENT_DESC, enterprises[i].abbrev);
      e.setNumber(ENT_NO, enterprises[i].number);
      table.setEntry(static_cast<int>(i), e);
    }
    create(enterpriseFileLayout(), {ByteVector(table.data.begin(), table.data.end())});

    StdTable standard;
    standard.clear();
    const std::vector<std::pair<std::int64_t, std::string>> entries = {
        {1000, "CHECKING ACCOUNT"}, {1200, "ACCOUNTS RECEIVABLE"}, {2000, "NOTES PAYABLE"},
        {3000, "OWNER EQUITY"},     {4000, "CROP SALES"},          {4600, "CUSTOM WORK INCOME"},
        {5000, "FEED PURCHASED"},   {5800, "DEPRECIATION"}};
    for (std::size_t i = 0; i < entries.size(); ++i)
      standard.set(static_cast<int>(i), entries[i].first, entries[i].second);
    create(stdFileLayout('1'), {ByteVector(standard.data.begin(), standard.data.end())});

    std::vector<ByteVector> masterRecords;
    for (const MasterSpec& m : masters) {
      AcctMstr rec = AcctMstr::create(m.enterprise, std::stoll(m.account));
      rec.setNumber(MST_AMOUNT.at(m.month, kMstGroupSize), m.amount);
      rec.setNumber(MST_TEMP_BALANCE, m.tempBalance);
      masterRecords.emplace_back(rec.data.begin(), rec.data.end());
    }
    create(masterFileLayout(std::string(kMasterFile)), masterRecords);

    s.terminal.onEveryKey(
        [this](const Screen& screen, std::size_t, Key) { screens.push_back(screen); });
  }

  static AcctRec record(const AccountSpec& a) {
    AcctRec rec;
    rec.setText(ACCT_NO, a.number);
    rec.setText(ACCT_ABBREV, a.abbrev);
    rec.setText(ACCT_DESC, a.desc);
    rec.setText(ACCT_AUTO_ALLOC, std::string(1, a.autoAlloc));
    rec.setText(ACCT_TYPE, std::string(1, a.type));
    return rec;
  }

  void create(const FileLayout& layout, const std::vector<ByteVector>& records,
              bool relative = false) {
    DataFile file(*s.store, layout);
    ASSERT_EQ(file.open(OpenMode::Output), fs::kOk);
    std::uint32_t number = 1;
    for (const ByteVector& r : records) {
      if (relative) file.setRelativeKey(number++);
      ASSERT_TRUE(file.write(ConstBytes(r.data(), r.size())).ok());
    }
    ASSERT_EQ(file.close(), fs::kOk);
  }

  template <typename Rec>
  std::vector<Rec> all(const FileLayout& layout) {
    std::vector<Rec> records;
    DataFile file(*s.store, layout);
    EXPECT_EQ(file.open(OpenMode::Input), fs::kOk);
    Rec rec;
    while (file.readNext(rec.bytes()).ok()) records.push_back(rec);
    EXPECT_EQ(file.close(), fs::kOk);
    return records;
  }
  std::vector<AcctRec> accounts() { return all<AcctRec>(accountFileLayout()); }
  std::vector<AcctMstr> masters() {
    return all<AcctMstr>(masterFileLayout(std::string(kMasterFile)));
  }

  // The account with this number, if the file holds it.
  std::optional<AcctRec> account(std::string_view number) {
    for (const AcctRec& a : accounts())
      if (a.text(ACCT_NO) == number) return a;
    return std::nullopt;
  }

  // Runs `entry` until it returns, chains or the keys run out: "chain QRV0000P", "back", or the
  // reason the run ended.
  std::string run(const std::string& entry, std::vector<Bytes> params) {
    return test::runUntilEnd(s.env, entry, std::move(params));
  }

  // Line `line` (1-based) of the screen as it stood before key `key` (1-based).
  std::string lineBefore(std::size_t key, int line) const {
    return key - 1 < screens.size() ? screens[key - 1].text(line - 1) : std::string();
  }
  // Whether `text` stood on line `line` before any key.
  bool sawOnLine(int line, std::string_view text) const {
    for (const Screen& screen : screens)
      if (screen.text(line - 1).find(text) != std::string::npos) return true;
    return false;
  }

  ScriptedEnv s;
  CompanyRec companyRec;
  std::vector<Screen> screens;
};

inline std::string padTo(std::string_view text, std::size_t length) {
  std::string out(text);
  out.resize(length, ' ');
  return out;
}

}  // namespace qrv::test
