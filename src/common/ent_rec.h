#pragma once
// The enterprise file QRV1040D.DAT: one sequential record of 1320 bytes, ENT-TABLE, holding
// 30 entries ENT-ENTRY of 44 bytes; and the table of the 185 standard enterprises.
//
// Used entries are contiguous from entry 1 in ascending order of ENT-ABBREV; the first entry
// whose abbreviation is spaces ends the list. A free entry holds spaces and zeros.

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "common/field.h"
#include "platform/file_handler.h"

namespace qrv {

// ENT-ENTRY
inline constexpr Field ENT_ABBREV = textField(0, 6);           // spaces mark a free entry
inline constexpr Field ENT_DESC = textField(6, 30);            // description
inline constexpr Field ENT_NO = packedField(36, 3);            // packed, 3 digits (001-999)
inline constexpr Field ENT_ALLOC_PCT = packedField(38, 5, 2);  // packed, 5 digits, 2 decimals
inline constexpr Field ENT_ACRES = packedField(41, 5);         // packed, 5 digits: acres or head

struct EntEntry : FixedRecord<44> {
  // A free entry: spaces in the texts, zero in the three numbers.
  static EntEntry blank() {
    EntEntry e;
    e.setNumber(ENT_NO, 0);
    e.setNumber(ENT_ALLOC_PCT, 0);
    e.setNumber(ENT_ACRES, 0);
    return e;
  }
  bool isFree() const { return text(ENT_ABBREV) == "      "; }
};

inline constexpr int kEntEntries = 30;
inline constexpr int kEntEntrySize = 44;

struct EntTable : FixedRecord<kEntEntries * kEntEntrySize> {
  // Every entry free.
  static EntTable blank() {
    EntTable t;
    for (int i = 0; i < kEntEntries; ++i) t.setEntry(i, EntEntry::blank());
    return t;
  }
  EntEntry entry(int index) const {
    EntEntry e;
    std::copy_n(data.begin() + index * kEntEntrySize, kEntEntrySize, e.data.begin());
    return e;
  }
  void setEntry(int index, const EntEntry& e) {
    std::copy_n(e.data.begin(), kEntEntrySize, data.begin() + index * kEntEntrySize);
  }
  // Used entries: those before the first free one.
  int usedCount() const {
    int n = 0;
    while (n < kEntEntries && !entry(n).isFree()) ++n;
    return n;
  }
};

inline constexpr std::string_view kEnterpriseFileName = "QRV1040D.DAT";
const FileLayout& enterpriseFileLayout();

// ---- The standard enterprises ----

struct StdEnterprise {
  int number;
  std::string_view name;
};
// 185 entries in ascending order of number.
extern const std::array<StdEnterprise, 185> kStdEnterprises;

inline constexpr std::string_view kNonStandardEnt = "NON-STANDARD ENT CODE";
// The standard name of an enterprise number padded to 30, or "NON-STANDARD ENT CODE" padded.
std::string standardEntName(int number);
// Whether the number is in the standard table.
bool isStandardEnterprise(int number);

}  // namespace qrv
