// Enterprise maintenance: the table rules (add, change, delete, sort, counters) and the program
// on the scripted terminal.

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>
#include <vector>

#include "common/ent_rec.h"
#include "setup/shared/enterprise_rules.h"

namespace qrv {
namespace {

using enterprises::EditResult;

EntEntry makeEntry(std::string_view abbrev, int number, std::int64_t pct = 0,
                   std::string_view desc = {}, std::int64_t acres = 0) {
  EntEntry e = EntEntry::blank();
  e.setText(ENT_ABBREV, abbrev);
  e.setText(ENT_DESC, desc.empty() ? std::string(abbrev) + " DESC" : std::string(desc));
  e.setNumber(ENT_NO, number);
  e.setNumber(ENT_ALLOC_PCT, pct);
  e.setNumber(ENT_ACRES, acres);
  return e;
}

// A table holding these entries in slots 1, 2, ... as given (not sorted by the helper).
EntTable tableOf(const std::vector<EntEntry>& entries) {
  EntTable t = EntTable::blank();
  for (std::size_t i = 0; i < entries.size(); ++i) t.setEntry(static_cast<int>(i), entries[i]);
  return t;
}

std::vector<std::string> abbrevs(const EntTable& t) {
  std::vector<std::string> out;
  for (int i = 0; i < t.usedCount(); ++i) out.push_back(trimRight(t.entry(i).text(ENT_ABBREV)));
  return out;
}

// The table's invariants; answers what is broken, or an empty string.
std::string brokenInvariant(const EntTable& t) {
  const int used = t.usedCount();
  for (int i = 0; i < kEntEntries; ++i) {
    const EntEntry e = t.entry(i);
    if (i < used) {
      if (e.numberOr(ENT_NO, 0) == 0) return "zero number in slot " + std::to_string(i + 1);
      if (i > 0) {
        std::string prev = t.entry(i - 1).text(ENT_ABBREV), cur = e.text(ENT_ABBREV);
        if (!(std::basic_string_view<unsigned char>(
                  reinterpret_cast<const unsigned char*>(prev.data()), prev.size()) <
              std::basic_string_view<unsigned char>(
                  reinterpret_cast<const unsigned char*>(cur.data()), cur.size())))
          return "slot " + std::to_string(i + 1) + " not above slot " + std::to_string(i);
      }
      for (int j = 0; j < i; ++j)
        if (t.entry(j).number(ENT_NO) == e.number(ENT_NO))
          return "number repeated in slot " + std::to_string(i + 1);
    } else if (!(e == EntEntry::blank())) {
      return "free slot " + std::to_string(i + 1) + " not blank";
    }
  }
  return {};
}

TEST(EnterpriseTable, DeletingTheSecondOfFiveMovesTheRestDownAndFreesTheFifth) {
  EntTable t = tableOf({makeEntry("A", 1), makeEntry("B", 2), makeEntry("C", 3), makeEntry("D", 4),
                        makeEntry("E", 5)});
  EntEntry third = t.entry(2), fourth = t.entry(3), fifth = t.entry(4);
  EXPECT_EQ(enterprises::deleteEntry(t, "B").result, EditResult::Done);
  EXPECT_EQ(t.entry(1), third);
  EXPECT_EQ(t.entry(2), fourth);
  EXPECT_EQ(t.entry(3), fifth);
  EXPECT_EQ(t.entry(4), EntEntry::blank());
  EXPECT_EQ(t.usedCount(), 4);
  EXPECT_EQ(brokenInvariant(t), "");
}

TEST(EnterpriseTable, DeletingTheThirtiethFreesSlotThirty) {
  std::vector<EntEntry> all;
  for (int i = 0; i < kEntEntries; ++i)
    all.push_back(makeEntry("E" + std::to_string(10 + i), i + 1));
  EntTable t = tableOf(all);
  EXPECT_EQ(enterprises::deleteEntry(t, "E39").result, EditResult::Done);
  EXPECT_EQ(t.usedCount(), 29);
  EXPECT_EQ(t.entry(29), EntEntry::blank());
}

TEST(EnterpriseTable, AnAbbreviationThatSortsFirstGoesToSlotOneAndMovesTheOthersUp) {
  EntTable t = tableOf({makeEntry("BEEF", 312), makeEntry("CORN", 121), makeEntry("WHEAT", 111)});
  const auto outcome = enterprises::addEntry(t, makeEntry("ALFALF", 141));
  EXPECT_EQ(outcome.result, EditResult::Done);
  EXPECT_EQ(outcome.index, 0);
  EXPECT_EQ(abbrevs(t), (std::vector<std::string>{"ALFALF", "BEEF", "CORN", "WHEAT"}));
  EXPECT_EQ(brokenInvariant(t), "");
}

TEST(EnterpriseTable, SortComparesUnsignedBytes) {
  // "a" (97) sorts after "Z" (90); a byte above 127 sorts after every letter.
  EntTable t = tableOf({makeEntry("\xC7X", 1), makeEntry("a", 2), makeEntry("Z", 3)});
  enterprises::exchangeSort(t);
  EXPECT_EQ(abbrevs(t), (std::vector<std::string>{"Z", "a", "\xC7X"}));
}

TEST(EnterpriseTable, AddIsRefusedWithoutChangingTheTable) {
  const EntTable start = tableOf({makeEntry("BEEF", 312), makeEntry("CORN", 121)});
  std::vector<EntEntry> full;
  for (int i = 0; i < kEntEntries; ++i)
    full.push_back(makeEntry("E" + std::to_string(10 + i), i + 1));
  struct Case {
    const char* name;
    EntTable table;
    EntEntry entry;
    EditResult expected;
  } cases[] = {
      {"blank abbreviation", start, makeEntry("", 5), EditResult::AbbrevRequired},
      {"zero number", start, makeEntry("DAIRY", 0), EditResult::NumberRequired},
      {"abbreviation taken", start, makeEntry("CORN", 5), EditResult::AbbrevExists},
      {"number taken", start, makeEntry("MAIZE", 121), EditResult::NumberExists},
      {"thirty in use", tableOf(full), makeEntry("ZZZ", 500), EditResult::LimitReached},
  };
  for (Case& c : cases) {
    const EntTable before = c.table;
    EXPECT_EQ(enterprises::addEntry(c.table, c.entry).result, c.expected) << c.name;
    EXPECT_EQ(c.table, before) << c.name;
  }
  EXPECT_EQ(enterprises::resultMessage(EditResult::LimitReached), "ENT LIMIT REACHED");
  EXPECT_EQ(enterprises::resultMessage(EditResult::AbbrevExists), "ENTERPR CODE EXISTS");
}

TEST(EnterpriseTable, ChangeReplacesDescriptionAndPercentOnly) {
  EntTable t = tableOf({makeEntry("BEEF", 312, 2500, "Beef Cows", 120), makeEntry("CORN", 121)});
  EntEntry work = makeEntry("BEEF", 999, 4050, "Beef herd", 7);
  EXPECT_EQ(enterprises::changeEntry(t, work).result, EditResult::Done);
  const EntEntry beef = t.entry(0);
  EXPECT_EQ(beef.text(ENT_DESC), padRight("Beef herd", 30));
  EXPECT_EQ(beef.numberOr(ENT_ALLOC_PCT), 4050);
  EXPECT_EQ(beef.numberOr(ENT_NO), 312);  // the number cannot be changed
  EXPECT_EQ(beef.numberOr(ENT_ACRES), 120);
  EXPECT_EQ(enterprises::changeEntry(t, makeEntry("GONE", 5)).result, EditResult::NotFound);
  EXPECT_EQ(enterprises::deleteEntry(t, "GONE").result, EditResult::NotFound);
}

TEST(EnterpriseTable, CountersWalkFromSlotOneAndSumPercentsBeyondHundred) {
  EntTable t = tableOf({makeEntry("A", 1, 6000), makeEntry("B", 2, 5050), makeEntry("C", 3, 12)});
  auto c = enterprises::countEntries(t);
  EXPECT_EQ(c.used, 3);
  EXPECT_EQ(c.available, 27);
  EXPECT_EQ(c.totalPct, 11062);
  EXPECT_EQ(enterprises::totalPctText(c.totalPct), "  110.62");

  // Entry 1 free: the table counts as empty, whatever stands after it.
  EntTable gap = EntTable::blank();
  gap.setEntry(1, makeEntry("B", 2, 5000));
  c = enterprises::countEntries(gap);
  EXPECT_EQ(c.used, 0);
  EXPECT_EQ(c.available, 30);
  EXPECT_EQ(c.totalPct, 0);
  EXPECT_EQ(enterprises::totalPctText(0), "    0.00");
}

TEST(EnterpriseTable, ReadByNumberSearchesEveryUsedSlot) {
  EntTable t = tableOf({makeEntry("A", 111), makeEntry("B", 222)});
  t.setEntry(5, makeEntry("F", 666));  // beyond a free slot: still found by the look-up's read
  EXPECT_EQ(enterprises::findForRead(t, 222), 1);
  EXPECT_EQ(enterprises::findForRead(t, 666), 5);
  EXPECT_EQ(enterprises::findForRead(t, 333), std::nullopt);
  EXPECT_EQ(enterprises::findForRead(t, 0), std::nullopt);
}

TEST(EnterpriseTable, DamagedNumbersAreFoundNotTrusted) {
  EntTable t = tableOf({makeEntry("A", 111), makeEntry("B", 222)});
  EXPECT_EQ(enterprises::firstDamagedEntry(t), std::nullopt);
  t.data[44 + 38] = '\xAB';  // ENT-ALLOC-PCT of slot 2 is no longer packed data
  EXPECT_EQ(enterprises::firstDamagedEntry(t), 1);
}

TEST(EnterpriseTable, PagingByFifteenSlots) {
  struct Case {
    int start, count, previous, next;
  } cases[] = {
      {0, 30, 0, 15},   {15, 30, 0, 15},   {0, 15, 0, 0},        {0, 16, 0, 15},
      {15, 185, 0, 30}, {30, 185, 15, 45}, {180, 185, 165, 180},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(enterprises::previousPage(c.start), c.previous) << c.start;
    EXPECT_EQ(enterprises::nextPage(c.start, c.count), c.next) << c.start << "/" << c.count;
  }
}

TEST(EnterpriseTable, RowsOfTheChoicesWindow) {
  EXPECT_EQ(enterprises::browseRowText(makeEntry("CORN", 121, 0, "Grain Corn")),
            "CORN   Grain Corn                    ");
  EXPECT_EQ(enterprises::browseRowText(makeEntry("CORN", 121)).size(), 37u);
  EXPECT_EQ(enterprises::standardRowText(0), "111 " + padRight("Wheat", 30));
  EXPECT_EQ(enterprises::standardRowText(184), "496 " + padRight("Semen", 30));
  EXPECT_EQ(enterprises::pctFieldText(1250), "012.50");
  EXPECT_EQ(enterprises::pctFieldText(99999), "999.99");
}

// Every add, change and delete, in any order, leaves the table contiguous, sorted, with unique
// abbreviations and numbers, non-zero numbers and blank free slots; and it holds exactly what a
// simple model of the operations says.
TEST(EnterpriseTable, InvariantsHoldOverRandomSequencesOfOperations) {
  for (unsigned seed = 1; seed <= 25; ++seed) {
    std::mt19937 random(seed);
    auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    EntTable t = EntTable::blank();
    std::map<std::string, EntEntry> model;  // by abbreviation, padded
    for (int step = 0; step < 200; ++step) {
      const int op = pick(10);
      std::string abbrev;
      for (int k = 0, n = 1 + pick(6); k < n; ++k) abbrev += static_cast<char>('A' + pick(6));
      const std::string key = padRight(abbrev, 6);
      std::string what;
      if (op < 5) {
        EntEntry e = makeEntry(abbrev, pick(60), pick(100000), "D" + std::to_string(step));
        const auto outcome = enterprises::addEntry(t, e);
        bool numberTaken = false;
        for (auto& [k, m] : model) numberTaken |= m.numberOr(ENT_NO) == e.numberOr(ENT_NO);
        EditResult expected = e.numberOr(ENT_NO) == 0 ? EditResult::NumberRequired
                              : model.count(key)      ? EditResult::AbbrevExists
                              : numberTaken           ? EditResult::NumberExists
                              : model.size() == 30    ? EditResult::LimitReached
                                                      : EditResult::Done;
        ASSERT_EQ(outcome.result, expected) << "seed " << seed << " step " << step;
        if (expected == EditResult::Done) {
          model[key] = e;
          ASSERT_EQ(t.entry(outcome.index).text(ENT_ABBREV), key);
        }
        what = "add " + abbrev;
      } else if (op < 7) {
        // Change an existing entry (or a missing one now and then).
        std::string target = key;
        if (!model.empty() && pick(4) != 0) {
          auto it = model.begin();
          std::advance(it, pick(static_cast<int>(model.size())));
          target = it->first;
        }
        EntEntry e = makeEntry(target, 1 + pick(999), pick(100000), "C" + std::to_string(step));
        const auto outcome = enterprises::changeEntry(t, e);
        if (model.count(target)) {
          ASSERT_EQ(outcome.result, EditResult::Done);
          model[target].setText(ENT_DESC, e.text(ENT_DESC));
          model[target].setNumber(ENT_ALLOC_PCT, e.numberOr(ENT_ALLOC_PCT));
        } else {
          ASSERT_EQ(outcome.result, EditResult::NotFound);
        }
        what = "change " + target;
      } else {
        std::string target = key;
        if (!model.empty() && pick(4) != 0) {
          auto it = model.begin();
          std::advance(it, pick(static_cast<int>(model.size())));
          target = it->first;
        }
        const auto outcome = enterprises::deleteEntry(t, target);
        ASSERT_EQ(outcome.result, model.erase(target) ? EditResult::Done : EditResult::NotFound);
        what = "delete " + target;
      }
      ASSERT_EQ(brokenInvariant(t), "") << "seed " << seed << " step " << step << " " << what;
      ASSERT_EQ(t.usedCount(), static_cast<int>(model.size()));
      int i = 0;
      for (auto& [k, m] : model) ASSERT_EQ(t.entry(i++), m) << "seed " << seed << " " << what;
    }
  }
}

}  // namespace
}  // namespace qrv
