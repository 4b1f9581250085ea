/*
 * Encodes and decodes the record field kinds: text copied and space padded, zoned and text numbers
 * as ASCII digits, packed decimal as digit nibbles ending in a sign nibble, binary as two
 * big-endian bytes. Reads answer blanks or nullopt when a field runs past the record or holds
 * invalid bytes, and such writes do nothing. Number writes take the magnitude, cut it to the
 * field's width, then encode it.
 */
#include "common/field.h"

#include <algorithm>
#include <cstdint>

namespace qrv {

namespace {

// Stops at 18 multiplications so the power stays within int64; a larger n still gives 10^18.
std::int64_t pow10(int n) {
  std::int64_t p = 1;
  for (int i = 0; i < n && i < 18; ++i) p *= 10;
  return p;
}

// The magnitude of a value (also of the most negative one) cut to its last `digits` digits.
std::uint64_t cutToDigits(std::uint64_t magnitude, int digits) {
  // With more than 18 digits the magnitude is kept whole, since pow10 cannot give the 19-digit
  // divisor.
  if (digits > 18) return magnitude;
  return magnitude % static_cast<std::uint64_t>(pow10(digits));
}

std::uint64_t magnitudeOf(std::int64_t value) {
  // Negating INT64_MIN would overflow, so the value is shifted by one first: -(INT64_MIN + 1) is
  // INT64_MAX, plus 1 gives 2^63 unsigned.
  return value < 0 ? static_cast<std::uint64_t>(-(value + 1)) + 1
                   : static_cast<std::uint64_t>(value);
}

constexpr std::uint64_t kLargest = static_cast<std::uint64_t>(INT64_MAX);

}  // namespace

std::string getText(ConstBytes record, Field field) {
  if (field.offset + field.length > record.size()) return std::string(field.length, ' ');
  return std::string(record.data() + field.offset, field.length);
}

void putText(Bytes record, Field field, std::string_view value) {
  if (field.offset + field.length > record.size()) return;
  for (std::size_t i = 0; i < field.length; ++i)
    record[field.offset + i] = i < value.size() ? value[i] : ' ';
}

std::optional<std::int64_t> decodePacked(ConstBytes bytes) {
  if (bytes.empty() || bytes.size() > 10) return std::nullopt;
  std::uint64_t value = 0;
  auto add = [&value](int digit) {
    // Rejects a nibble above 9, and any digit that would take the value past INT64_MAX, tested
    // before multiplying.
    if (digit > 9 || value > (kLargest - static_cast<std::uint64_t>(digit)) / 10) return false;
    value = value * 10 + static_cast<std::uint64_t>(digit);
    return true;
  };
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    auto b = static_cast<unsigned char>(bytes[i]);
    int high = b >> 4, low = b & 0x0F;
    if (!add(high)) return std::nullopt;
    // Each byte before the last holds two digits; the last byte's low nibble is the sign. Bytes
    // 0x12 0x3D give digits 1, 2, 3 and sign D: -123.
    if (i + 1 < bytes.size()) {
      if (!add(low)) return std::nullopt;
    } else {
      if (low == 0x0D) return -static_cast<std::int64_t>(value);
      if (low == 0x0C || low == 0x0F) return static_cast<std::int64_t>(value);
      return std::nullopt;
    }
  }
  return std::nullopt;
}

void encodePacked(Bytes bytes, std::int64_t value) {
  if (bytes.empty() || bytes.size() > 10) return;
  bool negative = value < 0;
  std::uint64_t magnitude = magnitudeOf(value);
  // Nibbles from the right: sign, then digits.
  std::size_t n = bytes.size();
  int nibbles = static_cast<int>(n * 2);
  std::array<int, 20> nib{};
  nib[static_cast<std::size_t>(nibbles - 1)] = negative && magnitude != 0 ? 0x0D : 0x0C;
  // Digits fill leftwards from the sign nibble; those with no room are dropped, and unused nibbles
  // stay 0. 123 in three bytes: 0x00 0x12 0x3C.
  for (int i = nibbles - 2; i >= 0; --i) {
    nib[static_cast<std::size_t>(i)] = static_cast<int>(magnitude % 10);
    magnitude /= 10;
  }
  for (std::size_t i = 0; i < n; ++i)
    bytes[i] = static_cast<char>((nib[2 * i] << 4) | nib[2 * i + 1]);
}

