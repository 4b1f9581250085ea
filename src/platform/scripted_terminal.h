#pragma once
// The terminal of tests and of the headless driver: keys come from a script, the screen is
// whatever the program drew (read it from the Screen), beeps are recorded. When the script runs
// out, readKey ends the run with RunEnded{0, "keys ran out"}, so no test can hang.
//
// Key scripts: characters as typed (UTF-8, taken as code page 437); named keys in braces:
// {Enter} {Esc} {Tab} {Shift-Tab} {Backspace} {Delete} {Insert} {Home} {End} {Up} {Down} {Left}
// {Right} {PgUp} {PgDn} {F1} .. {F12} {Shift-F1} .. {Shift-F10} {Ctrl-F1} .. {Alt-F10} {Space};
// "{{" types "{" ("}" alone is itself); "{Waiting}" marks the next key as already waiting, so a
// pollKey (Esc pressed while a list prints) finds it.
//
//   ScriptedTerminal terminal("ACME{Enter}{F5}{Waiting}{Esc}");

#include <cstddef>
#include <functional>
#include <string_view>
#include <vector>

#include "platform/terminal.h"

namespace qrv {

struct ScriptedKey {
  Key key;
  bool waiting = false;  // pollKey may take it
};

// Parses a key script; throws std::invalid_argument naming the unknown key or the unclosed
// brace.
std::vector<ScriptedKey> parseKeyScript(std::string_view script);

class ScriptedTerminal : public Terminal {
 public:
  explicit ScriptedTerminal(std::string_view script = {});

  // Appends more keys to the script.
  void addKeys(std::string_view script);

  void show(const Screen& screen) override;
  // Calls the every-key hook, then hands over the next key; keys ran out: RunEnded.
  Key readKey(const Screen& screen) override;
  // The next key when the script marked it {Waiting}; otherwise nothing. Never ends the run.
  std::optional<Key> pollKey() override;
  void beep(int frequency, int duration) override;
  void pause(std::chrono::milliseconds) override {}

  struct Beep {
    int frequency = 0;
    int duration = 0;
    std::size_t keysRead = 0;  // how many keys had been read when it sounded
  };
  const std::vector<Beep>& beeps() const { return beeps_; }
  std::size_t keysRead() const { return next_; }
  std::size_t keysLeft() const { return keys_.size() - next_; }
  // How often show() or readKey() showed the screen, and the screen as last shown.
  std::size_t shows() const { return shows_; }
  const Screen& lastShown() const { return lastShown_; }

  // Called just before each key is handed over, with the screen as it then stands, the key's
  // number from 1 and the key (the driver's --every-key).
  using KeyHook = std::function<void(const Screen& screen, std::size_t number, Key key)>;
  void onEveryKey(KeyHook hook) { hook_ = std::move(hook); }

 private:
  std::vector<ScriptedKey> keys_;
  std::size_t next_ = 0;
  std::vector<Beep> beeps_;
  std::size_t shows_ = 0;
  Screen lastShown_;
  KeyHook hook_;
};

}  // namespace qrv
