// The name look-up window QRV1055P called headless, as a check or deposit program calls it:
// LINK-PARMS (byte 0 the filter, byte 1 the request), the caller's company record and NAME-REC.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>

#include "setup/name_fixture.h"
#include "setup/shared/name_form.h"
#include "setup/shared/name_rules.h"

namespace qrv {
namespace {

using test::NameCompany;
using test::NameSpec;
using test::pad;

const std::vector<NameSpec> kNames = {
    {1, "", "SMITH", "JOHN", 'V'},
    {2, "SMITHFIELD FEED", "", "", 'R'},
    {3, "SMITHSON SUPPLY", "", "", 'E'},
};

struct LookUpCall {
  LinkParms parms;
  CompanyRec company;
  NameRec name;
  std::string ended;
};

// Calls the window with `filter` in byte 0, `request` in byte 1 and `name` passed; the company
// copy the caller holds has CO-LAST-VENDOR `heldLastVendor`.
LookUpCall callLookUp(NameCompany& c, char filter, char request, NameRec name,
                      std::int64_t heldLastVendor = 10) {
  LookUpCall call;
  call.parms = c.s.linkParms();
  call.parms.data[0] = filter;
  call.parms.data[1] = request;
  call.company = c.companyOnDisk();
  call.company.setNumber(CO_LAST_VENDOR, heldLastVendor);
  call.name = name;
  call.ended = c.run("QRV1055P", {call.parms.bytes(), call.company.bytes(), call.name.bytes()});
  return call;
}

NameRec named(std::string_view text) {
  NameRec rec = noName();
  rec.setText(NAME_TEXT, text);
  return rec;
}

void expectNoName(const NameRec& rec) {
  EXPECT_EQ(rec, noName());
  EXPECT_EQ(rec.text(NAME_NO), "000000000");
}

TEST(NameLookUp, ReadByNumberWithoutAScreen) {
  NameCompany c({}, 10, kNames);
  Screen before = c.s.env.screen;
  LookUpCall found = callLookUp(c, ' ', 'R', newNameRecord(2));
  EXPECT_EQ(found.ended, "back");
  EXPECT_EQ(found.name.text(NAME_TEXT), pad("SMITHFIELD FEED", 30));

  // A number that does not exist: "no name", silently (no message, no beep, screen untouched).
  LookUpCall missing = callLookUp(c, ' ', 'R', newNameRecord(77));
  EXPECT_EQ(missing.ended, "back");
  expectNoName(missing.name);
  EXPECT_TRUE(c.s.terminal.beeps().empty());
  EXPECT_EQ(c.s.env.screen, before);
}

TEST(NameLookUp, VendorFilterNeverListsAReceivable) {
  NameCompany c("{Esc}", 10, kNames);
  LookUpCall call = callLookUp(c, 'V', ' ', named("SMITH"));
  EXPECT_EQ(call.ended, "back");
  expectNoName(call.name);             // Esc on the list
  EXPECT_EQ(call.parms.data[0], 'V');  // left as it was: nothing added
  EXPECT_EQ(c.lineBefore(1, 5).substr(39, 30), pad("SMITH", 15) + pad("JOHN", 15));
  EXPECT_EQ(c.lineBefore(1, 6).substr(39, 30), pad("SMITHSON SUPPLY", 30));
  EXPECT_EQ(c.lineBefore(1, 7).substr(39, 18), "NO NAMES REMAINING");
}

TEST(NameLookUp, ReceivableFilterListsOnlyReceivables) {
  NameCompany c("{Enter}", 10, kNames);
  LookUpCall call = callLookUp(c, 'R', ' ', named("SMITH"));
  EXPECT_EQ(call.name.number(NAME_NO), 2);  // the first row is the only receivable
  EXPECT_EQ(c.lineBefore(1, 6).substr(39, 18), "NO NAMES REMAINING");
}

TEST(NameLookUp, EnterHandsTheChosenNameBackAndRestoresTheScreen) {
  NameCompany c("{Down}{Down}{Enter}", 10, kNames);
  c.s.env.screen.display(2501, "CALLER'S KEY BAR", 7);
  Screen before = c.s.env.screen;
  LookUpCall call = callLookUp(c, ' ', ' ', named("SMI"));
  EXPECT_EQ(call.ended, "back");
  EXPECT_EQ(call.name.number(NAME_NO), 3);
  EXPECT_EQ(call.name.text(NAME_TEXT), pad("SMITHSON SUPPLY", 30));
  EXPECT_EQ(c.s.env.screen, before);
}

TEST(NameLookUp, NothingFoundSaysSoAndHandsBackNoName) {
  NameCompany c("{Enter}", 10, kNames);
  LookUpCall call = callLookUp(c, ' ', ' ', named("TAYLOR"));
  EXPECT_EQ(call.ended, "back");
  expectNoName(call.name);
  EXPECT_TRUE(c.sawOnLine25("NAME NOT FOUND (F8=ADD)"));
}

TEST(NameLookUp, AFilterThatLeavesNothingShowsTheListWhereF8Adds) {
  // From "TAYLOR" with the receivable filter only a vendor follows.
  NameCompany c("{Enter}{F8}TAYLOR{Enter}{F10}{Up}{Up}{Up}R{F9}{Enter}", 10,
                {{1, "ACME", "", "", 'R'}, {2, "ZEBRA FARM", "", "", 'V'}});
  LookUpCall call = callLookUp(c, 'R', ' ', named("TAYLOR"));
  EXPECT_FALSE(c.sawOnLine25("NAME NOT FOUND"));
  EXPECT_EQ(c.lineBefore(1, 5).substr(39, 18), "NO NAMES REMAINING");
  EXPECT_EQ(call.parms.data[0], 'W');
  EXPECT_EQ(call.name.number(NAME_NO), 11);
  EXPECT_EQ(call.name.text(NAME_TEXT), pad("TAYLOR", 30));
}

// A large group of one code with mixed types and letter cases, and names around it.
std::vector<NameSpec> bigGroup() {
  std::vector<NameSpec> names;
  const char types[] = {'V', 'R', 'E', 'C', 'V'};
  for (int i = 1; i <= 47; ++i) {
    std::string n = std::to_string(100 - i);  // numbers and text in opposite orders
    names.push_back({i, (i % 3 == 0 ? "Smith Farm " : "SMITH FARM ") + n, "", "", types[i % 5]});
  }
  for (int i = 48; i <= 55; ++i)
    names.push_back({i, "ACRE " + std::to_string(i), "", "", types[i % 5]});
  for (int i = 56; i <= 62; ++i)
    names.push_back({i, "TAYLOR " + std::to_string(i), "", "", types[i % 5]});
  names.push_back({63, "smithy", "", "", 'R'});
  return names;
}

// What the list must show, page by page: every name from the code on, in code order (letters as
// capitals) and number order within a code, that the filter lets through, 15 to a page.
std::vector<std::vector<std::string>> referencePages(const std::vector<NameSpec>& names,
                                                     std::string_view code, char filter) {
  auto folded = [](std::string text) {
    text = pad(text, 5);
    for (char& ch : text) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    return text;
  };
  std::vector<NameSpec> sorted = names;
  std::sort(sorted.begin(), sorted.end(), [&](const NameSpec& a, const NameSpec& b) {
    return std::pair(folded(a.company), a.number) < std::pair(folded(b.company), b.number);
  });
  std::vector<std::vector<std::string>> pages(1);
  for (const NameSpec& n : sorted) {
    if (folded(n.company) < folded(std::string(code))) continue;
    if (!passesTypeFilter(filter, n.type)) continue;
    if (pages.back().size() == 15) pages.emplace_back();
    pages.back().push_back(pad(n.company, 30));
  }
  return pages;
}

TEST(NameLookUp, PagesAreThoseOfAPlainScanWhateverTheStartAndFilter) {
  const std::vector<NameSpec> names = bigGroup();
  struct {
    const char* code;
    char filter;
  } cases[] = {{"SMITH", ' '}, {"smith", 'R'},  {"SMITH", 'V'}, {"", ' '},
               {"B", 'R'},     {"TAYLOR", 'V'}, {"SMITHY", ' '}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.code) + " filter " + c.filter);
    const auto expected = referencePages(names, c.code, c.filter);
    // PgDn to row 15, Down for the next page; two tries more than there are pages.
    std::string keys;
    for (std::size_t i = 0; i < expected.size() + 2; ++i) keys += "{PgDn}{Down}";
    NameCompany company(keys + "{Esc}", 70, names);
    LookUpCall call = callLookUp(company, c.filter, ' ', named(c.code));
    ASSERT_EQ(call.ended, "back");
    for (std::size_t p = 0; p < expected.size() + 2; ++p) {
      const auto& page = expected[std::min(p, expected.size() - 1)];  // the last one stays
      const std::size_t key = 2 * p + 1;
      for (std::size_t row = 0; row < 15; ++row) {
        const std::string shown = company.lineBefore(key, 5 + static_cast<int>(row)).substr(39, 30);
        if (row < page.size()) {
          EXPECT_EQ(shown, page[row]) << "page " << p << " row " << row;
        } else if (row == page.size()) {
          EXPECT_EQ(shown.substr(0, 18), "NO NAMES REMAINING") << "page " << p;
        }
      }
    }
  }
}

