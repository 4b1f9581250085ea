// `quorvel print LIST`: prints one of the lists without the screens that call them, so people
// and tests can reach them directly:
//
//   quorvel print accounts --data demo --by-abbrev --switch 2
//
// LIST is company, accounts (--by-number, the default; --by-abbrev; --standard for the
// standard accounts of the company's package), enterprises or names. The list runs headless
// (no keys are waiting, so nothing interrupts it) and goes where the printer setting says
// (LPT1.PRN in the data directory by default); --switch 2 chooses the laser printer codes.
// `quorvel print-text FILE` shows the result as plain text.

#include <iostream>
#include <string>
#include <vector>

#include "app/command.h"
#include "app/run_options.h"
#include "common/company_rec.h"
#include "common/data_files.h"
#include "common/link_parms.h"
#include "common/messages.h"
#include "common/window.h"
#include "platform/scripted_terminal.h"

namespace qrv {

namespace {

constexpr const char* kHelp =
    "print LIST [--data DIR] [--switch N]... [--today YYMMDD] [--printer SETTING] "
    "[--by-number|--by-abbrev|--standard]: print a list to the printer (LIST: company, accounts, "
    "enterprises, names; --switch 2 for laser printer codes)";

struct PrintArgs {
  RunOptions run;
  std::string list;
  char accountOrder = 'N';  // LP-REQUEST of the account list: 'N', 'A' or ' ' (standard)
  bool orderGiven = false;
};

PrintArgs parse(const std::vector<std::string>& args) {
  PrintArgs out;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (takeRunOption(args, i, out.run)) continue;
    if (arg == "--by-number" || arg == "--by-abbrev" || arg == "--standard") {
      out.accountOrder = arg == "--by-number" ? 'N' : arg == "--by-abbrev" ? 'A' : ' ';
      out.orderGiven = true;
    } else if (!arg.empty() && arg[0] != '-' && out.list.empty()) {
      out.list = arg;
    } else {
      throw OptionError("print: unknown argument " + arg + " (quorvel --help)");
    }
  }
  if (out.list != "company" && out.list != "accounts" && out.list != "enterprises" &&
      out.list != "names")
    throw OptionError("print needs a LIST: company, accounts, enterprises or names");
  if (out.orderGiven && out.list != "accounts")
    throw OptionError("--by-number, --by-abbrev and --standard belong to the accounts list");
  return out;
}

// LINK-PARMS as the menu fills them for the company, today and the start-up switches.
LinkParms linkParmsFor(const Env& env, const CompanyRec& company) {
  LinkParms parms;
  parms.setText(LP_MENU_MAIN, "0");
  parms.setText(LP_MENU_SUB, "0");
  parms.setText(LP_CO_NAME, company.text(CO_NAME));
  parms.setNumber(LP_NUM_41, company.numberOr(CO_NUM_209, 0));
  parms.setText(LP_DATE, env.clock.today());
  parms.setNumber(LP_COLOR_1, windowColor(company.number(CO_COLOR_1)));
  parms.setNumber(LP_COLOR_2, windowColor(company.number(CO_COLOR_2)));
  parms.setText(LP_PRINTER, env.switches.on(2) ? "2" : "1");
  parms.setText(LP_PKG_TYPE, company.text(CO_PKG_TYPE));
  parms.setText(LP_ACCT_METHOD, company.text(CO_ACCT_METHOD));
  parms.setText(LP_FLAG_57, company.text(CO_FLAG_11));
  parms.setNumber(LP_BEEP_LEN, beepLengthFor(env.switches));
  return parms;
}

std::string describeList(const PrintArgs& args) {
  if (args.list == "company") return "the company information report";
  if (args.list == "enterprises") return "the enterprise list";
  if (args.list == "names") return "the name and address list";
  if (args.accountOrder == ' ') return "the standard account list";
  return args.accountOrder == 'A' ? "the account list by abbreviation"
                                  : "the account list by number";
}

void printList(Env& env, const PrintArgs& args) {
  CompanyRec company = readCompany(env);
  LinkParms parms = linkParmsFor(env, company);
  if (args.list == "company") {
    env.control.call("QRV2910P", {parms.bytes(), company.bytes()});
  } else if (args.list == "accounts") {
    parms.setText(LP_REQUEST, std::string(1, args.accountOrder));
    StdTable table;
    table.clear();
    if (args.accountOrder == ' ')
      table = StdAccountFile(env, company.text(CO_PKG_TYPE).front()).readTable();
    env.control.call("QRV2930P", {parms.bytes(), table.bytes()});
  } else if (args.list == "enterprises") {
    EntTable table = EnterpriseFile(env).readTable();
    // A used entry whose numbers are not packed data is a damaged file, as enterprise
    // maintenance finds it: the file error, never a list that quietly leaves the entry out.
    for (int i = 0; i < table.usedCount(); ++i) {
      const EntEntry e = table.entry(i);
      if (!e.number(ENT_NO) || !e.number(ENT_ALLOC_PCT) || !e.number(ENT_ACRES))
        abort999(env, "QRV1040D.DAT", FileStatus("98"));
    }
    env.control.call("QRV2940P", {parms.bytes(), table.bytes()});
  } else {
    env.control.call("QRV2950P", {parms.bytes()});
  }
}

int runPrint(const std::vector<std::string>& argList) {
  PrintArgs args;
  RunResources resources;
  try {
    args = parse(argList);
    resources = openRunResources(args.run);
  } catch (const OptionError& error) {
    std::cerr << "quorvel: " << error.what() << "\n";
    return 2;
  }
  // One Enter, which answers a printer error held on line 25; nothing interrupts the list (no
  // key is waiting), and any other step that waits for the operator (a file error) ends the run
  // instead of hanging.
  ScriptedTerminal terminal("{Enter}");
  Env env(terminal, *resources.store, *resources.printer, Clock(args.run.today), args.run.switches);
  try {
    printList(env, args);
  } catch (const RunEnded& ended) {
    std::cerr << "quorvel: " << (ended.reason.empty() ? "the run ended" : ended.reason) << "\n";
    return 1;
  } catch (const StoreError& error) {
    std::cerr << "quorvel: data store error: " << error.what() << "\n";
    return 1;
  }
  // A printer error is shown on line 25 while the list goes on.
  std::string message = env.screen.text(Screen::kRows - 1);
  if (message.find_first_not_of(' ') != std::string::npos) {
    std::cerr << "quorvel: " << trimRight(message.substr(message.find_first_not_of(' ')))
              << " (printer " << resources.printer->describe() << ")\n";
    return 1;
  }
  std::cout << "printed " << describeList(args) << " to " << resources.printer->describe() << "\n";
  return 0;
}

}  // namespace

QRV_REGISTER_COMMAND("print", kHelp, runPrint)

}  // namespace qrv
