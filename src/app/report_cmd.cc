// `quorvel report NAME [options] [--csv]`: a report as text, or as CSV (RFC 4180, one header
// row, amounts with a decimal point and no thousands separators) for a spreadsheet:
//
//   quorvel report income --data farm --from 1 --to 3 --by-enterprise --csv
//   quorvel report balance --data farm --period 3
//
// NAME is income (--from P --to P, default the year to the last posted period; --enterprise N
// or --by-enterprise) or balance (--period P, default the last posted period). --unposted adds
// the open period's transactions as the posting would.
//
// register (--bank 01000-000, default the company's checking account; --from P --to P, default
// the year to the open period), vendors (--name N for one name or --type V|E|C|R for every
// name of a type; --from, --to) and 1099 (--year YYYY, default the year the fiscal year ends
// in; --threshold 600.00; --vendors to take "V" names beside "C") read the transactions, the
// open period's included. The 1099's tax numbers are masked but the last four digits unless
// --full-tax-numbers is given (for the filing).

#include <iostream>
#include <string>
#include <vector>

#include "app/command.h"
#include "app/run_options.h"
#include "common/company_rec.h"
#include "common/fiscal_recs.h"
#include "common/name_rec.h"
#include "platform/field_accept.h"
#include "platform/scripted_terminal.h"
#include "reports/shared/activity.h"
#include "reports/shared/form_1099.h"
#include "reports/shared/statement_titles.h"
#include "reports/shared/statements.h"

