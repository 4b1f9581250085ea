/*
 * Edits one fixed-width screen field from the keyboard and returns the number of the key that
 * ended it. FieldEditor saves the cells under the field, redraws the text after each key, applies
 * editing keys and typed characters, and on leaving writes the final text back with the saved
 * attributes. Amount fields check every change with parseAmount and beep at one that would not
 * read; digit fields are right-aligned with zeros on exit. acceptAmount converts cents to text and
 * back around the same editor.
 */
#include "platform/field_accept.h"

#include <algorithm>

#include "platform/env.h"

namespace qrv {

namespace {

constexpr int kBeepFrequency = 2000;

constexpr Key kEraseToEnd = Key::character(11);  // Ctrl-K
constexpr Key kEraseField = Key::character(21);  // Ctrl-U

bool isDigit(char c) { return c >= '0' && c <= '9'; }

char upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// Whether the field takes the character at all.
bool takes(AcceptKind kind, unsigned char c) {
  // Control characters and DEL are refused for every kind.
  if (c < ' ' || c == 127) return false;
  switch (kind) {
    case AcceptKind::Digits:
      return isDigit(static_cast<char>(c));
    case AcceptKind::Amount:
      return isDigit(static_cast<char>(c)) || c == '.' || c == '-' || c == ',' || c == ' ';
    default:
      return true;
  }
}

// The cell position after the last character that is not a space, within the field.
int endOfText(const std::string& text) {
  // "AB  " gives 2; an all-blank field gives 0.
  std::size_t last = text.find_last_not_of(' ');
  return last == std::string::npos ? 0 : static_cast<int>(last) + 1;
}

class FieldEditor {
 public:
  FieldEditor(Screen& screen, Terminal& terminal, const FieldPlace& place, std::string& value,
              int beepDuration)
      : screen_(screen),
        terminal_(terminal),
        place_(place),
        value_(value),
        beepDuration_(beepDuration),
        row_(place.llcc == 0 ? screen.nextRow() : place.llcc / 100 - 1),
        col_(place.llcc == 0 ? screen.nextCol() : place.llcc % 100 - 1),
        length_(std::max(place.length, 1)) {}

  int run() {
    // The text is padded with spaces or cut to exactly the field length, so every cursor position
    // indexes a real cell.
    value_.resize(static_cast<std::size_t>(length_), ' ');
    if (place_.upperCase) value_ = upperCase(value_);
    screen_.readCells(row_, col_, length_, savedChars_, savedAttrs_);
    int number = 0;
    for (;;) {
      draw();
      screen_.setCursor(row_, col_ + std::min(cursor_, length_ - 1), true);
      Key key = terminal_.readKey(screen_);
      if (std::optional<int> n = keyNumberOf(key)) {
        number = *n;
        break;
      }
      // With moveOnWhenFull, a character typed into the last cell ends the field as if Enter were
      // pressed.
      if (edit(key) && place_.moveOnWhenFull) {
        number = keynum::kEnter;
        break;
      }
    }
    // A field holding at least one digit is right-aligned with zeros, "12  " of length 4 becoming
    // "0012"; an all-blank one stays blank.
    if (place_.kind == AcceptKind::Digits &&
        value_.find_first_of("0123456789") != std::string::npos)
      value_ = rightAlignedDigits(value_, length_);
    finish();
    return number;
  }

 private:
  void draw() {
    if (place_.kind == AcceptKind::NoEcho) {
      // A hidden field only takes the attribute; the characters underneath are not changed, so
      // typed text stays unseen.
      screen_.writeAttr(row_, col_, length_, place_.attr);
      return;
    }
    screen_.writeChars(row_, col_, value_, place_.attr);
  }

  void finish() {
    // Leaving restores the original cells for a hidden field, and otherwise writes the text in the
    // original attributes, dropping the editing colour.
    if (place_.kind == AcceptKind::NoEcho) {
      screen_.writeCells(row_, col_, savedChars_, savedAttrs_);
    } else {
      screen_.writeCells(row_, col_, value_, savedAttrs_);
    }
    screen_.setCursor(row_, col_, false);
  }

