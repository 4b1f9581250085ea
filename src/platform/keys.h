#pragma once
// Keys as a PC keyboard hands them over: a character, or a zero byte followed by the scan code
// of an extended key. Terminals decode their own escape sequences into these values (keys.cc).

#include <cstdint>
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
inline constexpr Key kShiftF5 = Key::extended(88);
inline constexpr Key kAltF6 = Key::extended(109);
inline constexpr Key kAltF7 = Key::extended(110);
}  // namespace keys

// The key number an accept reports for the key that ended it: 0 Enter, 1 Esc, 2-11 F1-F10,
// 99 leaving the field backwards, 16 and 38 as docs/KEYS.md says. Keys that do not end a
// field have no number.
std::optional<int> keyNumberOf(Key key);

// The name used in key scripts and in the driver's output: "Enter", "F5", "Alt-F6", "a".
std::string keyName(Key key);

}  // namespace qrv
