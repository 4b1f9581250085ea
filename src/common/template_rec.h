#pragma once
// The check template file QRV1060D.DAT (TMPL-FILE, 77 bytes, indexed on bytes 0-8) and the
// distribution line DTL-LINE (50 bytes) that it stores, the line of the check form's detail
// table.
//
// A template record: packed 0 (2 bytes), "2", the payee's number (packed 7), the line number
// "01"-"10", the 50-byte line, packed 0 (4 bytes), 14 spaces. A payee's template is the run of
// lines "01", "02", ... up to the first that is missing; at most ten.

#include <cstdint>
#include <string_view>

#include "common/field.h"
#include "platform/file_handler.h"

namespace qrv {

// ---- DTL-LINE (50 bytes) ----
inline constexpr Field LINE_ACCT_CODE = textField(0, 6);       // account abbreviation
inline constexpr Field LINE_ACCT_NO = zonedField(6, 8);        // 8 digits, main + detail
inline constexpr Field LINE_ENT_CODE = textField(14, 6);       // enterprise abbreviation
inline constexpr Field LINE_ENT_NO = zonedField(20, 3);        // 3 digits
inline constexpr Field LINE_DESC = textField(23, 18);          // description
inline constexpr Field LINE_QUANTITY = packedField(41, 7, 2);  // packed, 7 digits, 2 decimals
inline constexpr Field LINE_AMOUNT = packedField(45, 9, 2);    // packed, 9 digits, 2 decimals

struct DtlLine : FixedRecord<50> {
  // Spaces in the texts, "00000000" account, "000" enterprise, zero packed fields.
  static DtlLine blank();
};

inline constexpr int kDtlLines = 10;

// ---- The template record (77 bytes) ----
inline constexpr Field TPL_KEY = textField(0, 9);          // prime key, unique
inline constexpr Field TPL_PREFIX = packedField(0, 3);     // packed, 3 digits, always 0
inline constexpr Field TPL_TYPE = textField(2, 1);         // "2" (check) in every record
inline constexpr Field TPL_NAME_NO = packedField(3, 7);    // packed, 7 digits: the payee
inline constexpr Field TPL_LINE_NO = zonedField(7, 2);     // "01"-"10"
inline constexpr Field TPL_LINE = textField(9, 50);        // one DTL-LINE
inline constexpr Field TPL_SPARE_NO = packedField(59, 7);  // packed, 7 digits, always 0
inline constexpr Field TPL_SPARE = textField(63, 14);      // spaces

struct TmplRec : FixedRecord<77> {
  // The record of line `lineNo` of the template of `payee` (low seven digits of NAME-NO), with
  // a blank line.
  static TmplRec forLine(std::int64_t payee, int lineNo);
  DtlLine line() const;
  void setLine(const DtlLine& line);
};

inline constexpr std::string_view kTemplateFileName = "QRV1060D.DAT";
const FileLayout& templateFileLayout();

}  // namespace qrv
