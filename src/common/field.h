#pragma once
// Field descriptors and the codecs of the record layouts. A record is a fixed array of bytes
// with the exact layout of its data file; a field is a constexpr descriptor:
//   text    space padded
//   zoned   decimal digits as characters ("0".."9"), unsigned
//   packed  two digits a byte, the last half-byte the sign: C positive (written), D negative,
//           F read as positive; n digits take n / 2 + 1 bytes
//   binary  16-bit big-endian, unsigned
// Numbers with decimals are scaled integers: an amount with 2 decimals is in cents.
// Reading bytes that are not valid packed or zoned data gives std::nullopt, never a crash.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/bytes.h"

namespace qrv {

enum class FieldKind : std::uint8_t { Text, Zoned, Packed, Binary };

struct Field {
  std::uint16_t offset = 0;
  std::uint16_t length = 0;  // bytes in the record
  FieldKind kind = FieldKind::Text;
  std::uint8_t digits = 0;    // zoned and packed
  std::uint8_t decimals = 0;  // implied decimals (informative; values stay scaled integers)

  // The same field `index` repetitions further on, for tables of entries of `stride` bytes.
  constexpr Field at(int index, int stride) const {
    Field f = *this;
    f.offset = static_cast<std::uint16_t>(offset + index * stride);
    return f;
  }
};

constexpr Field textField(int offset, int length) {
  return Field{static_cast<std::uint16_t>(offset), static_cast<std::uint16_t>(length),
               FieldKind::Text, 0, 0};
}
constexpr Field zonedField(int offset, int digits, int decimals = 0) {
  return Field{static_cast<std::uint16_t>(offset), static_cast<std::uint16_t>(digits),
               FieldKind::Zoned, static_cast<std::uint8_t>(digits),
               static_cast<std::uint8_t>(decimals)};
}
constexpr Field packedField(int offset, int digits, int decimals = 0) {
  return Field{static_cast<std::uint16_t>(offset), static_cast<std::uint16_t>(digits / 2 + 1),
               FieldKind::Packed, static_cast<std::uint8_t>(digits),
               static_cast<std::uint8_t>(decimals)};
}
constexpr Field binaryField(int offset) {
  return Field{static_cast<std::uint16_t>(offset), 2, FieldKind::Binary, 4, 0};
}

// Text: the field's bytes as they stand (padding included).
std::string getText(ConstBytes record, Field field);
// Text: `value` cut or padded with spaces to the field's length. On a number field the
// characters are stored as they are (used for raw moves).
void putText(Bytes record, Field field, std::string_view value);

// Numbers (zoned, packed, binary): the value, or nullopt when the bytes are not valid.
std::optional<std::int64_t> getNumber(ConstBytes record, Field field);
// The value, or `fallback` when the bytes are not valid.
std::int64_t getNumberOr(ConstBytes record, Field field, std::int64_t fallback);
// Stores `value`; digits beyond the field's width are cut from the left, as a move into a
// shorter numeric field does. Zoned and binary fields store the absolute value.
void putNumber(Bytes record, Field field, std::int64_t value);

// Packed decimal on its own, for tests and tools.
std::optional<std::int64_t> decodePacked(ConstBytes bytes);
void encodePacked(Bytes bytes, std::int64_t value);

// A fixed record: the bytes and descriptor-based access. Layouts derive from it.
template <std::size_t N>
struct FixedRecord {
  static constexpr std::size_t kSize = N;
  std::array<char, N> data;

  FixedRecord() { data.fill(' '); }
  Bytes bytes() { return {data.data(), N}; }
  ConstBytes bytes() const { return {data.data(), N}; }

  std::string text(Field f) const { return getText(bytes(), f); }
  void setText(Field f, std::string_view v) { putText(bytes(), f, v); }
  std::optional<std::int64_t> number(Field f) const { return getNumber(bytes(), f); }
  std::int64_t numberOr(Field f, std::int64_t fallback = 0) const {
    return getNumberOr(bytes(), f, fallback);
  }
  void setNumber(Field f, std::int64_t v) { putNumber(bytes(), f, v); }

  friend bool operator==(const FixedRecord&, const FixedRecord&) = default;
};

// Text helpers used by many layouts.
std::string trimRight(std::string_view s);
std::string padRight(std::string_view s, std::size_t length);
// The number the digits of a text make; other characters are passed over ("12 " is 12, "" 0).
std::int64_t valueOfDigits(std::string_view s);
// Cents as a screen shows an amount: thousands separated by commas, two decimals, a minus in
// front when negative ("-1,234.56", "0.05", "0.00").
std::string groupedAmount(std::int64_t cents);
// Whether the text is all spaces (an empty text is blank too).
inline bool isBlank(std::string_view s) {
  return s.find_first_not_of(' ') == std::string_view::npos;
}

}  // namespace qrv
