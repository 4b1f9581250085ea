#pragma once
// A small farm for the transaction programs' tests: the company record (fiscal year ending
// 12/26, so the files of year "27", period 11 posted, default checking account CHECK
// 01000-000), a few accounts of each kind the form uses, one enterprise, two names, an empty
// template file and the files of the fiscal year, in a scripted environment. Helpers run a
// program, watch line 25 before every key and read back what the files hold.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "common/acct_rec.h"
#include "common/company_rec.h"
#include "common/fiscal_recs.h"
#include "common/name_rec.h"
#include "support/scripted_env.h"

namespace qrv::test::form {

inline constexpr std::int64_t kChecking = 1000000;  // CHECK  01000-000
inline constexpr std::int64_t kSavings = 1010000;   // SAVING 01010-000
inline constexpr std::int64_t kFuel = 5200000;      // FUEL   05200-000, expense
inline constexpr std::int64_t kSeed = 5000000;      // SEED   05000-000, expense
inline constexpr std::int64_t kWheat = 4010000;     // WHEAT  04010-000, revenue
inline constexpr std::int64_t kCoop = 1;            // CO-OP SUPPLY, a vendor
inline constexpr std::int64_t kSmith = 2;           // JOHN SMITH, a vendor
inline constexpr std::int64_t kElevator = 3;        // ELEVATOR, a receivable

class TxnCompany {
 public:
  // `fiscalFiles` false leaves the files of the fiscal year out.
  explicit TxnCompany(std::string_view keys = {}, bool fiscalFiles = true);

  ScriptedEnv s;
  std::vector<std::string> line25;  // line 25 as it stood before each key

  CompanyRec company();
  void setCompany(const CompanyRec& rec);

  // Runs `entry` with LINK-PARMS as the menu passes them until it chains, returns or the keys
  // run out; answers how it ended.
  std::string run(const std::string& entry);
  bool sawOnLine25(std::string_view text) const;

  std::vector<TransFile> transactions();
  std::vector<TransTbl> details();
  // The master record of a bank account; its number fields read -1 when it is not there.
  AcctMstr master(std::int64_t account);
  void putMaster(std::int64_t account, std::int64_t balance, std::int64_t lastCheck,
                 std::int64_t lastDeposit = 0);
  void putTransaction(const TransFile& rec);
};

// A transaction record for putTransaction.
TransFile txnRecord(int period, std::int64_t bank, char type, std::int64_t number,
                    std::int64_t amount = 0);

}  // namespace qrv::test::form
