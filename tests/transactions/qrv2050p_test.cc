// QRV2050P on the scripted terminal: the windows and their keys, the look-ups, the offset
// messages, the save and what it leaves on disk.

#include <gtest/gtest.h>

#include "transactions/non_cash_fixture.h"

namespace qrv {
namespace {

using test::NonCashCompany;

// Runs QRV2050P as the menu starts it.
std::string runNonCash(NonCashCompany& c) {
  LinkParms parms = c.s.linkParms();
  parms.setText(LP_WRITE_FLAG, "W");
  return c.run("QRV2050P", {parms.bytes()});
}

// Keys that pick an account (or enterprise) by its code: the code, Enter to leave the field
// (the look-up opens at that code) and Enter to take the first row.
std::string pick(std::string_view code) { return std::string(code) + "{Enter}{Enter}"; }

TEST(Qrv2050p, BankToExpenseIsSavedWithItsDetailsAndBalance) {
  NonCashCompany c("{F4}" + pick("CHK") + "{Enter}{Enter}100{Enter}{F4}" + pick("FEED") +
                   "{Enter}{Enter}{Enter}100{Enter}{F9}{Enter}{Esc}{Esc}");
  EXPECT_EQ(runNonCash(c), "chain QRV0000P") << c.s.screenText();
  const std::vector<TransFile> headers = c.headers();
  ASSERT_EQ(headers.size(), 1u);
  EXPECT_EQ(headers[0].text(TXN_TYPE), "5");
  EXPECT_EQ(headers[0].number(TXN_NUMBER), 1);
  EXPECT_EQ(headers[0].number(TXN_DATE), 121226);
  const std::vector<TransTbl> details = c.details();
  ASSERT_EQ(details.size(), 2u);
  EXPECT_EQ(details[0].number(DTL_ACCT), test::kChecking);
  EXPECT_EQ(details[0].number(DTL_AMOUNT), -10000);
  EXPECT_EQ(details[0].text(DTL_DESC), "FIRST STATE CHECKI");
  EXPECT_EQ(details[1].number(DTL_ACCT), test::kFeed);
  EXPECT_EQ(details[1].number(DTL_AMOUNT), 10000);
  EXPECT_EQ(c.balance(test::kChecking), -10000);
  EXPECT_TRUE(c.sawOnLine(13, "TRANSACTIONS ARE SAVED"));
}

}  // namespace
}  // namespace qrv
