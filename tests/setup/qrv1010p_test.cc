// Company set-up QRV1010P: the type-of-operation table, and the program on the scripted
// terminal (the company window, its help windows, the security windows with their colours, the
// save and the leave).

#include <gtest/gtest.h>

#include <string>

#include "common/passwords.h"
#include "setup/company_fixture.h"
#include "setup/shared/company_setup.h"

namespace qrv {
namespace {

using namespace company_setup;
using test::SetupCompany;

// From the name to the package type: six text fields, two zip groups, three tax id groups.
const std::string kToPackage = std::string("{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}") +
                               "{Enter}{Enter}{Enter}{Enter}{Enter}";

// Both lookups are checked from one table: a code matches in any letter case; "XX", blanks, a code
// with a trailing space and a three-letter code find nothing. By number, 0, 10 and an empty
// optional give nullptr.
TEST(CompanySetupRules, AnOperationCodeInAnyOfItsFourLetterCaseForms) {
  struct {
    const char* typed;
    // This is the expected OperationType::number for the typed code.
    int number;  // 0: no type
  } cases[] = {{"pr", 1}, {"Pr", 1}, {"pR", 1}, {"PR", 1}, {"XX", 0},
               {"es", 7}, {"Ot", 9}, {"P ", 0}, {"  ", 0}, {"PRX", 0}};
  for (const auto& c : cases) {
    const OperationType* type = operationByCode(c.typed);
    // A null result is mapped to 0, so one expectation covers found and not-found codes. Streaming
    // the typed text names the failing case.
    EXPECT_EQ(type ? type->number : 0, c.number) << c.typed;
  }
  EXPECT_EQ(operationByNumber(0), nullptr);
  EXPECT_EQ(operationByNumber(10), nullptr);
  EXPECT_EQ(operationByNumber(std::nullopt), nullptr);
  EXPECT_EQ(operationByNumber(4)->description, "Closely held non-family corp.");
}

// Two Esc keys leave without changes, and the run ends by chaining to QRV0000P. Screen 0 is the
// first frame, and text(row, column, width) cuts one field out of it.
TEST(CompanySetup, ShowsTheRecordInTheCompanyWindow) {
  SetupCompany c("{Esc}{Esc}");
  auto end = c.run("QRV1010P");
  ASSERT_TRUE(end);
  EXPECT_EQ(end->entry, "QRV0000P");
  const Screen& first = c.screens.at(0);
  EXPECT_NE(first.text(5).find("[ COMPANY INFORMATION ]"), std::string::npos);
  EXPECT_EQ(first.text(6, 29, 38), "Name: [GREEN ACRES FARM              ]");
  EXPECT_EQ(first.text(12, 25, 22), "Zip Code: [68713-1234]");
  EXPECT_EQ(first.text(13, 12, 36), "Soc. Sec./Tax I.D. No: [123-45-6789]");
  EXPECT_EQ(first.text(14, 14, 24), "Custom Package Type: [A]");
  EXPECT_EQ(first.text(15, 16, 38), "Type of operation: [PR] Proprietorship");
  EXPECT_EQ(first.text(16, 14, 18), "Security Passwords");
  EXPECT_EQ(first.text(17, 12, 18), "Security Line: [ ]");
  EXPECT_EQ(first.text(24, 0, 16), "F1=HELP F2=TOP  ");
  EXPECT_EQ(first.text(24, 40, 15), "F7=PRNT F9=QSAV");
}

// The name is typed and Enter passes it and the five text fields after it. The first ZIP group,
// 55501, is typed whole. The three tax id groups, 987, 65 and 4321, are also typed whole, which
// gives 987654321.
TEST(CompanySetup, ChangedFieldsAreSavedAndTheMenuLearnsThePackage) {
  SetupCompany c("NORTH FORTY{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}55501{Enter}98765" +
                 std::string("4321{Enter}B{F9}"));
  auto end = c.run("QRV1010P");
  ASSERT_TRUE(end);
  CompanyRec rec = c.companyOnDisk();
  EXPECT_EQ(trimRight(rec.text(CO_NAME)), "NORTH FORTY");
  // A full group moves on by itself: Enter then leaves the last four as they were.
  EXPECT_EQ(rec.number(CO_ZIP), 555011234);
  EXPECT_EQ(rec.number(CO_TAX_ID), 987654321);
  EXPECT_EQ(rec.text(CO_PKG_TYPE), "B");
  // parmsOf reads the link parameters handed back at the end of the run, so package B must reach
  // LP_PKG_TYPE as well as the record.
  EXPECT_EQ(test::parmsOf(*end).text(LP_PKG_TYPE), "B");
}

TEST(CompanySetup, TheTypeOfOperationInAnyLetterCaseAndXXClearsIt) {
  struct {
    const char* typed;
    int number;
    const char* shown;
  } cases[] = {{"pr", 1, "PR] Proprietorship"},
               {"Es", 7, "ES] Estate, Trust, or Guardianship"},
               {"XX", 0, "  ]"}};
  for (const auto& t : cases) {
    CompanyRec start = test::greenAcres();
    // Every case starts from type 5 so that each expected number differs from the starting one.
    // kToPackage plus one Enter lands the cursor on the type field.
    start.setNumber(CO_OPER_TYPE, 5);
    SetupCompany c(kToPackage + "{Enter}" + t.typed + "{Enter}{F9}", start);
    ASSERT_TRUE(c.run("QRV1010P")) << t.typed;
    EXPECT_EQ(c.companyOnDisk().number(CO_OPER_TYPE), t.number) << t.typed;
    // On the security field: the code as stored and its description.
    EXPECT_EQ(trimRight(c.screens.back().text(15, 36, 35)), t.shown) << t.typed;
  }
}

// With type 0 stored, the help window opens by itself as soon as the cursor reaches the type
// field. "co" is then accepted and the window closes.
TEST(CompanySetup, TypeZeroOpensItsHelpByItselfAndTheHelpClosesAfterTheAccept) {
  CompanyRec start = test::greenAcres();
  start.setNumber(CO_OPER_TYPE, 0);
  SetupCompany c(kToPackage + "{Enter}co{Enter}{Esc}{Esc}", start);
  ASSERT_TRUE(c.run("QRV1010P"));
  // Screens are captured before each key. kToPackage holds 11 keys and one more Enter follows, so
  // keys 0 to 11 come first and index 12 is the frame before "c".
  const std::size_t onType = 12;  // before the "c"
  EXPECT_NE(c.screens.at(onType).text(6).find("[ TYPE CHOICES ]"), std::string::npos);
  EXPECT_EQ(c.screens.at(onType).text(7, 40, 19), "PR = Proprietorship");
  EXPECT_EQ(c.screens.at(onType).text(10, 40, 28), "CL = Closely held non-family");
  EXPECT_EQ(c.screens.at(onType).text(11, 40, 16), "     corporation");
  EXPECT_EQ(c.screens.at(onType).text(16, 40, 10), "OT = Other");
  // On the security field: the window is gone and the description shown.
  const Screen& after = c.screens.at(onType + 3);
  EXPECT_EQ(after.text(6).find("[ TYPE CHOICES ]"), std::string::npos);
  EXPECT_EQ(after.text(15, 35, 16), "[CO] Combination");
}

// Package F makes the cursor skip the type field. F2 must still return to the name, and the stored
// type stays 1.
TEST(CompanySetup, PackageFSkipsTheTypeAndF2StillReachesTheName) {
  SetupCompany c(kToPackage + "F{Enter}{F2}FAMILY FARM{F9}");
  ASSERT_TRUE(c.run("QRV1010P"));
  // After F and Enter the cursor is on the security line, its window open.
  EXPECT_NE(c.screens.at(13).text(3).find("[ SECURITY CHOICES ]"), std::string::npos);
  CompanyRec rec = c.companyOnDisk();
  EXPECT_EQ(rec.text(CO_PKG_TYPE), "F");
  EXPECT_EQ(trimRight(rec.text(CO_NAME)), "FAMILY FARM");
  EXPECT_EQ(rec.number(CO_OPER_TYPE), 1) << "the type is left as it was";
}

// F1 opens the code list before "x". The refused "x" shows its message, the next Enter answers it,
// and "P" is then accepted and saved.
TEST(CompanySetup, AWrongPackageTypeIsRefusedAndF1ShowsTheCodes) {
  SetupCompany c(kToPackage + "{F1}x{Enter}{Enter}P{F9}");
  ASSERT_TRUE(c.run("QRV1010P"));
  // kToPackage has 11 keys and F1 is key 11, so frame 12 comes right after the help opened.
  const Screen& help = c.screens.at(12);  // before the "x"
  EXPECT_NE(help.text(3).find("[ CODE CHOICES ]"), std::string::npos);
  EXPECT_EQ(help.text(4, 33, 15), "A = Agriculture");
  EXPECT_EQ(help.text(7, 33, 21), "P = Paramed Examiners");
  // Frame 14 comes after "x" and its Enter, when the help window has already closed.
  EXPECT_EQ(c.screens.at(14).text(3).find("[ CODE CHOICES ]"), std::string::npos)
      << "closed after the accept";
  EXPECT_TRUE(c.sawOnLine25("INVALID TYPE (USE F1)"));
  EXPECT_EQ(c.companyOnDisk().text(CO_PKG_TYPE), "P");
}

// F10 opens the security window, which starts at colour 65. F5 adds 16 (81) and F6 adds 1 (66).
// Four F5 presses give 129, which wraps to 1, and eight presses give 1 + 64 = 65.
TEST(CompanySetup, F5AndF6ChangeTheFirstColourAndWrapAbove128) {
  struct {
    const char* keys;
    int color;
  } cases[] = {{"{F5}", 81},
               {"{F6}", 66},
               {"{F5}{F5}{F5}{F5}", 1},  // 65 + 64 = 129, less 128
               {"{F5}{F5}{F5}{F5}{F5}{F5}{F5}{F5}", 65}};
  for (const auto& t : cases) {
    SetupCompany c(std::string("{F10}") + t.keys + "{F9}");
    auto end = c.run("QRV1010P");
    ASSERT_TRUE(end) << t.keys;
    EXPECT_EQ(c.companyOnDisk().number(CO_COLOR_1), t.color) << t.keys;
    EXPECT_EQ(test::parmsOf(*end).number(LP_COLOR_1), t.color) << t.keys;
    // The window is drawn again in the new colour: the title row's left corner.
    EXPECT_EQ(c.screens.back().cell(3, 26).attr, t.color) << t.keys;
  }
}

// Colour fields holding 0 are shown as 65, and 65 is what gets saved.
TEST(CompanySetup, ColoursThatHoldZeroAreShownAndSavedAs65) {
  CompanyRec start = test::greenAcres();
  start.setNumber(CO_COLOR_1, 0);
  start.setNumber(CO_COLOR_2, 0);
  SetupCompany c("{F10}{F9}", start);
  ASSERT_TRUE(c.run("QRV1010P"));
  EXPECT_EQ(c.screens.back().cell(3, 26).attr, 65);
  EXPECT_EQ(c.companyOnDisk().number(CO_COLOR_1), 65);
  EXPECT_EQ(c.companyOnDisk().number(CO_COLOR_2), 65);
}

TEST(CompanySetup, TheSecurityChoicesShowStarsForASetPasswordNeverThePassword) {
  SetupCompany c("{F10}{Esc}{Esc}");
  ASSERT_TRUE(c.run("QRV1010P"));
  const Screen& choices = c.screens.at(1);
  EXPECT_EQ(choices.text(4, 28, 23), " 1 JONES           ****");
  EXPECT_EQ(choices.text(5, 28, 23), " 2                     ");
  EXPECT_EQ(choices.text(18, 13, 39), "Enter # of the Security Code to change ");
  EXPECT_EQ(choices.text(24),
            std::string(32, ' ') + "F5=BGRD F6=BORD" + std::string(25, ' ') + "ESC=RET ");
  for (int line = 0; line < 25; ++line)
    EXPECT_EQ(choices.text(line).find("ABCD"), std::string::npos) << line;
}

// Keys run F10 (0), 2 (1), Enter (2), SMITH (3-7), Enter (8), JOHN (9-12) and Enter (13), so frame
// 14 precedes "W".
TEST(CompanySetup, ASecurityLineIsEditedWithoutEchoAndKeptInTheRecord) {
  SetupCompany c("{F10}2{Enter}SMITH{Enter}JOHN{Enter}WXYZ{Enter}3{Enter}{F9}");
  ASSERT_TRUE(c.run("QRV1010P"));
  // While the password is typed, its cells never show it; once left, they show the stars.
  const std::size_t onPassword = 14;  // before the "W"
  const Screen& window = c.screens.at(onPassword);
  EXPECT_NE(window.text(12).find("[ SECURITY INFORMATION ]"), std::string::npos);
  EXPECT_EQ(window.text(13, 16, 28), "Last Name: [SMITH          ]");
  // Frames 14 to 18 cover the typing of WXYZ and the frame before its Enter, and none may show any
  // typed letter.
  for (std::size_t key = onPassword; key < onPassword + 5; ++key)
    for (char typed : std::string("WXYZ"))
      EXPECT_EQ(c.screens.at(key).text(15).find(typed), std::string::npos) << key;
  EXPECT_EQ(c.screens.at(onPassword + 5).text(15, 28, 4), "****");
  // Back on the choices: the new line.
  EXPECT_EQ(c.screens.back().text(5, 28, 23), " 2 SMITH           ****");

  CompanyRec rec = c.companyOnDisk();
  // securityField(f, 1) is the second line (index 1), shown as " 2". Index 0 is JONES.
  auto line = [&rec](Field f) { return trimRight(rec.text(CompanyRec::securityField(f, 1))); };
  EXPECT_EQ(line(SEC_LAST_NAME), "SMITH");
  EXPECT_EQ(line(SEC_FIRST_NAME), "JOHN");
  EXPECT_EQ(line(SEC_RANK), "3");
  // The record keeps only kPasswordMark. passwordLine finds the line whose stored password matches
  // and returns its index, or nullopt when none does.
  EXPECT_EQ(rec.text(CompanyRec::securityField(SEC_PASSWORD, 1)), kPasswordMark)
      << "the record keeps only the mark";
  EXPECT_EQ(passwordLine(c.s.env, rec, "WXYZ"), 1);
  EXPECT_EQ(passwordLine(c.s.env, rec, "ABCD"), 0) << "the other line keeps its password";
  EXPECT_EQ(trimRight(rec.text(CompanyRec::securityField(SEC_LAST_NAME, 0))), "JONES");
}

TEST(CompanySetup, ANamedLineNeedsAPasswordAndARankOneToNine) {
  // Line 3: a name, no password, rank 0; then the password, then rank 4.
  SetupCompany c("{F10}3{Enter}DOE{Enter}{Enter}{Enter}0{Enter}{Enter}4{Enter}{Enter}PASS{Enter}" +
                 std::string("{Enter}{F9}"));
  ASSERT_TRUE(c.run("QRV1010P"));
  EXPECT_TRUE(c.sawOnLine25("INVALID RANK"));
  EXPECT_TRUE(c.sawOnLine25("PASSWORD REQUIRED"));
  CompanyRec rec = c.companyOnDisk();
  EXPECT_EQ(rec.text(CompanyRec::securityField(SEC_RANK, 2)), "4");
  EXPECT_EQ(passwordLine(c.s.env, rec, "PASS"), 2);
}

TEST(CompanySetup, EscEscInTheSecurityWindowLeavesTheLineAsItWas) {
  SetupCompany c("{F10}1{Enter}BROWN{Esc}{Esc}{F9}");
  const CompanyRec before = c.companyOnDisk();
  ASSERT_TRUE(c.run("QRV1010P"));
  EXPECT_EQ(c.companyOnDisk(), before);
}

TEST(CompanySetup, EscEscAfterChangesLeavesTheRecordAsItWas) {
  // A new name, a new colour, and line 1 with another name and password kept in memory.
  SetupCompany c("CHANGED NAME{Enter}{F10}{F5}1{Enter}X{Enter}{Enter}NEWP{Enter}{Enter}{Esc}{Esc}");
  const CompanyRec before = c.companyOnDisk();
  auto end = c.run("QRV1010P");
  ASSERT_TRUE(end);
  EXPECT_EQ(end->entry, "QRV0000P");
  EXPECT_EQ(c.companyOnDisk(), before);
  EXPECT_EQ(test::parmsOf(*end).number(LP_COLOR_1), 65);
  EXPECT_EQ(passwordLine(c.s.env, before, "NEWP"), std::nullopt) << "no hash was written";
  EXPECT_EQ(passwordLine(c.s.env, before, "ABCD"), 0);
}

TEST(CompanySetup, F7PrintsTheRecordAsTheScreenHoldsIt) {
  // F7 prints "BOX 9", typed but not saved, yet never the password. The record on disk stays as it
  // was.
  SetupCompany c("{Enter}BOX 9{Enter}{F7}{Esc}{Esc}");
  const CompanyRec before = c.companyOnDisk();
  ASSERT_TRUE(c.run("QRV1010P"));
  EXPECT_NE(c.s.printed().find("BOX 9"), std::string::npos);
  EXPECT_EQ(c.s.printed().find("ABCD"), std::string::npos);
  EXPECT_EQ(c.companyOnDisk(), before);
}

TEST(CompanySetup, ANameAddedMeanwhileKeepsItsNumberAfterTheSave) {
  SetupCompany c("NEW NAME{F9}");
  // beforeKey runs before key n. "NEW NAME" is keys 0 to 7, so n == 8 is F9. Another user takes
  // vendor 43 and transaction 8 first, and the save must keep those counters rather than the
  // values read at start.
  c.beforeKey = [&c](std::size_t n) {
    if (n != 8) return;  // before F9
    CompanyRec theirs;
    ASSERT_EQ(takeCompanyNumber(c.s.env, theirs, CO_LAST_VENDOR), 43);
    ASSERT_EQ(takeCompanyNumber(c.s.env, theirs, CO_LAST_TXN), 8);
  };
  ASSERT_TRUE(c.run("QRV1010P"));
  CompanyRec rec = c.companyOnDisk();
  EXPECT_EQ(trimRight(rec.text(CO_NAME)), "NEW NAME");
  EXPECT_EQ(rec.number(CO_LAST_VENDOR), 43);
  EXPECT_EQ(rec.number(CO_LAST_TXN), 8);
}

}  // namespace
}  // namespace qrv
