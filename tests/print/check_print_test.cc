// QRV2031P and QRV2032P: the bytes of whole check runs against golden files, and the loading
// prompt, the moved city line, the employee stub's accounts and printer errors.

#include <gtest/gtest.h>

#include <filesystem>

#include "common/entry_rec.h"
#include "common/fiscal_recs.h"
#include "support/golden.h"
#include "list_fixtures.h"
#include "print/shared/plain_text.h"

namespace qrv {
namespace {

using test::ScriptedEnv;

EntryRec vendorEntry() {
  EntryRec entry = EntryRec::blank();
  // Same vendor as the check form test, but with a real second address line, so the city line
  // stays in ENTRY_CITY_LINE.
  entry.setNumber(ENTRY_NUMBER, 1041);
  entry.setText(ENTRY_NAME, "ACME SEED CO");
  entry.setText(ENTRY_ADDR_1, "PO BOX 14");
  entry.setText(ENTRY_ADDR_2, "ATTN: ORDERS");
  entry.setText(ENTRY_CITY_LINE, "AMES, IA 50010-1234");
  entry.setNumber(ENTRY_AMOUNT, 123456);
  entry.setText(ENTRY_MEMO, "SPRING ORDER");
  entry.setText(ENTRY_PAYEE_ACCT_NO, "A-1001");
  entry.setText(ENTRY_NAME_TYPE, "V");
  entry.setText(ENTRY_DESC, "SEED CORN");
  return entry;
}

DtlLine line(std::string_view account, std::int64_t cents) {
  DtlLine l = DtlLine::blank();
  l.setText(LINE_ACCT_NO, account);
  l.setNumber(LINE_AMOUNT, cents);
  return l;
}

// An employee paid 500.00 gross with two deductions, one on an account that is not on file.
EntryRec employeeEntry() {
  EntryRec entry = vendorEntry();
  entry.setText(ENTRY_NAME, "JOHN HAND");
  entry.setText(ENTRY_NAME_TYPE, "E");
  entry.setNumber(ENTRY_AMOUNT, 43000);
  return entry;
}
// The first deduction's account is in sampleAccounts, as Notes Payable; 02990000 is not, so its
// line prints underscores.
DtlTable employeeDetails() {
  DtlTable details = DtlTable::blank();
  details.setLine(0, line("06100000", 50000));
  details.setLine(1, line("02100000", -5000));
  details.setLine(2, line("02990000", -2000));
  return details;
}

struct CheckRun {
  std::string printed;
  std::string request;  // LP-REQUEST afterwards
  EntryRec entry;       // ENTRY-REC afterwards
};

// The program receives byte views of the link parameters, the entry, a blank transaction and the
// detail table, and it writes into them. The request and the entry are read after the call so they
// show what the program answered.
CheckRun printCheck(ScriptedEnv& s, std::string_view program, EntryRec entry, DtlTable details,
                    char request = ' ') {
  LinkParms parms = s.linkParms();
  parms.setText(LP_REQUEST, std::string(1, request));
  TransFile txn = TransFile::blank();
  s.env.control.call(std::string(program),
                     {parms.bytes(), entry.bytes(), txn.bytes(), details.bytes()});
  return {s.printed(), parms.text(LP_REQUEST), entry};
}

struct GoldenCase {
  std::string_view golden;
  std::string_view program;
  bool employee;
};

class CheckGolden : public ::testing::TestWithParam<GoldenCase> {};

TEST_P(CheckGolden, PrintsExactlyTheExpectedBytes) {
  const GoldenCase& c = GetParam();
  ScriptedEnv s("{Enter}");
  test::createAccounts(s, test::sampleAccounts());
  DtlTable details = c.employee ? employeeDetails() : DtlTable::blank();
  // A vendor check gets a single detail line for its whole amount.
  if (!c.employee) details.setLine(0, line("05100000", 123456));
  CheckRun run = printCheck(s, c.program, c.employee ? employeeEntry() : vendorEntry(), details);
  EXPECT_TRUE(test::matchesGolden(c.golden, run.printed));
  // A check printed after Enter leaves the request blank.
  EXPECT_EQ(run.request, " ");
}

INSTANTIATE_TEST_SUITE_P(
    Checks, CheckGolden,
    ::testing::Values(GoldenCase{"check_format1_vendor.prn", "QRV2031P", false},
                      GoldenCase{"check_format1_employee.prn", "QRV2031P", true},
                      GoldenCase{"check_format2_vendor.prn", "QRV2032P", false},
                      GoldenCase{"check_format2_employee.prn", "QRV2032P", true}),
    [](const ::testing::TestParamInfo<GoldenCase>& info) {
      // Names each case by the golden file without its six-character "check_" prefix and its
      // extension, so check_format1_vendor.prn becomes format1_vendor.
      return std::string(info.param.golden.substr(6, info.param.golden.find('.') - 6));
    });

std::vector<std::string> plain(const std::string& printed) { return test::plainLines(printed); }

TEST(LoadingPrompt, F4PrintsTheMarksOnOneLineAsOftenAsAskedThenEnterPrints) {
  ScriptedEnv s("{F4}{F4}{F4}{Enter}");
  std::vector<std::string> bars;
  s.terminal.onEveryKey([&](const Screen&, std::size_t, Key) { bars.push_back(s.line(25)); });
  CheckRun run = printCheck(s, "QRV2031P", vendorEntry(), DtlTable::blank());
  // Each marks record ends in a carriage return with no line feed, so repeated marks overprint on
  // one line. Its size, together with the 4 bytes of "\x1bC*\r", locates each part of the stream.
  const std::string marks = "\x12:" + std::string(76, ' ') + ".\r";
  EXPECT_EQ(run.printed.substr(0, 4 + 3 * marks.size()),
            "\x1b"
            "C*\r" +
                marks + marks + marks);
  EXPECT_EQ(run.printed.substr(4 + 3 * marks.size(), 3), "\x12\r\n") << "then line 1 of the form";
  EXPECT_EQ(plain(run.printed).front(), ":" + std::string(76, ' ') + ".");
  // The key bar is captured at every key read: one for each of the three F4s and one for Enter.
  ASSERT_EQ(bars.size(), 4u);
  for (const std::string& bar : bars) {
    EXPECT_EQ(bar.substr(0, 7), "F4=STUP");
    EXPECT_EQ(bar.substr(7, 25), " LOAD CHECK INTO PRINTER.");
    EXPECT_EQ(bar.substr(32, 26), " PRESS ENTER TO CONTINUE. ");
    EXPECT_EQ(bar.substr(72, 7), "Esc=ABT");
  }
  EXPECT_EQ(s.terminal.beeps().size(), 4u) << "the bell at every prompt";
}

TEST(LoadingPrompt, EscPrintsNothingAndAnswersX) {
  ScriptedEnv s("{Esc}");
  s.env.screen.display(2501, "CALLER'S KEY BAR", attrs::kHighlight);
  CheckRun run = printCheck(s, "QRV2032P", vendorEntry(), DtlTable::blank());
  EXPECT_EQ(run.request, "X");
  EXPECT_EQ(run.printed,
            "\x1b"
            "C*\r")
      << "only the page length sent when the printer was opened";
  // The page-length bytes have no printable text, so the plain form is empty.
  EXPECT_EQ(printStreamAsText(run.printed), "");
  EXPECT_EQ(s.line(25).substr(0, 16), "CALLER'S KEY BAR");
}

TEST(LoadingPrompt, RequestNPrintsAtOnceWithoutAsking) {
  ScriptedEnv s;
  CheckRun run = printCheck(s, "QRV2031P", vendorEntry(), DtlTable::blank(), 'N');
  EXPECT_EQ(run.request, "N");
  // With request N no key is read at all, yet the bytes match a run that was prompted and answered
  // with Enter.
  EXPECT_EQ(s.terminal.keysRead(), 0u);
  CheckRun prompted = [] {
    ScriptedEnv p("{Enter}");
    return printCheck(p, "QRV2031P", vendorEntry(), DtlTable::blank());
  }();
  EXPECT_EQ(run.printed, prompted.printed);
}

TEST(PayeeBlock, ACityLineUnderABlankSecondAddressMovesUpAlsoInTheCallersRecord) {
  ScriptedEnv s;
  EntryRec entry = vendorEntry();
  entry.setText(ENTRY_ADDR_2, "");
  CheckRun run = printCheck(s, "QRV2031P", entry, DtlTable::blank(), 'N');
  const std::vector<std::string> lines = plain(run.printed);
  ASSERT_GE(lines.size(), 15u);
  EXPECT_EQ(lines[12], "      PO BOX 14");
  EXPECT_EQ(lines[13], "      AMES, IA 50010-1234");
  EXPECT_EQ(lines[14], "");
  // The program writes the move back into the caller's entry: the city line, padded to 30, now
  // sits in the second address and the city line is blank.
  EXPECT_EQ(run.entry.text(ENTRY_ADDR_2), padRight("AMES, IA 50010-1234", 30));
  EXPECT_TRUE(isBlank(run.entry.text(ENTRY_CITY_LINE)));

  // With a second address line nothing moves.
  ScriptedEnv t;
  CheckRun kept = printCheck(t, "QRV2031P", vendorEntry(), DtlTable::blank(), 'N');
  EXPECT_EQ(kept.entry, vendorEntry());
}

TEST(EmployeeStub, DeductionsNameTheirAccountsFromTheAccountFile) {
  ScriptedEnv s;
  test::createAccounts(s, test::sampleAccounts());
  CheckRun run = printCheck(s, "QRV2031P", employeeEntry(), employeeDetails(), 'N');
  const std::vector<std::string> lines = plain(run.printed);
  ASSERT_GE(lines.size(), 29u);
  EXPECT_EQ(lines[24].substr(10, 12), "GROSS AMOUNT");
  EXPECT_EQ(lines[24].substr(55), "        500.00");
  // 02100000 takes its description from the account file. 02990000 is not on file, so it gets the
  // underscore blank.
  EXPECT_EQ(lines[25].substr(10), padRight("Notes Payable", 45) + "        -50.00");
  EXPECT_EQ(lines[26].substr(10), std::string(30, '_') + std::string(15, ' ') + "        -20.00");
  EXPECT_EQ(lines[27].substr(10), padRight("NET AMOUNT", 45) + "        430.00");
}

TEST(PrinterErrors, APrinterThatCannotBeOpenedIsHeldOnLine25AndAnswersX) {
  test::TempDir dir;
  auto store = DataStore::open(dir.path());
  // The printer file lies in a directory that does not exist, so opening it fails.
  Printer printer((dir.path() / "no-such-dir" / "LPT1.PRN").string(), dir.path());
  ScriptedTerminal terminal("{Enter}");
  Env env(terminal, *store, printer, Clock("261212"));
  std::string held;
  terminal.onEveryKey([&](const Screen& screen, std::size_t, Key) { held = screen.text(24); });
  // This environment only supplies the link parameters; the program runs in the hand-built env
  // with its own printer.
  ScriptedEnv forParms;
  LinkParms parms = forParms.linkParms();
  EntryRec entry = vendorEntry();
  TransFile txn = TransFile::blank();
  DtlTable details = DtlTable::blank();
  env.control.call("QRV2031P", {parms.bytes(), entry.bytes(), txn.bytes(), details.bytes()});
  EXPECT_EQ(held.substr(1, 32), "*** FILE LPT1         ERROR # 30");
  // No keys are left because the Enter was used to clear the error message.
  EXPECT_EQ(terminal.keysLeft(), 0u) << "the error is held until the operator answers it";
  EXPECT_EQ(parms.text(LP_REQUEST), "X") << "a check that never printed is not confirmed";
}

TEST(PrinterErrors, AWriteErrorIsShownAndPrintingGoesOn) {
  test::TempDir dir;
  auto store = DataStore::open(dir.path());
  Printer printer("|exit 3", dir.path());
  ScriptedTerminal terminal("{Enter}");
  Env env(terminal, *store, printer, Clock("261212"));
  std::string held;
  terminal.onEveryKey([&](const Screen& screen, std::size_t, Key) { held = screen.text(24); });
  ScriptedEnv forParms;
  LinkParms parms = forParms.linkParms();
  parms.setText(LP_REQUEST, "N");
  EntryRec entry = vendorEntry();
  TransFile txn = TransFile::blank();
  DtlTable details = DtlTable::blank();
  env.control.call("QRV2031P", {parms.bytes(), entry.bytes(), txn.bytes(), details.bytes()});
  // The write error is shown and answered with the one Enter.
  EXPECT_EQ(held.substr(1, 32), "*** FILE LPT1         ERROR # 34");
  EXPECT_EQ(terminal.keysLeft(), 0u);
  // The request stays N, and the printer is closed afterwards.
  EXPECT_EQ(parms.text(LP_REQUEST), "N");
  EXPECT_FALSE(printer.isOpen());
}

}  // namespace
}  // namespace qrv
