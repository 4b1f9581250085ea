#pragma once
// The rules and the save of a non-cash transaction: an amount moved between accounts without a
// check or a deposit. The operator fills up to ten take-from lines and up to ten apply-to
// lines; their signed changes must offset, and the save writes one header of type "5", one
// detail per line with an amount, and the running balance of every bank account on a line.
//
// The program of the screens (QRV2050P) and any other program that keeps non-cash books of its
// own kind (the year-end adjusting transactions) run the same rules and save: what differs is
// the NonCashBooks they are given.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "common/fiscal_recs.h"
#include "platform/env.h"

namespace qrv::noncash {

inline constexpr int kLines = 10;

// One line of the take-from or the apply-to table. A blank line has spaces in the texts, zeros
// in the numbers and a space type.
struct Line {
  std::int64_t account = 0;     // 8-digit account code (main x 1000 + detail); 0 when none
  std::string accountCode;      // ACCT-ABBREV as shown, 6 characters
  std::int64_t enterprise = 0;  // ENT-NO; 0 when none
  std::string enterpriseCode;   // ENT-ABBREV as shown, 6 characters
  std::string description;      // 18 characters
  std::int64_t quantity = 0;    // hundredths, signed, 7 digits
  std::int64_t amount = 0;      // cents, signed, 9 digits
  char type = ' ';              // ACCT-TYPE of the account chosen; space while none

  static Line blank();
};
using Table = std::array<Line, kLines>;
Table blankTable();

enum class Side { TakeFrom, ApplyTo };

// The change a line makes to its account, signed: taking from a bank, asset or expense account
// lowers it and applying to one raises it; for a liability, revenue or capital account it is
// the other way round. A line without an account (type space) counts its amount as it stands,
// on both sides.
std::int64_t lineChange(Side side, char type, std::int64_t amount);

enum class Offset { Offsets, NoAccountsDefined, DoNotOffset };
// Both sides' amounts all add up to zero: NoAccountsDefined (even with accounts filled in).
// Otherwise the changes of all lines must add up to zero.
Offset checkOffset(const Table& takeFrom, const Table& applyTo);

inline constexpr std::string_view kNoAccountsDefined = "NO ACCOUNTS DEFINED";
inline constexpr std::string_view kAccountsDoNotOffset = "ACCOUNTS DO NOT OFFSET";
inline constexpr std::string_view kNoTransFileFor = "NO TRANS FILE FOR ";
inline constexpr std::string_view kTxnOutOfRange = "TXN # OUT OF RANGE";
inline constexpr std::string_view kTxnAlreadyUsed = "TXN # ALREADY USED";

// Which files a non-cash program writes and in which period.
struct NonCashBooks {
  // The transaction and detail files from the fiscal year's two digits.
  std::string (*transFile)(std::string_view yy) = transFileName;
  std::string (*detailFile)(std::string_view yy) = detailFileName;
  // The period of every transaction saved, 1-12; 0: the open period, CO-LAST-PERIOD + 1 from the
  // company record as it is on disk at the save.
  int period = 0;
};

// The day-to-day books: "QRVTX" / "QRVDT" + yy, the open period.
NonCashBooks fiscalYearBooks();
// The year-end adjusting books: "QRVTY" / "QRVDY" + yy, period 12.
NonCashBooks adjustingBooks();

// The two line numbers a side's details start from: "10" take-from, "20" apply-to.
inline constexpr int kFirstTakeFromLineNo = 10;
inline constexpr int kFirstApplyToLineNo = 20;

struct SaveResult {
  enum class Outcome {
    Saved,         // everything written: `number` and `period` say as what
    Refused,       // nothing written; `message` for the operator (the tables stay)
    NoTransFile,   // the transaction or detail file of the year is missing: nothing written
    NoMasterFile,  // the account master file of the year is missing: nothing written
  };
  Outcome outcome = Outcome::Saved;
  std::string message;
  std::int64_t number = 0;
  int period = 0;
};

// Saves one non-cash transaction dated `date` (MMDDYY as one number) in one unit of work: the
// number (CO-LAST-TXN + 1, only that field of the company record rewritten) and the period are
// taken from the company record as it is on disk then; the header of type "5"; a detail for
// every line whose amount is not zero, numbered from "10" (take-from, the amount negated) and
// from "20" (apply-to) over those lines only; and for each such line on a bank account (type
// "B") its change added to the running balance of the account's master record, created when
// missing. Either all of it is written or nothing. Refused, with nothing written, when the
// counter is full, a number is already on file, or a balance would not fit its field. The
// lines must offset (checkOffset) before.
SaveResult saveNonCash(Env& env, const NonCashBooks& books, std::string_view yy, std::int64_t date,
                       const Table& takeFrom, const Table& applyTo);

}  // namespace qrv::noncash
