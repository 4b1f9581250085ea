#pragma once
// The rules of the name entry window that need no screen and no file: the range check of the
// name parts, the name type and auto-check answers, the look-up's type filter, and the digit
// fields (zip, phone, fax, social security number) shown with dashes and kept as numbers.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace qrv {

// A changed company, last or first name must not sort below all spaces nor above `zCount`
// lower-case "z" followed by spaces (compared byte by byte as unsigned characters), so a name
// starting with a control character or a character above "z" is refused. All spaces passes.
bool nameInRange(std::string_view value, std::size_t zCount);

// The name type letters the help window lists: "R", "E", "C", "V".
bool validNameType(char type);

// The auto-check answer as stored: "Y", "N" or space; "y" is taken as "Y". Anything else is
// refused (nullopt), and the window says "INVALID RESPONSE".
std::optional<char> autoCheckAnswer(char typed);

// The look-up's type filter (byte 0 of LINK-PARMS on entry): "R" passes only receivable
// accounts, "V" every name but receivable accounts, anything else every name.
bool passesTypeFilter(char filter, char nameType);

// Digit masks: "9" is a digit, any other character is shown as it stands.
inline constexpr std::string_view kZipMask = "99999-9999";
inline constexpr std::string_view kPhoneMask = "999-999-9999";
inline constexpr std::string_view kSsnMask = "999-99-9999";

// The number shown in the mask, leading zeros kept ("00000-0000" for zero).
std::string formatDigits(std::int64_t value, std::string_view mask);

// The number typed in a masked field. Spaces count as zeros, so an empty field is 0 and "12345"
// in a zip field is 12345-0000; the mask's own separators may be typed or left as spaces.
// Anything else (a letter, a separator in a digit place) gives nullopt.
std::optional<std::int64_t> parseDigits(std::string_view text, std::string_view mask);

}  // namespace qrv
