/*
 * Implements the enterprise table rules on EntTable. The searches and the counters look only at
 * the used entries before the first free one; findForRead alone scans all entries. Add and change
 * either refuse without touching the table or store the entry and re-sort it with exchangeSort.
 * They then look the abbreviation up again to answer where the entry now stands. Percents are kept
 * in hundredths and formatted here. The paging helpers step 15 rows at a time.
 */
#include "setup/shared/enterprise_rules.h"

#include <cstdio>

namespace qrv::enterprises {

namespace {

// Rows a page for previousPage and nextPage.
constexpr int kPageRows = 15;
// Six spaces: the abbreviation of a free or blank entry.
const std::string kBlankAbbrev(6, ' ');

// Bytes compare unsigned, so characters above 127 sort after ASCII; when one text is a prefix of
// the other, the shorter sorts first.
bool lessBytes(std::string_view a, std::string_view b) {
  for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) {
    auto x = static_cast<unsigned char>(a[i]);
    auto y = static_cast<unsigned char>(b[i]);
    if (x != y) return x < y;
  }
  return a.size() < b.size();
}

// The abbreviation is cut or padded to six, so "CORN" is compared as the six-cell field holds it.
std::string abbrevKey(std::string_view abbrev) { return padRight(abbrev.substr(0, 6), 6); }

}  // namespace

EntCounters countEntries(const EntTable& table) {
  EntCounters c;
  c.used = table.usedCount();
  c.available = kEntEntries - c.used;
  // A percent that does not read as a number adds nothing to the total.
  for (int i = 0; i < c.used; ++i) c.totalPct += table.entry(i).numberOr(ENT_ALLOC_PCT, 0);
  return c;
}

std::string totalPctText(std::int64_t hundredths) {
  // The sign is written by hand and the value is formatted unsigned, so -1250 gives "-12.50",
  // padded to "  -12.50".
  const bool negative = hundredths < 0;
  const std::int64_t value = negative ? -hundredths : hundredths;
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%s%lld.%02lld", negative ? "-" : "",
                static_cast<long long>(value / 100), static_cast<long long>(value % 100));
  std::string text = buffer;
  // Text shorter than 8 cells is padded on the left; longer text is kept whole.
  if (text.size() < 8) text.insert(0, 8 - text.size(), ' ');
  return text;
}

std::string pctFieldText(std::int64_t hundredths) {
  // The sign is dropped and only the low five digits are kept, to fit 999.99: 1250 gives "012.50",
  // 123456 gives "234.56".
  const std::int64_t value = (hundredths < 0 ? -hundredths : hundredths) % 100000;
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%03lld.%02lld", static_cast<long long>(value / 100),
                static_cast<long long>(value % 100));
  return buffer;
}

std::optional<int> findAbbrev(const EntTable& table, std::string_view abbrev) {
  const std::string key = abbrevKey(abbrev);
  const int used = table.usedCount();
  for (int i = 0; i < used; ++i)
    if (table.entry(i).text(ENT_ABBREV) == key) return i;
  return std::nullopt;
}

std::optional<int> findNumber(const EntTable& table, std::int64_t number) {
  const int used = table.usedCount();
  for (int i = 0; i < used; ++i)
    if (table.entry(i).number(ENT_NO) == number) return i;
  return std::nullopt;
}

std::optional<int> findForRead(const EntTable& table, std::int64_t number) {
  // Free entries are skipped rather than ending the scan, so a used entry after a free one is
  // still found.
  for (int i = 0; i < kEntEntries; ++i) {
    const EntEntry e = table.entry(i);
    if (!e.isFree() && e.number(ENT_NO) == number) return i;
  }
  return std::nullopt;
}

std::optional<int> firstDamagedEntry(const EntTable& table) {
  const int used = table.usedCount();
  for (int i = 0; i < used; ++i) {
    const EntEntry e = table.entry(i);
    // An entry is damaged when any one of its three numbers fails to read.
    if (!e.number(ENT_NO) || !e.number(ENT_ALLOC_PCT) || !e.number(ENT_ACRES)) return i;
  }
  return std::nullopt;
}

void exchangeSort(EntTable& table) {
  const int used = table.usedCount();
  bool exchanged = true;
  while (exchanged) {
    exchanged = false;
    // Each pass swaps adjacent pairs that are out of order, over the used entries only; the loop
    // ends after a pass with no swap.
    for (int i = 0; i + 1 < used; ++i) {
      EntEntry a = table.entry(i);
      EntEntry b = table.entry(i + 1);
      if (lessBytes(b.text(ENT_ABBREV), a.text(ENT_ABBREV))) {
        table.setEntry(i, b);
        table.setEntry(i + 1, a);
        exchanged = true;
      }
    }
  }
}

