#pragma once
// The bank account's master record (enterprise 999 in the fiscal year's account master file):
// its running balance and last numbers, and the check-number test on the transaction file.
//
// Every update reads the record as it is on disk inside a unit of work and rewrites it there,
// so two operators saving on one bank account never lose each other's amounts or numbers.
// Inside a caller's unit of work (a whole save) these updates join it.

#include <cstdint>
#include <string_view>

#include "common/data_files.h"
#include "common/fiscal_recs.h"

namespace qrv {

// Reads the master record of a bank account (8-digit code), creating it with every amount and
// number 0 when it is not there. "00" with `rec` filled; "30" when the master file is missing.
FileStatus readOrCreateBankMaster(MasterFile& file, std::int64_t bankAccount, AcctMstr& rec);

enum class BankEntry { Check, Deposit };

struct MasterUpdate {
  FileStatus status = fs::kOk;  // "30" when the master file is missing
  std::string_view message;     // empty when done; else the message for the operator
  std::int64_t balance = 0;     // the new running balance (cents)
};

// After a check (deposit) is saved: the running balance less (plus) `amount`, and `number` as
// the last check (deposit) number when it is higher than the one there (never lowered). "MASTER
// FILE REC NOT FOUND" when the record is not there; "BANK BALANCE OUT OF RANGE" (nothing changed)
// when the balance would not fit its field.
MasterUpdate postToBankMaster(MasterFile& file, std::int64_t bankAccount, BankEntry kind,
                              std::int64_t number, std::int64_t amount);

// A voided check: `number` becomes the last check number (never lowered), the balance stays.
MasterUpdate postVoidedCheck(MasterFile& file, std::int64_t bankAccount, std::int64_t number);

struct TransferDeposit {
  FileStatus status = fs::kOk;     // "30" when the master file is missing
  std::string_view message;        // empty when done, else "MASTER TEMP REC NOT FOUND" or range
  std::int64_t depositNumber = 0;  // the number of the generated deposit (low five digits)
};

// A check line paid into another bank account: that account's running balance plus `amount`
// and its last deposit number + 1, which (its low five digits) numbers the generated deposit.
// The other account's master record is created when it is not there yet, as the first check
// or deposit on an account creates it.
TransferDeposit depositIntoOtherBank(MasterFile& file, std::int64_t otherAccount,
                                     std::int64_t amount);

// A line of a non-cash transaction on a bank account: the running balance plus `change` (a
// negative change lowers it); no number changes. The master record is created at zero first
// when it is not there. "BANK BALANCE OUT OF RANGE" (nothing changed) when the balance would
// not fit its field.
MasterUpdate changeBankBalance(MasterFile& file, std::int64_t bankAccount, std::int64_t change);

inline constexpr std::string_view kBalanceOutOfRange = "BANK BALANCE OUT OF RANGE";

struct CheckNumberResult {
  FileStatus status = fs::kOk;  // "30" when the transaction file is missing
  std::string_view message;     // empty: free; "CHECK # ALREADY USED"; "CHECK # USED- PRIOR MTH"
};

// Whether a check number is already used on the same bank account: every check with that
// number is looked at (other bank accounts may use the same number). In the open period
// `currentPeriod`: "CHECK # ALREADY USED"; in another: "CHECK # USED- PRIOR MTH".
CheckNumberResult checkNumberTest(TransactionFile& file, std::int64_t bankAccount,
                                  std::int64_t number, int currentPeriod);

// The same test for a deposit number (every deposit with that number): "DEPOSIT # ALREADY
// USED" in the open period, "DEPOSIT # USED- PRIOR MTH" in another.
CheckNumberResult depositNumberTest(TransactionFile& file, std::int64_t bankAccount,
                                    std::int64_t number, int currentPeriod);

}  // namespace qrv
