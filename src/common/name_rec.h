#pragma once
// The name and address file QRV1050D.DAT: NAME-REC, 340 bytes, indexed on NAME-NO (unique)
// and on NAME-SEARCH, the first five characters of the name (duplicates; letters compare as
// capitals, so "smith" finds "Smith" and "SMITH" alike).

#include <cstdint>
#include <optional>
#include <string_view>

#include "common/field.h"
#include "platform/file_handler.h"

namespace qrv {

// NAME-REC
inline constexpr Field NAME_NO = zonedField(0, 9);               // prime key, 9 digits, never 0
inline constexpr Field NAME_TEXT = textField(9, 30);             // company name, or last + first
inline constexpr Field NAME_LAST = textField(9, 15);             // form "P": last name
inline constexpr Field NAME_FIRST = textField(24, 15);           // form "P": first name
inline constexpr Field NAME_SEARCH = textField(9, 5);            // alternate key: the "Name Code"
inline constexpr Field NAME_FORM = textField(39, 1);             // "C" company, "P" person
inline constexpr Field NAME_ADDR_1 = textField(40, 25);          // address line 1
inline constexpr Field NAME_ADDR_2 = textField(65, 25);          // address line 2
inline constexpr Field NAME_CITY = textField(90, 15);            // city
inline constexpr Field NAME_STATE = textField(105, 2);           // state
inline constexpr Field NAME_ADDR_ZIP = packedField(107, 9);      // packed, 9 digits (5 + 4)
inline constexpr Field NAME_SSN = packedField(112, 9);           // packed, 9 digits
inline constexpr Field NAME_PHONE = packedField(117, 11);        // packed, 11 digits, low 10 used
inline constexpr Field NAME_FAX = packedField(123, 11);          // packed, 11 digits, low 10 used
inline constexpr Field NAME_TYPE = textField(129, 1);            // "V" "E" "C" "R"
inline constexpr Field NAME_RESERVED_NO = packedField(130, 7);   // packed, 7 digits, zero
inline constexpr Field NAME_CHECK_AMT = packedField(134, 9, 2);  // packed, 9 digits, 2 decimals
inline constexpr Field NAME_AUTO_CHECK = textField(139, 1);      // "Y", "N" or space
inline constexpr Field NAME_ACCT_NO = textField(140, 25);        // our account with the payee
inline constexpr Field NAME_RESERVED_1 = textField(165, 3);      // spaces
inline constexpr Field NAME_TERMS = textField(168, 1);           // terms code
inline constexpr Field NAME_RESERVED_2 = textField(169, 171);    // spaces

struct NameRec : FixedRecord<340> {};

inline constexpr std::string_view kNameFileName = "QRV1050D.DAT";
const FileLayout& nameFileLayout();

// A new name record: all spaces, NAME-NO set, the packed fields zero with a positive sign.
NameRec newNameRecord(std::int64_t nameNumber);

// Form "P": the last name padded to 15 followed by the first name padded to 15.
void setPersonName(NameRec& rec, std::string_view last, std::string_view first);

// The number for a new name from CO-LAST-VENDOR: last + 1, or nullopt when it would not fit the
// five-digit counter (kVendorOutOfRange), so that no number is ever given out twice.
std::optional<std::int64_t> nextNameNumber(std::int64_t lastVendor);
inline constexpr std::int64_t kLastNameNumber = 99999;
inline constexpr std::string_view kVendorOutOfRange = "VENDOR # OUT OF RANGE";

// The payee number kept in transactions and templates: the low seven digits of NAME-NO.
inline std::int64_t payeeNumber(std::int64_t nameNumber) { return nameNumber % 10000000; }

// Name types in the order of the help window, with its lines.
inline constexpr std::string_view kNameTypes = "RECV";
std::string_view nameTypeHelpLine(char type);  // "R = RECEIVABLE ACCOUNT" ...; empty else

}  // namespace qrv
