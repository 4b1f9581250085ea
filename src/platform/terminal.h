#pragma once
// A Terminal shows the Screen and reads keys. CursesTerminal (curses_terminal.h) is the real
// one; ScriptedTerminal (scripted_terminal.h) takes keys from a script for tests and the
// headless driver, and ends the run when the script runs out so no test can hang.

#include <chrono>
#include <optional>

#include "platform/keys.h"
#include "platform/screen.h"

namespace qrv {

class Terminal {
 public:
  virtual ~Terminal() = default;

  // Tells the terminal which screen the programs draw on (Env does this when it is made);
  // nothing is shown.
  virtual void attach(const Screen&) {}
  // Shows the screen as it is now (cells and cursor).
  virtual void show(const Screen& screen) = 0;
  // Shows the screen, then waits for one key.
  virtual Key readKey(const Screen& screen) = 0;
  // A key that is already waiting, without blocking (Esc while printing).
  virtual std::optional<Key> pollKey() = 0;
  // The outside BEEP routine: a tone of `frequency` for `duration` (milliseconds).
  virtual void beep(int frequency, int duration) = 0;
  // Shows the program's screen as it now stands (the Screen given to attach, show or readKey)
  // and holds it for a moment (the title window); a key pressed meanwhile ends the wait and is
  // kept for the next read.
  virtual void pause(std::chrono::milliseconds duration) = 0;
};

}  // namespace qrv