std::string_view resultMessage(EditResult result) {
  switch (result) {
    case EditResult::Done:
      return {};
    case EditResult::AbbrevRequired:
      return "ENT CODE REQUIRED";
    case EditResult::NumberRequired:
      return "ENT NUMBER REQUIRED";
    case EditResult::AbbrevExists:
      return "ENTERPR CODE EXISTS";
    case EditResult::NumberExists:
      return "ENT NUMBER EXISTS";
    case EditResult::LimitReached:
      return "ENT LIMIT REACHED";
    case EditResult::NotFound:
      return "ENT # NOT FOUND";
  }
  // Reached only for a value outside the listed cases, which answers empty text.
  return {};
}

EditOutcome addEntry(EntTable& table, const EntEntry& entry) {
  const std::string abbrev = entry.text(ENT_ABBREV);
  // The checks run in order (blank abbreviation, missing number, taken abbreviation, taken number,
  // full table), and only the first that fails is answered.
  if (abbrev == kBlankAbbrev) return {EditResult::AbbrevRequired};
  const std::optional<std::int64_t> number = entry.number(ENT_NO);
  // A number that does not read counts the same as zero.
  if (!number || *number == 0) return {EditResult::NumberRequired};
  if (findAbbrev(table, abbrev)) return {EditResult::AbbrevExists};
  if (findNumber(table, *number)) return {EditResult::NumberExists};
  const int slot = table.usedCount();
  // The used entries fill every slot, so there is no free slot left.
  if (slot >= kEntEntries) return {EditResult::LimitReached};

  EntEntry stored = entry;
  // Numbers are written with the positive sign, whatever the work entry held.
  stored.setNumber(ENT_NO, *number);
  stored.setNumber(ENT_ALLOC_PCT, entry.numberOr(ENT_ALLOC_PCT, 0));
  stored.setNumber(ENT_ACRES, entry.numberOr(ENT_ACRES, 0));
  table.setEntry(slot, stored);
  exchangeSort(table);
  // The entry is looked up again because the sort may have moved it; the lookup cannot fail, since
  // the entry was just stored.
  return {EditResult::Done, *findAbbrev(table, abbrev)};
}

EditOutcome changeEntry(EntTable& table, const EntEntry& entry) {
  const std::string abbrev = entry.text(ENT_ABBREV);
  const std::optional<int> at = findAbbrev(table, abbrev);
  // A blank or unknown abbreviation answers NotFound, and the table is left unchanged.
  if (abbrev == kBlankAbbrev || !at) return {EditResult::NotFound};
  // The stored entry is the base, so its abbreviation, number and acres carry over untouched.
  EntEntry stored = table.entry(*at);
  stored.setText(ENT_DESC, entry.text(ENT_DESC));
  stored.setNumber(ENT_ALLOC_PCT, entry.numberOr(ENT_ALLOC_PCT, 0));
  table.setEntry(*at, stored);
  exchangeSort(table);
  return {EditResult::Done, *findAbbrev(table, abbrev)};
}

EditOutcome deleteEntry(EntTable& table, std::string_view abbrev) {
  const std::optional<int> at = findAbbrev(table, abbrev);
  if (abbrevKey(abbrev) == kBlankAbbrev || !at) return {EditResult::NotFound};
  // Every later slot moves down, free ones too. Deleting index 2 moves slots 3 to 29 into 2 to 28,
  // and then the last slot is blanked.
  for (int i = *at; i + 1 < kEntEntries; ++i) table.setEntry(i, table.entry(i + 1));
  table.setEntry(kEntEntries - 1, EntEntry::blank());
  // The index answered is where the deleted entry stood, which now holds the entry that followed
  // it.
  return {EditResult::Done, *at};
}

EntEntry noEnterprise() { return EntEntry::blank(); }

std::string browseRowText(const EntEntry& entry) {
  return entry.text(ENT_ABBREV) + ' ' + entry.text(ENT_DESC);
}

std::string standardRowText(int index) {
  // at() throws for an index outside the standard list.
  const StdEnterprise& e = kStdEnterprises.at(static_cast<std::size_t>(index));
  char number[8];
  // Only the low three digits are shown, zero-filled: 5 gives "005".
  std::snprintf(number, sizeof number, "%03d", e.number % 1000);
  return std::string(number) + ' ' + padRight(e.name, 30);
}

// A start beyond row 15 steps back 15 (30 gives 15); any start up to 15 goes to the first page.
int previousPage(int pageStart) { return pageStart > kPageRows ? pageStart - kPageRows : 0; }

int nextPage(int pageStart, int count) {
  // A start of 15 with 30 rows stays at 15, since 30 is not below 30; with 31 rows it moves to 30.
  return pageStart + kPageRows < count ? pageStart + kPageRows : pageStart;
}

}  // namespace qrv::enterprises