namespace qrv {

namespace {

constexpr const char* kReportHelp =
    "report NAME [--data DIR] [--csv] [--unposted] ...: a report as text or CSV. income "
    "[--from P] [--to P] [--enterprise N | --by-enterprise]; balance [--period P]; register "
    "[--bank 01000-000] [--from P] [--to P]; vendors [--name N | --type T] [--from P] [--to P]; "
    "1099 [--year YYYY] [--threshold 600.00] [--vendors] [--full-tax-numbers]";

int periodArg(const std::string& text, int low) {
  if (text.empty() || text.size() > 2 || text.find_first_not_of("0123456789") != std::string::npos)
    throw OptionError("a period is " + std::to_string(low) + " to 12, not \"" + text + "\"");
  const int p = std::stoi(text);
  if (p < low || p > 12)
    throw OptionError("a period is " + std::to_string(low) + " to 12, not \"" + text + "\"");
  return p;
}

std::int64_t accountArg(const std::string& text) {
  std::string digits;
  for (char c : text)
    if (c != '-') digits += c;
  if (digits.size() != 8 || digits.find_first_not_of("0123456789") != std::string::npos)
    throw OptionError("--bank is an account code such as 01000-000, not \"" + text + "\"");
  return std::stoll(digits);
}

std::int64_t numberArg(const std::string& option, const std::string& text, std::size_t digits) {
  if (text.empty() || text.size() > digits ||
      text.find_first_not_of("0123456789") != std::string::npos)
    throw OptionError(option + " is a number of up to " + std::to_string(digits) + " digits");
  return std::stoll(text);
}

// What the transaction reports were asked for.
struct ActivityArgs {
  std::int64_t bank = 0;
  std::int64_t name = 0;
  char type = ' ';
  int year = 0;
  std::int64_t threshold = 60000;
  bool vendors = false;
  bool fullTaxNumbers = false;
};

// The register, the vendor activity or the 1099 as CSV or text on standard output.
int runActivityReport(Env& env, const std::string& name, const ActivityArgs& a, int from, int to,
                      bool csv) {
  const CompanyRec company = readCompany(env);
  const int open = newTransactionPeriod(static_cast<int>(company.numberOr(CO_LAST_PERIOD, 0)));
  from = from ? from : 1;
  to = to ? to : open;
  if (to < from) throw OptionError("--to comes before --from");
  std::string title;
  std::vector<std::string> headings;
  std::vector<std::string> lines;
  if (name == "register") {
    const Register reg = accountRegister(env, {a.bank, from, to});
    if (!reg.found) {
      std::cerr << "quorvel report: no transaction file for the year\n";
      return 1;
    }
    if (csv) {
      std::cout << registerCsv(reg);
      return 0;
    }
    title = registerTitle(reg);
    headings = registerHeadings();
    lines = registerLines(reg);
  } else if (name == "vendors") {
    const VendorOptions options{a.name, a.type, from, to};
    const VendorActivity activity = vendorActivity(env, options);
    if (!activity.found) {
      std::cerr << "quorvel report: no transaction file for the year\n";
      return 1;
    }
    if (csv) {
      std::cout << vendorCsv(activity);
      return 0;
    }
    title = vendorTitle(activity, options);
    headings = vendorHeadings();
    lines = vendorLines(activity);
  } else {
    const int year =
        a.year ? a.year : 2000 + static_cast<int>(company.numberOr(CO_FY_END_YEAR, 0) % 100);
    const List1099 list = list1099(env, {year, a.vendors, a.threshold});
    if (list.yearsRead == 0) {
      std::cerr << "quorvel report: no transaction file holds " << year << "\n";
      return 1;
    }
    if (csv) {
      std::cout << csv1099(list, a.fullTaxNumbers);
      return 0;
    }
    title = title1099(list);
    headings = headings1099();
    lines = lines1099(list, a.fullTaxNumbers);
  }
  std::cout << trimRight(company.text(CO_NAME)) << "\n" << title << "\n\n";
  for (const std::string& l : headings) std::cout << trimRight(l) << "\n";
  for (const std::string& l : lines) std::cout << trimRight(l) << "\n";
  return 0;
}

bool isActivityReport(const std::string& name) {
  return name == "register" || name == "vendors" || name == "1099";
}

int runReport(const std::vector<std::string>& args) {
  RunOptions options;
  std::string name;
  bool csv = false, unposted = false;
  IncomeOptions income;
  int from = 0, to = 0, period = -1;
  ActivityArgs activity;
  RunResources resources;
  try {
    for (std::size_t i = 0; i < args.size(); ++i) {
      const std::string& a = args[i];
      if (takeRunOption(args, i, options)) continue;
      const bool hasValue = i + 1 < args.size();
      if (a == "--csv") {
        csv = true;
      } else if (a == "--unposted") {
        unposted = true;
      } else if (a == "--by-enterprise") {
        income.scope = IncomeScope::ByEnterprise;
      } else if (a == "--enterprise" && hasValue) {
        const std::string& n = args[++i];
        if (n.empty() || n.size() > 3 || n.find_first_not_of("0123456789") != std::string::npos)
          throw OptionError("--enterprise is an enterprise number such as 322");
        income.scope = IncomeScope::OneEnterprise;
        income.enterprise = std::stoi(n);
      } else if (a == "--from" && hasValue) {
        from = periodArg(args[++i], 1);
      } else if (a == "--to" && hasValue) {
        to = periodArg(args[++i], 1);
      } else if (a == "--period" && hasValue) {
        period = periodArg(args[++i], 0);
      } else if (a == "--bank" && hasValue) {
        activity.bank = accountArg(args[++i]);
      } else if (a == "--name" && hasValue) {
        activity.name = numberArg("--name", args[++i], 9);
      } else if (a == "--type" && hasValue) {
        const std::string& t = args[++i];
        if (t.size() != 1 || kNameTypes.find(t[0]) == std::string_view::npos)
          throw OptionError("--type is V, E, C or R");
        activity.type = t[0];
      } else if (a == "--year" && hasValue) {
        activity.year = static_cast<int>(numberArg("--year", args[++i], 4));
        if (activity.year < 2000 || activity.year > 2099)
          throw OptionError("--year is a year such as 2026");
      } else if (a == "--threshold" && hasValue) {
        const std::optional<std::int64_t> t = parseAmount(args[++i]);
        if (!t || *t < 0) throw OptionError("--threshold is an amount such as 600.00");
        activity.threshold = *t;
      } else if (a == "--vendors") {
        activity.vendors = true;
      } else if (a == "--full-tax-numbers") {
        activity.fullTaxNumbers = true;
      } else if (name.empty() && !a.empty() && a[0] != '-') {
        name = a;
      } else {
        throw OptionError("unknown argument " + a + " (quorvel --help)");
      }
    }
    if (name != "income" && name != "balance" && !isActivityReport(name))
      throw OptionError("name the report: income, balance, register, vendors or 1099");
    resources = openRunResources(options);
  } catch (const OptionError& e) {
    std::cerr << "quorvel report: " << e.what() << "\n";
    return 2;
  }
  ScriptedTerminal terminal("{Enter}");
  Env env(terminal, *resources.store, *resources.printer, Clock(options.today), options.switches);
  try {
    if (isActivityReport(name)) return runActivityReport(env, name, activity, from, to, csv);
    const BalancesRead read = readPostedBalances(env, unposted);
    if (!read.found) {
      std::cerr << "quorvel report: no master file for the year (" << read.balances.yy << ")\n";
      return 1;
    }
    const PostedBalances& b = read.balances;
    const int latest = unposted && b.lastPeriod < 12 ? b.lastPeriod + 1 : b.lastPeriod;
    std::vector<std::string> lines;
    std::string title;
    if (name == "income") {
      income.from = from ? from : 1;
      income.to = to ? to : (latest ? latest : 1);
      if (income.to < income.from) throw OptionError("--to comes before --from");
      const IncomeStatement s = incomeStatement(b, income);
      if (csv) {
        std::cout << incomeCsv(s);
        return 0;
      }
      title = incomeTitle(b, income, unposted);
      lines = incomeLines(s);
    } else {
      const BalanceSheet s = balanceSheet(b, period >= 0 ? period : latest);
      if (csv) {
        std::cout << balanceCsv(s);
        return 0;
      }
      title = balanceTitle(s.period, unposted);
      lines = balanceLines(s);
    }
    std::cout << b.company << "\n" << title << " - YEAR ENDING " << b.fyEnd << "\n\n";
    for (const std::string& l : lines) std::cout << trimRight(l) << "\n";
  } catch (const OptionError& e) {
    std::cerr << "quorvel report: " << e.what() << "\n";
    return 2;
  } catch (const RunEnded& ended) {
    std::cerr << "quorvel report: " << (ended.reason.empty() ? "the run ended" : ended.reason)
              << "\n";
    return 1;
  } catch (const StoreError& error) {
    std::cerr << "quorvel report: data store error: " << error.what() << "\n";
    return 1;
  }
  return 0;
}

}  // namespace

}  // namespace qrv

QRV_REGISTER_COMMAND("report", qrv::kReportHelp, qrv::runReport)
