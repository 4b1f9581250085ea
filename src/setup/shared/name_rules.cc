/*
 * Pure checks behind the name entry window: a byte-wise range test for name parts, one-letter
 * checks of the name type and the auto-check answer, the look-up's type filter, and the conversion
 * between numbers and digit masks. Each function works only on its arguments and touches neither
 * the screen nor any file.
 */
#include "setup/shared/name_rules.h"

#include <algorithm>

namespace qrv {

// Both bounds have the value's own length, so the result never depends on a difference in length.
// For zCount 3 and "Smith", low is five spaces and high is "zzz  ".
bool nameInRange(std::string_view value, std::size_t zCount) {
  std::string low(value.size(), ' ');
  std::string high(value.size(), ' ');
  // min keeps a zCount longer than the value from filling past the end of high.
  std::fill_n(high.begin(), std::min(zCount, high.size()), 'z');
  auto compare = [](std::string_view a, std::string_view b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
      return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
    });
  };
  // Both ends are inclusive: the value passes when low <= value and value <= high.
  return !compare(value, low) && !compare(high, value);
}

bool validNameType(char type) { return type == 'R' || type == 'E' || type == 'C' || type == 'V'; }

std::optional<char> autoCheckAnswer(char typed) {
  if (typed == 'y') return 'Y';
  if (typed == 'Y' || typed == 'N' || typed == ' ') return typed;
  return std::nullopt;
}

bool passesTypeFilter(char filter, char nameType) {
  if (filter == 'R') return nameType == 'R';
  if (filter == 'V') return nameType != 'R';
  return true;
}

std::string formatDigits(std::int64_t value, std::string_view mask) {
  std::string out(mask);
  if (value < 0) value = -value;
  // Digits fill the mask's 9 places from the right, so 1234 under "999-99-9999" gives
  // "000-00-1234". Digits that find no place are dropped.
  for (auto i = out.size(); i-- > 0;) {
    if (out[i] != '9') continue;
    out[i] = static_cast<char>('0' + value % 10);
    value /= 10;
  }
  return out;
}

std::optional<std::int64_t> parseDigits(std::string_view text, std::string_view mask) {
  const auto places = static_cast<std::size_t>(std::count(mask.begin(), mask.end(), '9'));
  // All the digits typed together, without the separators.
  std::string compact;
  for (char c : text)
    if (c != ' ') compact += c;
  // Fast path: once spaces are removed, the text holds exactly as many digits as the mask has 9s.
  // "12345 6789" under the zip mask gives 123456789. "12345" has only five digits, so it falls
  // through to the place-by-place path.
  if (compact.size() == places &&
      std::all_of(compact.begin(), compact.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    std::int64_t value = 0;
    for (char c : compact) value = value * 10 + (c - '0');
    return value;
  }
  // Otherwise place by place under the mask.
  if (text.size() > mask.size()) return std::nullopt;
  std::int64_t value = 0;
  for (std::size_t i = 0; i < mask.size(); ++i) {
    const char c = i < text.size() ? text[i] : ' ';
    if (mask[i] == '9') {
      // A blank digit place multiplies by ten, so "12345" under the zip mask reads 12345 and then
      // four blanks: 123450000.
      if (c == ' ') {
        value *= 10;
      } else if (c >= '0' && c <= '9') {
        value = value * 10 + (c - '0');
      } else {
        return std::nullopt;
      }
    } else if (c != ' ' && c != mask[i]) {
      return std::nullopt;
    }
  }
  return value;
}

}  // namespace qrv
