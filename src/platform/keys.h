#pragma once
// Keys as a PC keyboard hands them over: a character, or a zero byte followed by the scan code
// of an extended key. Terminals decode their own escape sequences into these values (keys.cc).

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>

namespace qrv {

struct Key {
  unsigned char ch = 0;    // the character; 0 for an extended key
  unsigned char scan = 0;  // the scan code of an extended key; 0 for a character

  static constexpr Key character(unsigned char c) { return Key{c, 0}; }
  static constexpr Key extended(unsigned char s) { return Key{0, s}; }
  constexpr bool isExtended() const { return ch == 0; }
  friend constexpr bool operator==(Key, Key) = default;
};

namespace keys {
inline constexpr Key kEnter = Key::character(13);
inline constexpr Key kEsc = Key::character(27);
inline constexpr Key kTab = Key::character(9);
inline constexpr Key kBackspace = Key::character(8);
inline constexpr Key kShiftTab = Key::extended(15);
inline constexpr Key kF1 = Key::extended(59);
inline constexpr Key kF2 = Key::extended(60);
inline constexpr Key kF3 = Key::extended(61);
inline constexpr Key kF4 = Key::extended(62);
inline constexpr Key kF5 = Key::extended(63);
inline constexpr Key kF6 = Key::extended(64);
inline constexpr Key kF7 = Key::extended(65);
inline constexpr Key kF8 = Key::extended(66);
inline constexpr Key kF9 = Key::extended(67);
inline constexpr Key kF10 = Key::extended(68);
inline constexpr Key kHome = Key::extended(71);
inline constexpr Key kUp = Key::extended(72);
inline constexpr Key kPgUp = Key::extended(73);
inline constexpr Key kLeft = Key::extended(75);
inline constexpr Key kRight = Key::extended(77);
inline constexpr Key kEnd = Key::extended(79);
inline constexpr Key kDown = Key::extended(80);
inline constexpr Key kPgDn = Key::extended(81);
inline constexpr Key kInsert = Key::extended(82);
inline constexpr Key kDelete = Key::extended(83);
inline constexpr Key kF11 = Key::extended(133);
inline constexpr Key kF12 = Key::extended(134);
inline constexpr Key kShiftF1 = Key::extended(84);  // Shift-F1 .. Shift-F10 are 84 .. 93
inline constexpr Key kShiftF5 = Key::extended(88);
inline constexpr Key kCtrlF1 = Key::extended(94);  // Ctrl-F1 .. Ctrl-F10 are 94 .. 103
inline constexpr Key kAltF1 = Key::extended(104);  // Alt-F1 .. Alt-F10 are 104 .. 113
inline constexpr Key kAltF6 = Key::extended(109);
inline constexpr Key kAltF7 = Key::extended(110);
}  // namespace keys

// Key numbers that end a field (besides 0 Enter, 1 Esc and 2-11 F1-F10).
namespace keynum {
inline constexpr int kEnter = 0;
inline constexpr int kEsc = 1;
inline constexpr int kSearchAll = 16;  // Shift-F5: search without the type filter
inline constexpr int kNextField = 38;  // Tab or Down: leave the field forwards
inline constexpr int kBackOut = 99;    // Up or Shift-Tab: leave the field backwards
}  // namespace keynum

// The key number an accept reports for the key that ended it: 0 Enter, 1 Esc, 2-11 F1-F10,
// 16 Shift-F5, 38 Tab or Down, 99 Up or Shift-Tab (docs/KEYS.md). Keys that do not end a field
// have no number.
std::optional<int> keyNumberOf(Key key);

// The name used in key scripts and in the driver's output: "Enter", "F5", "Alt-F6", "Shift-Tab",
// "Space"; a printable character is itself ("a", "{"), as UTF-8. keyFromName is the inverse
// (also "Shift-F5", "Ctrl-F3", "Scan-NNN", "Ctrl-A"); nullopt for an unknown name.
std::string keyName(Key key);
std::optional<Key> keyFromName(std::string_view name);

// Turns the bytes a terminal sends into keys: UTF-8 characters (as code page 437), and the
// escape sequences of xterm, tmux, rxvt and the Linux console for the function keys, arrows,
// Home/End, Insert/Delete, PgUp/PgDn and Shift-Tab, with xterm's modifier forms (Shift, Alt,
// Ctrl). DEL and Backspace give Backspace; CR and LF give Enter. Unknown sequences are dropped
// whole. A lone Esc cannot be told from the start of a sequence until the sender pauses: the
// terminal calls flush() when no byte came within its short Esc delay.
class KeyDecoder {
 public:
  void feed(unsigned char byte);
  void feed(std::string_view bytes) {
    for (char c : bytes) feed(static_cast<unsigned char>(c));
  }
  // Ends a pending sequence: a lone Esc becomes the Esc key; an unfinished sequence is dropped.
  void flush();
  // Whether bytes are held that may still become a key.
  bool pending() const { return !buffer_.empty(); }
  std::optional<Key> next();

 private:
  void decode();
  bool decodeEscape();  // false while the sequence is incomplete
  std::string buffer_;
  std::deque<Key> ready_;
};

}  // namespace qrv
