// `quorvel script`: the headless driver. Runs a program on the scripted terminal and prints
// what the operator would have seen:
//
//   quorvel script --data demo --program QRV1040P --keys '{F8}CORN{Enter}{Esc}{Esc}{Esc}{Esc}'
//
// prints the screen as 25 lines of UTF-8 text (trailing spaces cut) when the run ends or the
// keys run out, then a last line saying how it ended:
//   ended: chain QRV0000P     the program handed control on (the driver stops there)
//   ended: exit N             the run ended with exit code N
//   ended: return             a program returned as a called program does
//   ended: keys ran out       the program waited for a key the script did not have
//   ended: file error QRV1010D.DAT 30, ended: no program QRV9999P, ...
// --every-key prints the screen just before each key is read, after a line
// "--- key N: {Name}", then the final screen after "--- end" and the beeps; --attrs adds the
// attribute grid in hex (two digits a cell) after each screen, after a line "--- attrs".
// A line "cursor: LL,CC" (line and column from 1) tells where the cursor stood: before the
// "ended:" line for the final screen, and after each screen of --every-key, so a script can see
// which field waits.
// --follow runs the programs a chain hands control to, as the interactive start does.
// After "ended: return" with --params, a line "param N: HEX" shows each parameter as the called
// program left it (a look-up window's chosen record).

#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "app/command.h"
#include "app/run_options.h"
#include "common/company_rec.h"
#include "common/link_parms.h"
#include "common/window.h"
#include "platform/scripted_terminal.h"

