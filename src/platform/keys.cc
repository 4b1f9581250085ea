#include "platform/keys.h"

#include <array>
#include <charconv>
#include <vector>

#include "platform/screen.h"

namespace qrv {

namespace {

struct NamedKey {
  std::string_view name;
  Key key;
};

// Names of the keys that are not plain printable characters. The first name of a key is the one
// keyName gives.
const std::vector<NamedKey>& namedKeys() {
  static const std::vector<NamedKey> table = [] {
    std::vector<NamedKey> t = {
        {"Enter", keys::kEnter},
        {"Esc", keys::kEsc},
        {"Tab", keys::kTab},
        {"Backspace", keys::kBackspace},
        {"Space", Key::character(' ')},
        {"Shift-Tab", keys::kShiftTab},
        {"Home", keys::kHome},
        {"Up", keys::kUp},
        {"PgUp", keys::kPgUp},
        {"Left", keys::kLeft},
        {"Right", keys::kRight},
        {"End", keys::kEnd},
        {"Down", keys::kDown},
        {"PgDn", keys::kPgDn},
        {"Insert", keys::kInsert},
        {"Delete", keys::kDelete},
        {"F11", keys::kF11},
        {"F12", keys::kF12},
        {"Escape", keys::kEsc},
        {"Return", keys::kEnter},
        {"PageUp", keys::kPgUp},
        {"PageDown", keys::kPgDn},
        {"Del", keys::kDelete},
        {"BackTab", keys::kShiftTab},
    };
    static const std::array<std::string, 10> f = {"F1", "F2", "F3", "F4", "F5",
                                                  "F6", "F7", "F8", "F9", "F10"};
    static std::array<std::string, 30> modified;
    for (int i = 0; i < 10; ++i) {
      t.push_back(
          {f[static_cast<std::size_t>(i)], Key::extended(static_cast<unsigned char>(59 + i))});
      modified[static_cast<std::size_t>(i)] = "Shift-" + f[static_cast<std::size_t>(i)];
      modified[static_cast<std::size_t>(10 + i)] = "Ctrl-" + f[static_cast<std::size_t>(i)];
      modified[static_cast<std::size_t>(20 + i)] = "Alt-" + f[static_cast<std::size_t>(i)];
    }
    for (int i = 0; i < 30; ++i)
      t.push_back({modified[static_cast<std::size_t>(i)],
                   Key::extended(static_cast<unsigned char>(84 + i))});
    return t;
  }();
  return table;
}

// The extended key of an xterm-style "CSI n ~" number; 0 when unknown.
unsigned char tildeKey(int n) {
  switch (n) {
    case 1:
    case 7:
      return keys::kHome.scan;
    case 2:
      return keys::kInsert.scan;
    case 3:
      return keys::kDelete.scan;
    case 4:
    case 8:
      return keys::kEnd.scan;
    case 5:
      return keys::kPgUp.scan;
    case 6:
      return keys::kPgDn.scan;
    case 11:
    case 12:
    case 13:
    case 14:
      return static_cast<unsigned char>(59 + n - 11);  // rxvt F1-F4
    case 15:
      return keys::kF5.scan;
    case 17:
    case 18:
    case 19:
    case 20:
    case 21:
      return static_cast<unsigned char>(64 + n - 17);
    case 23:
      return keys::kF11.scan;
    case 24:
      return keys::kF12.scan;
    // The Linux console (and xterm's F13-F20): Shift-F1 .. Shift-F8.
    case 25:
    case 26:
      return static_cast<unsigned char>(84 + n - 25);
    case 28:
    case 29:
      return static_cast<unsigned char>(86 + n - 28);
    case 31:
    case 32:
    case 33:
    case 34:
      return static_cast<unsigned char>(88 + n - 31);
    default:
      return 0;
  }
}

// The extended key of a final letter (CSI or SS3); 0 when unknown.
unsigned char letterKey(char c) {
  switch (c) {
    case 'A':
      return keys::kUp.scan;
    case 'B':
      return keys::kDown.scan;
    case 'C':
      return keys::kRight.scan;
    case 'D':
      return keys::kLeft.scan;
    case 'H':
      return keys::kHome.scan;
    case 'F':
      return keys::kEnd.scan;
    case 'P':
      return keys::kF1.scan;
    case 'Q':
      return keys::kF2.scan;
    case 'R':
      return keys::kF3.scan;
    case 'S':
      return keys::kF4.scan;
    case 'Z':
      return keys::kShiftTab.scan;
    default:
      return 0;
  }
}

// Applies an xterm modifier parameter (2 Shift, 3 Alt, 5 Ctrl; others as plain) to a function
// key F1-F10. Other keys keep their plain value.
unsigned char withModifier(unsigned char scan, int modifier) {
  if (scan < 59 || scan > 68 || modifier <= 1) return scan;
  int index = scan - 59;
  int bits = modifier - 1;  // 1 Shift, 2 Alt, 4 Ctrl
  if (bits & 4) return static_cast<unsigned char>(94 + index);
  if (bits & 2) return static_cast<unsigned char>(104 + index);
  if (bits & 1) return static_cast<unsigned char>(84 + index);
  return scan;
}

// The Alt form of a function key F1-F10 (an Esc sent before the key's sequence).
unsigned char altOf(unsigned char scan) {
  if (scan >= 59 && scan <= 68) return static_cast<unsigned char>(scan - 59 + 104);
  return scan;
}

int utf8Length(unsigned char lead) {
  if (lead < 0x80) return 1;
  if ((lead & 0xE0) == 0xC0) return 2;
  if ((lead & 0xF0) == 0xE0) return 3;
  if ((lead & 0xF8) == 0xF0) return 4;
  return 0;  // a stray continuation byte or an invalid lead
}

}  // namespace

std::optional<int> keyNumberOf(Key key) {
  if (key == keys::kEnter) return keynum::kEnter;
  if (key == keys::kEsc) return keynum::kEsc;
  if (key.isExtended() && key.scan >= keys::kF1.scan && key.scan <= keys::kF10.scan)
    return 2 + key.scan - keys::kF1.scan;
  if (key == keys::kShiftF5) return keynum::kSearchAll;
  if (key == keys::kTab || key == keys::kDown) return keynum::kNextField;
  if (key == keys::kUp || key == keys::kShiftTab) return keynum::kBackOut;
  return std::nullopt;
}

std::string keyName(Key key) {
  if (key == Key::character(' ')) return "Space";
  if (!key.isExtended() && key.ch > ' ' && key.ch != 127)
    return cp437ToUtf8(std::string(1, static_cast<char>(key.ch)));
  for (const NamedKey& named : namedKeys())
    if (named.key == key) return std::string(named.name);
  if (!key.isExtended()) {
    if (key.ch >= 1 && key.ch <= 26)
      return "Ctrl-" + std::string(1, static_cast<char>('A' + key.ch - 1));
    return "Char-" + std::to_string(key.ch);
  }
  return "Scan-" + std::to_string(key.scan);
}

std::optional<Key> keyFromName(std::string_view name) {
  for (const NamedKey& named : namedKeys())
    if (named.name == name) return named.key;
  auto number = [](std::string_view digits) -> std::optional<int> {
    int value = 0;
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error != std::errc() || end != digits.data() + digits.size() || value < 0 || value > 255)
      return std::nullopt;
    return value;
  };
  if (name.starts_with("Scan-")) {
    if (auto n = number(name.substr(5)); n && *n > 0)
      return Key::extended(static_cast<unsigned char>(*n));
    return std::nullopt;
  }
  if (name.starts_with("Char-")) {
    if (auto n = number(name.substr(5)); n && *n > 0)
      return Key::character(static_cast<unsigned char>(*n));
    return std::nullopt;
  }
  if (name.size() == 6 && name.starts_with("Ctrl-") && name[5] >= 'A' && name[5] <= 'Z')
    return Key::character(static_cast<unsigned char>(name[5] - 'A' + 1));
  // A single character, possibly UTF-8: "{A}", "{é}".
  std::string utf8(name);
  if (!utf8.empty() &&
      static_cast<std::size_t>(utf8Length(static_cast<unsigned char>(utf8[0]))) == utf8.size()) {
    KeyDecoder decoder;
    decoder.feed(utf8);
    decoder.flush();
    auto key = decoder.next();
    if (key && !key->isExtended() && key->ch >= ' ' && !decoder.next()) return key;
  }
  return std::nullopt;
}

