#pragma once
// The check form as records: ENTRY-REC (294 bytes, the fields of the transaction entry form)
// and DTL-TABLE (ten 50-byte DTL-LINE distribution lines). The check programs hand both, byte
// for byte, to the check print programs, and the automatic checks keep ENTRY-REC in their work
// file, so the offsets below are a contract.
//
// The number fields of ENTRY-REC are zoned digits as the form shows them; a blank record has
// spaces in its texts and zeros in its numbers (number "0000000", amount "00000000000",
// quantity "000000000").

#include <cstdint>

#include "common/field.h"
#include "common/template_rec.h"

namespace qrv {

// ---- ENTRY-REC (294 bytes) ----
inline constexpr Field ENTRY_NUMBER = zonedField(0, 7);           // check (deposit) number
inline constexpr Field ENTRY_BANK_CODE = textField(7, 6);         // bank account's ACCT-ABBREV
inline constexpr Field ENTRY_NAME = textField(13, 30);            // pay-to / received-from name
inline constexpr Field ENTRY_ADDR_1 = textField(43, 30);          // address line 1
inline constexpr Field ENTRY_ADDR_2 = textField(73, 30);          // address line 2
inline constexpr Field ENTRY_CITY_LINE = textField(103, 30);      // city, state and ZIP
inline constexpr Field ENTRY_AMOUNT = zonedField(133, 11, 2);     // 11 digits, 2 decimals
inline constexpr Field ENTRY_MEMO = textField(144, 25);           // memo
inline constexpr Field ENTRY_PAYEE_ACCT_NO = textField(169, 25);  // NAME-ACCT-NO of the payee
inline constexpr Field ENTRY_NAME_TYPE = textField(194, 1);       // NAME-TYPE of the payee
inline constexpr Field ENTRY_PURP_CODE = textField(195, 6);       // purpose account code
inline constexpr Field ENTRY_PURP_DESC = textField(201, 30);      // purpose account description
inline constexpr Field ENTRY_DESC = textField(231, 18);           // description
inline constexpr Field ENTRY_ENT_CODE = textField(249, 6);        // enterprise code
inline constexpr Field ENTRY_QUANTITY = zonedField(255, 9, 2);    // 9 digits, 2 decimals
inline constexpr Field ENTRY_ENT_DESC = textField(264, 30);       // enterprise description

struct EntryRec : FixedRecord<294> {
  // Spaces in every text, zeros in every number.
  static EntryRec blank();
};

// ---- DTL-TABLE (500 bytes): ten DTL-LINE (template_rec.h), line 1 at offset 0 ----
inline constexpr int kDtlLineSize = static_cast<int>(DtlLine::kSize);

struct DtlTable : FixedRecord<kDtlLines * DtlLine::kSize> {
  // Ten blank lines.
  static DtlTable blank();
  // Line `index` 0-9 (line 1 is index 0).
  DtlLine line(int index) const;
  void setLine(int index, const DtlLine& line);
  // A field of line `index`: LINE_AMOUNT.at(index, kDtlLineSize).
  static constexpr Field field(Field lineField, int index) {
    return lineField.at(index, kDtlLineSize);
  }
  // The sum of the ten line amounts in cents (the detail total); a damaged amount counts 0.
  std::int64_t total() const;
};

}  // namespace qrv
