/*
 * Reads the fiscal year's posted balances and derives the income statement and the balance sheet
 * from them, then renders both as fixed-width lines or as CSV. readPostedBalances fills a
 * PostedBalances from the company record, the chart, the enterprise table and the master file, and
 * can add the open period's unposted transactions. incomeStatement and balanceSheet only read that
 * structure, and the line and CSV functions only read their results. Amounts are cents throughout,
 * and groups run from 0, the opening, to 12.
 */
#include "reports/shared/statements.h"

#include <cstdlib>

#include "common/company_rec.h"
#include "common/data_files.h"
#include "common/messages.h"
#include "common/period_posting.h"
#include "print/shared/print_format.h"
#include "reports/shared/report_text.h"

namespace qrv {

namespace {

std::string accountNumber(std::int64_t account) {
  // Traced: 5100000 is edited to "05100000" and gives "05100-000".
  const std::string digits = editNumber(account, "99999999");
  return digits.substr(0, 5) + "-" + digits.substr(5, 3);
}

std::string twoDigits(int n) { return editNumber(n, "99"); }

// An amount of 15 characters: the figure edited with commas and the minus after it.
std::string edited(std::int64_t cents) {
  // Traced: -123456 gives "1,234.56-"; a positive amount ends in a space so that signs line up in
  // columns.
  return editNumber(cents < 0 ? -cents : cents, "ZZZ,ZZZ,ZZ9.99") + (cents < 0 ? "-" : " ");
}

std::int64_t at(const PostedBalances& b, std::int64_t enterprise, std::int64_t account, int g) {
  auto it = b.records.find({enterprise, account});
  // A missing record counts as zero, so an enterprise without the account adds nothing.
  return it == b.records.end() ? 0 : it->second[static_cast<std::size_t>(g)];
}

}  // namespace

std::string plainAmount(std::int64_t cents) {
  const std::int64_t magnitude = cents < 0 ? -cents : cents;
  // The magnitude keeps the sign off the cents: -5 gives "-0.05" and 123456 gives "1234.56".
  return (cents < 0 ? "-" : "") + std::to_string(magnitude / 100) + "." +
         editNumber(magnitude % 100, "99");
}

BalancesRead readPostedBalances(Env& env, bool unposted) {
  BalancesRead out;
  PostedBalances& b = out.balances;
  const CompanyRec company = readCompany(env);
  b.company = trimRight(company.text(CO_NAME));
  b.lastPeriod = static_cast<int>(company.numberOr(CO_LAST_PERIOD, 0));
  b.yy = fiscalYearOf(env, company);
  // Joins the two stored text fields as they are, e.g. "12/26".
  b.fyEnd = company.text(CO_FY_END_MONTH) + "/" + company.text(CO_FY_END_YEAR);

  AccountFile accounts(env);
  (void)accounts.open(OpenMode::Input);
  AcctRec rec;
  while (accounts.readNext(rec) != fs::kEndOfFile) {
    const std::optional<std::int64_t> code = rec.number(ACCT_NO);
    // An account record without a numeric number is skipped.
    if (!code) continue;
    b.types[*code] = rec.text(ACCT_TYPE)[0];
    b.names[*code] = printableText(rec.text(ACCT_DESC));
    b.abbrevs[*code] = printableText(rec.text(ACCT_ABBREV));
  }
  accounts.close();
  const EntTable table = EnterpriseFile(env).readTable();
  for (int i = 0; i < table.usedCount(); ++i) {
    const EntEntry e = table.entry(i);
    // Only enterprises numbered above zero are kept, in table order, which sets the column order
    // of the by-enterprise statement.
    if (const std::int64_t n = e.numberOr(ENT_NO, 0); n > 0)
      b.enterprises.push_back({n, trimRight(printableText(e.text(ENT_ABBREV)))});
  }

  MasterFile masters(env, b.yy);
  // With no master file, found is false while the company fields, chart and enterprises are
  // already filled.
  if (masters.open(OpenMode::Input) == fs::kMissing) {
    out.found = false;
    return out;
  }
  AcctMstr m;
  while (masters.readNext(m) != fs::kEndOfFile) {
    const std::optional<std::int64_t> ent = m.number(MST_ENTERPRISE);
    const std::optional<std::int64_t> main = m.number(MST_MAIN_ACCT);
    const std::optional<std::int64_t> sub = m.number(MST_SUB_ACCT);
    Groups groups{};
    // A record needs an enterprise, a main and a sub account and all the groups; otherwise the
    // file is closed and the run ends through abort999.
    bool valid = ent && main && sub;
    for (int g = 0; valid && g < kMstGroups; ++g) {
      const std::optional<std::int64_t> a = m.number(MST_AMOUNT.at(g, kMstGroupSize));
      valid = a.has_value();
      if (valid) groups[static_cast<std::size_t>(g)] = *a;
    }
    if (!valid) {
      masters.close();
      abort999(env, masters.name(), fs::kStoreFailed);
    }
    // The account key is main * 1000 + sub, e.g. main 5100 and sub 0 give 5100000, shown as
    // "05100-000".
    b.records[{*ent, *main * 1000 + *sub}] = groups;
  }
  masters.close();

  // Once period 12 is posted nothing is added; a change with no master record creates one with
  // zeroed groups.
  if (unposted && b.lastPeriod < 12) {
    const int open = newTransactionPeriod(b.lastPeriod);
    const PeriodTotals totals =
        totalPeriod(env, TxnFiles::Regular, b.yy, open, readPostingChart(env));
    for (const auto& [key, change] : totals.changes) {
      Groups& groups = b.records[key];
      // Each group is a running balance at a period's end, so the change belongs in the open
      // period and in every later group.
      for (int g = open; g < kMstGroups; ++g) groups[static_cast<std::size_t>(g)] += change.change;
    }
  }
  // Accounts that have records but no chart entry take the type that PostingChart gives their
  // number.
  for (const auto& [key, groups] : b.records)
    if (!b.types.contains(key.account)) {
      PostingChart ranges;
      b.types[key.account] = ranges.typeOf(key.account);
    }
  return out;
}

IncomeStatement incomeStatement(const PostedBalances& b, const IncomeOptions& o) {
  IncomeStatement s;
  // Traced: from 0 and to 15 give periods 1-12, and from 5 with to 3 gives 5-5.
  const int from = std::max(1, o.from), to = std::min(12, std::max(from, o.to));
  const std::string range = "PERIODS " + twoDigits(from) + "-" + twoDigits(to);
  std::vector<std::int64_t> columnsEnt;  // ByEnterprise: the enterprise of each column
  // By enterprise, the columns are one per enterprise, then UNALLOC and TOTAL.
  if (o.scope == IncomeScope::ByEnterprise) {
    for (const auto& [number, abbrev] : b.enterprises) {
      s.columns.push_back(abbrev);
      columnsEnt.push_back(number);
    }
    s.columns.push_back("UNALLOC");
    s.columns.push_back("TOTAL");
  } else {
    s.columns = {range, "YEAR TO DATE"};
  }
  // The whole-farm scope reads the records stored under kWholeAccount.
  const std::int64_t scopeEnt =
      o.scope == IncomeScope::OneEnterprise ? o.enterprise : kWholeAccount;

  // The accounts of type R and E that have a record, in number order.
  std::map<std::int64_t, char> accounts;
  // The map keeps each account once even when several enterprises hold it, and sorts the accounts
  // by number.
  for (const auto& [key, groups] : b.records) {
    auto t = b.types.find(key.account);
    if (t != b.types.end() && (t->second == 'R' || t->second == 'E'))
      accounts[key.account] = t->second;
  }
  auto rangeOf = [&](std::int64_t ent, std::int64_t account) {
    // Traced: periods 3 to 5 give group 5 less group 2.
    return at(b, ent, account, to) - at(b, ent, account, from - 1);
  };
  const std::size_t width = s.columns.size();
  std::vector<std::int64_t> revenue(width, 0), expense(width, 0);
  for (char type : {'R', 'E'}) {
    for (const auto& [account, t] : accounts) {
      if (t != type) continue;
      IncomeRow row{account, b.names.count(account) ? trimRight(b.names.at(account)) : "", t, {}};
      if (o.scope == IncomeScope::ByEnterprise) {
        std::int64_t allocated = 0;
        for (std::int64_t ent : columnsEnt) {
          row.amounts.push_back(rangeOf(ent, account));
          allocated += row.amounts.back();
        }
        const std::int64_t whole = rangeOf(kWholeAccount, account);
        // UNALLOC is the whole-account amount less the sum over the enterprises.
        row.amounts.push_back(whole - allocated);
        row.amounts.push_back(whole);
      } else {
        // The second amount is the year to date, group to less the opening group 0.
        row.amounts = {rangeOf(scopeEnt, account),
                       at(b, scopeEnt, account, to) - at(b, scopeEnt, account, 0)};
      }
      bool any = false;
      for (std::int64_t a : row.amounts) any = any || a != 0;
      // A row whose amounts are all zero is left out, though the total rows are always added.
      if (!any) continue;
      std::vector<std::int64_t>& total = type == 'R' ? revenue : expense;
      for (std::size_t i = 0; i < width; ++i) total[i] += row.amounts[i];
      s.rows.push_back(std::move(row));
    }
    // The total row follows the accounts of its type, so revenue and its total come before the
    // expenses.
    s.rows.push_back(
        {0, type == 'R' ? "TOTAL REVENUE" : "TOTAL EXPENSE", ' ', type == 'R' ? revenue : expense});
  }
  std::vector<std::int64_t> net(width, 0);
  // Net income is taken per column, revenue less expense.
  for (std::size_t i = 0; i < width; ++i) net[i] = revenue[i] - expense[i];
  s.rows.push_back({0, "NET INCOME", ' ', net});
  return s;
}

BalanceSheet balanceSheet(const PostedBalances& b, int period) {
  BalanceSheet s;
  // The period is clamped to 0-12, so 15 gives 12.
  s.period = std::max(0, std::min(12, period));
  std::map<std::int64_t, std::int64_t> balance;  // account -> balance at the period's end
  // Only whole-account records enter the balance sheet; enterprise splits are ignored.
  for (const auto& [key, groups] : b.records)
    if (key.enterprise == kWholeAccount)
      balance[key.account] = groups[static_cast<std::size_t>(s.period)];
  auto typeOf = [&](std::int64_t account) {
    auto t = b.types.find(account);
    return t == b.types.end() ? ' ' : t->second;
  };
  for (const auto& [account, amount] : balance) {
    const char t = typeOf(account);
    // Net income so far is the change since the opening in revenue accounts less the change in
    // expense accounts; the record is sure to exist since the account came from records.
    const std::int64_t sinceOpening = amount - b.records.at({kWholeAccount, account})[0];
    if (t == 'R') s.netIncome += sinceOpening;
    if (t == 'E') s.netIncome -= sinceOpening;
  }
  struct Section {
    std::string title;
    std::string_view types;
    std::string total;
  };
  // "A " also matches the blank type, so an account of unknown type appears under ASSETS.
  const Section sections[] = {{"BANK ACCOUNTS", "B", "TOTAL BANK ACCOUNTS"},
                              {"ASSETS", "A ", "TOTAL OTHER ASSETS"},
                              {"LIABILITIES", "L", "TOTAL LIABILITIES"},
                              {"CAPITAL", "C", "TOTAL CAPITAL"}};
  for (const Section& section : sections) {
    s.rows.push_back({0, section.title, std::nullopt});
    std::int64_t total = 0;
    for (const auto& [account, amount] : balance) {
      // Accounts with a zero balance are not listed.
      if (section.types.find(typeOf(account)) == std::string_view::npos || amount == 0) continue;
      s.rows.push_back(
          {account, b.names.count(account) ? trimRight(b.names.at(account)) : "", amount});
      total += amount;
    }
    if (section.title == "CAPITAL") {
      // The year's net income goes into capital, so assets equal liabilities plus capital when the
      // books balance.
      s.rows.push_back({0, "NET INCOME THIS YEAR", s.netIncome});
      total += s.netIncome;
    }
    s.rows.push_back({0, section.total, total});
    if (section.title == "BANK ACCOUNTS" || section.title == "ASSETS") s.assets += total;
    if (section.title == "LIABILITIES") s.liabilities = total;
    if (section.title == "CAPITAL") s.capital = total;
    // TOTAL ASSETS follows the ASSETS section and sums the bank and other asset totals.
    if (section.title == "ASSETS") s.rows.push_back({0, "TOTAL ASSETS", s.assets});
  }
  s.rows.push_back({0, "TOTAL LIABILITIES AND CAPITAL", s.liabilities + s.capital});
  return s;
}

std::vector<std::string> incomeLines(const IncomeStatement& s) {
  std::vector<std::string> lines;
  // The width is 40 characters plus 15 per column; two columns give 70.
  const std::size_t width = 40 + 15 * s.columns.size();
  LineBuilder head(width);
  head.at(1, "ACCOUNT").at(12, "DESCRIPTION");
  for (std::size_t i = 0; i < s.columns.size(); ++i)
    head.endingAt(static_cast<int>(40 + 15 * (i + 1) - 1), s.columns[i].substr(0, 14));
  lines.push_back(head.str());
  bool revenueTitle = false, expenseTitle = false;
  for (const IncomeRow& row : s.rows) {
    // Each section heading goes before the first row of its type, which relies on the rows being
    // grouped by type.
    if (row.type == 'R' && !revenueTitle) lines.push_back("REVENUE"), revenueTitle = true;
    if (row.type == 'E' && !expenseTitle) lines.push_back("EXPENSE"), expenseTitle = true;
    LineBuilder line(width);
    if (row.account) line.at(1, accountNumber(row.account));
    line.at(12, row.label.substr(0, 28));
    for (std::size_t i = 0; i < row.amounts.size(); ++i)
      line.at(static_cast<int>(41 + 15 * i), edited(row.amounts[i]));
    lines.push_back(line.str());
    // A blank line follows each total row.
    if (row.account == 0) lines.push_back("");
  }
  return lines;
}

std::vector<std::string> balanceLines(const BalanceSheet& s) {
  std::vector<std::string> lines;
  lines.push_back(
      LineBuilder(60).at(1, "ACCOUNT").at(12, "DESCRIPTION").endingAt(56, "BALANCE").str());
  for (const BalanceRow& row : s.rows) {
    LineBuilder line(60);
    if (row.account) line.at(1, accountNumber(row.account));
    // Headings, which have no amount, start at column 1 and other rows at column 12; an amount of
    // zero still counts as present.
    line.at(row.amount ? 12 : 1, row.label.substr(0, 30));
    if (row.amount) line.at(43, edited(*row.amount));
    lines.push_back(line.str());
  }
  lines.push_back("");
  // The last line states whether assets equal liabilities plus capital.
  lines.push_back(std::string(s.balances() ? kInBalance : kNotInBalance));
  return lines;
}

std::string incomeCsv(const IncomeStatement& s) {
  std::string out = "account,description";
  for (const std::string& c : s.columns) out += "," + csvText(c);
  out += "\r\n";
  for (const IncomeRow& row : s.rows) {
    // Total rows leave the account field empty.
    out += (row.account ? accountNumber(row.account) : "") + "," + csvText(row.label);
    for (std::int64_t a : row.amounts) out += "," + plainAmount(a);
    out += "\r\n";
  }
  return out;
}

std::string balanceCsv(const BalanceSheet& s) {
  std::string out = "account,description,balance\r\n";
  for (const BalanceRow& row : s.rows) {
    // Heading rows leave the balance field empty.
    out += (row.account ? accountNumber(row.account) : "") + "," + csvText(row.label) + "," +
           (row.amount ? plainAmount(*row.amount) : "") + "\r\n";
  }
  return out;
}

}  // namespace qrv
