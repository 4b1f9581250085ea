#pragma once
// What a running program is given: the screen, the terminal, the data store, the printer, the
// clock, the start-up switches and program control. Built once by main() or the headless
// driver (or a test fixture) and passed to every program's constructor.

#include "platform/clock.h"
#include "platform/file_handler.h"
#include "platform/printer.h"
#include "platform/program_control.h"
#include "platform/screen.h"
#include "platform/terminal.h"

namespace qrv {

struct Env {
  Env(Terminal& terminalIn, DataStore& storeIn, Printer& printerIn, Clock clockIn = Clock{},
      Switches switchesIn = Switches{})
      : terminal(terminalIn),
        store(storeIn),
        printer(printerIn),
        clock(std::move(clockIn)),
        switches(std::move(switchesIn)),
        control(*this) {}
  Env(const Env&) = delete;
  Env& operator=(const Env&) = delete;

  Screen screen;
  Terminal& terminal;
  DataStore& store;
  Printer& printer;
  Clock clock;
  Switches switches;
  ProgramControl control;
};

}  // namespace qrv
