#pragma once
// The company file QRV1010D.DAT: relative, one 700-byte record at record number 1. The table of
// its bytes is in docs/FORMATS.md.
//
// A sample: 9 spaces, "A" (package), "C" (cash), " ", 4 spaces, " ", "GREEN ACRES FARM" padded
// to 30, the address, city, county and state, then packed zip and tax id, the fiscal year
// "26" "12" "11", the window colours 0x0041 0x0041, check type "1", the counters, five
// security lines of 30 bytes and six headings of 25.

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <string_view>

#include "common/field.h"
#include "platform/env.h"
#include "platform/file_handler.h"

namespace qrv {

// The company record.
inline constexpr Field CO_RESERVED_0 = textField(0, 9);      // spaces
inline constexpr Field CO_PKG_TYPE = textField(9, 1);        // "A" "B" "F" "P"
inline constexpr Field CO_ACCT_METHOD = textField(10, 1);    // "C" cash, "A" accrual
inline constexpr Field CO_FLAG_11 = textField(11, 1);        // passed on in LP-FLAG-57
inline constexpr Field CO_RESERVED_12 = textField(12, 4);    // spaces
inline constexpr Field CO_ADJUST_FLAG = textField(16, 1);    // "Y": void/correct on adjusting files
inline constexpr Field CO_NAME = textField(17, 30);          // company name
inline constexpr Field CO_ADDR_1 = textField(47, 30);        // address line 1
inline constexpr Field CO_ADDR_2 = textField(77, 30);        // address line 2
inline constexpr Field CO_CITY = textField(107, 30);         // city
inline constexpr Field CO_COUNTY = textField(137, 15);       // county
inline constexpr Field CO_STATE = textField(152, 2);         // state
inline constexpr Field CO_ZIP = packedField(154, 9);         // packed, 9 digits (5 + 4)
inline constexpr Field CO_TAX_ID = packedField(159, 9);      // packed, 9 digits
inline constexpr Field CO_OPER_TYPE = packedField(164, 2);   // packed, 2 digits: 01 to 09
inline constexpr Field CO_RESERVED_166 = textField(166, 7);  // spaces
inline constexpr Field CO_START_DATE = packedField(173, 8);  // packed, 8 digits: MMDDYYYY
inline constexpr Field CO_FY_END_YEAR = zonedField(178, 2);  // 2 digits "yy"
inline constexpr Field CO_FY_END_MONTH = zonedField(180, 2);   // 2 digits 01 to 12
inline constexpr Field CO_LAST_PERIOD = zonedField(182, 2);    // 2 digits 01 to 12
inline constexpr Field CO_RESERVED_184 = textField(184, 21);   // spaces
inline constexpr Field CO_COLOR_1 = binaryField(205);          // binary: window colour 1
inline constexpr Field CO_COLOR_2 = binaryField(207);          // binary: window colour 2
inline constexpr Field CO_NUM_209 = packedField(209, 3);       // packed, 3 digits: LP-NUM-41
inline constexpr Field CO_RESERVED_211 = textField(211, 1);    // space
inline constexpr Field CO_CHECK_TYPE = textField(212, 1);      // check form "1" to "9"
inline constexpr Field CO_BANK_MAIN = packedField(213, 5);     // packed, 5 digits
inline constexpr Field CO_BANK_DETAIL = packedField(216, 3);   // packed, 3 digits
inline constexpr Field CO_LAST_VENDOR = packedField(218, 5);   // packed, 5 digits: counter
inline constexpr Field CO_LAST_TXN = packedField(221, 5);      // packed, 5 digits: counter
inline constexpr Field CO_SECURITY = textField(224, 150);      // 5 security lines of 30
inline constexpr Field CO_HEADINGS = textField(374, 150);      // 6 headings of 25
inline constexpr Field CO_RESERVED_524 = textField(524, 50);   // spaces
inline constexpr Field CO_LABOR_MAIN = packedField(574, 5);    // packed, 5 digits
inline constexpr Field CO_LABOR_DETAIL = packedField(577, 3);  // packed, 3 digits
inline constexpr Field CO_RESERVED_579 = textField(579, 121);  // spaces

// Security line n (0-based, 0 to 4): SEC_LAST_NAME.at(n, kSecurityLineSize) and so on.
inline constexpr int kSecurityLines = 5;
inline constexpr int kSecurityLineSize = 30;
inline constexpr Field SEC_LAST_NAME = textField(224, 15);   // operator's last name
inline constexpr Field SEC_FIRST_NAME = textField(239, 10);  // operator's first name
inline constexpr Field SEC_PASSWORD = textField(249, 4);     // compared exactly
inline constexpr Field SEC_RANK = textField(253, 1);         // rank digit, lower may do more

// Heading n (0-based, 0 to 5): CO_HEADING.at(n, kHeadingSize).
inline constexpr int kHeadings = 6;
inline constexpr int kHeadingSize = 25;
inline constexpr Field CO_HEADING = textField(374, 25);

struct CompanyRec : FixedRecord<700> {
  static Field securityField(Field f, int line) { return f.at(line, kSecurityLineSize); }
  static Field heading(int index) { return CO_HEADING.at(index, kHeadingSize); }
};

inline constexpr std::string_view kCompanyFileName = "QRV1010D.DAT";
// Relative, 700 bytes.
const FileLayout& companyFileLayout();

// A fresh record: spaces in the text, zero in every number, so every packed field is valid.
CompanyRec blankCompanyRec();

// Read step: opens QRV1010D.DAT shared for input (waiting while "File in use"), reads record 1,
// closes. Any status but "00" is the fatal file error naming "QRV1010D.DAT" (ends the run).
CompanyRec readCompany(Env& env);

// Rewrite step: opens for input-output (waiting while in use), rewrites record 1 from `rec`
// as it stands, closes; any status but "00" ends the run with the file error. This puts back
// every field: a program that gives out a number kept in the record uses rewriteCompanyFields
// or takeCompanyNumber instead, so it never puts back a counter another operator raised.
void rewriteCompany(Env& env, const CompanyRec& rec);

// Rewrites only `fields` from `rec`: inside a unit of work (joining the caller's, if any) the
// record is read as it is on disk, those fields are set from `rec`, and it is rewritten. `rec`
// then holds the record as written (other operators' changes included).
void rewriteCompanyFields(Env& env, CompanyRec& rec, std::span<const Field> fields);
void rewriteCompanyFields(Env& env, CompanyRec& rec, std::initializer_list<Field> fields);

// What a caller does after a look-up window handed back "W" (it gave out a name number into the
// caller's copy): inside a unit of work the record is read as it is on disk and `counter` is
// rewritten from `rec` only when `rec` holds a higher number, so the caller never lowers a
// counter that another operator raised meanwhile. `rec` then holds the record as on disk.
void raiseCompanyCounter(Env& env, CompanyRec& rec, Field counter);

// Gives out the next number of a counter (CO_LAST_VENDOR, CO_LAST_TXN): inside a unit of work
// (joining the caller's, so the number and the records that use it commit together) the
// record is read as it is on disk, the counter raised by 1 and rewritten. Answers the new
// number, or nullopt when the counter is full (99999): a number is never given out twice, so
// nothing is written then and the caller shows its out-of-range message. `rec` then holds the
// record as on disk.
std::optional<std::int64_t> takeCompanyNumber(Env& env, CompanyRec& rec, Field counter);

}  // namespace qrv
