#pragma once
// The real terminal (ncursesw). Code page 437 is shown as the Unicode box and shade characters;
// an attribute becomes a colour pair (PC colours), bright foreground and blink. Keys are read
// as raw bytes and decoded by KeyDecoder (keys.h), with an Esc delay short enough that Esc
// answers at once.
//
// The terminal is put back (endwin) on every way out: the destructor (normal end, RunEnded,
// exceptions unwinding through main), SIGINT, SIGTERM and SIGHUP (restore, then the signal's
// default action), std::terminate and exit(). restoreTerminal() may be called any number of
// times.

#include <stdexcept>
#include <string>

#include "platform/terminal.h"

namespace qrv {

// The terminal cannot be used: not a terminal, or smaller than 80 x 25. The message says so.
struct TerminalError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class CursesTerminal : public Terminal {
 public:
  // Starts curses; throws TerminalError with a clear message when it cannot.
  CursesTerminal();
  ~CursesTerminal() override;
  CursesTerminal(const CursesTerminal&) = delete;
  CursesTerminal& operator=(const CursesTerminal&) = delete;

  void attach(const Screen& screen) override;
  void show(const Screen& screen) override;
  Key readKey(const Screen& screen) override;
  std::optional<Key> pollKey() override;
  void beep(int frequency, int duration) override;
  void pause(std::chrono::milliseconds duration) override;

 private:
  // The next decoded key, waiting at most `timeoutMs` (-1: forever); nullopt on time-out.
  std::optional<Key> nextKey(int timeoutMs, const Screen* screen);
  void draw(const Screen& screen);
  bool tooSmall() const;
  void showTooSmall();
};

// Ends curses if it is active and puts the terminal back as it was. Safe to call repeatedly.
void restoreTerminal();

}  // namespace qrv