void KeyDecoder::feed(unsigned char byte) {
  buffer_.push_back(static_cast<char>(byte));
  decode();
}

void KeyDecoder::flush() {
  while (!buffer_.empty()) {
    if (buffer_ == "\x1b") {
      ready_.push_back(keys::kEsc);
      buffer_.clear();
    } else if (buffer_.starts_with("\x1b\x1b")) {
      // Esc pressed twice (or an Esc before an unfinished sequence): the first is a key.
      ready_.push_back(keys::kEsc);
      buffer_.erase(0, 1);
      decode();
    } else {
      // An unfinished sequence or a cut UTF-8 character is dropped.
      buffer_.clear();
    }
  }
}

std::optional<Key> KeyDecoder::next() {
  if (ready_.empty()) return std::nullopt;
  Key key = ready_.front();
  ready_.pop_front();
  return key;
}

void KeyDecoder::decode() {
  while (!buffer_.empty()) {
    auto lead = static_cast<unsigned char>(buffer_[0]);
    if (lead == 0x1b) {
      if (!decodeEscape()) return;
      continue;
    }
    if (lead < 0x80) {
      buffer_.erase(0, 1);
      if (lead == 0x7f || lead == 0x08)
        ready_.push_back(keys::kBackspace);
      else if (lead == '\r' || lead == '\n')
        ready_.push_back(keys::kEnter);
      else if (lead != 0)
        ready_.push_back(Key::character(lead));
      continue;
    }
    int length = utf8Length(lead);
    if (length == 0) {
      buffer_.erase(0, 1);
      continue;
    }
    if (static_cast<int>(buffer_.size()) < length) return;
    char32_t cp = lead & (length == 2 ? 0x1F : length == 3 ? 0x0F : 0x07);
    bool valid = true;
    for (int i = 1; i < length; ++i) {
      auto b = static_cast<unsigned char>(buffer_[static_cast<std::size_t>(i)]);
      if ((b & 0xC0) != 0x80) valid = false;
      cp = (cp << 6) | (b & 0x3F);
    }
    if (!valid) {
      buffer_.erase(0, 1);
      continue;
    }
    buffer_.erase(0, static_cast<std::size_t>(length));
    unsigned char c = unicodeToCp437(cp);
    ready_.push_back(Key::character(c));
  }
}

