#pragma once
// A company for the non-cash tests: the accounts company of the set-up tests (fiscal year
// ending in 26, so the files are those of 27) with two bank accounts, an asset, an expense, a
// liability, a revenue and a capital account, two enterprises, and the empty transaction and
// detail files of 27 beside its master file. The last updated period is 11, so today (12/12/26)
// lies in the open period and no warning comes at start.

#include <string>
#include <vector>

#include "common/company_rec.h"
#include "common/data_file_registry.h"
#include "common/fiscal_recs.h"
#include "setup/account_fixture.h"
#include "transactions/qrv2050p/non_cash.h"

namespace qrv::test {

inline constexpr std::int64_t kChecking = 1000000;  // 01000-000, CHK
inline constexpr std::int64_t kSavings = 1010000;   // 01010-000, SAV
inline constexpr std::int64_t kTractor = 1500000;   // 01500-000, TRACT (asset)
inline constexpr std::int64_t kLoan = 2000000;      // 02000-000, LOAN
inline constexpr std::int64_t kEquity = 3000000;    // 03000-000, EQUITY
inline constexpr std::int64_t kCrops = 4000000;     // 04000-000, CROPS
inline constexpr std::int64_t kFeed = 5000000;      // 05000-000, FEED

inline const std::vector<AccountSpec> kNonCashChart = {
    {"01000000", "CHK", "FIRST STATE CHECKING", 'B'}, {"01010000", "SAV", "SAVINGS", 'B'},
    {"01500000", "TRACT", "TRACTORS", 'A'},           {"02000000", "LOAN", "NOTES PAYABLE", 'L'},
    {"03000000", "EQUITY", "OWNER EQUITY", 'C'},      {"04000000", "CROPS", "CROP SALES", 'R'},
    {"05000000", "FEED", "FEED PURCHASED", 'E'},
};

class NonCashCompany : public AccountCompany {
 public:
  explicit NonCashCompany(std::string_view keys = {})
      : AccountCompany(keys, kNonCashChart, {{"CORN", 121}, {"DAIRY", 301}}) {
    createEmptyFile(*s.store, transFileLayout(transFileName("27")));
    createEmptyFile(*s.store, detailFileLayout(detailFileName("27")));
    setCompany([](CompanyRec& rec) { rec.setNumber(CO_LAST_PERIOD, 11); });
  }

  // Changes the company record on disk.
  template <typename Change>
  void setCompany(Change change) {
    CompanyRec rec = readCompany(s.env);
    change(rec);
    rewriteCompany(s.env, rec);
    companyRec = rec;
  }

  std::vector<TransFile> headers(std::string name = transFileName("27")) {
    return all<TransFile>(transFileLayout(std::move(name)));
  }
  std::vector<TransTbl> details(std::string name = detailFileName("27")) {
    return all<TransTbl>(detailFileLayout(std::move(name)));
  }
  // The running balance of a bank account; nullopt when it has no master record.
  std::optional<std::int64_t> balance(std::int64_t account) {
    for (const AcctMstr& m : masters())
      if (m.numberOr(MST_ENTERPRISE, 0) == kWholeAccount &&
          m.numberOr(MST_MAIN_ACCT, 0) * 1000 + m.numberOr(MST_SUB_ACCT, 0) == account)
        return m.number(MST_TEMP_BALANCE);
    return std::nullopt;
  }
};

// A line of a table with an account of the chart and an amount.
inline noncash::Line line(std::int64_t account, char type, std::int64_t amount,
                          std::string code = "") {
  noncash::Line l = noncash::Line::blank();
  l.account = account;
  l.accountCode = padTo(code, 6);
  l.type = type;
  l.amount = amount;
  return l;
}

}  // namespace qrv::test
