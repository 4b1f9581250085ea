#pragma once
// The income statement and the balance sheet, from the posted balances of the fiscal year's
// master file (one record per account and enterprise; never every transaction). A balance is
// kept in the account's normal direction (common/posting.h), group 0 the opening of the year,
// group p the end of period p; so an income or expense account's amount over periods a to b
// is group b less group a - 1, and its year to date group b less group 0.
//
// With `unposted` the open period's transactions are added as the posting would add them.

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/posting.h"
#include "platform/env.h"

namespace qrv {

// The running balances of every master record: groups 0 to 12 of MST-AMOUNT.
using Groups = std::array<std::int64_t, 13>;
struct PostedBalances {
  std::map<MasterKey, Groups> records;
  std::map<std::int64_t, char> types;                             // account -> type
  std::map<std::int64_t, std::string> names;                      // account -> description (30)
  std::map<std::int64_t, std::string> abbrevs;                    // account -> abbreviation (6)
  std::vector<std::pair<std::int64_t, std::string>> enterprises;  // number, abbreviation
  int lastPeriod = 0;                                             // CO-LAST-PERIOD
  std::string company;                                            // CO-NAME
  std::string yy;                                                 // the year's files
  std::string fyEnd;                                              // "12/26"
};

// Reads the year's master file, the chart and the enterprise table; with `unposted` the open
// period's transactions are added to the groups from the open period on. False in `found` when
// the master file is missing.
struct BalancesRead {
  PostedBalances balances;
  bool found = true;
};
BalancesRead readPostedBalances(Env& env, bool unposted);

// ---- Income statement ----

enum class IncomeScope { Farm, OneEnterprise, ByEnterprise };

struct IncomeOptions {
  int from = 1;  // first period of the range
  int to = 12;   // last period of the range
  IncomeScope scope = IncomeScope::Farm;
  std::int64_t enterprise = 0;  // OneEnterprise
};

struct IncomeRow {
  std::int64_t account = 0;  // 0 on a total row
  std::string label;         // the account's description, or the total's name
  char type = ' ';           // "R" or "E"; space on a total row
  // Farm and OneEnterprise: {range, year to date}. ByEnterprise: one amount per column.
  std::vector<std::int64_t> amounts;
};

struct IncomeStatement {
  std::vector<std::string> columns;  // column headings, one per amount of a row
  std::vector<IncomeRow> rows;       // revenue accounts, TOTAL REVENUE, expense accounts,
                                     // TOTAL EXPENSE, NET INCOME
  std::vector<std::int64_t> netIncome() const { return rows.back().amounts; }
};

IncomeStatement incomeStatement(const PostedBalances& balances, const IncomeOptions& options);

// ---- Balance sheet ----

struct BalanceRow {
  std::int64_t account = 0;  // 0 on a heading or total row
  std::string label;
  std::optional<std::int64_t> amount;  // none on a heading
};

struct BalanceSheet {
  int period = 12;
  std::vector<BalanceRow> rows;
  std::int64_t assets = 0;  // bank and asset accounts
  std::int64_t liabilities = 0;
  std::int64_t capital = 0;  // capital accounts and the year's net income so far
  std::int64_t netIncome = 0;
  bool balances() const { return assets == liabilities + capital; }
};

BalanceSheet balanceSheet(const PostedBalances& balances, int period);

inline constexpr std::string_view kInBalance = "ASSETS EQUAL LIABILITIES AND CAPITAL";
inline constexpr std::string_view kNotInBalance = "*** BALANCE SHEET DOES NOT BALANCE ***";

// ---- As text and as CSV ----

// The lines of a statement as shown and printed (column headings first).
std::vector<std::string> incomeLines(const IncomeStatement& statement);
std::vector<std::string> balanceLines(const BalanceSheet& sheet);
// RFC 4180: one header row, amounts with a decimal point and no thousands separators.
std::string incomeCsv(const IncomeStatement& statement);
std::string balanceCsv(const BalanceSheet& sheet);

// Cents as "-1234.56" (CSV).
std::string plainAmount(std::int64_t cents);

}  // namespace qrv
