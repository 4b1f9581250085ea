#pragma once
// The opening balances of the accounts, as the account balance program keeps them: each
// account's record of the fiscal year's account master under enterprise 999 (the account as a
// whole). Its AMOUNT of group 0 is the balance at the opening of the year and that of group p
// the balance at the end of period p, so a change from month M on is carried into every later
// month; a bank account's running balance follows.

#include <cstdint>
#include <optional>
#include <string_view>

#include "common/acct_rec.h"
#include "common/data_files.h"
#include "common/fiscal_recs.h"

namespace qrv::balances {

// The 8-digit account code of an account record (main x 1000 + detail).
std::int64_t accountCode(const AcctRec& account);

// The account's master record (999, account) as it is on disk; nullopt when there is none.
// The file must be open. Amounts that are not packed data end the run with the file error.
std::optional<AcctMstr> readAccountMaster(MasterFile& file, std::int64_t account);

// The AMOUNT of group `group` (0-12) of a master record read from `file`; bytes that are not
// packed data end the run with the file error naming the file.
std::int64_t amountOf(MasterFile& file, const AcctMstr& rec, int group);

inline constexpr std::string_view kAmountOutOfRange = "AMOUNT OUT OF RANGE";

struct BalanceChange {
  FileStatus status = fs::kOk;  // "30" when the master file is missing
  std::string_view message;     // empty when done; kAmountOutOfRange (nothing changed)
  AcctMstr record;              // the record as written
};

// Adds `increase` (cents, negative to lower) to the AMOUNT of group `fromMonth` (0-12) and of
// every later group up to 12, and to the running balance when `bankAccount`. One unit of work:
// the record is read as it is on disk (created with every amount and number 0 when it is not
// there), changed and written, so another operator's amounts and numbers are never lost.
// Nothing is written when any changed amount would not fit its field.
BalanceChange increaseBalance(MasterFile& file, std::int64_t account, bool bankAccount,
                              int fromMonth, std::int64_t increase);

}  // namespace qrv::balances
