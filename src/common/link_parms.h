#pragma once
// LINK-PARMS: the 60-byte parameter record that travels with control from program to program
// and is passed first to every called program.
//
//   offset len field             contents
//   0      1   LP_WRITE_FLAG     "W" between programs: the company record was changed
//   1      1   LP_REQUEST        request code of a call; space at first start and on return
//   2      1   LP_MENU_MAIN      digit of the main-menu choice
//   3      1   LP_MENU_SUB       digit: item position in the pull-down minus 1
//   4      1   LP_RANK           security rank of the operator's password line
//   5      1   (reserved)
//   6      35  LP_CO_NAME        company name (30) and 5 spaces; all spaces before first start
//   41     3   LP_NUM_41         a 3-digit company number, display digits
//   44     6   LP_DATE           today as YYMMDD
//   50     2   LP_COLOR_1        first window colour, 16-bit big-endian binary
//   52     2   LP_COLOR_2        second window colour, 16-bit big-endian binary
//   54     1   LP_PRINTER        "1" dot-matrix printer codes, "2" laser printer codes
//   55     1   LP_PKG_TYPE       package type
//   56     1   LP_ACCT_METHOD    accounting method
//   57     1   LP_FLAG_57        company record byte 11
//   58     1   (reserved)
//   59     1   LP_BEEP_LEN       beep length digit 1, 3, 5 or 7

#include "common/field.h"
#include "platform/bytes.h"

namespace qrv {

struct Env;

inline constexpr Field LP_WRITE_FLAG = textField(0, 1);    // text 1
inline constexpr Field LP_REQUEST = textField(1, 1);       // text 1
inline constexpr Field LP_MENU_MAIN = textField(2, 1);     // text 1, a digit
inline constexpr Field LP_MENU_SUB = textField(3, 1);      // text 1, a digit
inline constexpr Field LP_RANK = textField(4, 1);          // text 1, a digit
inline constexpr Field LP_CO_NAME = textField(6, 35);      // text 35
inline constexpr Field LP_NUM_41 = zonedField(41, 3);      // zoned, 3 digits
inline constexpr Field LP_DATE = textField(44, 6);         // text 6, YYMMDD
inline constexpr Field LP_COLOR_1 = binaryField(50);       // binary 16-bit
inline constexpr Field LP_COLOR_2 = binaryField(52);       // binary 16-bit
inline constexpr Field LP_PRINTER = textField(54, 1);      // text 1
inline constexpr Field LP_PKG_TYPE = textField(55, 1);     // text 1
inline constexpr Field LP_ACCT_METHOD = textField(56, 1);  // text 1
inline constexpr Field LP_FLAG_57 = textField(57, 1);      // text 1
inline constexpr Field LP_BEEP_LEN = zonedField(59, 1);    // zoned, 1 digit

struct LinkParms : FixedRecord<60> {
  // A copy of a parameter span (shorter spans are padded with spaces, longer ones cut).
  static LinkParms from(ConstBytes bytes);
  // Writes this record into a parameter span (as much of it as fits).
  void copyTo(Bytes bytes) const;
};

// The beep length digit of LP_BEEP_LEN when it is 1, 3, 5 or 7; otherwise 1.
int beepLengthOf(const LinkParms& parms);

// What a program does with the LINK-PARMS it is started or called with: the message steps then
// beep for LP_BEEP_LEN.
void adoptLinkParms(Env& env, const LinkParms& parms);

}  // namespace qrv
