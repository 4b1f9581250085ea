// The shared rules of the data files: standard ranges, standard descriptions and enterprises,
// the standard file variant, name records, fiscal-year names and the period of a transaction.

#include <gtest/gtest.h>

#include <string>

#include "common/acct_rec.h"
#include "common/ent_rec.h"
#include "common/fiscal_recs.h"
#include "common/name_rec.h"

namespace qrv {
namespace {

// In these cases the type follows the number alone: 01000 and 01100 give B, 01101 A, 02000 L,
// 03999 C, 04599 to 04999 R, 05000 to 05999 E, and 00999, 06000 and 99999 none. Only an entered B
// is ever refused, and only outside the bank numbers, as in cases 3, 5 and 15; any other entered
// type passes even where it differs from the range, as in cases 10, 14 and 16.
TEST(StandardRanges, TypeFromNumberAndBankCheck) {
  struct Case {
    const char* number;
    std::optional<char> type;  // from the ranges
    char entered;              // the type the operator gave
    bool allowed;              // bank range check
  };
  const Case cases[] = {
      /* 1 */ {"01000", 'B', 'B', true},
      /* 2 */ {"01100", 'B', 'B', true},
      /* 3 */ {"01101", 'A', 'B', false},
      /* 4 */ {"01101", 'A', 'A', true},
      /* 5 */ {"00999", std::nullopt, 'B', false},
      /* 6 */ {"02000", 'L', 'L', true},
      /* 7 */ {"03999", 'C', 'C', true},
      /* 8 */ {"04599", 'R', 'R', true},
      /* 9 */ {"04600", 'R', 'R', true},
      /* 10 */ {"04999", 'R', 'E', true},
      /* 11 */ {"05000", 'E', 'E', true},
      /* 12 */ {"05800", 'E', 'E', true},
      /* 13 */ {"05999", 'E', 'E', true},
      /* 14 */ {"06000", std::nullopt, 'E', true},
      /* 15 */ {"06000", std::nullopt, 'B', false},
      /* 16 */ {"99999", std::nullopt, 'A', true},
  };
  // n counts from 1 so a failure names the same case number as the comments in the table.
  int n = 0;
  for (const Case& c : cases) {
    ++n;
    EXPECT_EQ(typeFromNumber(c.number), c.type) << "case " << n;
    EXPECT_EQ(typeNumberAllowed(c.entered, c.number), c.allowed) << "case " << n;
  }
  EXPECT_EQ(kInvalidTypeAcctNo, "INVALID TYPE/ACCT NO");
}

// Six entries in rising number order, one in each type range from B to E, so each lookup below has
// a known first entry for its type.
StdTable smallChart() {
  StdTable t;
  t.clear();
  t.set(0, 1000, "Checking");
  t.set(1, 1200, "Accounts Receivable");
  t.set(2, 2100, "Operating Note");
  t.set(3, 3100, "Owner Equity");
  t.set(4, 4600, "Custom Hire Income");
  t.set(5, 5800, "Depreciation");
  return t;
}

TEST(StandardDescription, FoundTakesDescriptionAndTypeFromNumber) {
  StdTable t = smallChart();
  // The number is found, so the description is the table's text padded to 30 and the type comes
  // from the number's range: E was entered, but 04600 gives R.
  StdDescription d = standardDescription(t, "04600", 'E');
  EXPECT_TRUE(d.standard);
  EXPECT_EQ(d.desc, padRight("Custom Hire Income", 30));
  EXPECT_EQ(d.type, 'R');
  EXPECT_EQ(standardDescription(t, "05800", 'A').type, 'E');
}

// 06000 lies beyond every range, 01150 sits in a range but has no table entry, and 00000 is below
// all; each gets the fixed non-standard text padded to 30 and keeps the entered type.
TEST(StandardDescription, NotFoundIsNonStandardAndKeepsType) {
  StdTable t = smallChart();
  for (const char* number : {"06000", "01150", "00000"}) {
    StdDescription d = standardDescription(t, number, 'A');
    EXPECT_FALSE(d.standard) << number;
    EXPECT_EQ(d.desc, "NON-STANDARD ACCT NUMBER      ") << number;
    EXPECT_EQ(d.type, 'A') << number;
  }
}

// L gives 2 because entries 0 and 1, numbers 1000 and 1200, lie below the L range; B, A and blank
// all start at index 0.
TEST(StandardList, StartPositionByType) {
  StdTable t = smallChart();
  EXPECT_EQ(stdStartPosition(t, 'B'), 0);
  EXPECT_EQ(stdStartPosition(t, 'A'), 0);
  EXPECT_EQ(stdStartPosition(t, ' '), 0);
  EXPECT_EQ(stdStartPosition(t, 'L'), 2);
  EXPECT_EQ(stdStartPosition(t, 'C'), 3);
  EXPECT_EQ(stdStartPosition(t, 'R'), 4);  // first entry at or above 04000
  EXPECT_EQ(stdStartPosition(t, 'E'), 5);
}

// F gives 3, B and P give 2, and any other character, lowercase f and blank included, gives 1; the
// digit then ends the name before D.DAT, so F leads to QRV1033D.DAT and variant 2 to QRV1032D.DAT.
TEST(StandardFile, VariantDigitFromPackageType) {
  EXPECT_EQ(stdVariantDigit('F'), '3');
  EXPECT_EQ(stdVariantDigit('B'), '2');
  EXPECT_EQ(stdVariantDigit('P'), '2');
  EXPECT_EQ(stdVariantDigit('A'), '1');
  EXPECT_EQ(stdVariantDigit(' '), '1');
  EXPECT_EQ(stdVariantDigit('f'), '1');
  EXPECT_EQ(stdFileName('F'), "QRV1033D.DAT");
  EXPECT_EQ(stdFileLayout('2').name, "QRV1032D.DAT");
}

TEST(AccountTypes, WordingOfHelpWindowAndPrint) {
  // The help line and the printout word type C differently, and both wordings are held exactly as
  // shown.
  EXPECT_EQ(accountTypeHelpLine('C'), "C = CAPITOL ACCT");
  EXPECT_EQ(accountTypePrinted('C'), "CAPITAL");
  // isAccountType accepts B and rejects X and the null character.
  EXPECT_TRUE(isAccountType('B'));
  EXPECT_FALSE(isAccountType('X'));
  EXPECT_FALSE(isAccountType('\0'));
}

// The table holds 185 entries in strictly rising number order, which the loop below checks; names
// are padded to 30, so 129's name of exactly 30 characters comes back unchanged, and numbers
// without an entry, such as 0, 119 and 999, give the non-standard text.
TEST(StandardEnterprises, TableAsListed) {
  EXPECT_EQ(kStdEnterprises.size(), 185u);
  EXPECT_EQ(standardEntName(111), padRight("Wheat", 30));
  EXPECT_EQ(standardEntName(119), padRight("NON-STANDARD ENT CODE", 30));
  EXPECT_EQ(standardEntName(136), padRight("Sugercane", 30));  // spelled as delivered
  EXPECT_EQ(standardEntName(167), padRight("Cranbe", 30));
  EXPECT_EQ(standardEntName(129), "Cereal and Feed Grain By-Prod.");
  EXPECT_EQ(standardEntName(496), padRight("Semen", 30));
  EXPECT_EQ(standardEntName(0), padRight("NON-STANDARD ENT CODE", 30));
  EXPECT_EQ(standardEntName(999), padRight("NON-STANDARD ENT CODE", 30));
  for (std::size_t i = 1; i < kStdEnterprises.size(); ++i)
    EXPECT_LT(kStdEnterprises[i - 1].number, kStdEnterprises[i].number);
}

TEST(NameRecords, NewRecordIsSpacesWithZeroPackedFields) {
  // The number is zero-filled to nine digits, the text fields are all spaces, and every packed
  // field listed below holds zero.
  NameRec rec = newNameRecord(42);
  EXPECT_EQ(rec.text(NAME_NO), "000000042");
  EXPECT_EQ(rec.text(NAME_TEXT), std::string(30, ' '));
  EXPECT_EQ(rec.text(NAME_RESERVED_2), std::string(171, ' '));
  for (Field f :
       {NAME_ADDR_ZIP, NAME_SSN, NAME_PHONE, NAME_FAX, NAME_RESERVED_NO, NAME_CHECK_AMT}) {
    EXPECT_EQ(rec.number(f), 0);
    // positive sign in the last half-byte
    EXPECT_EQ(static_cast<unsigned char>(rec.data[f.offset + f.length - 1]) & 0x0F, 0x0C);
  }
}

TEST(NameRecords, PersonIsLastNamePaddedThenFirstName) {
  NameRec rec = newNameRecord(7);
  // The text field takes the last name padded to 15 and then the first name padded to 15, 30 in
  // all; the search field holds the last name alone and the form field P.
  setPersonName(rec, "JONES", "MARY");
  EXPECT_EQ(rec.text(NAME_TEXT), "JONES          MARY           ");
  EXPECT_EQ(rec.text(NAME_SEARCH), "JONES");
  EXPECT_EQ(rec.text(NAME_FORM), "P");
}

TEST(NameRecords, NumbersFromTheCounter) {
  // The next number is the counter plus one, so 41 gives 42.
  EXPECT_EQ(nextNameNumber(0), 1);
  EXPECT_EQ(nextNameNumber(41), 42);
  EXPECT_EQ(nextNameNumber(99998), 99999);
  // The five-digit counter cannot hold more: refused rather than wrapped to a used number.
  EXPECT_EQ(nextNameNumber(99999), std::nullopt);
  // In this example payeeNumber keeps the low seven digits: 123456789 gives 3456789.
  EXPECT_EQ(payeeNumber(123456789), 3456789);
}

TEST(FiscalYear, FileNamesFromTheYearEnd) {
  // The suffix is the year end plus one, wrapping at 100 and zero-filled to two digits: 98 gives
  // 99, 99 gives 00 and 5 gives 06.
  EXPECT_EQ(fiscalYearSuffix(98), "99");
  EXPECT_EQ(fiscalYearSuffix(99), "00");
  EXPECT_EQ(fiscalYearSuffix(5), "06");
  EXPECT_EQ(fiscalYearSuffix(std::string_view("98")), std::optional<std::string>("99"));
  // The text form needs two digits; "9 " holds a blank and gives no suffix.
  EXPECT_EQ(fiscalYearSuffix(std::string_view("9 ")), std::nullopt);
  // Each name is QRV, a two-letter kind, the year suffix and D.DAT.
  EXPECT_EQ(transFileName("99"), "QRVTX99D.DAT");
  EXPECT_EQ(detailFileName("00"), "QRVDT00D.DAT");
  EXPECT_EQ(masterFileName("00"), "QRVMS00D.DAT");
  EXPECT_EQ(adjustTransFileName("00"), "QRVTY00D.DAT");
  EXPECT_EQ(adjustDetailFileName("00"), "QRVDY00D.DAT");
}

TEST(FiscalYear, PeriodOfANewTransaction) {
  // The new period follows the last updated one and wraps after 12; 0 gives 1 just as 12 does.
  EXPECT_EQ(newTransactionPeriod(12), 1);
  EXPECT_EQ(newTransactionPeriod(1), 2);
  EXPECT_EQ(newTransactionPeriod(11), 12);
  EXPECT_EQ(newTransactionPeriod(0), 1);
}

TEST(FiscalYear, FinalPrintWarningOnlyBeyondTheOpenPeriod) {
  struct Case {
    int lastPeriod, fyEndMonth, month;
    bool warns;
  };
  // A calendar year (December year end): the last updated period 3 is March.
  const Case cases[] = {
      {3, 12, 3, false},                      // the last updated month
      {3, 12, 4, false},                      // the open period's month
      {3, 12, 5, true},                       // a month beyond it
      {3, 12, 2, true},                       // before the last updated month: next year's
      {12, 12, 1, false},                     // December updated: January is the open month
      {12, 12, 2, true},  {6, 6, 12, false},  // a June year end: period 6 is December
      {6, 6, 1, false},   {6, 6, 11, true},
  };
  // In these cases the month of period p is the year-end month plus p, wrapped into 1 to 12, so
  // period 6 of a June year end is December; neither that month nor the one after it warns, and
  // every other month does.
  for (const Case& c : cases) {
    // Labels each failure with its last period, year-end month and month.
    SCOPED_TRACE(std::to_string(c.lastPeriod) + " " + std::to_string(c.fyEndMonth) + " " +
                 std::to_string(c.month));
    EXPECT_EQ(finalPrintDue(c.lastPeriod, c.fyEndMonth, c.month), c.warns);
  }
}

}  // namespace
}  // namespace qrv
