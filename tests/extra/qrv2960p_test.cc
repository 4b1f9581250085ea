// QRV2960P, the mailing label: the exact bytes the printer receives for a chosen name.

#include <gtest/gtest.h>

#include "common/company_rec.h"
#include "common/name_rec.h"
#include "platform/program_control.h"
#include "support/scripted_env.h"

namespace qrv {
namespace {

// Calls QRV2960P with the link parms, a blank company record and the name record, and returns
// every byte printed. The printer code chooses the leading control bytes, which differ between '1'
// and '2'.
std::string printLabel(test::ScriptedEnv& s, NameRec& rec, char printer = '1') {
  LinkParms parms = s.linkParms();
  parms.setText(LP_PRINTER, std::string(1, printer));
  CompanyRec company = blankCompanyRec();
  s.env.control.call("QRV2960P", {parms.bytes(), company.bytes(), rec.bytes()});
  return s.printed();
}

NameRec person() {
  // Every label in these tests comes out as exactly six lines, padded with empty ones.
  NameRec rec = newNameRecord(7);
  setPersonName(rec, "JONES", "MARY");
  rec.setText(NAME_ADDR_1, "RR 2 BOX 17");
  rec.setText(NAME_CITY, "AMES");
  rec.setText(NAME_STATE, "IA");
  // A nine-digit zip is printed as 5+4 digits, here 50010-1234.
  rec.setNumber(NAME_ADDR_ZIP, 500101234);
  return rec;
}

// The name is stored last name first but printed first name first.
TEST(MailingLabel, PersonPrintsFirstNameFirstAndSixLines) {
  test::ScriptedEnv s;
  NameRec rec = person();
  EXPECT_EQ(printLabel(s, rec),
            "\x12MARY JONES\r\n"
            "RR 2 BOX 17\r\n"
            "AMES, IA  50010-1234\r\n"
            "\r\n\r\n\r\n");
  ASSERT_EQ(s.terminal.beeps().size(), 1u);  // the end of printing
}

TEST(MailingLabel, CompanyWithTwoAddressLinesAndAFiveDigitZip) {
  test::ScriptedEnv s;
  NameRec rec = newNameRecord(8);
  rec.setText(NAME_TEXT, "SMITHFIELD FEED");
  rec.setText(NAME_FORM, "C");
  rec.setText(NAME_ADDR_1, "ATTN: ORDERS");
  rec.setText(NAME_ADDR_2, "1 MILL RD");
  rec.setText(NAME_CITY, "BOONE");
  rec.setText(NAME_STATE, "IA");
  // Its last four digits are zero, so only the five-digit 50036 is printed.
  rec.setNumber(NAME_ADDR_ZIP, 500360000);
  EXPECT_EQ(printLabel(s, rec, '2'),
            "\x1B&k0SSMITHFIELD FEED\r\n"
            "ATTN: ORDERS\r\n"
            "1 MILL RD\r\n"
            "BOONE, IA  50036\r\n"
            "\r\n\r\n");
}

// The name alone, followed by five empty lines, still fills six lines.
TEST(MailingLabel, NameWithoutAddressPrintsTheNameAlone) {
  test::ScriptedEnv s;
  NameRec rec = newNameRecord(9);
  rec.setText(NAME_TEXT, "CASH");
  rec.setText(NAME_FORM, "C");
  EXPECT_EQ(printLabel(s, rec),
            "\x12"
            "CASH\r\n\r\n\r\n\r\n\r\n\r\n");
}

}  // namespace
}  // namespace qrv
