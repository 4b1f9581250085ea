// quorvel: with no command, starts the main menu on this terminal against the company in --data;
// with a command (quorvel --help lists them), runs that command.

#include <cstdio>
#include <exception>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "app/command.h"
#include "app/exit_command.h"
#include "app/run_options.h"
#include "common/save_unit.h"
#include "platform/curses_terminal.h"
#include "platform/env.h"

#ifndef QUORVEL_VERSION
// Used only when the build defines no QUORVEL_VERSION; the value shows in --help and --version
// output.
#define QUORVEL_VERSION "0"
#endif

namespace qrv {

namespace {

void printHelp() {
  std::cout
      << "Quorvel " QUORVEL_VERSION
         " - bookkeeping and check writing for farms and small businesses\n"
         "\n"
         "usage: quorvel [OPTIONS]            start Quorvel on this terminal (25 x 80 or larger)\n"
         "       quorvel COMMAND [ARGS...]    run a command\n"
         "       quorvel --help | --version\n"
         "\n"
         "options:\n"
      << kRunOptionsHelp << "\ncommands:\n";
  // One line per registered command, taken from its help text, in the order the registry's all()
  // yields them.
  for (const auto& [name, command] : CommandRegistry::instance().all())
    std::cout << "  " << command.help << "\n";
  std::cout << "\nKeys: docs/KEYS.md. Leave a screen with Esc, Esc.\n";
}

int fail(const std::string& message, int code) {
  std::cerr << "quorvel: " << message << "\n";
  return code;
}

// Every argument must be a run option; the first one takeRunOption does not take throws
// OptionError, which runMain turns into exit code 2.
int runInteractive(const std::vector<std::string>& args) {
  RunOptions options;
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (!takeRunOption(args, i, options))
      throw OptionError("unknown option " + args[i] + " (quorvel --help lists them)");
  }
  // The store and printer are opened before the curses terminal is made, so a failure here throws
  // before the screen is taken over.
  RunResources resources = openRunResources(options);
  auto terminal = std::make_unique<CursesTerminal>();
  Env env(*terminal, *resources.store, *resources.printer, Clock(options.today), options.switches);
  waitVisiblyWhileBusy(env);
  int code = 0;
  std::string reason;
  try {
    code = env.control.runChain(startEntry(), firstStartParams());
    // The exit command gets the chain's code and may replace it.
    code = runExitCommand(env, code);
  } catch (const RunEnded& ended) {
    code = ended.exitCode;
    reason = ended.reason;
    // A run ended with code 0 still runs the exit command; a nonzero end skips it and keeps its
    // reason for stderr.
    if (code == 0) code = runExitCommand(env, code);
  }
  terminal.reset();  // the terminal is back before anything is written to it
  if (code != 0 && !reason.empty()) std::cerr << "quorvel: " << reason << "\n";
  return code;
}

}  // namespace

// Dispatch order: --help/--version as the first argument, then a first argument without a leading
// '-' as a command name, then --help anywhere among the options, else the interactive run. Exit
// codes: 2 for bad options or an unknown command, 1 for terminal, store and other errors, and
// RunEnded's own code.
int runMain(const std::vector<std::string>& args) {
  try {
    if (!args.empty() && (args[0] == "--help" || args[0] == "-h" || args[0] == "help")) {
      printHelp();
      return 0;
    }
    if (!args.empty() && args[0] == "--version") {
      std::cout << "quorvel " QUORVEL_VERSION "\n";
      return 0;
    }
    if (!args.empty() && args[0].rfind("-", 0) != 0) {
      const Command* command = CommandRegistry::instance().find(args[0]);
      if (command == nullptr)
        return fail("unknown command \"" + args[0] + "\" (quorvel --help lists the commands)", 2);
      // `quorvel CMD --help` alone asks for the command's usage; elsewhere "--help" is an argument.
      if (args.size() == 2 && (args[1] == "--help" || args[1] == "-h")) {
        std::cout << "usage: quorvel " << command->help << "\n";
        return 0;
      }
      return command->run(std::vector<std::string>(args.begin() + 1, args.end()));
    }
    // For example, `quorvel --data farm --help` prints the general help instead of starting the
    // menu.
    for (const std::string& arg : args)
      if (arg == "--help") {
        printHelp();
        return 0;
      }
    return runInteractive(args);
  } catch (const OptionError& error) {
    // Each handler restores the terminal first so the message is written to a usable terminal.
    restoreTerminal();
    return fail(error.what(), 2);
  } catch (const TerminalError& error) {
    restoreTerminal();
    return fail(error.what(), 1);
  } catch (const RunEnded& ended) {
    restoreTerminal();
    if (ended.exitCode != 0 && !ended.reason.empty())
      std::cerr << "quorvel: " << ended.reason << "\n";
    return ended.exitCode;
  } catch (const StoreError& error) {
    restoreTerminal();
    return fail(std::string("data store: ") + error.what(), 1);
  } catch (const std::exception& error) {
    restoreTerminal();
    return fail(error.what(), 1);
  }
}

}  // namespace qrv

int main(int argc, char** argv) {
  // argv[0], the program name, is dropped.
  return qrv::runMain(std::vector<std::string>(argv + 1, argv + argc));
}
