#include "setup/shared/account_rules.h"

#include <gtest/gtest.h>

#include <string>

namespace qrv::accounts {
namespace {

TEST(AccountDescription, RangeRefusesControlAndHighFirstCharacters) {
  struct Case {
    std::string desc;
    bool accepted;
  };
  const Case cases[] = {
      {"", true},                           // all spaces
      {"FEED PURCHASED", true},             // ordinary text
      {"feed purchased", true},             // lower case sorts below "z"
      {std::string(25, 'z'), true},         // the upper bound itself
      {std::string(25, 'z') + "a", false},  // above the bound
      {"zz{", false},                       // "{" sorts above "z" in the third place
      {"{BRACE", false},                    // first character above "z"
      {"~TILDE", false},
      {std::string("\x01", 1) + "CONTROL", false},  // first character a control character
      {std::string("\x82", 1) + "ACCENT", false},   // code-page-437 letters sort above "z"
      {" LEADING SPACE", true},
      {"A\x01", true},  // only the first difference decides
  };
  for (const Case& c : cases)
    EXPECT_EQ(descriptionInRange(c.desc), c.accepted) << "description \"" << c.desc << "\"";
}

AcctRec account(std::string_view number, std::string_view abbrev, std::string_view desc,
                char type) {
  AcctRec a = newAccount();
  a.setText(ACCT_NO, number);
  a.setText(ACCT_ABBREV, abbrev);
  a.setText(ACCT_DESC, desc);
  a.setText(ACCT_TYPE, std::string(1, type));
  return a;
}

TEST(AccountBrowseRow, ShowsAbbrevDescriptionAndTypeOfTheNumbersRange) {
  // The letter comes from the number's range, not from ACCT-TYPE.
  AcctRec a = account("04600000", "SALES", "CROP SALES AND A VERY LONG DESCRIPTION", 'E');
  std::string row = browseRowText(a);
  ASSERT_EQ(row.size(), static_cast<std::size_t>(kRowWidth));
  EXPECT_EQ(row, "SALES  CROP SALES AND A VERY LONG DR");
  EXPECT_EQ(browseRowText(account("06000000", "ODD", "X", 'A')).back(), ' ');
}

TEST(AccountTypeFilter, PassesOnlyTheFilteredTypeForBER) {
  const AcctRec bank = account("01000000", "CHK", "", 'B');
  const AcctRec expense = account("05000000", "FEED", "", 'E');
  EXPECT_TRUE(passesTypeFilter('B', bank));
  EXPECT_FALSE(passesTypeFilter('B', expense));
  EXPECT_TRUE(passesTypeFilter('E', expense));
  EXPECT_FALSE(passesTypeFilter('R', expense));
  for (char other : {' ', 'A', 'W', 'L'}) EXPECT_TRUE(passesTypeFilter(other, bank)) << other;
}

TEST(AccountNoAccount, ClearsNumberAbbrevAndDescriptionOnly) {
  AcctRec a = account("05000001", "FEED", "FEED PURCHASED", 'E');
  a.setText(ACCT_UNITS, "TONS");
  setNoAccount(a);
  EXPECT_TRUE(isNoAccount(a));
  EXPECT_EQ(a.text(ACCT_NO), "00000000");
  EXPECT_EQ(a.text(ACCT_ABBREV), "      ");
  EXPECT_EQ(a.text(ACCT_DESC), std::string(30, ' '));
  EXPECT_EQ(a.text(ACCT_UNITS), "TONS");
  EXPECT_EQ(a.text(ACCT_TYPE), "E");
}

TEST(AccountStandardPaging, PagesOfFifteenUpToTheLastEntryInUse) {
  StdTable table;
  table.clear();
  EXPECT_EQ(standardEntriesUsed(table), 0);
  for (int i = 0; i < 40; ++i) table.set(i, 1000 + i, "ENTRY");
  EXPECT_EQ(standardEntriesUsed(table), 40);
  table.set(149, 9999, "LAST");
  EXPECT_EQ(standardEntriesUsed(table), 150);  // a gap before the last entry in use is kept

  EXPECT_EQ(nextStandardPage(0, 150), 15);
  EXPECT_EQ(nextStandardPage(135, 150), 135);  // the last page has no successor
  EXPECT_EQ(nextStandardPage(15, 40), 30);
  EXPECT_EQ(nextStandardPage(30, 40), 30);
  EXPECT_EQ(previousStandardPage(30), 15);
  EXPECT_EQ(previousStandardPage(7), 0);  // fewer than 15 back: the first page
  EXPECT_EQ(standardPageRows(135, 150), 15);
  EXPECT_EQ(standardPageRows(30, 40), 10);
  EXPECT_EQ(standardPageRows(0, 0), 0);
}

TEST(AccountStandardRow, ShowsNumberDescriptionAndRangeLetter) {
  StdTable table;
  table.clear();
  table.set(0, 1000, "CHECKING ACCOUNT");
  std::string row = standardRowText(table, 0);
  EXPECT_EQ(row.size(), static_cast<std::size_t>(kStandardRowWidth));
  EXPECT_EQ(row.substr(0, 23), "01000 CHECKING ACCOUNT ");
  EXPECT_EQ(row.back(), 'B');
}

}  // namespace
}  // namespace qrv::accounts
