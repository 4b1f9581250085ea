// `quorvel close-year [--data DIR] [--capital NNNNN-NNN]`: closes the fiscal year and creates
// the next, as Year-end / Close/Create Year does (common/year_close.h), for scripts:
//
//   $ quorvel close-year --data farm
//   closed the year ending 12/26: net income 30,412.77 to 03000-000; the new year ends 12/27
//   backup: farm/BACKUP/QRV-20270105-091500.db
//
// Without --capital the year's net income goes to the first capital account.

#include <iostream>
#include <string>
#include <vector>

#include "app/command.h"
#include "app/run_options.h"
#include "common/company_rec.h"
#include "common/store_backup.h"
#include "common/year_close.h"
#include "platform/scripted_terminal.h"
#include "print/shared/print_format.h"

namespace qrv {

namespace {

constexpr const char* kCloseYearHelp =
    "close-year [--data DIR] [--capital NNNNN-NNN]: close the fiscal year once period 12 and the "
    "adjustments are posted, carry the balances into the next year's files (a backup is taken "
    "first); the year's net income goes to --capital, else the first capital account";

// "03000-000" or "03000000": the 8-digit code; nullopt otherwise.
std::optional<std::int64_t> accountCode(std::string text) {
  // A nine-character code with its dash in position 5 loses the dash, so "03000-000" becomes
  // "03000000".
  if (text.size() == 9 && text[5] == '-') text.erase(5, 1);
  // After that exactly eight digits are required, so a sign, a space or a short code is rejected,
  // and stoll cannot fail on what remains.
  if (text.size() != 8 || text.find_first_not_of("0123456789") != std::string::npos)
    return std::nullopt;
  return std::stoll(text);
}

std::string accountText(std::int64_t code) {
  // The digits are split after the fifth one to give the NNNNN-NNN form that accountCode accepts.
  const std::string digits = editNumber(code, "99999999");
  return digits.substr(0, 5) + "-" + digits.substr(5);
}

std::string money(std::int64_t cents) {
  const std::string edited = editNumber(cents, "ZZZ,ZZZ,ZZ9.99");
  // The picture has no sign position, so leading spaces are trimmed and a minus sign is put in
  // front for a negative amount.
  return (cents < 0 ? "-" : "") + edited.substr(edited.find_first_not_of(' '));
}

int runCloseYear(const std::vector<std::string>& args) {
  RunOptions options;
  // Zero stands for no --capital and is passed to closeYear as it is.
  std::int64_t capital = 0;
  RunResources resources;
  try {
    for (std::size_t i = 0; i < args.size(); ++i) {
      // Shared run options such as --data are taken first, and takeRunOption moves i past any
      // value it consumes.
      if (takeRunOption(args, i, options)) continue;
      // A --capital with nothing after it fails this test and is reported as an unknown argument.
      if (args[i] == "--capital" && i + 1 < args.size()) {
        std::optional<std::int64_t> code = accountCode(args[++i]);
        if (!code) throw OptionError("--capital is an account number such as 03000-000");
        capital = *code;
      } else {
        throw OptionError("unknown argument " + args[i] + " (quorvel --help)");
      }
    }
    // Opening the resources inside the same try lets its OptionError leave with status 2, like a
    // bad argument.
    resources = openRunResources(options);
  } catch (const OptionError& e) {
    std::cerr << "quorvel close-year: " << e.what() << "\n";
    return 2;
  }
  // The close runs with no keyboard; the scripted terminal holds a single Enter.
  ScriptedTerminal terminal("{Enter}");
  Env env(terminal, *resources.store, *resources.printer, Clock(options.today), options.switches);
  try {
    // The company is read before closing so that the printed end month is the one the closed year
    // had; the same month is printed for the new year.
    const CompanyRec company = readCompany(env);
    const YearClose r = closeYear(env, capital, backupStampNow());
    // Any outcome other than Closed prints closeYear's message and exits with 1.
    if (r.outcome != YearClose::Outcome::Closed) {
      std::cerr << "quorvel close-year: " << r.message << "; nothing was changed\n";
      return 1;
    }
    std::cout << "closed the year ending " << company.text(CO_FY_END_MONTH) << "/" << r.closedYear
              << ": net income " << money(r.netIncome) << " to " << accountText(r.capitalAccount)
              << "; the new year ends " << company.text(CO_FY_END_MONTH) << "/" << r.newYear
              << "\n";
    // The line about moved transactions appears only when some were moved.
    if (r.moved > 0)
      std::cout << r.moved << " transactions entered after the year's end moved into it\n";
    std::cout << "backup: " << r.backupFile << "\n";
  } catch (const RunEnded& ended) {
    std::cerr << "quorvel close-year: " << (ended.reason.empty() ? "the run ended" : ended.reason)
              << "; nothing was changed\n";
    return 1;
  } catch (const StoreError& error) {
    std::cerr << "quorvel close-year: data store error: " << error.what() << "\n";
    return 1;
  }
  return 0;
}

}  // namespace

}  // namespace qrv

QRV_REGISTER_COMMAND("close-year", qrv::kCloseYearHelp, qrv::runCloseYear)
