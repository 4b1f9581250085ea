#pragma once
// Closing a fiscal year and opening the next. Refused until period 12 is posted and no
// adjustments wait to be posted. A backup of the company is taken first; then, in one unit of
// work:
//   - the next year's three files are made (files that `quorvel new-year` left empty are used);
//   - every balance-sheet account (B, A, L, C) carries its balance at the end of period 12 into
//     group 0 and every period of the new year, per account and enterprise, with its units;
//   - income and expense accounts start the new year at zero, and their net for the year (per
//     enterprise as well as for the whole) goes to the capital account chosen;
//   - each bank account's running balance and last check, deposit and non-cash numbers carry
//     over, so check numbers go on;
//   - transactions entered in the old year's files after period 12 was posted (they took period
//     1 there, and their date lies after the year's end) move to period 1 of the new year;
//   - CO-FY-END-YEAR goes up by one (99 becomes 00), CO-LAST-PERIOD becomes 0 and
//     CO-ADJUST-FLAG a space.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "common/period_posting.h"
#include "platform/env.h"

namespace qrv {

struct YearClose {
  enum class Outcome {
    Closed,
    PeriodOpen,          // period 12 is not posted
    AdjustmentsPending,  // CO-ADJUST-FLAG "Y": adjustments entered and not posted
    NoCapitalAccount,    // no capital account to take the year's net income
    NextYearInUse,       // the next year's files hold records already
    NoFiles,             // the year's master file is missing
    BackupFailed,        // the backup could not be taken; nothing was changed
    OutOfRange           // a carried balance would not fit its field
  };
  Outcome outcome = Outcome::Closed;
  std::string message;         // for the operator when not closed
  std::string closedYear;      // "26": CO-FY-END-YEAR of the year closed
  std::string newYear;         // "27"
  std::int64_t netIncome = 0;  // revenue less expense of the year closed, in cents
  std::int64_t capitalAccount = 0;
  long moved = 0;          // transactions moved into the new year
  std::string backupFile;  // the backup taken first
};

inline constexpr std::string_view kPostAdjustmentsFirst = "POST ADJUSTMENTS FIRST";
inline constexpr std::string_view kNoCapitalAccount = "NO CAPITAL ACCOUNT";
inline constexpr std::string_view kNextYearInUse = "NEXT YEAR FILES IN USE";
inline constexpr std::string_view kBackupFailed = "BACKUP FAILED";

// The first capital ("C") account of the account file in number order; 0 when there is none.
std::int64_t firstCapitalAccount(Env& env);

// Whether a year may be closed now: Closed when it may, or the reason it may not (message set).
YearClose::Outcome closeRefusal(Env& env, std::string& message);

// Test seam: called after each master record of the new year is written inside the unit.
using YearWrittenHook = std::function<void(long written)>;

// Closes the year. `capitalAccount` 0 takes the first capital account. `backupStamp`
// ("YYYYMMDD-HHMMSS") names the backup taken first.
YearClose closeYear(Env& env, std::int64_t capitalAccount, const std::string& backupStamp,
                    const YearWrittenHook& hook = {});

}  // namespace qrv
