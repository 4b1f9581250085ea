#pragma once
// What a running program is given: the screen, the terminal, the data store, the printer, the
// clock, the start-up switches and program control. Built once by main() or the headless
// driver (or a test fixture) and passed to every program's constructor.
//
// beepLength is the beep length digit (1, 3, 5 or 7) that the message steps and field accept
// sound with: BEEP(2000, beepLength x 50). It starts from the start-up switches, the same rule
// by which the menu fills LP-BEEP-LEN, and a program that receives LINK-PARMS takes it from
// there (adoptLinkParms in common/link_parms.h).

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
        beepLength(beepLengthFor(switches)),
        control(*this) {
    terminal.attach(screen);
  }
  Env(const Env&) = delete;
  Env& operator=(const Env&) = delete;

  Screen screen;
  Terminal& terminal;
  DataStore& store;
  Printer& printer;
  Clock clock;
  Switches switches;
  int beepLength = 1;
  ProgramControl control;
};

}  // namespace qrv
