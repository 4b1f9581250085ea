#pragma once
// The demo farm's past year (`quorvel demo DIR --year`): eleven months of checks, deposits, a
// transfer to savings, an operating loan drawn as a non-cash transaction and paid back, and a
// spoiled check voided, each written by the save steps the transaction programs use and each
// month posted as the final transaction list posts it. The opening balances of the year are then
// brought forward so that the checking account ends at its running balance and last check
// number of the plain demo, and the opening balance sheet balances against owner equity.

#include <cstdint>
#include <string_view>

#include "platform/env.h"

namespace qrv {

struct DemoYearTarget {
  std::int64_t checkingBalance = 0;  // MST-TEMP-BALANCE of 01000-000 at the end
  std::int64_t lastCheck = 0;        // MST-LAST-CHECK of 01000-000 at the end
  std::int64_t savingsBalance = 0;   // MST-TEMP-BALANCE of 01010-000 at the end
};

// The number of checks the year writes on the checking account (the first is lastCheck + 1 -
// this, so the year ends on lastCheck).
int demoYearChecks(int fyEndMonth);

// Writes the year into the company of `env`: its fiscal year ends in month `fyEndMonth` of
// the year `fyEndYear` (four digits), CO-LAST-PERIOD is 0 and the bank masters hold a last check
// of target.lastCheck - demoYearChecks(). Periods 1 to 11 are posted; period 12 stays open and
// empty. Throws StoreError when a save is refused.
void writeDemoYear(Env& env, std::string_view yy, int fyEndMonth, int fyEndYear,
                   const DemoYearTarget& target);

}  // namespace qrv
