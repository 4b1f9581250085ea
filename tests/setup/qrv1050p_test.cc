// Name and address maintenance QRV1050P on the scripted terminal: what the operator sees and
// what the name file and the company record hold afterwards.

#include <gtest/gtest.h>

#include <set>
#include <thread>

#include "setup/name_fixture.h"
#include "setup/shared/name_form.h"

namespace qrv {
namespace {

using test::NameCompany;
using test::NameSpec;
using test::pad;

// From the entry window's address line: F10 to auto check, then up to the type, "V".
constexpr std::string_view kToTypeV = "{F10}{Up}{Up}{Up}V";

std::string runMaintenance(NameCompany& c) {
  auto parms = c.s.linkParms();
  return c.run("QRV1050P", {parms.bytes()});
}

const std::vector<NameSpec> kSmiths = {
    {1, "", "SMITH", "JOHN", 'V'},
    {2, "SMITHFIELD FEED", "", "", 'R'},
    {3, "SMALL ACRES", "", "", 'V'},
};

TEST(NameMaintenance, SmithAndSmithfieldShareTheCodeAndBothAppear) {
  NameCompany c("SMITH{Enter}{Esc}{Esc}", 10, kSmiths);
  EXPECT_EQ(runMaintenance(c), "chain QRV0000P");
  // Before the Esc that leaves the list (key 7): the choices window with both names.
  EXPECT_NE(c.lineBefore(7, 4).find("[ NAME & ADDRESS CHOICES ]"), std::string::npos);
  EXPECT_EQ(c.lineBefore(7, 5).substr(39, 30), pad("SMITH", 15) + pad("JOHN", 15));
  EXPECT_EQ(c.lineBefore(7, 6).substr(39, 30), pad("SMITHFIELD FEED", 30));
  EXPECT_EQ(c.lineBefore(7, 7).substr(39, 18), "NO NAMES REMAINING");
}

TEST(NameMaintenance, NextPageGoesOnWithinNamesOfTheSameCode) {
  // Eighteen people named SMITH share one code, then TAYLOR: Down on row 15 shows the rest.
  std::vector<NameSpec> names;
  for (int i = 1; i <= 18; ++i) names.push_back({i, "", "SMITH", "NO " + std::to_string(i), 'V'});
  names.push_back({19, "", "TAYLOR", "ANN", 'V'});
  std::string keys = "SMITH{Enter}";
  for (int i = 0; i < 15; ++i) keys += "{Down}";
  NameCompany c(keys + "{Esc}{Esc}", 20, names);
  EXPECT_EQ(runMaintenance(c), "chain QRV0000P");
  const std::size_t lastPage = 7 + 15;  // the key after the fifteenth Down
  EXPECT_EQ(c.lineBefore(lastPage - 1, 19).substr(39, 30), pad("SMITH", 15) + pad("NO 15", 15));
  EXPECT_EQ(c.lineBefore(lastPage, 5).substr(39, 30), pad("SMITH", 15) + pad("NO 16", 15));
  EXPECT_EQ(c.lineBefore(lastPage, 7).substr(39, 30), pad("SMITH", 15) + pad("NO 18", 15));
  EXPECT_EQ(c.lineBefore(lastPage, 8).substr(39, 30), pad("TAYLOR", 15) + pad("ANN", 15));
  EXPECT_EQ(c.lineBefore(lastPage, 9).substr(39, 18), "NO NAMES REMAINING");
}

TEST(NameMaintenance, CodesAreFoundAndOrderedWhateverTheLetterCase) {
  const std::vector<NameSpec> names = {
      {1, "", "KELLY", "ANN", 'V'},
      {2, "", "Jones", "Mary", 'V'},
      {3, "", "JOHNSON", "BOB", 'V'},
      {4, "", "SMITH", "JOHN", 'V'},
  };
  struct {
    const char* code;
    std::vector<std::string> rows;  // the list's first rows, as shown
  } cases[] = {
      {"smith", {pad("SMITH", 15) + pad("JOHN", 15)}},
      {"j",
       {pad("JOHNSON", 15) + pad("BOB", 15), pad("Jones", 15) + pad("Mary", 15),
        pad("KELLY", 15) + pad("ANN", 15)}},
  };
  for (const auto& c : cases) {
    NameCompany company(std::string(c.code) + "{Enter}{Esc}{Esc}", 10, names);
    EXPECT_EQ(runMaintenance(company), "chain QRV0000P");
    const std::size_t esc = std::string(c.code).size() + 2;  // the Esc that leaves the list
    for (std::size_t i = 0; i < c.rows.size(); ++i)
      EXPECT_EQ(company.lineBefore(esc, 5 + static_cast<int>(i)).substr(39, 30), c.rows[i])
          << c.code;
  }
}

TEST(NameMaintenance, CodeThatFindsNothingSaysSo) {
  NameCompany c("ZZZ{Enter}{Enter}{Esc}", 10, kSmiths);
  EXPECT_EQ(runMaintenance(c), "chain QRV0000P");
  EXPECT_TRUE(c.sawOnLine25("NAME NOT FOUND (F8=ADD)"));
}

TEST(NameMaintenance, PersonIsStoredLastPaddedThenFirstPaddedWithZeroZip) {
  NameCompany c("{F8}{Enter}JONES{Enter}MARY{Enter}" + std::string(kToTypeV) + "{F9}{Esc}");
  EXPECT_EQ(runMaintenance(c), "chain QRV0000P");
  auto names = c.names();
  ASSERT_EQ(names.size(), 1u);
  EXPECT_EQ(names[0].text(NAME_TEXT), pad("JONES", 15) + pad("MARY", 15));
  EXPECT_EQ(names[0].text(NAME_FORM), "P");
  EXPECT_EQ(names[0].number(NAME_ADDR_ZIP), 0);
  EXPECT_EQ(names[0].number(NAME_CHECK_AMT), 0);
  EXPECT_EQ(names[0].number(NAME_NO), 11);
  EXPECT_EQ(c.lastVendorOnDisk(), 11);
}

TEST(NameMaintenance, CompanyNameSkipsThePersonFields) {
  NameCompany c("{F8}ACME FEED{Enter}1 MAIN ST{Enter}" + std::string(kToTypeV) + "{F9}{Esc}");
  EXPECT_EQ(runMaintenance(c), "chain QRV0000P");
  auto names = c.names();
  ASSERT_EQ(names.size(), 1u);
  EXPECT_EQ(names[0].text(NAME_TEXT), pad("ACME FEED", 30));
  EXPECT_EQ(names[0].text(NAME_FORM), "C");
  EXPECT_EQ(names[0].text(NAME_ADDR_1), pad("1 MAIN ST", 25));  // not in the last name
}

TEST(NameMaintenance, DigitsAreStoredAsNumbersAndAFullGroupMovesOn) {
  // Zip 50010-1234, phone 515-555-0100, fax 0, soc sec 012-45-6789: a full group goes on to
  // the next group of the same number without an Enter; a short group ("12") is right-aligned.
  NameCompany c(
      "{F8}ACME{Enter}{Enter}{Enter}{Enter}{Enter}500101234{Enter}"
      "5155550100{Enter}{Enter}{Enter}{Enter}"
      "12{Enter}456789{Enter}V{F9}{Esc}");
  EXPECT_EQ(runMaintenance(c), "chain QRV0000P");
  auto names = c.names();
  ASSERT_EQ(names.size(), 1u);
  EXPECT_EQ(names[0].number(NAME_ADDR_ZIP), 500101234);
  EXPECT_EQ(names[0].number(NAME_PHONE), 5155550100);
  EXPECT_EQ(names[0].number(NAME_FAX), 0);
  EXPECT_EQ(names[0].number(NAME_SSN), 12456789);
}

TEST(NameMaintenance, UpFromABlankTypeReachesTheZipAndLowerCaseCodesAreTaken) {
  // Type left blank: Up is not held by "INVALID TYPE (USE F1)"; eleven Ups reach the zip.
  std::string keys = "{F8}ACME{Enter}{Enter}{Enter}{Enter}{Enter}{F10}{Up}{Up}{Up}";
  for (int i = 0; i < 11; ++i) keys += "{Up}";
  NameCompany c(keys + "506130000{Enter}{F10}n{Up}{Up}{Up}v{F9}{Esc}");
  EXPECT_EQ(runMaintenance(c), "chain QRV0000P");
  EXPECT_FALSE(c.sawOnLine25("INVALID TYPE"));
  auto names = c.names();
  ASSERT_EQ(names.size(), 1u);
  EXPECT_EQ(names[0].number(NAME_ADDR_ZIP), 506130000);
  EXPECT_EQ(names[0].text(NAME_TYPE), "V");
  EXPECT_EQ(names[0].text(NAME_AUTO_CHECK), "N");
}

TEST(NameMaintenance, ABlankTypeLeftBackwardsIsStillRefusedBySave) {
  NameCompany c("{F8}ACME{Enter}{F10}{Up}{Up}{Up}{Up}{F9}{Enter}R{F9}{Esc}");
  EXPECT_EQ(runMaintenance(c), "chain QRV0000P");
  EXPECT_TRUE(c.sawOnLine25("INVALID TYPE"));
  auto names = c.names();
  ASSERT_EQ(names.size(), 1u);
  EXPECT_EQ(names[0].text(NAME_TYPE), "R");
}

TEST(NameMaintenance, TwoAddsInARowGetConsecutiveNumbers) {
  const std::string add = "{Enter}" + std::string(kToTypeV) + "{F9}";
  NameCompany c("{F8}AAA" + add + "{F8}BBB" + add + "{Esc}", 41);
  EXPECT_EQ(runMaintenance(c), "chain QRV0000P");
  auto names = c.names();
  ASSERT_EQ(names.size(), 2u);
  EXPECT_EQ(names[0].number(NAME_NO), 42);
  EXPECT_EQ(names[0].text(NAME_SEARCH), "AAA  ");
  EXPECT_EQ(names[1].number(NAME_NO), 43);
  EXPECT_EQ(c.lastVendorOnDisk(), 43);
}

TEST(NameMaintenance, AddTakesTheCounterFromDiskAndRewritesOnlyTheCounter) {
  // Keys: F8 A A A Enter F10 Up Up Up V F9 (11) Esc.
  NameCompany c("{F8}AAA{Enter}" + std::string(kToTypeV) + "{F9}{Esc}", 10);
  c.s.terminal.onEveryKey([&c](const Screen&, std::size_t number, Key) {
    if (number != 11) return;
    // Another operator, meanwhile: a new company name and names given out up to 20.
    CompanyRec other = c.companyOnDisk();
    other.setText(CO_NAME, "RENAMED FARM");
    other.setNumber(CO_LAST_VENDOR, 20);
    other.setNumber(CO_LAST_TXN, 7);
    c.writeCompany(other);
  });
  EXPECT_EQ(runMaintenance(c), "chain QRV0000P");
  auto names = c.names();
  ASSERT_EQ(names.size(), 1u);
  EXPECT_EQ(names[0].number(NAME_NO), 21);
  CompanyRec after = c.companyOnDisk();
  EXPECT_EQ(after.number(CO_LAST_VENDOR), 21);
  EXPECT_EQ(after.text(CO_NAME), pad("RENAMED FARM", 30));  // not put back from the stale copy
  EXPECT_EQ(after.number(CO_LAST_TXN), 7);
}

TEST(NameMaintenance, NumberBeyondTheCounterIsRefusedAndNothingWritten) {
  NameCompany c("{F8}AAA{Enter}" + std::string(kToTypeV) + "{F9}{Enter}{Esc}{Esc}{Esc}", 99999);
  EXPECT_EQ(runMaintenance(c), "chain QRV0000P");
  EXPECT_TRUE(c.sawOnLine25("VENDOR # OUT OF RANGE"));
  EXPECT_TRUE(c.names().empty());
  EXPECT_EQ(c.lastVendorOnDisk(), 99999);
}

TEST(NameMaintenance, AutoCheckLowerYIsStoredUpperAndXRefused) {
  struct Case {
    std::string typed;
    std::string stored;
    bool refused;
  };
  const Case cases[] = {
      {"y{F9}", "Y", false},
      {"N{F9}", "N", false},
      {"X{Enter}{Enter}Y{F9}", "Y", true},  // refused, then answered
  };
  for (const Case& k : cases) {
    NameCompany c("{F8}ACME{Enter}{F10}{Up}{Up}{Up}V{Enter}{Enter}{Enter}" + k.typed + "{Esc}");
    EXPECT_EQ(runMaintenance(c), "chain QRV0000P") << k.typed;
    auto names = c.names();
    ASSERT_EQ(names.size(), 1u) << k.typed;
    EXPECT_EQ(names[0].text(NAME_AUTO_CHECK), k.stored) << k.typed;
    EXPECT_EQ(c.sawOnLine25("INVALID RESPONSE"), k.refused) << k.typed;
  }
}

TEST(NameMaintenance, SaveAsksForANameAndAValidType) {
  // F9 on a blank window: "NAME REQUIRED"; then a name but type "Q": "INVALID TYPE (USE F1)".
  NameCompany c("{F8}{F9}{Enter}ACME{Enter}{F10}{Up}{Up}{Up}Q{Enter}{Enter}V{F9}{Esc}");
  EXPECT_EQ(runMaintenance(c), "chain QRV0000P");
  EXPECT_TRUE(c.sawOnLine25("NAME REQUIRED"));
  EXPECT_TRUE(c.sawOnLine25("INVALID TYPE (USE F1)"));
  auto names = c.names();
  ASSERT_EQ(names.size(), 1u);
  EXPECT_EQ(names[0].text(NAME_TYPE), "V");
}

TEST(NameMaintenance, NameOutsideTheRangeIsPutBackWithABeep) {
  // "{" sorts above "z": refused, the blank put back, the field again; then ACME.
  NameCompany c("{F8}{{BAD{Enter}ACME{Enter}" + std::string(kToTypeV) + "{F9}{Esc}");
  EXPECT_EQ(runMaintenance(c), "chain QRV0000P");
  auto names = c.names();
  ASSERT_EQ(names.size(), 1u);
  EXPECT_EQ(names[0].text(NAME_TEXT), pad("ACME", 30));
  EXPECT_FALSE(c.s.terminal.beeps().empty());
}

TEST(NameMaintenance, TypeHelpShowsTheFourTypesAndTakesTheOneTyped) {
  // F1 on the type field, then "E" typed in the help window, then F9.
  NameCompany c("{F8}ACME{Enter}{F10}{Up}{Up}{Up}{F1}E{Enter}{F9}{Esc}");
  EXPECT_EQ(runMaintenance(c), "chain QRV0000P");
  // Before the "E" (key 12): the help window.
  EXPECT_NE(c.lineBefore(12, 10).find("[ NAME TYPE HELP ]"), std::string::npos);
  EXPECT_EQ(c.lineBefore(12, 11).substr(50, 22), "R = RECEIVABLE ACCOUNT");
  EXPECT_EQ(c.lineBefore(12, 14).substr(50, 10), "V = VENDOR");
  auto names = c.names();
  ASSERT_EQ(names.size(), 1u);
  EXPECT_EQ(names[0].text(NAME_TYPE), "E");
}

TEST(NameMaintenance, EscEscAbandonsAnAddWithoutWriting) {
  NameCompany c("{F8}AAA{Esc}{Esc}{Esc}");
  EXPECT_EQ(runMaintenance(c), "chain QRV0000P");
  EXPECT_TRUE(c.names().empty());
  EXPECT_EQ(c.lastVendorOnDisk(), 10);
}

TEST(NameMaintenance, ChangeRewritesTheNameUnderItsNumber) {
  // Down to SMITHFIELD FEED, F3, Enter past the company name, a new address, F9.
  NameCompany c("SMITH{Enter}{Down}{F3}{Enter}RR 2{F9}{Esc}{Esc}", 10, kSmiths);
  EXPECT_EQ(runMaintenance(c), "chain QRV0000P");
  auto names = c.names();
  ASSERT_EQ(names.size(), 3u);
  EXPECT_EQ(names[1].number(NAME_NO), 2);
  EXPECT_EQ(names[1].text(NAME_TEXT), pad("SMITHFIELD FEED", 30));
  EXPECT_EQ(names[1].text(NAME_ADDR_1), pad("RR 2", 25));
  EXPECT_EQ(c.lastVendorOnDisk(), 10);
}

TEST(NameMaintenance, DeleteNeedsF6Twice) {
  NameCompany kept("SMITH{Enter}{F6}x{Esc}{Esc}", 10, kSmiths);
  EXPECT_EQ(runMaintenance(kept), "chain QRV0000P");
  EXPECT_EQ(kept.names().size(), 3u);

  NameCompany deleted("SMITH{Enter}{F6}{F6}{Esc}{Esc}", 10, kSmiths);
  EXPECT_EQ(runMaintenance(deleted), "chain QRV0000P");
  EXPECT_TRUE(deleted.sawOnLine25("PRESS F-6 TO CONFIRM DELETE OF NAME SHOWN."));
  auto names = deleted.names();
  ASSERT_EQ(names.size(), 2u);
  EXPECT_EQ(names[0].number(NAME_NO), 2);
}

TEST(NameMaintenance, AltF7PrintsTheHighlightedNamesLabel) {
  NameCompany c("SMITH{Enter}{Alt-F7}{Esc}{Esc}", 10, kSmiths);
  EXPECT_EQ(runMaintenance(c), "chain QRV0000P");
  EXPECT_NE(c.s.printed().find("JOHN SMITH\r\n"), std::string::npos) << c.s.printed();
}

// Two operators adding names at the same moment, each with its own connection to the store:
// every number is given out once, and the counter ends at the last one.
TEST(NameNumbering, TwoOperatorsAddingAtOnceNeverShareANumber) {
  NameCompany c({}, 10);
  constexpr int kAdds = 40;
  std::vector<std::int64_t> given[2];
  auto operatorAdding = [&](int who, CounterOnDisk counter) {
    auto store = DataStore::open(c.s.dir.path());
    ScriptedTerminal terminal;
    Printer printer("", c.s.dir.path());
    Env env(terminal, *store, printer);
    CompanyRec held = blankCompanyRec();
    held.setNumber(CO_LAST_VENDOR, 10);  // both read the company record before anyone added
    for (int i = 0; i < kAdds; ++i) {
      NameRec rec = newNameRecord(0);
      rec.setText(NAME_TEXT, who == 0 ? "FIRST OPERATOR" : "SECOND OPERATOR");
      if (auto number = addName(env, rec, held.bytes(), counter)) given[who].push_back(*number);
    }
  };
  std::thread first(operatorAdding, 0, CounterOnDisk::Raise);
  std::thread second(operatorAdding, 1, CounterOnDisk::LeaveToCaller);  // through the look-up
  first.join();
  second.join();

  std::set<std::int64_t> all(given[0].begin(), given[0].end());
  all.insert(given[1].begin(), given[1].end());
  EXPECT_EQ(all.size(), static_cast<std::size_t>(2 * kAdds));
  EXPECT_EQ(c.names().size(), static_cast<std::size_t>(2 * kAdds));
  EXPECT_EQ(*all.begin(), 11);
  // The maintenance program's last add raised the counter on disk to its number.
  EXPECT_EQ(c.lastVendorOnDisk(), given[0].back());
}

}  // namespace
}  // namespace qrv