TEST(NameLookUp, AddReturnsWAndRaisesOnlyTheCallersCounter) {
  NameCompany c("ACME FEED{Enter}{F10}{Up}{Up}{Up}V{F9}", 10, kNames);
  LookUpCall call = callLookUp(c, 'V', 'A', noName());
  EXPECT_EQ(call.ended, "back");
  EXPECT_EQ(call.parms.data[0], 'W');
  EXPECT_EQ(call.company.number(CO_LAST_VENDOR), 11);
  EXPECT_EQ(call.name.number(NAME_NO), 11);
  EXPECT_EQ(call.name.text(NAME_TEXT), pad("ACME FEED", 30));
  EXPECT_EQ(c.names().size(), 4u);
  EXPECT_EQ(c.lastVendorOnDisk(), 10);  // the window never writes the company file
}

TEST(NameLookUp, CallersRewriteAfterWRaisesTheCounterButNeverLowersIt) {
  NameCompany c("AAA{Enter}{F10}{Up}{Up}{Up}V{F9}", 10);
  LookUpCall call = callLookUp(c, ' ', 'A', noName());
  ASSERT_EQ(call.parms.data[0], 'W');
  raiseCompanyCounter(c.s.env, call.company, CO_LAST_VENDOR);
  EXPECT_EQ(c.lastVendorOnDisk(), 11);

  // Meanwhile another operator gave out numbers up to 15: the caller's 11 is not put back.
  CompanyRec other = c.companyOnDisk();
  other.setNumber(CO_LAST_VENDOR, 15);
  c.writeCompany(other);
  CompanyRec stale = call.company;
  stale.setNumber(CO_LAST_VENDOR, 11);
  raiseCompanyCounter(c.s.env, stale, CO_LAST_VENDOR);
  EXPECT_EQ(c.lastVendorOnDisk(), 15);
  EXPECT_EQ(stale.number(CO_LAST_VENDOR), 15);
}