  void refuse() { terminal_.beep(kBeepFrequency, beepDuration_); }

  // Applies a change to the text if the field still reads afterwards.
  bool tryChange(const std::string& changed) {
    // Each accepted change to an amount field leaves text parseAmount reads; a refused one keeps
    // the old text.
    if (place_.kind == AcceptKind::Amount && !parseAmount(changed, place_.integerDigits)) {
      refuse();
      return false;
    }
    value_ = changed;
    return true;
  }

  // Applies an editing key; answers true when a character went into the last cell.
  bool edit(Key key) {
    if (key.isExtended()) {
      if (key == keys::kLeft)
        cursor_ = std::max(cursor_ - 1, 0);
      else if (key == keys::kRight)
        cursor_ = std::min(cursor_ + 1, length_ - 1);
      else if (key == keys::kHome)
        cursor_ = 0;
      else if (key == keys::kEnd)
        cursor_ = std::min(endOfText(value_), length_ - 1);
      else if (key == keys::kDelete)
        deleteAt(cursor_);
      // Any extended key, even one not handled above, counts as touching the field, so the next
      // typed character no longer clears it.
      touched_ = true;
      return false;
    }
    if (key == keys::kBackspace) {
      if (cursor_ > 0) {
        // On the last cell holding a character, Backspace takes that character.
        int at = (cursor_ == length_ - 1 && value_[static_cast<std::size_t>(cursor_)] != ' ' &&
                  lastTyped_)
                     ? cursor_
                     : cursor_ - 1;
        // With "ABC" typed into three cells the cursor stays on cell 2, so Backspace first takes
        // the C there, then the B before it.
        if (deleteAt(at)) cursor_ = at;
      }
      lastTyped_ = false;
      touched_ = true;
      return false;
    }
    if (key == kEraseToEnd || key == kEraseField) {
      if (key == kEraseField) cursor_ = 0;
      std::string changed = value_;
      // Ctrl-U blanks the whole field, Ctrl-K from the cursor on; an amount blanked in part may be
      // refused, but a wholly blank one reads as zero.
      std::fill(changed.begin() + cursor_, changed.end(), ' ');
      tryChange(changed);
      lastTyped_ = false;
      touched_ = true;
      return false;
    }
    unsigned char c = key.ch;
    if (!takes(place_.kind, c)) {
      refuse();
      return false;
    }
    char typed = place_.upperCase ? upper(static_cast<char>(c)) : static_cast<char>(c);
    std::string changed = value_;
    // The first key on the first cell types a new value over the one shown.
    if (!touched_ && cursor_ == 0) changed.assign(static_cast<std::size_t>(length_), ' ');
    changed[static_cast<std::size_t>(cursor_)] = typed;
    if (!tryChange(changed)) return false;
    touched_ = true;
    const bool filled = cursor_ == length_ - 1;
    lastTyped_ = filled;
    cursor_ = std::min(cursor_ + 1, length_ - 1);
    return filled;
  }

  bool deleteAt(int at) {
    std::string changed = value_;
    changed.erase(static_cast<std::size_t>(at), 1);
    // The text shifts left over the deleted cell and a space refills the end, keeping the length.
    changed.push_back(' ');
    return tryChange(changed);
  }

