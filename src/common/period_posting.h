#pragma once
// Posting a period into the master records of the fiscal year. ACCT-MSTR keeps, per account
// and enterprise (999 the account as a whole), running balances by fiscal period: group 0 the
// opening balance of the year, group p the balance at the end of period p, UNITS the running
// quantity. Posting period p adds each record's change to groups p to 12.
//
// A posting is one unit of work: the company record is read as it is on disk, the period's
// transactions are read and totalled, the master records rewritten and CO-LAST-PERIOD raised,
// and all of it commits together or not at all. Since a new transaction takes its period from
// the company record on disk inside its own save's unit, a transaction saved while the period
// is being posted lands in the next period and none is left unposted in a posted one.

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "common/company_rec.h"
#include "common/data_files.h"
#include "common/posting.h"
#include "platform/env.h"

namespace qrv {

// The account file and the enterprise table as posting needs them.
PostingChart readPostingChart(Env& env);

// Which transactions a run reads: the regular files of the year or the year-end adjusting
// files ("QRVTY"/"QRVDY" + yy).
enum class TxnFiles { Regular, Adjusting };
std::string transNameOf(TxnFiles files, std::string_view yy);
std::string detailNameOf(TxnFiles files, std::string_view yy);

using TransactionVisitor =
    std::function<void(const TransFile& header, std::span<const TransTbl> details)>;

// Calls `each` for every transaction of `period` in key order, with its detail records
// (details whose transaction is gone are passed over). False, with nothing visited, when the
// transaction file does not exist; a missing detail file counts as empty. A record whose amounts
// are not valid numbers ends the run with the file error naming its file.
bool forEachTransactionOf(Env& env, TxnFiles files, std::string_view yy, int period,
                          const TransactionVisitor& each);
// The same for the transactions of `period` kept on one bank account (TXN-BANK-ACCT; a non-cash
// transaction carries 0), read from their place in the key without passing over the others.
bool forEachTransactionOf(Env& env, TxnFiles files, std::string_view yy, int period,
                          std::int64_t bankAccount, const TransactionVisitor& each);

// What a posting did.
struct PeriodPosting {
  enum class Outcome {
    Posted,
    AlreadyPosted,  // the period is not the open one any more (another operator posted it)
    YearPosted,     // period 12 is posted: the year is to be closed
    NoFiles,        // the year's transaction or master file is missing
    OutOfRange,     // a balance would not fit its field; nothing was written
    Changed,        // the period's transactions are not those the operator listed
    NotBalanced,    // the period's debits and credits differ; nothing was written
    PeriodOpen      // adjustments: period 12 is not posted yet
  };
  Outcome outcome = Outcome::Posted;
  int period = 0;
  long transactions = 0;  // headers read (voided ones included)
  std::int64_t debits = 0;
  std::int64_t credits = 0;
  std::string message;  // for the operator when not posted
};

inline constexpr std::string_view kPeriodAlreadyPosted = "PERIOD ALREADY POSTED";
inline constexpr std::string_view kYearPostedCloseYear = "YEAR POSTED - CLOSE YEAR";
inline constexpr std::string_view kBalanceTooLarge = "BALANCE OUT OF RANGE";
inline constexpr std::string_view kNoTransFileFor = "NO TRANS FILE FOR ";
inline constexpr std::string_view kPostPeriod12First = "POST PERIOD 12 FIRST";
inline constexpr std::string_view kAdjustmentsAlreadyPosted = "ADJUSTMENTS POSTED";
inline constexpr std::string_view kPeriodNotBalanced = "LIST NOT IN BALANCE";
inline constexpr std::string_view kTransactionsChanged = "TXNS CHANGED - LIST AGAIN";

// Test seam: called after each master record is written inside the posting's unit.
using MasterWrittenHook = std::function<void(long written)>;

// Adds `changes` to the master file of year yy from group `period` to 12, creating records that
// are not there. Joins the caller's unit of work. Answers NoFiles or OutOfRange (the unit
// must then be rolled back by the caller) or Posted.
PeriodPosting::Outcome applyToMasters(Env& env, std::string_view yy, int period,
                                      const MasterChanges& changes,
                                      const MasterWrittenHook& hook = {});

// The final posting of the open period: `period` is the period the operator listed (so a
// period another operator posted meanwhile is never posted twice). With `listed` (the digest of
// the transactions the operator's list showed) the period is posted only when its transactions
// are still exactly those, so nothing is posted that was not on the printed list. One unit of
// work.
PeriodPosting postOpenPeriod(Env& env, int period, std::optional<std::uint64_t> listed = {},
                             const MasterWrittenHook& hook = {});

// CO-ADJUST-FLAG: "Y" while year-end adjustments are entered (the void and correct list then
// works on the adjusting files), "P" once they are posted into period 12 (no more may be
// entered), a space otherwise.
inline constexpr char kAdjusting = 'Y';
inline constexpr char kAdjustmentsPosted = 'P';

// The year-end adjustments (the adjusting files, period 12) posted into period 12 of the master
// records, once period 12 is posted; CO-ADJUST-FLAG becomes "P". One unit of work; `listed` as
// for postOpenPeriod.
PeriodPosting postAdjustments(Env& env, std::optional<std::uint64_t> listed = {},
                              const MasterWrittenHook& hook = {});

// A digest of the records of a period (FNV-1a over their bytes in key order): two reads give
// the same digest only when they found the same transactions with the same details.
inline constexpr std::uint64_t kEmptyDigest = 14695981039346656037ull;
std::uint64_t digestOf(std::uint64_t digest, const TransFile& header,
                       std::span<const TransTbl> details);

// The changes the transactions of one period make to the master records.
struct PeriodTotals {
  MasterChanges changes;
  long transactions = 0;
  std::int64_t debits = 0;
  std::int64_t credits = 0;
  std::uint64_t digest = kEmptyDigest;  // of every header and detail read, in order
  bool found = true;                    // false: the transaction file does not exist
};
PeriodTotals totalPeriod(Env& env, TxnFiles files, std::string_view yy, int period,
                         const PostingChart& chart);

}  // namespace qrv
