/*
 * Builds the title lines of the income statement and the balance sheet from their options and the
 * enterprise table.
 */
#include "reports/shared/statement_titles.h"

#include "print/shared/print_format.h"

namespace qrv {

std::string incomeTitle(const PostedBalances& b, const IncomeOptions& o, bool unposted) {
  std::string title = "INCOME STATEMENT - PERIODS " + editNumber(o.from, "99") + "-" +
                      editNumber(o.to, "99") + " - ";
  if (o.scope == IncomeScope::Farm) {
    title += "WHOLE FARM";
  } else if (o.scope == IncomeScope::ByEnterprise) {
    title += "BY ENTERPRISE";
  } else {
    // Starts as the three-digit number and is replaced by the abbreviation of a matching table
    // entry; if several entries match, the last one wins.
    std::string name = editNumber(o.enterprise, "999");
    for (const auto& [number, abbrev] : b.enterprises)
      if (number == o.enterprise) name = abbrev;
    title += "ENTERPRISE " + name;
  }
  return title + (unposted ? " (WITH UNPOSTED)" : "");
}

std::string balanceTitle(int period, bool unposted) {
  // Period 0 is the opening balance and reads "OPENING".
  return std::string("BALANCE SHEET - ") +
         (period == 0 ? "OPENING" : "END OF PERIOD " + editNumber(period, "99")) +
         (unposted ? " (WITH UNPOSTED)" : "");
}

}  // namespace qrv
