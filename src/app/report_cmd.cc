// `quorvel report NAME [options] [--csv]`: a report as text, or as CSV (RFC 4180, one header
// row, amounts with a decimal point and no thousands separators) for a spreadsheet:
//
//   quorvel report income --data farm --from 1 --to 3 --by-enterprise --csv
//   quorvel report balance --data farm --period 3
//
// NAME is income (--from P --to P, default the year to the last posted period; --enterprise N
// or --by-enterprise) or balance (--period P, default the last posted period). --unposted adds
// the open period's transactions as the posting would.

#include <iostream>
#include <string>
#include <vector>

#include "app/command.h"
#include "app/run_options.h"
#include "common/company_rec.h"
#include "platform/scripted_terminal.h"
#include "reports/shared/statement_titles.h"
#include "reports/shared/statements.h"

namespace qrv {

namespace {

constexpr const char* kReportHelp =
    "report NAME [--data DIR] [--csv] [--unposted] ...: a report as text or CSV. income "
    "[--from P] [--to P] [--enterprise N | --by-enterprise]; balance [--period P]";

int periodArg(const std::string& text, int low) {
  if (text.empty() || text.size() > 2 || text.find_first_not_of("0123456789") != std::string::npos)
    throw OptionError("a period is " + std::to_string(low) + " to 12, not \"" + text + "\"");
  const int p = std::stoi(text);
  if (p < low || p > 12)
    throw OptionError("a period is " + std::to_string(low) + " to 12, not \"" + text + "\"");
  return p;
}

int runReport(const std::vector<std::string>& args) {
  RunOptions options;
  std::string name;
  bool csv = false, unposted = false;
  IncomeOptions income;
  int from = 0, to = 0, period = -1;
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
      } else if (name.empty() && !a.empty() && a[0] != '-') {
        name = a;
      } else {
        throw OptionError("unknown argument " + a + " (quorvel --help)");
      }
    }
    if (name != "income" && name != "balance")
      throw OptionError("name the report: income or balance");
    resources = openRunResources(options);
  } catch (const OptionError& e) {
    std::cerr << "quorvel report: " << e.what() << "\n";
    return 2;
  }
  ScriptedTerminal terminal("{Enter}");
  Env env(terminal, *resources.store, *resources.printer, Clock(options.today), options.switches);
  try {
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