std::optional<std::int64_t> getNumber(ConstBytes record, Field field) {
  if (field.offset + field.length > record.size()) return std::nullopt;
  ConstBytes b = record.subspan(field.offset, field.length);
  switch (field.kind) {
    case FieldKind::Packed:
      return decodePacked(b);
    case FieldKind::Binary:
      if (b.size() != 2) return std::nullopt;
      return (static_cast<std::int64_t>(static_cast<unsigned char>(b[0])) << 8) |
             static_cast<unsigned char>(b[1]);
    case FieldKind::Zoned:
    case FieldKind::Text: {
      // More than 18 digits could overflow int64. Any non-digit, a space included, makes the field
      // invalid, so a blank number reads nullopt.
      if (b.size() > 18) return std::nullopt;
      std::int64_t v = 0;
      for (char c : b) {
        if (c < '0' || c > '9') return std::nullopt;
        v = v * 10 + (c - '0');
      }
      return v;
    }
  }
  return std::nullopt;
}

std::int64_t getNumberOr(ConstBytes record, Field field, std::int64_t fallback) {
  return getNumber(record, field).value_or(fallback);
}

void putNumber(Bytes record, Field field, std::int64_t value) {
  if (field.offset + field.length > record.size()) return;
  Bytes b = record.subspan(field.offset, field.length);
  std::uint64_t magnitude = magnitudeOf(value);
  switch (field.kind) {
    case FieldKind::Packed: {
      // Cut to the declared digits, not the byte room: 12345678 into a 5-digit field stores 45678.
      auto cut = static_cast<std::int64_t>(cutToDigits(magnitude, std::min<int>(field.digits, 18)));
      encodePacked(b, value < 0 ? -cut : cut);
      return;
    }
    case FieldKind::Binary: {
      if (b.size() != 2) return;
      // Only the low 16 bits of the magnitude are kept and the sign is lost: -70000 stores 4464.
      auto v = static_cast<std::uint16_t>(magnitude & 0xFFFF);
      b[0] = static_cast<char>(v >> 8);
      b[1] = static_cast<char>(v & 0xFF);
      return;
    }
    case FieldKind::Zoned:
    case FieldKind::Text: {
      // Cut to the byte count, then written right to left with zero fill: 42 in five bytes is
      // "00042", 1234567 is "34567".
      std::uint64_t m = cutToDigits(magnitude, static_cast<int>(b.size()));
      for (std::size_t i = b.size(); i-- > 0;) {
        b[i] = static_cast<char>('0' + m % 10);
        m /= 10;
      }
      return;
    }
  }
}

std::string trimRight(std::string_view s) {
  std::size_t end = s.find_last_not_of(' ');
  return end == std::string_view::npos ? std::string() : std::string(s.substr(0, end + 1));
}

std::int64_t valueOfDigits(std::string_view s) {
  std::int64_t value = 0;
  for (char c : s)
    if (c >= '0' && c <= '9') value = value * 10 + (c - '0');
  return value;
}

std::string groupedAmount(std::int64_t cents) {
  const bool negative = cents < 0;
  // Unsigned subtraction gives the magnitude even for INT64_MIN.
  const std::uint64_t magnitude =
      negative ? 0 - static_cast<std::uint64_t>(cents) : static_cast<std::uint64_t>(cents);
  const std::string whole = std::to_string(magnitude / 100);
  std::string out = negative ? "-" : "";
  for (std::size_t i = 0; i < whole.size(); ++i) {
    // A comma precedes each digit that has a multiple of three digits after it: "1234567" becomes
    // "1,234,567".
    if (i > 0 && (whole.size() - i) % 3 == 0) out += ',';
    out += whole[i];
  }
  const std::uint64_t fraction = magnitude % 100;
  out += '.';
  out += static_cast<char>('0' + fraction / 10);
  out += static_cast<char>('0' + fraction % 10);
  return out;
}

std::string padRight(std::string_view s, std::size_t length) {
  std::string out(s.substr(0, std::min(s.size(), length)));
  out.resize(length, ' ');
  return out;
}

}  // namespace qrv
