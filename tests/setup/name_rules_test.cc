// The name entry window's rules that need no screen: range checks, answers, the type filter and
// the masked digit fields.

#include "setup/shared/name_rules.h"

#include <gtest/gtest.h>

namespace qrv {
namespace {

TEST(NameRange, RefusesWhatSortsOutsideSpacesToZs) {
  struct Case {
    std::string value;
    std::size_t zCount;
    bool inRange;
  };
  const Case cases[] = {
      {std::string(30, ' '), 25, true},                         // blank is allowed
      {"SMITHFIELD FEED" + std::string(15, ' '), 25, true},     // ordinary name
      {std::string(25, 'z') + std::string(5, ' '), 25, true},   // the upper bound itself
      {std::string(26, 'z') + std::string(4, ' '), 25, false},  // one "z" too many
      {"{ABC" + std::string(26, ' '), 25, false},               // above "z"
      {"\x01"
       "ABC" +
           std::string(26, ' '),
       25, false},                                              // control character
      {std::string("\xC7") + std::string(29, ' '), 25, false},  // high byte compares unsigned
      {std::string(15, 'z'), 15, true},                         // last name: 15 "z"
      {std::string(11, 'z') + std::string(4, ' '), 10, false},  // first name: only 10 "z"
      {std::string(10, 'z') + std::string(5, ' '), 10, true},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i)
    EXPECT_EQ(nameInRange(cases[i].value, cases[i].zCount), cases[i].inRange) << "case " << i;
}

TEST(NameAnswers, LowerYIsTakenAsUpperAndOthersRefused) {
  EXPECT_EQ(autoCheckAnswer('y'), 'Y');
  EXPECT_EQ(autoCheckAnswer('Y'), 'Y');
  EXPECT_EQ(autoCheckAnswer('N'), 'N');
  EXPECT_EQ(autoCheckAnswer(' '), ' ');
  EXPECT_EQ(autoCheckAnswer('X'), std::nullopt);
  EXPECT_EQ(autoCheckAnswer('n'), std::nullopt);
  for (char t : std::string("RECV")) EXPECT_TRUE(validNameType(t)) << t;
  for (char t : std::string("rvX 0")) EXPECT_FALSE(validNameType(t)) << t;
}

TEST(NameTypeFilter, VendorFilterNeverPassesReceivables) {
  EXPECT_FALSE(passesTypeFilter('V', 'R'));
  EXPECT_TRUE(passesTypeFilter('V', 'V'));
  EXPECT_TRUE(passesTypeFilter('V', 'E'));
  EXPECT_TRUE(passesTypeFilter('R', 'R'));
  EXPECT_FALSE(passesTypeFilter('R', 'V'));
  EXPECT_TRUE(passesTypeFilter(' ', 'R'));
  EXPECT_TRUE(passesTypeFilter('W', 'C'));
}

TEST(NameDigits, MaskedFieldsRoundTrip) {
  EXPECT_EQ(formatDigits(0, kZipMask), "00000-0000");
  EXPECT_EQ(formatDigits(504011234, kZipMask), "50401-1234");
  EXPECT_EQ(formatDigits(5155550100, kPhoneMask), "515-555-0100");
  EXPECT_EQ(formatDigits(123456789, kSsnMask), "123-45-6789");
  struct Case {
    std::string text;
    std::string_view mask;
    std::optional<std::int64_t> value;
  };
  const Case cases[] = {
      {"", kZipMask, 0},  // nothing typed stores zero
      {"          ", kZipMask, 0},
      {"50401-1234", kZipMask, 504011234},
      {"5040112345", kZipMask, std::nullopt},  // a digit where the dash goes
      {"504011234", kZipMask, 504011234},      // the digits alone
      {"50401     ", kZipMask, 504010000},     // five digits only
      {"5A401-1234", kZipMask, std::nullopt},
      {"515-555-0100", kPhoneMask, 5155550100},
      {"515 555 0100", kPhoneMask, 5155550100},
      {"123-45-6789", kSsnMask, 123456789},
      {"123-45-67890", kSsnMask, std::nullopt},  // longer than the mask
  };
  for (std::size_t i = 0; i < std::size(cases); ++i)
    EXPECT_EQ(parseDigits(cases[i].text, cases[i].mask), cases[i].value) << "case " << i;
}

}  // namespace
}  // namespace qrv
