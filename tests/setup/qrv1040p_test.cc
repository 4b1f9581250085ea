// Enterprise maintenance: the table rules (add, change, delete, sort, counters) and the program
// on the scripted terminal.

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>
#include <vector>

#include "common/company_files.h"
#include "common/ent_rec.h"
#include "common/fiscal_recs.h"
#include "setup/enterprise_fixture.h"
#include "setup/shared/enterprise_rules.h"

namespace qrv {
namespace {

using enterprises::EditResult;

EntEntry makeEntry(std::string_view abbrev, int number, std::int64_t pct = 0,
                   std::string_view desc = {}, std::int64_t acres = 0) {
  EntEntry e = EntEntry::blank();
  e.setText(ENT_ABBREV, abbrev);
  // An empty description becomes the abbreviation plus " DESC", so makeEntry("CORN", 121) reads
  // "CORN DESC".
  e.setText(ENT_DESC, desc.empty() ? std::string(abbrev) + " DESC" : std::string(desc));
  e.setNumber(ENT_NO, number);
  e.setNumber(ENT_ALLOC_PCT, pct);
  e.setNumber(ENT_ACRES, acres);
  return e;
}

// A table holding these entries in slots 1, 2, ... as given (not sorted by the helper).
EntTable tableOf(const std::vector<EntEntry>& entries) {
  EntTable t = EntTable::blank();
  // Entries go into slots 0, 1, ... unsorted, which lets tests start from an unsorted table or
  // fill all thirty slots.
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
  // Slots below usedCount must hold entries and each slot from there on must be blank.
  const int used = t.usedCount();
  for (int i = 0; i < kEntEntries; ++i) {
    const EntEntry e = t.entry(i);
    if (i < used) {
      if (e.numberOr(ENT_NO, 0) == 0) return "zero number in slot " + std::to_string(i + 1);
      if (i > 0) {
        std::string prev = t.entry(i - 1).text(ENT_ABBREV), cur = e.text(ENT_ABBREV);
        // A strict less-than on the padded abbreviations as unsigned bytes, so an equal neighbour
        // fails too: duplicates are caught here, and 'a' (97) must stand above 'Z' (90).
        if (!(std::basic_string_view<unsigned char>(
                  reinterpret_cast<const unsigned char*>(prev.data()), prev.size()) <
              std::basic_string_view<unsigned char>(
                  reinterpret_cast<const unsigned char*>(cur.data()), cur.size())))
          return "slot " + std::to_string(i + 1) + " not above slot " + std::to_string(i);
      }
      // Each number is compared with every earlier slot's, since numbers follow no order.
      for (int j = 0; j < i; ++j)
        if (t.entry(j).number(ENT_NO) == e.number(ENT_NO))
          return "number repeated in slot " + std::to_string(i + 1);
    } else if (!(e == EntEntry::blank())) {
      // A free slot must compare equal to EntEntry::blank(), so a delete must clear the slot it
      // frees.
      return "free slot " + std::to_string(i + 1) + " not blank";
    }
  }
  // The empty string is the pass answer each test compares with.
  return {};
}

TEST(EnterpriseTable, DeletingTheSecondOfFiveMovesTheRestDownAndFreesTheFifth) {
  EntTable t = tableOf({makeEntry("A", 1), makeEntry("B", 2), makeEntry("C", 3), makeEntry("D", 4),
                        makeEntry("E", 5)});
  EntEntry third = t.entry(2), fourth = t.entry(3), fifth = t.entry(4);
  // Deleting B shifts C, D and E down one slot each and blanks the fifth, the slot that fell out
  // of use.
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
  // Abbreviations E10 to E39 fill all kEntEntries slots in order, so E39 sits in the last slot,
  // index 29.
  for (int i = 0; i < kEntEntries; ++i)
    all.push_back(makeEntry("E" + std::to_string(10 + i), i + 1));
  EntTable t = tableOf(all);
  EXPECT_EQ(enterprises::deleteEntry(t, "E39").result, EditResult::Done);
  EXPECT_EQ(t.usedCount(), 29);
  EXPECT_EQ(t.entry(29), EntEntry::blank());
}

TEST(EnterpriseTable, AnAbbreviationThatSortsFirstGoesToSlotOneAndMovesTheOthersUp) {
  EntTable t = tableOf({makeEntry("BEEF", 312), makeEntry("CORN", 121), makeEntry("WHEAT", 111)});
  // ALFALF sorts below BEEF, so it lands at index 0 and the three others move up one slot.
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
  // Each case carries its own table; the full table uses numbers 1 to 30, so 500 is free and only
  // the limit can refuse ZZZ.
  for (Case& c : cases) {
    // Whatever the answer, a refused add must leave the table exactly as it was.
    const EntTable before = c.table;
    EXPECT_EQ(enterprises::addEntry(c.table, c.entry).result, c.expected) << c.name;
    EXPECT_EQ(c.table, before) << c.name;
  }
  EXPECT_EQ(enterprises::resultMessage(EditResult::LimitReached), "ENT LIMIT REACHED");
  EXPECT_EQ(enterprises::resultMessage(EditResult::AbbrevExists), "ENTERPR CODE EXISTS");
}

TEST(EnterpriseTable, ChangeReplacesDescriptionAndPercentOnly) {
  EntTable t = tableOf({makeEntry("BEEF", 312, 2500, "Beef Cows", 120), makeEntry("CORN", 121)});
  // The work entry matches BEEF by abbreviation; its number 999 and acres 7 are ignored, only
  // description and percent are taken.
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
  // Percents are hundredths: 6000 + 5050 + 12 = 11062, shown as "  110.62" in eight characters;
  // available is 30 minus the 3 used.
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
  // findForRead does not stop at the first free slot as the counters do; slot 5 is found past the
  // gap, and number 0 is never found.
  t.setEntry(5, makeEntry("F", 666));  // beyond a free slot: still found by the look-up's read
  EXPECT_EQ(enterprises::findForRead(t, 222), 1);
  EXPECT_EQ(enterprises::findForRead(t, 666), 5);
  EXPECT_EQ(enterprises::findForRead(t, 333), std::nullopt);
  EXPECT_EQ(enterprises::findForRead(t, 0), std::nullopt);
}

TEST(EnterpriseTable, DamagedNumbersAreFoundNotTrusted) {
  // The answer is a slot index from 0, so 1 below means the second slot.
  EntTable t = tableOf({makeEntry("A", 111), makeEntry("B", 222)});
  EXPECT_EQ(enterprises::firstDamagedEntry(t), std::nullopt);
  t.data[44 + 38] = '\xAB';  // ENT-ALLOC-PCT of slot 2 is no longer packed data
  EXPECT_EQ(enterprises::firstDamagedEntry(t), 1);
}

TEST(EnterpriseTable, PagingByFifteenSlots) {
  // The cases pin the paging rules: previousPage goes back 15 but not below 0, and nextPage goes
  // on 15 only while that start stays below the count, so start 15 of 30 and start 180 of 185 stay
  // where they are.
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
  // A browse row is the abbreviation padded to six, a space and the thirty-character description:
  // 6 + 1 + 30 = 37.
  EXPECT_EQ(enterprises::browseRowText(makeEntry("CORN", 121, 0, "Grain Corn")),
            "CORN   Grain Corn                    ");
  EXPECT_EQ(enterprises::browseRowText(makeEntry("CORN", 121)).size(), 37u);
  // The standard list is indexed from 0: index 0 is 111 Wheat, and 184, the last of the 185 rows
  // the paging cases use, is 496 Semen.
  EXPECT_EQ(enterprises::standardRowText(0), "111 " + padRight("Wheat", 30));
  EXPECT_EQ(enterprises::standardRowText(184), "496 " + padRight("Semen", 30));
  // Hundredths show as three digits, a point and two, so 1250 becomes 012.50; 99999 fills the
  // field as 999.99.
  EXPECT_EQ(enterprises::pctFieldText(1250), "012.50");
  EXPECT_EQ(enterprises::pctFieldText(99999), "999.99");
}

// Every add, change and delete, in any order, leaves the table contiguous, sorted, with unique
// abbreviations and numbers, non-zero numbers and blank free slots; and it holds exactly what a
// simple model of the operations says.
TEST(EnterpriseTable, InvariantsHoldOverRandomSequencesOfOperations) {
  // Ten fixed seeds of 200 steps each; a failure prints seed and step so the run can be repeated.
  for (unsigned seed = 1; seed <= 10; ++seed) {
    std::mt19937 random(seed);
    auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    EntTable t = EntTable::blank();
    std::map<std::string, EntEntry> model;  // by abbreviation, padded
    for (int step = 0; step < 200; ++step) {
      // Half the steps add, two in ten change and three in ten delete.
      const int op = pick(10);
      std::string abbrev;
      // One to six letters from A to F make repeated abbreviations common, and numbers from 0 to
      // 59 bring zero and repeated numbers too.
      for (int k = 0, n = 1 + pick(6); k < n; ++k) abbrev += static_cast<char>('A' + pick(6));
      const std::string key = padRight(abbrev, 6);
      std::string what;
      if (op < 5) {
        EntEntry e = makeEntry(abbrev, pick(60), pick(100000), "D" + std::to_string(step));
        const auto outcome = enterprises::addEntry(t, e);
        bool numberTaken = false;
        for (auto& [k, m] : model) numberTaken |= m.numberOr(ENT_NO) == e.numberOr(ENT_NO);
        // The order of the checks matters when several fail: zero number first, then taken
        // abbreviation, taken number, and the limit of 30 last.
        EditResult expected = e.numberOr(ENT_NO) == 0 ? EditResult::NumberRequired
                              : model.count(key)      ? EditResult::AbbrevExists
                              : numberTaken           ? EditResult::NumberExists
                              : model.size() == 30    ? EditResult::LimitReached
                                                      : EditResult::Done;
        ASSERT_EQ(outcome.result, expected) << "seed " << seed << " step " << step;
        if (expected == EditResult::Done) {
          model[key] = e;
          // The slot the add reports must hold the new abbreviation, padded to six.
          ASSERT_EQ(t.entry(outcome.index).text(ENT_ABBREV), key);
        }
        what = "add " + abbrev;
      } else if (op < 7) {
        // Change an existing entry (or a missing one now and then).
        std::string target = key;
        // Three times in four an existing abbreviation is chosen; otherwise the random one, which
        // may be absent.
        if (!model.empty() && pick(4) != 0) {
          auto it = model.begin();
          std::advance(it, pick(static_cast<int>(model.size())));
          target = it->first;
        }
        // changeEntry ignores the random number, so the model takes only description and percent.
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
        // model.erase answers 1 or 0, which gives Done or NotFound.
        ASSERT_EQ(outcome.result, model.erase(target) ? EditResult::Done : EditResult::NotFound);
        what = "delete " + target;
      }
      ASSERT_EQ(brokenInvariant(t), "") << "seed " << seed << " step " << step << " " << what;
      ASSERT_EQ(t.usedCount(), static_cast<int>(model.size()));
      int i = 0;
      // std::map walks keys in ascending order, so slot i must equal the i-th model entry; with
      // only letters and padding spaces, char order agrees with the table's unsigned byte order.
      for (auto& [k, m] : model) ASSERT_EQ(t.entry(i++), m) << "seed " << seed << " " << what;
    }
  }
}

}  // namespace
}  // namespace qrv

