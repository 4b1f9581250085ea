// QRV5020P, QRV5030P and QRV5110P from their selection windows: what shows on screen and what
// the printer receives (golden files for both printer types where the form matters).

#include <gtest/gtest.h>

#include "common/link_parms.h"
#include "platform/program_control.h"
#include "print/shared/plain_text.h"
#include "reports/report_year.h"
#include "support/golden.h"

namespace qrv {
namespace {

using test::Year;

// Every screen as it stood when a key was read, so that a list's screen can be looked at after
// the run ended.
struct Screens {
  // One entry per key read: the whole screen, rows 0 to 24 joined with newlines, with the oldest
  // screen first.
  std::vector<std::string> shown;
  explicit Screens(test::ScriptedEnv& s) {
    // The callback captures this, so a Screens must be built before runProgram for its hook to see
    // every key, and it must stay alive for the whole run, as it does in each test's scope.
    s.terminal.onEveryKey([this](const Screen& screen, std::size_t, Key) {
      std::string text;
      for (int l = 0; l < 25; ++l) text += screen.text(l) + "\n";
      shown.push_back(text);
    });
  }
  // Each screen is searched on its own, and rows are joined with newlines, so a text that runs
  // over two rows only matches if it includes the newline.
  bool saw(std::string_view text) const {
    for (const std::string& screen : shown)
      if (screen.find(text) != std::string::npos) return true;
    return false;
  }
  // Gives the final screen for failure messages, or an empty string when no key was read.
  std::string last() const { return shown.empty() ? std::string() : shown.back(); }
};

// The printer is set in the link parameters as a single character, '1' by default. The
// parameterized test pairs '1' with the dot golden file and '2' with the laser one. The returned
// value is how the run ended, which tests compare with "chain QRV0000P".
std::string runProgram(test::ScriptedEnv& s, const std::string& entry, char printer = '1') {
  LinkParms parms = s.linkParms();
  parms.setText(LP_PRINTER, std::string(1, printer));
  return test::runUntilEnd(s.env, entry, {parms.bytes()});
}

TEST(AccountActivityProgram, TheCheckingAccountIsProposedAndTheRegisterShowsAndPrints) {
  // The keys are read in order. The first Enters keep what the window proposes, F7 comes before
  // the printed output is checked, and the Escs back out until the program chains to the menu.
  Year y("{Enter}{Enter}{Enter}{F7}{Esc}{Esc}{Esc}");
  EXPECT_EQ(runProgram(y.s, "QRV5020P"), "chain QRV0000P") << y.s.screenText();
  // With the default printer '1', the raw stream is compared with the dot-printer golden file.
  EXPECT_TRUE(test::matchesGolden("account_activity_dot.prn", y.s.printed()));
  // The stream is turned into plain text so the title line can be searched.
  const std::string text = printStreamAsText(y.s.printed());
  EXPECT_NE(text.find("ACCOUNT ACTIVITY 01000-000 Farm Checking - PERIODS 01-03"),
            std::string::npos)
      << text;
}

TEST(AccountActivityProgram, AnotherBankAndAPeriodRangeFromTheWindow) {
  // The savings account by its code, period 2 only; the screen keeps the list until Esc.
  Year y("SAVING{Enter}{Enter}02{Enter}02{Enter}{Esc}");
  Screens screens(y.s);
  runProgram(y.s, "QRV5020P");
  // This is the savings deposit of 02/03/26, whose payee is FARM CHECKING. Savings ends at 300.00
  // because that 30,000-cent deposit is its only row.
  EXPECT_TRUE(screens.saw("02/03/26 DP 000001 FARM CHECKING")) << screens.last();
  EXPECT_TRUE(screens.saw("CLOSING BALANCE 300.00")) << screens.last();
}

TEST(AccountActivityProgram, AToPeriodBeforeTheFromPeriodIsRefused) {
  // Enter keeps the bank, then from is 03 and to is 01, which the window refuses.
  Year y("{Enter}03{Enter}01{Enter}{Enter}");
  Screens screens(y.s);
  runProgram(y.s, "QRV5020P");
  EXPECT_TRUE(screens.saw("INVALID PERIOD")) << screens.last();
}

TEST(VendorActivityProgram, EveryNameOfATypeAndTheGrandTotal) {
  // Type C keeps only OLSEN, the contractor. His total of 850.00 is check 102 at 700.00 plus check
  // 105 at 150.00.
  Year y("{Enter}C{Enter}{Enter}{Enter}{F7}{Esc}{Esc}{Esc}");
  EXPECT_EQ(runProgram(y.s, "QRV5030P"), "chain QRV0000P") << y.s.screenText();
  const std::string text = printStreamAsText(y.s.printed());
  EXPECT_NE(text.find("VENDOR ACTIVITY - NAMES OF TYPE C - PERIODS 01-03"), std::string::npos)
      << text;
  EXPECT_NE(text.find("00015 PETER OLSEN"), std::string::npos) << text;
  EXPECT_NE(text.find("  TOTAL PETER OLSEN                                 850.00"),
            std::string::npos)
      << text;
  // FARMERS COOP was added with type V, so a type C list leaves it out.
  EXPECT_EQ(text.find("FARMERS COOP"), std::string::npos) << "a vendor is not type C";
}

TEST(VendorActivityProgram, ANameTypeOtherThanTheFourIsRefused) {
  Year y("{Enter}X{Enter}{Enter}");
  Screens screens(y.s);
  runProgram(y.s, "QRV5030P");
  EXPECT_TRUE(screens.saw("ENTER V, E, C, R OR BLANK")) << screens.last();
}

// Holds the golden file to compare and the printer character passed to runProgram.
struct Golden1099 {
  const char* golden;
  char printer;
};

class List1099Program : public ::testing::TestWithParam<Golden1099> {};

TEST_P(List1099Program, TheScreenMasksTheTaxNumberAndThePrintedFormHoldsItInFull) {
  Year y("{Enter}{Enter}{Enter}{F7}{Esc}");
  Screens screens(y.s);
  runProgram(y.s, "QRV5110P", GetParam().printer);
  EXPECT_TRUE(screens.saw("PETER OLSEN")) << screens.last();
  EXPECT_TRUE(screens.saw("***-**-6789")) << screens.last();
  // 123-45 is the leading part of the full number 123-45-6789, so it must never appear on any
  // screen.
  EXPECT_FALSE(screens.saw("123-45")) << screens.last();
  const std::string text = printStreamAsText(y.s.printed());
  EXPECT_NE(text.find("123-45-6789"), std::string::npos) << text;
  EXPECT_TRUE(test::matchesGolden(GetParam().golden, y.s.printed()));
}

// Two instances, one per printer. The name generator names any printer other than '1' "laser".
INSTANTIATE_TEST_SUITE_P(Printers, List1099Program,
                         ::testing::Values(Golden1099{"list_1099_dot.prn", '1'},
                                           Golden1099{"list_1099_laser.prn", '2'}),
                         [](const ::testing::TestParamInfo<Golden1099>& info) {
                           return std::string(info.param.printer == '1' ? "dot" : "laser");
                         });

}  // namespace
}  // namespace qrv