  Screen& screen_;
  Terminal& terminal_;
  const FieldPlace& place_;
  std::string& value_;
  int beepDuration_;
  int row_, col_, length_;
  int cursor_ = 0;
  bool touched_ = false;    // a key other than an ending key came
  bool lastTyped_ = false;  // the last character typed went into the last cell
  std::string savedChars_, savedAttrs_;
};

}  // namespace

int acceptField(Screen& screen, Terminal& terminal, const FieldPlace& place, std::string& value,
                int beepDuration) {
  return FieldEditor(screen, terminal, place, value, beepDuration).run();
}

int acceptField(Env& env, const FieldPlace& place, std::string& value) {
  // The beep lasts beepLength x 50 ms: digit 5 gives 250.
  return acceptField(env.screen, env.terminal, place, value, env.beepLength * 50);
}

int acceptAmount(Screen& screen, Terminal& terminal, const FieldPlace& place, std::int64_t& cents,
                 int beepDuration) {
  FieldPlace amountPlace = place;
  amountPlace.kind = AcceptKind::Amount;
  // Zero is shown blank, and a formatted amount longer than the field is dropped: 1234567 cents
  // gives "12345.67", too long for six cells.
  std::string text = cents == 0 ? std::string() : amountText(cents);
  if (static_cast<int>(text.size()) > place.length) text.clear();
  int number = acceptField(screen, terminal, amountPlace, text, beepDuration);
  // Text that does not read becomes 0.
  cents = parseAmount(text, place.integerDigits).value_or(0);
  return number;
}

int acceptAmount(Env& env, const FieldPlace& place, std::int64_t& cents) {
  return acceptAmount(env.screen, env.terminal, place, cents, env.beepLength * 50);
}

std::optional<std::int64_t> parseAmount(std::string_view text, int integerDigits) {
  std::size_t first = text.find_first_not_of(' ');
  std::string s;
  if (first != std::string_view::npos)
    s = text.substr(first, text.find_last_not_of(' ') - first + 1);
  // Outer spaces are trimmed; a space inside the number makes it unreadable.
  if (s.find(' ') != std::string::npos) return std::nullopt;
  bool negative = false;
  // A minus may lead or trail: "1,234.5-" is negative.
  if (!s.empty() && s.front() == '-') {
    negative = true;
    s.erase(0, 1);
  } else if (!s.empty() && s.back() == '-') {
    negative = true;
    s.pop_back();
  }
  std::size_t point = s.find('.');
  std::string whole = s.substr(0, point);
  std::string fraction = point == std::string::npos ? std::string() : s.substr(point + 1);
  std::string digits;
  for (char c : whole) {
    // Commas in the whole part are skipped wherever they stand.
    if (c == ',') continue;
    if (!isDigit(c)) return std::nullopt;
    digits.push_back(c);
  }
  for (char c : fraction)
    if (!isDigit(c)) return std::nullopt;
  if (fraction.size() > 2) return std::nullopt;
  std::size_t firstNonZero = digits.find_first_not_of('0');
  std::size_t significant = firstNonZero == std::string::npos ? 0 : digits.size() - firstNonZero;
  // Leading zeros do not count against the limit; the cap of 16 digits keeps the value times 100
  // within int64.
  if (static_cast<int>(significant) > std::min(integerDigits, 16)) return std::nullopt;
  std::int64_t value = 0;
  for (char c : digits) value = value * 10 + (c - '0');
  int tenths = fraction.size() > 0 ? fraction[0] - '0' : 0;
  int hundredths = fraction.size() > 1 ? fraction[1] - '0' : 0;
  // "1,234.5-" with five integer digits gives 1234, tenths 5 and hundredths 0, so 123450, returned
  // as -123450.
  value = value * 100 + tenths * 10 + hundredths;
  return negative ? -value : value;
}

std::string amountText(std::int64_t cents) {
  bool negative = cents < 0;
  // Work on the magnitude as unsigned so the smallest int64 does not overflow.
  std::uint64_t magnitude =
      negative ? 0 - static_cast<std::uint64_t>(cents) : static_cast<std::uint64_t>(cents);
  std::string text = negative ? "-" : "";
  // -5 becomes "-0.05" and 123450 becomes "1234.50".
  text.append(std::to_string(magnitude / 100));
  std::uint64_t fraction = magnitude % 100;
  text.push_back('.');
  text.push_back(static_cast<char>('0' + fraction / 10));
  text.push_back(static_cast<char>('0' + fraction % 10));
  return text;
}

std::string rightAlignedDigits(std::string_view text, int length) {
  std::string digits;
  for (char c : text)
    if (isDigit(c)) digits.push_back(c);
  const auto cells = static_cast<std::size_t>(std::max(length, 0));
  // Only digits are kept, the leftmost dropped when too many: "123456" in four cells gives "3456",
  // and "1 2x3" in five gives "00123".
  if (digits.size() > cells) digits.erase(0, digits.size() - cells);
  return std::string(cells - digits.size(), '0') + digits;
}

std::string upperCase(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = upper(c);
  return out;
}

}  // namespace qrv
