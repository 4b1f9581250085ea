#pragma once
// The account file QRV1030D.DAT (ACCT-REC, 85 bytes, indexed) and the standard accounts files
// QRV1031D.DAT, QRV1032D.DAT, QRV1033D.DAT (one STD-TABLE record of 150 x 33 bytes,
// sequential), with the account types and the ten standard number ranges.
//
// A sample account record: "01000001" "CHECK1" "First State Bank Checking" (padded to 30)
// "    " "N" "B" and 35 spaces: number, abbreviation, description, units, auto-alloc, type.

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "common/field.h"
#include "platform/file_handler.h"

namespace qrv {

// ACCT-REC
inline constexpr Field ACCT_NO = zonedField(0, 8);          // prime key: main + detail
inline constexpr Field ACCT_MAIN_NO = zonedField(0, 5);     // 5 digits, "00000" never stored
inline constexpr Field ACCT_DETAIL_NO = zonedField(5, 3);   // 3 digits, "000" the main account
inline constexpr Field ACCT_ABBREV = textField(8, 6);       // alternate key, unique, never blank
inline constexpr Field ACCT_DESC = textField(14, 30);       // description
inline constexpr Field ACCT_UNITS = textField(44, 4);       // unit of quantities, free text
inline constexpr Field ACCT_AUTO_ALLOC = textField(48, 1);  // "Y"/"N"; always "N" for a bank
inline constexpr Field ACCT_TYPE = textField(49, 1);        // "B" "A" "L" "C" "R" "E"
inline constexpr Field ACCT_RESERVED = textField(50, 35);   // spaces

struct AcctRec : FixedRecord<85> {};

// STD-TABLE: 150 entries STD-ENTRY of 33 bytes, entry n (0-based) at 33 x n.
inline constexpr int kStdEntries = 150;
inline constexpr int kStdEntrySize = 33;
inline constexpr Field STD_DESC = textField(0, 30);       // description, within an entry
inline constexpr Field STD_MAIN_NO = packedField(30, 5);  // packed, 5 digits, within an entry

struct StdTable : FixedRecord<kStdEntries * kStdEntrySize> {
  // Entry `index` (0-based): its description (30) and main number (0 in an unused entry).
  std::string desc(int index) const { return text(STD_DESC.at(index, kStdEntrySize)); }
  std::int64_t mainNo(int index) const { return numberOr(STD_MAIN_NO.at(index, kStdEntrySize)); }
  void set(int index, std::int64_t mainNo, std::string_view desc) {
    setText(STD_DESC.at(index, kStdEntrySize), desc);
    setNumber(STD_MAIN_NO.at(index, kStdEntrySize), mainNo);
  }
  // Every entry unused: spaces in the description, packed zero in the number.
  void clear() {
    for (int i = 0; i < kStdEntries; ++i) set(i, 0, "");
  }
};

// The files.
inline constexpr std::string_view kAccountFileName = "QRV1030D.DAT";
const FileLayout& accountFileLayout();
// "QRV103" + variant digit + "D.DAT", sequential, one 4950-byte record.
FileLayout stdFileLayout(char variantDigit);

// ---- Account types and the standard ranges ----

// The six letters, in the order of the type help window: E R C L A B.
inline constexpr std::string_view kAccountTypes = "ERCLAB";
// "E = EXPENSE ACCT" ... "B = BANK ACCT" (help window line); empty for another letter.
std::string_view accountTypeHelpLine(char type);
// "EXPENSE" ... "BANK" (printed type); empty for another letter.
std::string_view accountTypePrinted(char type);
bool isAccountType(char type);

struct StdRange {
  std::string_view low;
  std::string_view high;
  char type;
};
// The ten standard ranges of ACCT-MAIN-NO, in their order.
extern const std::array<StdRange, 10> kStdRanges;

// Type from number: the type of the last of the ten ranges that holds the 5-digit number
// (compared as text); nullopt outside all ranges (06000 and up), where the type stays as it was.
std::optional<char> typeFromNumber(std::string_view mainNo);

// A bank account's main number lies from 01000 to 01100.
bool isBankNumber(std::string_view mainNo);
bool isBankNumber(std::int64_t mainNo);
// Bank range check: type "B" needs a bank number; no other type is tested. False means
// kInvalidTypeAcctNo.
bool typeNumberAllowed(char type, std::string_view mainNo);
inline constexpr std::string_view kInvalidTypeAcctNo = "INVALID TYPE/ACCT NO";

// The account that carries money between two bank accounts (a check paid into another bank
// account is booked here and becomes a deposit on the other account).
inline constexpr std::int64_t kTransferAccount = 1120000;  // 01120-000

// Standard description: the first entry with this main number gives its description and the
// type from the number; otherwise "NON-STANDARD ACCT NUMBER" (padded to 30) and the type that
// was given. Unused entries (number 0) never match.
struct StdDescription {
  std::string desc;  // 30 characters
  char type;
  bool standard;
};
inline constexpr std::string_view kNonStandardAcct = "NON-STANDARD ACCT NUMBER";
StdDescription standardDescription(const StdTable& table, std::string_view mainNo,
                                   char currentType);

// Where the standard list starts for a new account of `type`: the first entry at or above the
// first range of the type (L range 3, C range 4, R range 5, E range 8); 0 for B, A, another
// letter, or when no entry lies that high.
int stdStartPosition(const StdTable& table, char type);

// The standard accounts variant from CO-PKG-TYPE: '2' for "B" or "P", '3' for "F", '1' else.
char stdVariantDigit(char packageType);
// "QRV1031D.DAT" and so on.
std::string stdFileName(char packageType);

}  // namespace qrv