namespace qrv {

namespace {

constexpr const char* kHelp =
    "script [--data DIR] [--today YYMMDD] [--switch N]... [--printer SETTING] [--program ENTRY] "
    "[--params HEX]... --keys KEYS [--every-key] [--attrs] [--follow]: run a program (default "
    "QRV0000P) on scripted keys (\"ACME{Enter}{F5}{Esc}\", docs/KEYS.md) and print its screen "
    "and how it ended";

std::vector<char> fromHex(const std::string& hex) {
  auto digit = [&](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    throw OptionError("--params takes hexadecimal digits, not \"" + hex + "\"");
  };
  if (hex.size() % 2 != 0) throw OptionError("--params needs two hex digits a byte");
  std::vector<char> bytes;
  for (std::size_t i = 0; i < hex.size(); i += 2)
    bytes.push_back(static_cast<char>(digit(hex[i]) * 16 + digit(hex[i + 1])));
  return bytes;
}

std::string rightTrimmed(const std::string& s) {
  std::size_t end = s.find_last_not_of(' ');
  return end == std::string::npos ? std::string() : s.substr(0, end + 1);
}

void printCursor(std::ostream& out, const Screen& screen) {
  const auto two = [](int n) { return std::string(n < 10 ? "0" : "") + std::to_string(n); };
  out << "cursor: " << two(screen.cursorRow() + 1) << "," << two(screen.cursorCol() + 1) << "\n";
}

void printScreen(std::ostream& out, const Screen& screen, bool attrs, bool cursor) {
  for (int r = 0; r < Screen::kRows; ++r) out << rightTrimmed(cp437ToUtf8(screen.text(r))) << "\n";
  if (cursor) printCursor(out, screen);
  if (!attrs) return;
  out << "--- attrs\n";
  static const char* hex = "0123456789ABCDEF";
  for (int r = 0; r < Screen::kRows; ++r) {
    std::string line;
    for (int c = 0; c < Screen::kCols; ++c) {
      unsigned char a = screen.cell(r, c).attr;
      line += hex[a >> 4];
      line += hex[a & 15];
    }
    out << line << "\n";
  }
}

struct ScriptArgs {
  RunOptions run;
  std::string program;
  std::vector<ByteVector> params;
  bool paramsGiven = false;
  std::string keys;
  bool keysGiven = false;
  bool everyKey = false;
  bool attrs = false;
  bool follow = false;
};

ScriptArgs parse(const std::vector<std::string>& args) {
  ScriptArgs out;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (takeRunOption(args, i, out.run)) continue;
    auto value = [&](const std::string& name) {
      if (i + 1 >= args.size()) throw OptionError(name + " needs a value");
      return args[++i];
    };
    if (arg == "--program") {
      out.program = value(arg);
    } else if (arg == "--params") {
      out.params.push_back(fromHex(value(arg)));
      out.paramsGiven = true;
    } else if (arg == "--keys") {
      out.keys = value(arg);
      out.keysGiven = true;
    } else if (arg == "--every-key") {
      out.everyKey = true;
    } else if (arg == "--attrs") {
      out.attrs = true;
    } else if (arg == "--follow") {
      out.follow = true;
    } else {
      throw OptionError("script: unknown argument " + arg + " (quorvel --help)");
    }
  }
  if (!out.keysGiven) throw OptionError("script needs --keys");
  return out;
}

// A program started on its own is handed what the main menu hands on after the sign-on: today's
// date, the printer codes and beep length, and the company's name, number, colours and flags
// when the company file is there (the rank stays blank). Without the date a check would be
// saved as of no day and the lists printed undated.
ByteVector programStartParams(Env& env) {
  LinkParms parms;
  parms.setText(LP_PRINTER, env.switches.on(2) ? "2" : "1");
  parms.setNumber(LP_BEEP_LEN, beepLengthFor(env.switches));
  parms.setText(LP_DATE, env.clock.today());
  if (env.store.exists(std::string(kCompanyFileName))) {
    const CompanyRec company = readCompany(env);
    parms.setText(LP_CO_NAME, company.text(CO_NAME));
    parms.setNumber(LP_NUM_41, company.numberOr(CO_NUM_209, 0));
    parms.setNumber(LP_COLOR_1, windowColor(company.number(CO_COLOR_1)));
    parms.setNumber(LP_COLOR_2, windowColor(company.number(CO_COLOR_2)));
    parms.setText(LP_PKG_TYPE, company.text(CO_PKG_TYPE).substr(0, 1));
    parms.setText(LP_ACCT_METHOD, company.text(CO_ACCT_METHOD).substr(0, 1));
    parms.setText(LP_FLAG_57, company.text(CO_FLAG_11).substr(0, 1));
  }
  return ByteVector(parms.data.begin(), parms.data.end());
}

int runScript(const std::vector<std::string>& argList) {
  ScriptArgs args;
  try {
    args = parse(argList);
  } catch (const OptionError& error) {
    std::cerr << "quorvel: " << error.what() << "\n";
    return 2;
  }
  ScriptedTerminal terminal;
  try {
    terminal.addKeys(args.keys);
  } catch (const std::invalid_argument& error) {
    std::cerr << "quorvel: " << error.what() << "\n";
    return 2;
  }
  RunResources resources;
  try {
    resources = openRunResources(args.run);
  } catch (const OptionError& error) {
    std::cerr << "quorvel: " << error.what() << "\n";
    return 2;
  }
  Env env(terminal, *resources.store, *resources.printer, Clock(args.run.today), args.run.switches);

  std::ostream& out = std::cout;
  if (args.everyKey) {
    terminal.onEveryKey([&](const Screen& screen, std::size_t number, Key key) {
      out << "--- key " << number << ": {" << keyName(key) << "}\n";
      printScreen(out, screen, args.attrs, true);
    });
  }

  std::string entry = args.program.empty() ? startEntry() : args.program;
  std::vector<ByteVector> params = args.paramsGiven ? args.params : firstStartParams();
  std::string ended;
  bool keysRanOut = false;
  int code = 0;
  try {
    if (!args.paramsGiven && !args.program.empty() && args.program != startEntry())
      params = {programStartParams(env)};
    for (;;) {
      Transfer transfer = env.control.start(entry, params);
      if (transfer.kind == Transfer::Kind::Chain) {
        if (args.follow) {
          entry = transfer.entry;
          params = std::move(transfer.params);
          continue;
        }
        ended = "chain " + transfer.entry;
      } else if (transfer.kind == Transfer::Kind::Exit) {
        ended = "exit " + std::to_string(transfer.exitCode);
      } else {
        ended = "return";
      }
      break;
    }
  } catch (const RunEnded& end) {
    ended = end.reason.empty() ? "exit " + std::to_string(end.exitCode) : end.reason;
    keysRanOut = terminal.keysLeft() == 0 && end.reason == "keys ran out";
  } catch (const StoreError& error) {
    ended = std::string("data store error: ") + error.what();
    code = 1;
  }
  if (args.everyKey) out << "--- end\n";
  // Keys ran out: the screen the program waited on, before unwinding took its windows away.
  const Screen& last = keysRanOut ? terminal.lastShown() : env.screen;
  printScreen(out, last, args.attrs, false);
  if (args.everyKey) {
    for (const ScriptedTerminal::Beep& beep : terminal.beeps())
      out << "beep " << beep.frequency << " " << beep.duration << " (after key " << beep.keysRead
          << ")\n";
  }
  printCursor(out, last);
  out << "ended: " << ended << "\n";
  if (ended == "return" && args.paramsGiven) {
    static const char* hex = "0123456789ABCDEF";
    for (std::size_t i = 0; i < params.size(); ++i) {
      out << "param " << i + 1 << ": ";
      for (char c : params[i]) {
        const auto b = static_cast<unsigned char>(c);
        out << hex[b >> 4] << hex[b & 15];
      }
      out << "\n";
    }
  }
  return code;
}

}  // namespace

QRV_REGISTER_COMMAND("script", kHelp, runScript)

}  // namespace qrv
