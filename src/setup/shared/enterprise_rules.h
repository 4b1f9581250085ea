#pragma once
// The rules of the enterprise table that need no screen and no file: the counters of the
// information window, the search for an abbreviation or a number, the exchange sort, and the
// add, change and delete that keep the table's order:
//
//   - the used entries are contiguous from entry 1 (the first free entry ends the list);
//   - they are in ascending order of ENT-ABBREV (unsigned bytes), which is unique among them;
//   - ENT-NO is not zero in a used entry, and unique among them;
//   - a free entry holds spaces and zeros.
//
// Indexes are 0-based (entry 1 is index 0), as EntTable::entry takes them.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "common/ent_rec.h"

namespace qrv::enterprises {

// "Ent Codes Available" and "Total % Allocated": the used entries counted from entry 1 up to the
// first free one, their allocation percents added (hundredths of a percent).
struct EntCounters {
  int used = 0;
  int available = kEntEntries;
  std::int64_t totalPct = 0;
};
EntCounters countEntries(const EntTable& table);

// "Total % Allocated" as shown: the sum with two decimals, leading zeros blanked, 8 cells
// ("  100.00", "29999.70").
std::string totalPctText(std::int64_t hundredths);
// The percent field as shown in the entry window: 999.99, 6 cells ("012.50").
std::string pctFieldText(std::int64_t hundredths);

// Index of the used entry (among those before the first free one) with this abbreviation /
// with this ENT-NO.
std::optional<int> findAbbrev(const EntTable& table, std::string_view abbrev);
std::optional<int> findNumber(const EntTable& table, std::int64_t number);

// The look-up's read by number: the first of all 30 entries that is used (abbreviation not
// spaces) and whose ENT-NO has this value.
std::optional<int> findForRead(const EntTable& table, std::int64_t number);

// The first entry whose numbers are not valid packed data, among the used ones; nullopt when the
// table reads cleanly.
std::optional<int> firstDamagedEntry(const EntTable& table);

// Sorts the used entries into ascending order of ENT-ABBREV by exchanges, pass after pass until a
// pass makes no exchange.
void exchangeSort(EntTable& table);

// What an add, change or delete came to.
enum class EditResult {
  Done,
  AbbrevRequired,  // "ENT CODE REQUIRED"
  NumberRequired,  // "ENT NUMBER REQUIRED"
  AbbrevExists,    // "ENTERPR CODE EXISTS"
  NumberExists,    // "ENT NUMBER EXISTS"
  LimitReached,    // "ENT LIMIT REACHED"
  NotFound,        // "ENT # NOT FOUND": another operator deleted it meanwhile
};
// The line-25 text of a result (empty for Done).
std::string_view resultMessage(EditResult result);

struct EditOutcome {
  EditResult result = EditResult::Done;
  int index = -1;  // Done (add, change): where the entry stands after the sort
};

// Add: the entry goes into the first free slot, then the table is sorted. Refused without any
// change when the abbreviation is blank or taken, the number is zero or taken, or no slot is free.
EditOutcome addEntry(EntTable& table, const EntEntry& entry);
// Change: the description and allocation percent of the entry with the same abbreviation are
// replaced (abbreviation, number and acres stay as they are), then the table is sorted.
EditOutcome changeEntry(EntTable& table, const EntEntry& entry);
// Delete: every later entry moves down by one and entry 30 becomes free.
EditOutcome deleteEntry(EntTable& table, std::string_view abbrev);

// "No enterprise": abbreviation and description spaces, number, percent and acres zero (packed,
// positive sign).
EntEntry noEnterprise();

// A row of the choices window: ENT-ABBREV, a space and ENT-DESC (37 cells, columns 40 to 76).
inline constexpr int kRowWidth = 37;
std::string browseRowText(const EntEntry& entry);
// A row of the standard enterprise list: the number as 3 digits, a space and the name.
std::string standardRowText(int index);

inline constexpr std::string_view kNoEnterprisesDefined = "NO ENTERPRISES DEFINED";

// Paging over `count` rows, 15 a page. The first row of the page before / after the one
// starting at `pageStart`: one page back when the page starts beyond row 16 (1-based), else the
// first page; the next page when there are rows after this one, else `pageStart` itself.
int previousPage(int pageStart);
int nextPage(int pageStart, int count);

}  // namespace qrv::enterprises
