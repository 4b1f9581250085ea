#include "app/run_options.h"

#include <cstdlib>
#include <optional>
#include <system_error>

#include "common/company_rec.h"
#include "common/passwords.h"

namespace qrv {

const char* const kRunOptionsHelp =
    "  --data DIR          the company's data directory (default: the current directory)\n"
    "  --switch N          turn on start-up switch N (2: laser printer codes; 4, 5, 6: beep\n"
    "                      length 3, 5, 7); repeatable\n"
    "  --today YYMMDD      run as if today were this date (default: the system date)\n"
    "  --printer SETTING   where printing goes: a file, or \"|command\" to pipe to a command\n"
    "                      such as \"|lp -o raw\" (default: the environment variable\n"
    "                      QUORVEL_PRINTER, else LPT1.PRN in the data directory)\n";

namespace {

// The value of an option given as "--name value" or "--name=value"; nullopt when args[i] is not
// that option.
std::optional<std::string> valueOf(const std::vector<std::string>& args, std::size_t& i,
                                   const std::string& name) {
  const std::string& arg = args[i];
  if (arg == name) {
    if (i + 1 >= args.size()) throw OptionError(name + " needs a value");
    return args[++i];
  }
  if (arg.rfind(name + "=", 0) == 0) return arg.substr(name.size() + 1);
  return std::nullopt;
}

}  // namespace

bool takeRunOption(const std::vector<std::string>& args, std::size_t& i, RunOptions& options) {
  if (auto v = valueOf(args, i, "--data")) {
    if (v->empty()) throw OptionError("--data needs a directory");
    options.data = *v;
    return true;
  }
  if (auto v = valueOf(args, i, "--switch")) {
    if (v->size() != 1 || !Switches::valid((*v)[0] - '0'))
      throw OptionError("--switch takes 2, 4, 5 or 6, not \"" + *v + "\"");
    options.switches.set((*v)[0] - '0');
    return true;
  }
  if (auto v = valueOf(args, i, "--today")) {
    if (!validDate(*v)) throw OptionError("--today takes a date as YYMMDD, not \"" + *v + "\"");
    options.today = *v;
    return true;
  }
  if (auto v = valueOf(args, i, "--printer")) {
    options.printer = *v;
    return true;
  }
  return false;
}

RunResources openRunResources(const RunOptions& options) {
  std::error_code error;
  if (!std::filesystem::is_directory(options.data, error))
    throw OptionError("the data directory " + options.data.string() + " does not exist");
  const std::string noCompany =
      "there is no company in " + options.data.string() +
      " (make one with: quorvel init DIR --company NAME, or quorvel demo DIR)";
  // Never a store made here by chance: without one there is no company to run.
  if (!DataStore::existsIn(options.data)) throw OptionError(noCompany);
  RunResources resources;
  resources.store = DataStore::open(options.data);
  // A store without the company record (left by a creation that was cut short) is no company.
  if (!resources.store->exists(std::string(kCompanyFileName))) throw OptionError(noCompany);
  protectClearPasswords(*resources.store);
  // The option wins over the environment; neither means LPT1.PRN in the data directory.
  std::string printer = options.printer;
  if (const char* fromEnvironment = std::getenv("QUORVEL_PRINTER");
      printer.empty() && fromEnvironment != nullptr)
    printer = fromEnvironment;
  resources.printer = std::make_unique<Printer>(printer, options.data);
  return resources;
}

std::string startEntry() { return "QRV0000P"; }

std::vector<ByteVector> firstStartParams() { return {ByteVector(60, ' ')}; }

}  // namespace qrv
