/*
 * Screen-free helpers behind the account screens: they build the choices-window rows, check the
 * description range and the type filter, set or clear account fields, and page through the
 * standard table. Both row builders take their type letter from typeFromNumber through
 * rangeLetter. The three paging helpers share the 15-row page, and the two that take `used` expect
 * the count from standardEntriesUsed.
 */
#include "setup/shared/account_rules.h"

#include <algorithm>

#include "common/fiscal_recs.h"

namespace qrv::accounts {

namespace {
constexpr int kPageRows = 15;

// Compares as unsigned bytes; when one string is a prefix of the other, the shorter one sorts
// first.
int compareBytes(std::string_view a, std::string_view b) {
  for (std::size_t i = 0; i < std::min(a.size(), b.size()); ++i) {
    auto x = static_cast<unsigned char>(a[i]);
    auto y = static_cast<unsigned char>(b[i]);
    if (x != y) return x < y ? -1 : 1;
  }
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

char rangeLetter(std::string_view mainNo) {
  auto type = typeFromNumber(mainNo);
  return type ? *type : ' ';
}
}  // namespace

bool descriptionInRange(std::string_view desc) {
  const std::string value = padRight(desc, 30);
  const std::string low(30, ' ');
  // Padding to 30 first means "abc" is compared as "abc" plus 27 spaces.
  const std::string high = std::string(25, 'z') + std::string(5, ' ');
  return compareBytes(value, low) >= 0 && compareBytes(value, high) <= 0;
}

std::string browseRowText(const AcctRec& account) {
  std::string row = account.text(ACCT_ABBREV);
  row += ' ';
  row += account.text(ACCT_DESC).substr(0, 28);
  row += rangeLetter(account.text(ACCT_MAIN_NO));
  return row;
}

std::string standardRowText(const StdTable& table, int index) {
  AcctRec number;
  number.setNumber(ACCT_MAIN_NO, table.mainNo(index));
  const std::string mainNo = number.text(ACCT_MAIN_NO);
  std::string row = mainNo;
  row += ' ';
  row += table.desc(index);
  row += rangeLetter(mainNo);
  return row;
}

bool passesTypeFilter(char filter, const AcctRec& account) {
  if (filter != 'B' && filter != 'E' && filter != 'R') return true;
  // Only the first character of ACCT_TYPE is compared.
  return account.text(ACCT_TYPE)[0] == filter;
}

void setNoAccount(AcctRec& account) {
  account.setText(ACCT_NO, "00000000");
  account.setText(ACCT_ABBREV, "");
  account.setText(ACCT_DESC, "");
}

bool isNoAccount(const AcctRec& account) { return account.text(ACCT_MAIN_NO) == "00000"; }

void clearEntryFields(AcctRec& account) {
  account.setText(ACCT_ABBREV, "");
  account.setText(ACCT_DESC, "");
  account.setText(ACCT_UNITS, "");
  account.setText(ACCT_AUTO_ALLOC, "");
}

AcctRec newAccount() {
  AcctRec account;
  account.setText(ACCT_NO, "00000000");
  account.setText(ACCT_AUTO_ALLOC, "N");
  return account;
}

int standardEntriesUsed(const StdTable& table) {
  int used = kStdEntries;
  while (used > 0 && table.mainNo(used - 1) == 0) --used;
  return used;
}

int previousStandardPage(int pageStart) { return std::max(0, pageStart - kPageRows); }

int nextStandardPage(int pageStart, int used) {
  // With 40 used, start 15 gives 30, but start 30 stays 30 because 45 is not below 40.
  return pageStart + kPageRows < used ? pageStart + kPageRows : pageStart;
}

// With 40 used, start 30 gives 10 rows, and a start past the used entries gives 0.
int standardPageRows(int pageStart, int used) { return std::clamp(used - pageStart, 0, kPageRows); }

int currentMonth(int lastPeriod) { return newTransactionPeriod(lastPeriod); }

}  // namespace qrv::accounts
