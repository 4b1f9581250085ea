// The enterprise look-up window QRV1045P, called as the transaction programs call it.

#include <gtest/gtest.h>

#include "common/ent_rec.h"
#include "setup/enterprise_fixture.h"

namespace qrv::test {
namespace {

EntEntry withNumber(int number) {
  EntEntry e = EntEntry::blank();
  e.setText(ENT_ABBREV, "OLD");
  e.setNumber(ENT_NO, number);
  return e;
}

// A caller's screen: every cell a different character and attribute.
void fillCallerScreen(Screen& screen) {
  for (int r = 0; r < Screen::kRows; ++r)
    for (int c = 0; c < Screen::kCols; ++c)
      screen.writeChars(r, c, std::string(1, static_cast<char>('A' + (r + c) % 26)),
                        static_cast<unsigned char>(16 + (r * 7 + c) % 100));
}

TEST(EnterpriseLookup, ReadByNumberAnswersTheSlotOrNoEnterpriseWithoutAScreen) {
  struct Case {
    int number;
    std::optional<int> slot;  // index into the table, or "no enterprise"
  } cases[] = {{121, 1}, {111, 4}, {999, std::nullopt}, {0, std::nullopt}};
  for (const Case& c : cases) {
    EnterpriseCompany company("", fiveEnterprises());
    fillCallerScreen(company.s.env.screen);
    const Screen before = company.s.env.screen;
    EntEntry entry = withNumber(c.number);
    ASSERT_TRUE(company.callLookup('R', entry)) << c.number;
    const EntEntry expected = c.slot ? company.table().entry(*c.slot) : EntEntry::blank();
    EXPECT_EQ(entry, expected) << c.number;
    EXPECT_TRUE(company.s.env.screen == before) << c.number;
    EXPECT_EQ(company.s.terminal.keysRead(), 0u);
    EXPECT_EQ(company.s.terminal.shows(), 0u) << "nothing drawn for " << c.number;
  }
}

TEST(EnterpriseLookup, EnterHandsBackTheHighlightedEnterpriseAndTheCallersScreenIsIntact) {
  EnterpriseCompany company("{Down}{Enter}", fiveEnterprises());
  fillCallerScreen(company.s.env.screen);
  const Screen before = company.s.env.screen;
  EntEntry entry = withNumber(5);
  ASSERT_TRUE(company.callLookup(' ', entry));
  EXPECT_EQ(entry, company.table().entry(1));  // CORN
  EXPECT_TRUE(company.s.env.screen == before);

  // While it was open: the window, its rows and the captions.
  const Screen& shown = company.screens.at(0);
  EXPECT_EQ(shown.text(3, 45, 22), "[ ENTERPRISE CHOICES ]");
  EXPECT_EQ(shown.text(4, 39, 37), "BEEF   Beef Cows                     ");
  EXPECT_EQ(shown.text(8, 39, 9), "WHEAT  Wh");
  EXPECT_EQ(shown.cell(4, 39).attr, attrs::kReverse);
  EXPECT_EQ(shown.text(24, 0, 7), "F1=HELP");
  EXPECT_NE(shown.text(24).find("PUP=TOP"), std::string::npos);
  EXPECT_NE(shown.text(24).find("PDN=BOT"), std::string::npos);
}

TEST(EnterpriseLookup, EscHandsBackNoEnterpriseAndTheCallersScreenIsIntact) {
  EnterpriseCompany company("{Down}{Esc}", fiveEnterprises());
  fillCallerScreen(company.s.env.screen);
  const Screen before = company.s.env.screen;
  EntEntry entry = withNumber(121);
  ASSERT_TRUE(company.callLookup(' ', entry));
  EXPECT_EQ(entry, EntEntry::blank());
  EXPECT_EQ(entry.numberOr(ENT_NO, -1), 0);  // the callers' test for "nothing chosen"
  EXPECT_EQ(entry.data[37], '\x0C');         // zero written with the positive sign
  EXPECT_TRUE(company.s.env.screen == before);
}

TEST(EnterpriseLookup, AnEmptyTableShowsNoEnterprisesDefined) {
  EnterpriseCompany company("{Enter}{Down}{Esc}");
  EntEntry entry = withNumber(121);
  ASSERT_TRUE(company.callLookup(' ', entry));
  EXPECT_EQ(company.screens.at(0).text(4, 39, 22), "NO ENTERPRISES DEFINED");
  EXPECT_EQ(entry, EntEntry::blank());  // Enter on no row chose nothing; Esc ended the window
}

TEST(EnterpriseLookup, PagesByFifteenSlots) {
  // 30 enterprises E10..E39 in slots 1..30.
  struct Case {
    const char* keys;
    const char* chosen;
    int screenIndex;         // the screen before this key ...
    const char* firstShown;  // ... shows this abbreviation on row 1
  } cases[] = {
      {"{PgDn}{Enter}", "E24", 1, "E10"},
      {"{PgDn}{Down}{Enter}", "E25", 2, "E25"},                    // Down on row 15: next page
      {"{PgDn}{Down}{Down}{PgUp}{Enter}", "E25", 4, "E25"},        // PgUp: row 1 of the page
      {"{PgDn}{Down}{PgUp}{PgUp}{Enter}", "E10", 4, "E10"},        // PgUp on row 1: back a page
      {"{PgDn}{Down}{PgDn}{PgDn}{Down}{Enter}", "E39", 5, "E25"},  // no page after slot 30
      {"{Up}{PgUp}{Enter}", "E10", 2, "E10"},
  };
  for (const Case& c : cases) {
    EnterpriseCompany company(c.keys, manyEnterprises(30));
    EntEntry entry = withNumber(1);
    ASSERT_TRUE(company.callLookup('L', entry)) << c.keys;
    EXPECT_EQ(trimRight(entry.text(ENT_ABBREV)), c.chosen) << c.keys;
    EXPECT_EQ(company.screens.at(static_cast<std::size_t>(c.screenIndex)).text(4, 39, 3),
              c.firstShown)
        << c.keys;
  }
}

TEST(EnterpriseLookup, TheTableIsReadAfreshAtEveryCall) {
  EnterpriseCompany company("{Esc}", fiveEnterprises());
  EntEntry entry = withNumber(1);
  ASSERT_TRUE(company.callLookup(' ', entry));
  // Another operator adds an enterprise between two calls.
  std::vector<EntEntry> six = fiveEnterprises();
  six.push_back(ent("ZUCCH", 228, 0, "Cucumber"));
  company.writeTable(tableOf(six));
  entry = withNumber(228);
  ASSERT_TRUE(company.callLookup('R', entry));
  EXPECT_EQ(trimRight(entry.text(ENT_ABBREV)), "ZUCCH");
}

TEST(EnterpriseLookup, ADamagedTableIsAFileErrorNotACrash) {
  EnterpriseCompany company("{Enter}", fiveEnterprises());
  EntTable damaged = company.table();
  damaged.data[44 + 36] = '\xAB';  // ENT-NO of slot 2 is not packed data
  company.writeTable(damaged);
  EntEntry entry = withNumber(121);
  try {
    company.callLookup('R', entry);
    FAIL() << "the run should have ended";
  } catch (const RunEnded& ended) {
    EXPECT_EQ(ended.reason, "file error QRV1040D.DAT 98");
  }
  EXPECT_EQ(company.s.line(25).substr(1, 29), "*** FILE QRV1040D.DAT ERROR #");
  EXPECT_EQ(company.s.line(25).substr(31, 2), "98");
}

}  // namespace
}  // namespace qrv::test
