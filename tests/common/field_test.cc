// The codecs of the record layouts: text, zoned digits, packed decimal and 16-bit binary.

#include "common/field.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

namespace qrv {
namespace {

std::string hex(std::string_view bytes) {
  static const char* digits = "0123456789ABCDEF";
  std::string out;
  for (char c : bytes) {
    auto b = static_cast<unsigned char>(c);
    out += digits[b >> 4];
    out += digits[b & 0x0F];
  }
  return out;
}

std::string unhex(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i + 1 < text.size(); i += 2)
    out += static_cast<char>(std::stoi(std::string(text.substr(i, 2)), nullptr, 16));
  return out;
}

struct DecodeCase {
  int line;
  Field field;
  const char* bytes;  // hex
  std::optional<std::int64_t> value;
};

TEST(FieldCodec, ReadsEveryKindFromItsBytes) {
  const DecodeCase cases[] = {
      // packed: sign C positive, D negative, F read as positive
      {1, packedField(0, 3), "123C", 123},
      {2, packedField(0, 3), "123D", -123},
      {3, packedField(0, 3), "123F", 123},
      {4, packedField(0, 1), "0C", 0},
      {5, packedField(0, 1), "0D", 0},
      {6, packedField(0, 2), "045C", 45},  // even digit count: a leading zero half-byte
      {7, packedField(0, 9), "999999999C", 999999999},
      {8, packedField(0, 11, 2), "00000012345D", -12345},  // an amount in cents
      {9, packedField(0, 18), "0999999999999999999C", 999999999999999999},
      // not valid packed data: a clear "no value", never a crash
      {10, packedField(0, 3), "123A", std::nullopt},  // sign half-byte A
      {11, packedField(0, 3), "123E", std::nullopt},  // sign half-byte E
      {12, packedField(0, 3), "1234", std::nullopt},  // a digit where the sign goes
      {13, packedField(0, 3), "1A3C", std::nullopt},  // a digit half-byte over 9
      {14, packedField(0, 3), "2020", std::nullopt},  // spaces
      {15, packedField(0, 18), "9999999999999999999C", std::nullopt},  // past int64
      // zoned: digits as characters
      {16, zonedField(0, 2), "3132", 12},
      {17, zonedField(0, 2), "2037", std::nullopt},  // " 7"
      {18, zonedField(0, 2), "2D31", std::nullopt},  // "-1"
      // binary: 16 bits, most significant byte first, unsigned
      {19, binaryField(0), "0041", 65},
      {20, binaryField(0), "FFFF", 65535},
      {21, binaryField(0), "0100", 256},
  };
  for (const DecodeCase& c : cases) {
    SCOPED_TRACE(c.line);
    std::string bytes = unhex(c.bytes);
    EXPECT_EQ(getNumber(ConstBytes(bytes.data(), bytes.size()), c.field), c.value);
    if (c.field.kind == FieldKind::Packed) {
      EXPECT_EQ(decodePacked(ConstBytes(bytes.data(), bytes.size())), c.value);
    }
  }
}

struct EncodeCase {
  int line;
  Field field;
  std::int64_t value;
  const char* bytes;  // hex
  std::int64_t readBack;
};

TEST(FieldCodec, WritesEveryKindAndReadsItBack) {
  const EncodeCase cases[] = {
      {1, packedField(0, 5), 1250, "01250C", 1250},
      {2, packedField(0, 5), -1250, "01250D", -1250},  // negative written D, read back negative
      {3, packedField(0, 5), 0, "00000C", 0},
      {4, packedField(0, 2), 7, "007C", 7},
      {5, packedField(0, 3), 12345, "345C", 345},  // digits beyond the field cut from the left
      {6, packedField(0, 3), -1000, "000C", 0},    // cut to zero: no negative zero
      {7, packedField(0, 9), 999999999, "999999999C", 999999999},
      {8, packedField(0, 11, 2), -99999999999, "99999999999D", -99999999999},
      {9, packedField(0, 18), INT64_MIN, "0223372036854775808D", -223372036854775808},
      {10, zonedField(0, 2), 7, "3037", 7},
      {11, zonedField(0, 2), 123, "3233", 23},
      {12, zonedField(0, 2), -5, "3035", 5},  // zoned fields are unsigned
      {13, binaryField(0), 65, "0041", 65},
      {14, binaryField(0), 65535, "FFFF", 65535},
      {15, binaryField(0), 65536 + 3, "0003", 3},
  };
  for (const EncodeCase& c : cases) {
    SCOPED_TRACE(c.line);
    std::string record(c.field.length + 2, '*');
    Bytes area(record.data() + 1, c.field.length);
    Field f = c.field;
    putNumber(area, f, c.value);
    EXPECT_EQ(hex(std::string_view(record).substr(1, c.field.length)), c.bytes);
    EXPECT_EQ(record.front(), '*');
    EXPECT_EQ(record.back(), '*') << "nothing written past the field";
    EXPECT_EQ(getNumber(ConstBytes(area.data(), area.size()), f), c.readBack);
  }
}

TEST(FieldCodec, TextIsCutOrPaddedWithSpaces) {
  FixedRecord<12> record;
  const Field name = textField(2, 5);
  record.setText(name, "AB");
  EXPECT_EQ(record.text(name), "AB   ");
  record.setText(name, "ABCDEFGH");
  EXPECT_EQ(record.text(name), "ABCDE");
  EXPECT_EQ(std::string(record.data.begin(), record.data.end()), "  ABCDE     ");
  EXPECT_EQ(trimRight("AB  "), "AB");
  EXPECT_EQ(trimRight("    "), "");
  EXPECT_EQ(padRight("ABC", 2), "AB");
}

TEST(FieldCodec, FieldsOutsideTheRecordAreRefusedNotOverrun) {
  FixedRecord<4> record;
  const Field beyond = packedField(3, 5);
  record.setNumber(beyond, 12);
  EXPECT_EQ(std::string(record.data.begin(), record.data.end()), "    ");
  EXPECT_EQ(record.number(beyond), std::nullopt);
  EXPECT_EQ(record.numberOr(beyond, -1), -1);
  EXPECT_EQ(record.text(textField(2, 5)), "     ");
}

TEST(FieldCodec, RepeatedFieldsStepByTheirStride) {
  const Field rank = textField(224 + 29, 1);
  EXPECT_EQ(rank.at(0, 30).offset, 253);
  EXPECT_EQ(rank.at(4, 30).offset, 253 + 120);
}

TEST(GroupedAmount, CommasTwoDecimalsAndALeadingMinus) {
  struct {
    std::int64_t cents;
    const char* shown;
  } cases[] = {{0, "0.00"},
               {5, "0.05"},
               {-5, "-0.05"},
               {100000, "1,000.00"},
               {-123456789, "-1,234,567.89"},
               {99999999999, "999,999,999.99"},
               {INT64_MIN, "-92,233,720,368,547,758.08"}};
  for (const auto& c : cases) EXPECT_EQ(groupedAmount(c.cents), c.shown) << c.cents;
}

}  // namespace
}  // namespace qrv