TEST(NameLookUp, TwoCallersWithTheSameStaleCounterGetDifferentNumbers) {
  // Two operators' check screens both hold CO-LAST-VENDOR 10; neither has rewritten it yet.
  NameCompany c("AAA{Enter}{F10}{Up}{Up}{Up}V{F9}BBB{Enter}{F10}{Up}{Up}{Up}V{F9}", 10);
  LookUpCall first = callLookUp(c, ' ', 'A', noName(), 10);
  LookUpCall second = callLookUp(c, ' ', 'A', noName(), 10);
  EXPECT_EQ(first.name.number(NAME_NO), 11);
  EXPECT_EQ(second.name.number(NAME_NO), 12);
  EXPECT_EQ(second.company.number(CO_LAST_VENDOR), 12);
  EXPECT_EQ(c.names().size(), 2u);
}

TEST(NameLookUp, AbandonedAddShowsTheListFromTheFirstName) {
  NameCompany c("{Esc}{Esc}{Enter}", 10, kNames);
  LookUpCall call = callLookUp(c, ' ', 'A', noName());
  EXPECT_EQ(call.name.number(NAME_NO), 1);  // the first name, chosen with Enter
  EXPECT_EQ(call.parms.data[0], ' ');
  EXPECT_EQ(c.names().size(), 3u);
}

TEST(NameLookUp, AddFromTheListIsShownAndCanBeChosen) {
  NameCompany c("{F8}SMITTY{Enter}{F10}{Up}{Up}{Up}V{F9}{Enter}", 10, kNames);
  LookUpCall call = callLookUp(c, ' ', ' ', named("SMITH"));
  EXPECT_EQ(call.parms.data[0], 'W');
  EXPECT_EQ(call.company.number(CO_LAST_VENDOR), 11);
  EXPECT_EQ(call.name.number(NAME_NO), 11);  // the new name is highlighted when the list comes back
}

TEST(NameLookUp, ChangeReadsTheNameThenSavesIt) {
  // The record passed holds only the number and a name: it is read first.
  NameRec passed = newNameRecord(2);
  passed.setText(NAME_TEXT, "SMITHFIELD FEED");
  NameCompany c("{Enter}BOX 9{F9}", 10, kNames);
  LookUpCall call = callLookUp(c, ' ', 'E', passed);
  EXPECT_EQ(call.name.text(NAME_ADDR_1), pad("BOX 9", 25));
  EXPECT_EQ(call.name.text(NAME_TYPE), "R");  // from the file, not from the record passed
  EXPECT_EQ(c.names()[1].text(NAME_ADDR_1), pad("BOX 9", 25));
  EXPECT_EQ(call.parms.data[0], ' ');
}

TEST(NameLookUp, DeleteAsksForF6AndHandsTheRecordBack) {
  NameCompany c("{F6}", 10, kNames);
  NameRec passed = test::NameCompany::record(kNames[0]);
  LookUpCall call = callLookUp(c, ' ', 'D', passed);
  EXPECT_EQ(call.name, passed);
  ASSERT_EQ(c.names().size(), 2u);
  EXPECT_EQ(c.names()[0].number(NAME_NO), 2);
}

}  // namespace
}  // namespace qrv