bool KeyDecoder::decodeEscape() {
  // buffer_[0] is Esc.
  if (buffer_.size() < 2) return false;
  char second = buffer_[1];
  bool alt = false;
  std::size_t start = 1;
  if (second == '\x1b') {
    // Esc Esc: the first is a key of its own unless the second starts a sequence, which is then
    // that key with Alt (how some terminals send Alt-F6).
    if (buffer_.size() < 3) return false;
    if (buffer_[2] != '[' && buffer_[2] != 'O') {
      ready_.push_back(keys::kEsc);
      buffer_.erase(0, 1);
      return true;
    }
    alt = true;
    start = 2;
    second = buffer_[2];
  }
  if (second != '[' && second != 'O') {
    // Esc followed by an ordinary byte: Esc, then that byte as a key of its own.
    ready_.push_back(keys::kEsc);
    buffer_.erase(0, 1);
    return true;
  }
  // Find the final byte of the sequence.
  std::size_t i = start + 1;
  if (second == '[' && i < buffer_.size() && buffer_[i] == '[') {
    // The Linux console's F1-F5: Esc [ [ A .. E.
    if (i + 1 >= buffer_.size()) return false;
    char c = buffer_[i + 1];
    if (c >= 'A' && c <= 'E') {
      unsigned char scan = static_cast<unsigned char>(59 + (c - 'A'));
      ready_.push_back(Key::extended(alt ? altOf(scan) : scan));
    }
    buffer_.erase(0, i + 2);
    return true;
  }
  std::string params;
  while (i < buffer_.size()) {
    char c = buffer_[i];
    if ((c >= '0' && c <= '9') || c == ';') {
      params.push_back(c);
      ++i;
      if (params.size() > 16) {  // no key sends this much: drop it
        buffer_.erase(0, i);
        return true;
      }
      continue;
    }
    break;
  }
  if (i >= buffer_.size()) return false;
  char final = buffer_[i];
  buffer_.erase(0, i + 1);
  if (static_cast<unsigned char>(final) < 0x40 || static_cast<unsigned char>(final) > 0x7e)
    return true;  // not a sequence any key sends

  int first = 0, modifier = 1;
  {
    std::size_t semi = params.find(';');
    std::string a = params.substr(0, semi);
    if (!a.empty()) std::from_chars(a.data(), a.data() + a.size(), first);
    if (semi != std::string::npos) {
      std::string b = params.substr(semi + 1);
      if (!b.empty()) std::from_chars(b.data(), b.data() + b.size(), modifier);
    }
    // SS3 with a modifier digit before the letter (Esc O 2 Q): the digit is the modifier.
    if (second == 'O' && semi == std::string::npos && first > 0) {
      modifier = first;
      first = 0;
    }
  }
  unsigned char scan = final == '~' ? tildeKey(first) : letterKey(final);
  if (scan == 0) return true;
  if (final == 'Z' && second != '[') return true;
  scan = withModifier(scan, modifier);
  if (alt) scan = altOf(scan);
  ready_.push_back(Key::extended(scan));
  return true;
}

}  // namespace qrv
