#pragma once
// The titles of the income statement and the balance sheet, shared by their programs and
// `quorvel report`.

#include <string>

#include "reports/shared/statements.h"

namespace qrv {

// "INCOME STATEMENT - PERIODS 01-03 - WHOLE FARM" (or "- ENTERPRISE DAIRY", "- BY ENTERPRISE"),
// with " (WITH UNPOSTED)" when the open period's transactions are in.
std::string incomeTitle(const PostedBalances& balances, const IncomeOptions& options,
                        bool unposted);
// "BALANCE SHEET - END OF PERIOD 03" ("- OPENING" for period 0).
std::string balanceTitle(int period, bool unposted);

}  // namespace qrv