// ---- The program on the scripted terminal ------------------------------------------------------

namespace qrv::test {
namespace {

std::vector<std::string> abbrevsOf(const EntTable& t) {
  std::vector<std::string> out;
  for (int i = 0; i < t.usedCount(); ++i) out.push_back(trimRight(t.entry(i).text(ENT_ABBREV)));
  return out;
}

// A single Esc ends the program with a chain to QRV0000P carrying the link parameters unchanged.
TEST(EnterpriseMaintenance, StartsWithTheCountersAndLeavesForTheMenuWithTheSameParameters) {
  EnterpriseCompany company("{Esc}", fiveEnterprises());
  std::optional<Transfer> end = company.runMaintenance();
  ASSERT_TRUE(end);
  EXPECT_EQ(end->kind, Transfer::Kind::Chain);
  EXPECT_EQ(end->entry, "QRV0000P");
  ASSERT_EQ(end->params.size(), 1u);
  EXPECT_EQ(std::string(end->params[0].begin(), end->params[0].end()),
            std::string(company.parms.data.begin(), company.parms.data.end()));

  const Screen& shown = company.screens.at(0);
  EXPECT_EQ(shown.text(3, 2, 26), "[ ENTERPRISE INFORMATION ]");
  EXPECT_EQ(shown.text(4, 6, 11), "Ent Code: [");
  EXPECT_EQ(shown.text(5, 2, 23), "Ent Codes Available: 25");
  EXPECT_EQ(shown.text(6, 2, 27), "Total % Allocated:   100.00");
  EXPECT_EQ(shown.text(0, 31, 18), " Q U O R V E L    ");
  EXPECT_EQ(shown.text(24, 0, 7), "F1=HELP");
  for (const char* caption : {"F5=SRCH", "F7=PRNT", "F8=ADD", "Esc=ABT"})
    EXPECT_NE(shown.text(24).find(caption), std::string::npos) << caption;
}

TEST(EnterpriseMaintenance, TheBrowseListOpensOnACodeOrF5FromSlotOne) {
  struct Case {
    const char* keys;
    bool listShown;
  } cases[] = {{"{Enter}{Esc}", false}, {"CORN{Enter}{Esc}{Esc}", true}, {"{F5}{Esc}{Esc}", true}};
  // Enter on a blank code does not open the list; a code or F5 does, and the list begins with slot
  // 1, BEEF, whatever the code.
  for (const Case& c : cases) {
    EnterpriseCompany company(c.keys, fiveEnterprises());
    ASSERT_TRUE(company.runMaintenance()) << c.keys;
    const Screen& shown = company.screens.at(company.screens.size() - 2);
    EXPECT_EQ(shown.text(3, 45, 22) == "[ ENTERPRISE CHOICES ]", c.listShown) << c.keys;
    if (c.listShown) {
      EXPECT_EQ(shown.text(4, 39, 16), "BEEF   Beef Cows") << c.keys;  // slot 1, whatever the code
      EXPECT_EQ(shown.cell(4, 39).attr, attrs::kReverse);
      EXPECT_NE(shown.text(24).find("F6=DEL"), std::string::npos);
    }
  }
  // With no table the list shows its empty message and all 30 codes are available.
  EnterpriseCompany empty("{F5}{Esc}{Esc}");
  ASSERT_TRUE(empty.runMaintenance());
  EXPECT_EQ(empty.screens.at(1).text(4, 39, 22), "NO ENTERPRISES DEFINED");
  EXPECT_EQ(empty.screens.at(1).text(5, 2, 23), "Ent Codes Available: 30");
}

TEST(EnterpriseMaintenance, AddingAnAbbreviationThatSortsFirstPutsItInSlotOne) {
  // The abbreviation is upper-cased as typed; the number fills in the standard name; a percent
  // that takes the total above 100 is kept.
  EnterpriseCompany company("{F8}alfa{Enter}145{Enter}{Enter}90{F9}{Esc}", fiveEnterprises());
  ASSERT_TRUE(company.runMaintenance());
  const EntTable t = company.table();
  EXPECT_EQ(abbrevsOf(t),
            (std::vector<std::string>{"ALFA", "BEEF", "CORN", "DAIRY", "HAY", "WHEAT"}));
  const EntEntry alfa = t.entry(0);
  EXPECT_EQ(alfa.numberOr(ENT_NO), 145);
  EXPECT_EQ(alfa.text(ENT_DESC), padRight("Pasture", 30));
  EXPECT_EQ(alfa.numberOr(ENT_ALLOC_PCT), 9000);
  EXPECT_EQ(alfa.numberOr(ENT_ACRES), 0);
  EXPECT_EQ(t.entry(1), ent("BEEF", 312, 2000, "Beef Cows"));  // moved up, unchanged

  // The window while adding, then the main screen with the new counters.
  const Screen& adding = company.screens.at(1);
  EXPECT_EQ(adding.text(4, 43, 18), "[ ENTERPRISE ADD ]");
  EXPECT_EQ(adding.text(5, 30, 15), "Enterpr Abbv: [");
  EXPECT_EQ(company.screens.at(10).text(7, 45, 7), "Pasture");  // shown once the number is left
  const Screen& last = company.screens.back();
  EXPECT_EQ(last.text(5, 2, 23), "Ent Codes Available: 24");
  // 100.00 before plus the 90.00 added gives 190.00, with one code fewer available.
  EXPECT_EQ(last.text(6, 2, 27), "Total % Allocated:   190.00");
  EXPECT_NE(last.text(3, 45, 22), "[ ENTERPRISE CHOICES ]");
}

TEST(EnterpriseMaintenance, ChangeStartsAtTheDescriptionAndKeepsAbbreviationAndNumber) {
  // Row 2 (CORN): Enter opens the change window on the description; Up does not reach the
  // number or the abbreviation.
  EnterpriseCompany company("{F5}{Down}{Enter}{Up}{Up}Maize{F10}45{F9}{Esc}", fiveEnterprises());
  ASSERT_TRUE(company.runMaintenance());
  // CORN keeps abbreviation and number; the 45 typed is stored as 4500 hundredths.
  const EntEntry corn = company.table().entry(1);
  EXPECT_EQ(corn.text(ENT_ABBREV), "CORN  ");
  EXPECT_EQ(corn.numberOr(ENT_NO), 121);
  EXPECT_EQ(corn.text(ENT_DESC), padRight("Maize", 30));  // typed over the whole description
  EXPECT_EQ(corn.numberOr(ENT_ALLOC_PCT), 4500);
  // screens.at(3) is before the first Up, just after Enter opened the window: the cursor is on the
  // description at row 7, column 45.
  const Screen& changing = company.screens.at(3);
  EXPECT_EQ(changing.text(4, 43, 18), "[ ENTERPR CHANGE ]");
  EXPECT_EQ(changing.cursorRow(), 7);
  EXPECT_EQ(changing.cursorCol(), 45);
  // The total moves by the difference between CORN's old percent and 45.00.
  EXPECT_EQ(company.screens.back().text(6, 2, 27), "Total % Allocated:   115.00");
}

TEST(EnterpriseMaintenance, EntryChecksShowTheirMessagesAndWriteNothing) {
  struct Case {
    const char* keys;  // after F8, before Esc Esc
    const char* message;
  } cases[] = {
      {"{F9}", "ENT CODE REQUIRED"},
      {"CORN{Enter}", "ENTERPR CODE EXISTS"},
      {"NEW{Enter}000{Enter}", "ENT NUMBER REQUIRED"},
      {"NEW{F9}", "ENT NUMBER REQUIRED"},
      {"NEW{Enter}121{Enter}", "ENT NUMBER EXISTS"},
      {"NEW{Enter}145{Enter}{Enter}-5{Enter}", "INVALID PERCENT"},
  };
  for (const Case& c : cases) {
    // Each case starts with F8 and ends with Enter and three Escs, so the add is abandoned
    // whatever state the check leaves.
    EnterpriseCompany company(std::string("{F8}") + c.keys + "{Enter}{Esc}{Esc}{Esc}",
                              fiveEnterprises());
    ASSERT_TRUE(company.runMaintenance()) << c.keys;
    EXPECT_TRUE(company.sawOnLine25(std::string("**** ERROR!! ") + c.message)) << c.keys;
    // A refused entry leaves the stored table as the five enterprises started.
    EXPECT_EQ(company.table(), tableOf(fiveEnterprises())) << c.keys;
  }
}

TEST(EnterpriseMaintenance, ANonStandardNumberNamesItselfSo) {
  // 119 gets no standard name, so the description says so.
  EnterpriseCompany company("{F8}GOATS{Enter}119{Enter}{F9}{Esc}", fiveEnterprises());
  ASSERT_TRUE(company.runMaintenance());
  const EntTable t = company.table();
  EXPECT_EQ(t.entry(*enterprises::findAbbrev(t, "GOATS")).text(ENT_DESC),
            padRight("NON-STANDARD ENT CODE", 30));
}

TEST(EnterpriseMaintenance, ARefusedDescriptionComesBackWithABeep) {
  // "{" sorts above "z": refused, the old description comes back and the field is entered
  // again; F9 then saves the old one.
  EnterpriseCompany company("{F5}{Enter}{{{F9}{F9}{Esc}", fiveEnterprises());
  ASSERT_TRUE(company.runMaintenance());
  EXPECT_EQ(company.table().entry(0).text(ENT_DESC), padRight("Beef Cows", 30));
  EXPECT_FALSE(company.s.terminal.beeps().empty());
  EXPECT_FALSE(company.sawOnLine25("**** ERROR!!"));
}

TEST(EnterpriseMaintenance, ThirtyEnterprisesGiveEntLimitReached) {
  // The limit is hit both from the main screen and from the list; the add window never opens and
  // the table stays as it was.
  for (const char* keys : {"{F8}{Enter}{Esc}", "{F5}{F8}{Enter}{Esc}{Esc}"}) {
    EnterpriseCompany company(std::string(keys), manyEnterprises(30));
    ASSERT_TRUE(company.runMaintenance()) << keys;
    EXPECT_TRUE(company.sawOnLine25("**** ERROR!! ENT LIMIT REACHED")) << keys;
    EXPECT_EQ(company.screens.at(0).text(5, 2, 23), "Ent Codes Available:  0");
    for (const Screen& shown : company.screens)
      EXPECT_NE(shown.text(4, 43, 18), "[ ENTERPRISE ADD ]") << keys;
    EXPECT_EQ(company.table(), tableOf(manyEnterprises(30)));
  }
}

TEST(EnterpriseMaintenance, DeleteAsksForF6AndMovesTheLaterSlotsDown) {
  struct Case {
    const char* answer;
    bool deleted;
  } cases[] = {{"{F6}", true}, {"{Enter}", false}, {"x", false}, {"{Esc}", false}};
  for (const Case& c : cases) {
    // F5, Down, F6 asks about CORN before key 3; only F6 as the answer deletes.
    EnterpriseCompany company(std::string("{F5}{Down}{F6}") + c.answer + "{Esc}{Esc}",
                              fiveEnterprises());
    ASSERT_TRUE(company.runMaintenance()) << c.answer;
    EXPECT_EQ(company.screens.at(3).text(24, 1, 43), "PRESS F-6 TO CONFIRM DELETE OF ENT # SHOWN.");
    EXPECT_EQ(company.screens.at(3).text(6, 45, 3), "121");  // the enterprise shown
    std::vector<EntEntry> expected = fiveEnterprises();
    if (c.deleted) expected.erase(expected.begin() + 1);
    EXPECT_EQ(company.table(), tableOf(expected)) << c.answer;
    // screens.at(4) is before the first Esc; with CORN gone, DAIRY moves into the second row.
    const Screen& after = company.screens.at(4);  // the list again, from slot 1
    EXPECT_EQ(after.text(5, 39, 5), c.deleted ? "DAIRY" : "CORN ") << c.answer;
    EXPECT_EQ(after.text(5, 2, 23),
              c.deleted ? "Ent Codes Available: 26" : "Ent Codes Available: 25");
  }
}

TEST(EnterpriseMaintenance, DeletingTheLastEnterpriseLeavesNoEnterprisesDefined) {
  // Deleting the only entry leaves a blank table and the empty message before key 3, the first
  // Esc.
  EnterpriseCompany company("{F5}{F6}{F6}{Esc}{Esc}", {ent("ONLY", 111)});
  ASSERT_TRUE(company.runMaintenance());
  EXPECT_EQ(company.table(), EntTable::blank());
  EXPECT_EQ(company.screens.at(3).text(4, 39, 22), "NO ENTERPRISES DEFINED");
}

TEST(EnterpriseMaintenance, DeletingLeavesTheFiscalYearMasterRecordsAlone) {
  EnterpriseCompany company("{F5}{Down}{F6}{F6}{Esc}{Esc}", fiveEnterprises());
  // A master record for enterprise 121, CORN, is written in fiscal year 27's master file before
  // the run; the delete must leave it readable and unchanged.
  createFiscalYearFiles(*company.s.store, "27");
  AcctMstr master;
  master.setNumber(MST_ENTERPRISE, 121);
  master.setNumber(MST_MAIN_ACCT, 4000);
  master.setNumber(MST_SUB_ACCT, 0);
  master.setNumber(MST_AMOUNT, 123456);
  {
    DataFile file(*company.s.store, masterFileLayout(masterFileName("27")));
    ASSERT_EQ(file.open(OpenMode::InputOutput), fs::kOk);
    ASSERT_TRUE(file.write(master.bytes()).ok());
    ASSERT_EQ(file.close(), fs::kOk);
  }
  ASSERT_TRUE(company.runMaintenance());
  EXPECT_FALSE(enterprises::findNumber(company.table(), 121));
  DataFile file(*company.s.store, masterFileLayout(masterFileName("27")));
  ASSERT_EQ(file.open(OpenMode::Input), fs::kOk);
  AcctMstr read;
  // The record is read back by its key alone.
  read.setText(MST_KEY, master.text(MST_KEY));
  ASSERT_EQ(file.read(read.bytes()), fs::kOk);
  EXPECT_EQ(read, master);
  ASSERT_EQ(file.close(), fs::kOk);
}

TEST(EnterpriseMaintenance, TheStandardListOnF5OnlyForPackageTypeA) {
  struct Case {
    char packageType;
    bool listed;
  } cases[] = {{'A', true}, {'F', false}, {'B', false}, {' ', false}};
  for (const Case& c : cases) {
    // F5 on the number field; with the list, Down twice and Enter choose 113 "Oats".
    const std::string tail = c.listed ? "{Down}{Down}{Enter}{F9}{Esc}" : "{Esc}{Esc}{Esc}";
    // The third argument is the package type; F8, O, A, T, S, Enter reach the number field, so F5
    // is key 6 and screens.at(7) shows what it did.
    EnterpriseCompany company("{F8}OATS{Enter}{F5}" + tail, fiveEnterprises(), c.packageType);
    ASSERT_TRUE(company.runMaintenance()) << c.packageType;
    const Screen& afterF5 = company.screens.at(7);
    EXPECT_EQ(afterF5.text(3, 45, 22) == "[ ENTERPRISE CHOICES ]", c.listed) << c.packageType;
    // The number field offers F5=SRCH only where F5 can search.
    EXPECT_EQ(company.screens.at(6).text(24).find("F5=SRCH") != std::string::npos, c.listed);
    const EntTable t = company.table();
    if (c.listed) {
      EXPECT_EQ(afterF5.text(4, 39, 9), "111 Wheat");
      EXPECT_EQ(afterF5.text(5, 39, 10), "112 Barley");
      const EntEntry oats = t.entry(*enterprises::findAbbrev(t, "OATS"));
      EXPECT_EQ(oats.numberOr(ENT_NO), 113);
      EXPECT_EQ(oats.text(ENT_DESC), padRight("Oats", 30));
    } else {
      // F5 did nothing: the cursor stays on the number field.
      EXPECT_EQ(afterF5.cursorRow(), 6) << c.packageType;
      EXPECT_EQ(afterF5.cursorCol(), 45) << c.packageType;
      EXPECT_FALSE(company.sawOnLine25("ERROR")) << c.packageType;
    }
  }
}

TEST(EnterpriseMaintenance, TheSearchCaptionShowsOnlyOnTheFieldsWhereF5Searches) {
  // Keys from 0: abbreviation (F8 N E W Enter), number at key 5, description at key 9,
  // percent at key 10.
  EnterpriseCompany company("{F8}NEW{Enter}119{Enter}{Enter}{Esc}{Esc}{Esc}", fiveEnterprises());
  ASSERT_TRUE(company.runMaintenance());
  auto shown = [&](std::size_t key) {
    return company.screens.at(key).text(24).find("F5=SRCH") != std::string::npos;
  };
  EXPECT_TRUE(shown(1)) << "abbreviation";
  EXPECT_TRUE(shown(5)) << "number";
  EXPECT_FALSE(shown(9)) << "description";
  EXPECT_FALSE(shown(10)) << "percent";
}

TEST(EnterpriseMaintenance, EscInTheStandardListLeavesTheNumberAlone) {
  // The standard list opened from 135, paged and left with Esc, changes nothing: 135 keeps its
  // standard name Hops.
  EnterpriseCompany company("{F8}HOPS{Enter}135{Up}{F5}{PgDn}{Down}{Esc}{F9}{Esc}",
                            fiveEnterprises());
  ASSERT_TRUE(company.runMaintenance());
  const EntTable t = company.table();
  const EntEntry hops = t.entry(*enterprises::findAbbrev(t, "HOPS"));
  EXPECT_EQ(hops.numberOr(ENT_NO), 135);
  EXPECT_EQ(hops.text(ENT_DESC), padRight("Hops", 30));
}

TEST(EnterpriseMaintenance, AbandonWritesNothing) {
  // An abandoned add followed by an abandoned change of the first entry.
  EnterpriseCompany company("{F8}NEW{Enter}145{Enter}{Esc}{Esc}{F5}{Enter}X{Esc}{Esc}{Esc}{Esc}",
                            fiveEnterprises());
  ASSERT_TRUE(company.runMaintenance());
  EXPECT_EQ(company.table(), tableOf(fiveEnterprises()));
}

TEST(EnterpriseMaintenance, ASaveKeepsWhatAnotherOperatorWroteMeanwhile) {
  // While this operator types, another adds ZEBRA and deletes HAY.
  EnterpriseCompany company("{F8}ALFA{Enter}145{F9}{Esc}", fiveEnterprises());
  std::vector<EntEntry> theirs = fiveEnterprises();
  theirs.erase(theirs.begin() + 3);
  theirs.push_back(ent("ZEBRA", 999, 700, "Zebras"));
  // The callback runs at every key; at key 3 it stores another operator's table, without HAY and
  // with ZEBRA.
  company.s.terminal.onEveryKey([&](const Screen&, std::size_t number, Key) {
    if (number == 3) company.writeTable(tableOf(theirs));
  });
  ASSERT_TRUE(company.runMaintenance());
  // The saved table keeps their changes and adds ALFA, so the add is made on the table as stored
  // at the save.
  EXPECT_EQ(abbrevsOf(company.table()),
            (std::vector<std::string>{"ALFA", "BEEF", "CORN", "DAIRY", "WHEAT", "ZEBRA"}));
}

TEST(EnterpriseMaintenance, ChangingAnEnterpriseAnotherOperatorDeletedSaysSo) {
  EnterpriseCompany company("{F5}{Enter}{F9}{Enter}{Esc}{Esc}", fiveEnterprises());
  std::vector<EntEntry> theirs = fiveEnterprises();
  theirs.erase(theirs.begin());
  company.s.terminal.onEveryKey([&](const Screen& screen, std::size_t number, Key) {
    if (number == 3) company.writeTable(tableOf(theirs));
    company.line25.push_back(screen.text(24));
  });
  ASSERT_TRUE(company.runMaintenance());
  EXPECT_TRUE(company.sawOnLine25("ENT # NOT FOUND"));
  // Their table stands; the refused change wrote nothing.
  EXPECT_EQ(company.table(), tableOf(theirs));
}

TEST(EnterpriseMaintenance, F7PrintsTheEnterpriseList) {
  // F7 on the main screen and again in the list each print one list.
  EnterpriseCompany company("{F7}{F5}{F7}{Esc}{Esc}", fiveEnterprises());
  ASSERT_TRUE(company.runMaintenance());
  const std::string printed = company.s.printed();
  EXPECT_NE(printed.find("ENTERPRISE LIST"), std::string::npos);
  EXPECT_NE(printed.find("Grain Corn"), std::string::npos);
  std::size_t lists = 0;
  // Counting each occurrence of the heading must find exactly two printed lists.
  for (std::size_t at = 0; (at = printed.find("ENTERPRISE LIST", at)) != std::string::npos; ++at)
    ++lists;
  EXPECT_EQ(lists, 2u);
}

}  // namespace
}  // namespace qrv::test
