// System set-up QRV1020P: the rules of its fields, and the program on the scripted terminal
// (what the operator sees, what the company record holds afterwards).

#include <gtest/gtest.h>

#include <string>

#include "setup/company_fixture.h"
#include "setup/shared/company_setup.h"

namespace qrv {
namespace {

using namespace company_setup;
using test::SetupCompany;

TEST(SystemSetupRules, StartDateChecksInTheirOrder) {
  struct {
    const char* typed;
    std::string_view error;
  } cases[] = {
      {"02302026", kInvalidDay},      // 30 February
      {"02292027", {}},               // 29 February of a year that is not a leap year
      {"13012026", kInvalidMonth},    // month 13
      {"01011899", kInvalidYear},     // before 1900
      {"01011900", {}},               // 1 January 1900
      {"13322026", kInvalidDay},      // the day is checked before the month
      {"00001899", kInvalidDay},      // a blank date fails on its day first
      {"00152026", kInvalidMonth},    // month 00
      {"04312026", kInvalidDay},      // 31 April
      {"12312026", {}},               //
      {"12-12026", kNoDashesInDate},  // a dash typed into the date
      {"1/152020", kNoDashesInDate},  // other separators are refused the same way
      {"1152020 ", {}},               // seven digits: 01/15/2020
  };
  for (const auto& c : cases) EXPECT_EQ(checkStartDate(c.typed).error, c.error) << c.typed;
  EXPECT_EQ(checkStartDate("1152020 ").mmddyyyy, 1152020);
}

TEST(SystemSetupRules, CheckTypeIsADigitOneToNineAndTheMethodCOrA) {
  for (char c : std::string("123456789")) EXPECT_TRUE(validCheckType(c)) << c;
  for (char c : std::string("0 Xa")) EXPECT_FALSE(validCheckType(c)) << c;
  EXPECT_EQ(accountingMethod('c'), 'C');
  EXPECT_EQ(accountingMethod('A'), 'A');
  EXPECT_EQ(accountingMethod('a'), 'A');
  EXPECT_EQ(accountingMethod('X'), std::nullopt);
  EXPECT_EQ(accountingMethod(' '), std::nullopt);
}

TEST(SystemSetup, ShowsTheTitleTheWindowAndTheRecordsValues) {
  SetupCompany c("{Enter}{Esc}{Esc}");
  auto end = c.run("QRV1020P");
  ASSERT_TRUE(end);
  EXPECT_EQ(end->entry, "QRV0000P");
  const Screen& first = c.screens.at(1);  // on the fiscal year, the date shown as it is kept
  EXPECT_EQ(first.text(0, 1, 18), "UPDATE SYSTEM INFO");
  EXPECT_NE(first.text(3).find("[ SYSTEM INFORMATION ]"), std::string::npos);
  EXPECT_EQ(first.text(4, 19, 47), "Date Operation Started: [01/15/1998] (mmddyear)");
  EXPECT_EQ(first.text(9, 11, 59), "Default Checking Acct Ledger #: [01000](Main) [001](Detail)");
  EXPECT_EQ(first.text(10, 28, 22), "Last Vendor #: [00042]");
  EXPECT_EQ(first.text(11, 24, 40), "Accounting Method: [C] (Cash or Accrual)");
  EXPECT_EQ(first.text(14, 24, 46), "Report Heading #1: [GREEN ACRES FARM         ]");
  EXPECT_EQ(first.text(24, 0, 16), "F1=HELP F2=TOP  ");
  EXPECT_EQ(first.text(24, 40, 15), "F7=PRNT F9=QSAV");
  // Without package "P" the contract labor line stays empty.
  EXPECT_EQ(first.text(12, 9, 62), std::string(62, ' '));
}

TEST(SystemSetup, AWrongDateIsRefusedWithItsMessageAndTheFieldAskedAgain) {
  SetupCompany c("02302026{Enter}{Enter}02292027{F9}");
  auto end = c.run("QRV1020P");
  ASSERT_TRUE(end);
  EXPECT_TRUE(c.sawOnLine25("INVALID DAY"));
  EXPECT_EQ(c.companyOnDisk().number(CO_START_DATE), 2292027);
}

TEST(SystemSetup, MonthsOutOfRangeAreRefused) {
  // Fiscal year end month 13, then 06; period last updated 00, then 05 (each message answered
  // with Enter).
  SetupCompany c("{Enter}{Enter}13{Enter}{Enter}06{Enter}00{Enter}{Enter}05{F9}");
  ASSERT_TRUE(c.run("QRV1020P"));
  EXPECT_TRUE(c.sawOnLine25("INVALID MONTH"));
  CompanyRec rec = c.companyOnDisk();
  EXPECT_EQ(rec.text(CO_FY_END_MONTH), "06");
  EXPECT_EQ(rec.text(CO_LAST_PERIOD), "05");
}

TEST(SystemSetup, CheckTypeAndMethodAreCheckedAndLowerCaseIsTakenAsUpper) {
  // To the check type (field 5): "0" refused, "4" taken; to the method (field 9): "x", then "a".
  SetupCompany c(
      "{Enter}{Enter}{Enter}{Enter}0{Enter}{Enter}4{Enter}{Enter}{Enter}{Enter}x{Enter}{Enter}a{"
      "F9}");
  auto end = c.run("QRV1020P");
  ASSERT_TRUE(end);
  EXPECT_TRUE(c.sawOnLine25("INVALID CHECK TYPE"));
  EXPECT_TRUE(c.sawOnLine25("INVALID METHOD"));
  CompanyRec rec = c.companyOnDisk();
  EXPECT_EQ(rec.text(CO_CHECK_TYPE), "4");
  EXPECT_EQ(rec.text(CO_ACCT_METHOD), "A");
  EXPECT_EQ(test::parmsOf(*end).text(LP_ACCT_METHOD), "A") << "the menu learns the new method";
}

TEST(SystemSetup, WithoutPackagePTheMethodIsFollowedByTheFirstHeading) {
  // From the date, eight Enters reach the accounting method; the next field takes the heading.
  SetupCompany c("{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}NEW HEADING{F9}");
  ASSERT_TRUE(c.run("QRV1020P"));
  CompanyRec rec = c.companyOnDisk();
  EXPECT_EQ(rec.text(CompanyRec::heading(0)).substr(0, 11), "NEW HEADING");
  EXPECT_EQ(rec.number(CO_LABOR_MAIN), 0);
}

TEST(SystemSetup, WithPackagePTheContractLaborAccountFollowsTheMethod) {
  CompanyRec start = test::greenAcres();
  start.setText(CO_PKG_TYPE, "P");
  SetupCompany c(
      "{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}05300{Enter}010{F9}", start);
  ASSERT_TRUE(c.run("QRV1020P"));
  EXPECT_NE(c.screens.at(0).text(12).find("Default Contract Labor Ledger #: ["), std::string::npos);
  CompanyRec rec = c.companyOnDisk();
  EXPECT_EQ(rec.number(CO_LABOR_MAIN), 5300);
  EXPECT_EQ(rec.number(CO_LABOR_DETAIL), 10);
}

TEST(SystemSetup, F10GoesToTheLastHeadingAndF2ToTheDate) {
  SetupCompany c("{F10}LAST ONE{F2}12252000{F9}");
  ASSERT_TRUE(c.run("QRV1020P"));
  CompanyRec rec = c.companyOnDisk();
  EXPECT_EQ(trimRight(rec.text(CompanyRec::heading(5))), "LAST ONE");
  EXPECT_EQ(rec.number(CO_START_DATE), 12252000);
}

TEST(SystemSetup, EnterOnTheLastHeadingStartsAgainAtTheDate) {
  SetupCompany c("{F10}{Enter}07041976{F9}");
  ASSERT_TRUE(c.run("QRV1020P"));
  EXPECT_EQ(c.companyOnDisk().number(CO_START_DATE), 7041976);
}

TEST(SystemSetup, EscEscAfterChangesLeavesTheRecordAsItWas) {
  SetupCompany c("12252000{Enter}30{Enter}{F10}CHANGED{Esc}{Esc}");
  const CompanyRec before = c.companyOnDisk();
  auto end = c.run("QRV1020P");
  ASSERT_TRUE(end);
  EXPECT_EQ(end->entry, "QRV0000P");
  EXPECT_EQ(c.companyOnDisk(), before);
}

TEST(SystemSetup, F7PrintsTheRecordAsTheScreenHoldsItAndSavesNothing) {
  SetupCompany c("{Enter}{Enter}{Enter}{Enter}7{Enter}{F7}{Esc}{Esc}");
  const CompanyRec before = c.companyOnDisk();
  ASSERT_TRUE(c.run("QRV1020P"));
  EXPECT_NE(c.s.printed().find("CHECK TYPE"), std::string::npos);
  EXPECT_NE(c.s.printed().find(".7"), std::string::npos) << c.s.printed();
  EXPECT_EQ(c.companyOnDisk(), before);
}

TEST(SystemSetup, ANameAddedMeanwhileKeepsItsNumberWhenTheVendorFieldIsLeftAlone) {
  SetupCompany c("{Enter}{Enter}{Enter}{Enter}5{F9}");
  c.beforeKey = [&c](std::size_t n) {
    if (n != 5) return;
    // Another operator adds a name and a non-cash transaction while the screen is open.
    CompanyRec theirs;
    ASSERT_EQ(takeCompanyNumber(c.s.env, theirs, CO_LAST_VENDOR), 43);
    ASSERT_EQ(takeCompanyNumber(c.s.env, theirs, CO_LAST_TXN), 8);
  };
  ASSERT_TRUE(c.run("QRV1020P"));
  CompanyRec rec = c.companyOnDisk();
  EXPECT_EQ(rec.text(CO_CHECK_TYPE), "5");
  EXPECT_EQ(rec.number(CO_LAST_VENDOR), 43);
  EXPECT_EQ(rec.number(CO_LAST_TXN), 8);
}

TEST(SystemSetup, AChangedLastVendorNumberIsTheOperatorsChoiceAndIsWritten) {
  SetupCompany c(
      "{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}{Delete}{Delete}{Delete}{Delete}{Delete}"
      "100{F9}");
  c.beforeKey = [&c](std::size_t n) {
    if (n != 2) return;
    CompanyRec theirs;
    ASSERT_EQ(takeCompanyNumber(c.s.env, theirs, CO_LAST_VENDOR), 43);
  };
  ASSERT_TRUE(c.run("QRV1020P"));
  EXPECT_EQ(c.companyOnDisk().number(CO_LAST_VENDOR), 100);
}

}  // namespace
}  // namespace qrv
