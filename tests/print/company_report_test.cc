// The company information report: exact bytes for both printer types, the values as printed,
// the passwords that are never printed, and Esc.

#include <gtest/gtest.h>

#include <algorithm>

#include "common/company_rec.h"
#include "support/golden.h"
#include "list_fixtures.h"

namespace qrv {
namespace {

using test::listParms;
using test::matchesGolden;
using test::plainLines;
using test::ScriptedEnv;

CompanyRec sampleCompany() {
  CompanyRec c = blankCompanyRec();
  c.setText(CO_PKG_TYPE, "A");
  c.setText(CO_ACCT_METHOD, "C");
  c.setText(CO_NAME, "GREEN ACRES FARM");
  c.setText(CO_ADDR_1, "RR 2 BOX 118");
  c.setText(CO_ADDR_2, "OLD MILL ROAD");
  c.setText(CO_CITY, "SPRINGFIELD");
  c.setText(CO_COUNTY, "LANE");
  c.setText(CO_STATE, "OR");
  c.setNumber(CO_ZIP, 974770118);
  c.setNumber(CO_TAX_ID, 123456789);
  c.setNumber(CO_OPER_TYPE, 3);
  c.setNumber(CO_START_DATE, 3011998);
  c.setText(CO_FY_END_YEAR, "26");
  c.setText(CO_FY_END_MONTH, "12");
  c.setText(CO_LAST_PERIOD, "11");
  c.setText(CO_CHECK_TYPE, "1");
  c.setNumber(CO_BANK_MAIN, 1000);
  c.setNumber(CO_BANK_DETAIL, 1);
  const struct {
    std::string_view last, first, password, rank;
  } operators[] = {{"JONES", "MARY", "SEED", "1"},
                   {"SMITH", "TOM", "CORN", "3"},
                   {"", "", "    ", " "},
                   {"", "", "    ", " "},
                   {"LONGLASTNAMEXYZ", "FIRSTNAMEX", "OATS", "9"}};
  // Each security line gets its four fields from the table above. The third and fourth lines are
  // blank operators, with spaces as password and rank.
  for (int line = 0; line < kSecurityLines; ++line) {
    c.setText(CompanyRec::securityField(SEC_LAST_NAME, line), operators[line].last);
    c.setText(CompanyRec::securityField(SEC_FIRST_NAME, line), operators[line].first);
    c.setText(CompanyRec::securityField(SEC_PASSWORD, line), operators[line].password);
    c.setText(CompanyRec::securityField(SEC_RANK, line), operators[line].rank);
  }
  return c;
}

std::string printCompany(ScriptedEnv& s, CompanyRec company, char printer = '1') {
  LinkParms parms = listParms(s, printer);
  s.env.control.call("QRV2910P", {parms.bytes(), company.bytes()});
  return s.printed();
}

// The value printed after the caption's dot leader, on the first line that has the caption.
std::string valueOf(const std::vector<std::string>& lines, std::string_view caption,
                    int occurrence = 0) {
  // A caption matches when it starts at column 4 and is followed directly by its dot leader.
  // Because occurrence is decremented after the compare, 0 takes the first match and 4 the fifth.
  // The value is everything from column 50.
  for (const std::string& line : lines) {
    if (line.size() > 4 && line.compare(4, caption.size(), caption) == 0 &&
        line[4 + caption.size()] == '.' && occurrence-- == 0)
      return line.size() > 50 ? line.substr(50) : std::string{};
  }
  // A missing caption yields a text that can never equal a value, so the failure message names it.
  return "<no " + std::string(caption) + ">";
}

TEST(CompanyReport, PrintsExactlyTheExpectedBytes) {
  for (char printer : {'1', '2'}) {
    ScriptedEnv s;
    EXPECT_TRUE(
        matchesGolden(printer == '2' ? "company_report_laser.prn" : "company_report_dot.prn",
                      printCompany(s, sampleCompany(), printer)));
    // Runs once for the dot-matrix type '1' and once for the laser type '2', each against its own
    // golden file.
    EXPECT_TRUE(s.terminal.beeps().empty());  // this report closes without a beep
  }
}

TEST(CompanyReport, ValuesAsPrinted) {
  ScriptedEnv s;
  std::vector<std::string> lines = plainLines(printCompany(s, sampleCompany()));
  // The ZIP 974770118 prints as 97477-0118.
  EXPECT_EQ(valueOf(lines, "CITY/STATE/ZIP"), "SPRINGFIELD, OR 97477-0118");
  EXPECT_EQ(valueOf(lines, "OPERATOR"), "MARY JONES");
  // Occurrence 4 finds the fifth operator, so the two blank security lines still print OPERATOR
  // lines of their own.
  EXPECT_EQ(valueOf(lines, "OPERATOR", 4), "FIRSTNAMEX LONGLASTNAMEXYZ");
  EXPECT_EQ(valueOf(lines, "TAX ID"), "123-45-6789");
  EXPECT_EQ(valueOf(lines, "OPERATION TYPE"), "FAMILY CORPORTATION");
  // The start date 3011998 prints as 03/01/1998.
  EXPECT_EQ(valueOf(lines, "OPERATION BEGINNING DATE"), "03/01/1998");
  // The bank main account 1000 and detail 1 print as 01000-001.
  EXPECT_EQ(valueOf(lines, "DEFAULT CHECKING ACCOUNT"), "01000-001");
  EXPECT_EQ(valueOf(lines, "CUSTOM PACKAGE TYPE"), "AGRICULTURE");
  // Each item is followed by one blank line, then the end line centred in the item area.
  auto end = std::find(lines.begin(), lines.end(), std::string(29, ' ') + "-*- END OF REPORT -*-");
  ASSERT_NE(end, lines.end());
  EXPECT_EQ(*(end - 1), "");
  EXPECT_EQ(valueOf({*(end - 2)}, "CUSTOM PACKAGE TYPE"), "AGRICULTURE");
}

TEST(CompanyReport, PasswordsAreMaskedAndRanksPrinted) {
  ScriptedEnv s;
  std::string printed = printCompany(s, sampleCompany());
  // None of the passwords appears anywhere in the printed bytes, control codes included.
  for (std::string_view password : {"SEED", "CORN", "OATS"})
    EXPECT_EQ(printed.find(password), std::string::npos) << password;
  std::vector<std::string> lines = plainLines(printed);
  EXPECT_EQ(valueOf(lines, "PASSWORD   CODE", 0), "****  1");
  EXPECT_EQ(valueOf(lines, "PASSWORD   CODE", 1), "****  3");
  EXPECT_EQ(valueOf(lines, "PASSWORD   CODE", 4), "****  9");
}

TEST(CompanyReport, OddValuesPrintEmptyOrAsSpaces) {
  struct Case {
    std::int64_t operationType;
    std::string_view packageType;
    std::string_view printedOperation;
    std::string_view printedPackage;
  } cases[] = {
      {0, "P", "", ""},
      {10, "B", "", "SMALL BUSINESS"},
      {9, "F", "OTHER", "FAMILY"},
      {1, "X", "PROPRIETORSHIP", ""},
  };
  for (const Case& c : cases) {
    ScriptedEnv s;
    CompanyRec company = sampleCompany();
    company.setNumber(CO_OPER_TYPE, c.operationType);
    company.setText(CO_PKG_TYPE, c.packageType);
    std::vector<std::string> lines = plainLines(printCompany(s, company));
    EXPECT_EQ(valueOf(lines, "OPERATION TYPE"), c.printedOperation) << c.operationType;
    EXPECT_EQ(valueOf(lines, "CUSTOM PACKAGE TYPE"), c.printedPackage) << c.packageType;
  }
}

TEST(CompanyReport, BinaryZerosInTheCompanyNamePrintAsSpaces) {
  ScriptedEnv s;
  CompanyRec company = sampleCompany();
  company.setText(CO_NAME, std::string("GREEN\0ACRES\0\0FARM", 18));
  std::string printed = printCompany(s, company);
  // Each NUL byte in the name is printed as a space after the name line's control prefix.
  EXPECT_NE(printed.find("\x0f\x0eGREEN ACRES  FARM\r\n"), std::string::npos);
  EXPECT_EQ(printed.find('\0'), std::string::npos);
}

TEST(CompanyReport, BadPackedBytesPrintAsAsterisksNotAWrongValue) {
  ScriptedEnv s;
  CompanyRec company = sampleCompany();
  company.setText(CO_TAX_ID, "ABCDE");
  std::vector<std::string> lines = plainLines(printCompany(s, company));
  // A tax ID whose bytes cannot be read as a number prints 11 asterisks, the width of 123-45-6789.
  EXPECT_EQ(valueOf(lines, "TAX ID"), "***********");
}

TEST(CompanyReport, EscAfterTheFirstLineClosesThePrinterAndReturns) {
  ScriptedEnv s("{Waiting}{Esc}");
  std::string printed = printCompany(s, sampleCompany(), '2');
  // Only the laser setup and the first heading line, PAGE NO. 1, are sent before Esc stops the
  // report.
  EXPECT_EQ(printed,
            "\x1b"
            "E\r\x1b&k0S\r\x1b&k2S" +
                std::string(120, ' ') + "PAGE NO.  1\r\n");
  EXPECT_FALSE(s.printer.isOpen());
}

}  // namespace
}  // namespace qrv
