// `quorvel post [--data DIR] [--period NN]`: posts the open period into the master records and
// raises CO-LAST-PERIOD, as the final transaction list does after it has printed, for scripts:
//
//   $ quorvel post --data farm --period 03
//   posted period 03 of the year ending 12/26: 212 transactions, debits 48,310.27, credits
//   48,310.27
//
// --period names the period the caller means to post; when it is not the open one nothing is
// posted (a period is never posted twice). --adjustments posts the year-end adjustments into
// period 12 instead, as Print/Post Adjustments does. The posting is one unit of work.

#include <iostream>
#include <string>
#include <vector>

#include "app/command.h"
#include "app/run_options.h"
#include "common/company_rec.h"
#include "common/data_files.h"
#include "common/period_posting.h"
#include "platform/scripted_terminal.h"
#include "print/shared/print_format.h"

namespace qrv {

namespace {

constexpr const char* kPostHelp =
    "post [--data DIR] [--period NN | --adjustments]: post the open period into the account "
    "master records and close it (as the final transaction list does); --period: refuse unless "
    "NN is the open period; --adjustments: post the year-end adjustments into period 12";

std::string money(std::int64_t cents) {
  const std::string edited = editNumber(cents, "ZZZ,ZZZ,ZZ9.99");
  return (cents < 0 ? "-" : "") + edited.substr(edited.find_first_not_of(' '));
}

std::string twoDigits(int n) { return editNumber(n, "99"); }

int runPost(const std::vector<std::string>& args) {
  RunOptions options;
  int wanted = 0;
  bool adjustments = false;
  try {
    for (std::size_t i = 0; i < args.size(); ++i) {
      if (takeRunOption(args, i, options)) continue;
      if (args[i] == "--adjustments") {
        adjustments = true;
      } else if (args[i] == "--period" && i + 1 < args.size()) {
        const std::string& p = args[++i];
        if (p.empty() || p.size() > 2 || p.find_first_not_of("0123456789") != std::string::npos ||
            std::stoi(p) < 1 || std::stoi(p) > 12)
          throw OptionError("post: --period is a period 1 to 12 (not \"" + p + "\")");
        wanted = std::stoi(p);
      } else {
        throw OptionError("post: unknown argument " + args[i] + " (quorvel --help)");
      }
    }
  } catch (const OptionError& e) {
    std::cerr << "quorvel " << e.what() << "\n";
    return 2;
  }
  RunResources resources;
  try {
    resources = openRunResources(options);
  } catch (const OptionError& e) {
    std::cerr << "quorvel post: " << e.what() << "\n";
    return 2;
  }
  // One Enter answers a file error's message, which then ends the run instead of hanging.
  ScriptedTerminal terminal("{Enter}");
  Env env(terminal, *resources.store, *resources.printer, Clock(options.today), options.switches);
  try {
    const CompanyRec company = readCompany(env);
    const int open = newTransactionPeriod(static_cast<int>(company.numberOr(CO_LAST_PERIOD, 0)));
    if (adjustments && wanted != 0) {
      std::cerr << "quorvel post: --adjustments posts into period 12; no --period with it\n";
      return 2;
    }
    if (!adjustments && wanted != 0 && wanted != open) {
      std::cerr << "quorvel post: period " << twoDigits(wanted) << " is not the open period ("
                << twoDigits(open) << "); nothing was posted\n";
      return 1;
    }
    const PeriodPosting r = adjustments ? postAdjustments(env) : postOpenPeriod(env, open);
    if (r.outcome != PeriodPosting::Outcome::Posted) {
      std::cerr << "quorvel post: " << r.message << "; nothing was posted\n";
      return 1;
    }
    std::cout << "posted " << (adjustments ? "the adjustments into period " : "period ")
              << twoDigits(r.period) << " of the year ending " << company.text(CO_FY_END_MONTH)
              << "/" << company.text(CO_FY_END_YEAR) << ": " << r.transactions
              << " transactions, debits " << money(r.debits) << ", credits " << money(r.credits)
              << "\n";
  } catch (const RunEnded& ended) {
    std::cerr << "quorvel post: " << (ended.reason.empty() ? "the run ended" : ended.reason)
              << "; nothing was posted\n";
    return 1;
  } catch (const StoreError& error) {
    std::cerr << "quorvel post: data store error: " << error.what() << "\n";
    return 1;
  }
  return 0;
}

}  // namespace

}  // namespace qrv

QRV_REGISTER_COMMAND("post", qrv::kPostHelp, qrv::runPost)
