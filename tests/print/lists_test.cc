// The account, enterprise and name lists: exact bytes against golden files for both printer
// types, and the rules of the pages, the columns, Esc and printer errors.

#include <gtest/gtest.h>

#include <algorithm>

#include "support/golden.h"
#include "list_fixtures.h"
#include "print/shared/plain_text.h"

namespace qrv {
namespace {

using test::listParms;
using test::matchesGolden;
using test::plainLines;
using test::runList;
using test::ScriptedEnv;

// ---- Golden files: one small fixture per list, once for each printer type ----

struct GoldenCase {
  // Golden file name; the case's test name is also cut from it.
  std::string_view golden;
  std::string_view entry;
  char printer;
  char request;  // LP-REQUEST of the account list
};

// Parameterized over GoldenCase and holds no state of its own; every case rebuilds its data in a
// fresh ScriptedEnv.
class ListGolden : public ::testing::TestWithParam<GoldenCase> {};

// All nine cases create the same accounts and names, but each entry takes different parameters.
// QRV2930P gets LINK-PARMS and the standard table, QRV2940P gets LINK-PARMS and the enterprise
// table, and QRV2950P gets LINK-PARMS alone.
TEST_P(ListGolden, PrintsExactlyTheExpectedBytes) {
  const GoldenCase& c = GetParam();
  ScriptedEnv s;
  test::createAccounts(s, test::sampleAccounts());
  test::createNames(s, test::sampleNames());
  StdTable standard = test::sampleStandardTable();
  EntTable enterprises = test::sampleEnterprises();
  LinkParms parms = listParms(s, c.printer, c.request);
  std::vector<Bytes> params{parms.bytes()};
  if (c.entry == "QRV2930P") params.push_back(standard.bytes());
  if (c.entry == "QRV2940P") params.push_back(enterprises.bytes());
  EXPECT_TRUE(matchesGolden(c.golden, runList(s, c.entry, params)));
}

INSTANTIATE_TEST_SUITE_P(
    Lists, ListGolden,
    ::testing::Values(GoldenCase{"account_list_by_number_dot.prn", "QRV2930P", '1', 'N'},
                      GoldenCase{"account_list_by_number_laser.prn", "QRV2930P", '2', 'N'},
                      GoldenCase{"account_list_by_abbrev_dot.prn", "QRV2930P", '1', 'A'},
                      GoldenCase{"account_list_standard_dot.prn", "QRV2930P", '1', ' '},
                      GoldenCase{"account_list_standard_laser.prn", "QRV2930P", '2', ' '},
                      GoldenCase{"enterprise_list_dot.prn", "QRV2940P", '1', ' '},
                      GoldenCase{"enterprise_list_laser.prn", "QRV2940P", '2', ' '},
                      GoldenCase{"name_list_dot.prn", "QRV2950P", '1', ' '},
                      GoldenCase{"name_list_laser.prn", "QRV2950P", '2', ' '}),
    [](const ::testing::TestParamInfo<GoldenCase>& info) {
      // The name is the golden file name before its first dot, e.g. "name_list_laser.prn" gives
      // "name_list_laser". A name without a dot is kept whole, since find answers npos. Dashes
      // become underscores because GoogleTest accepts only letters, digits and underscores in
      // parameter names.
      std::string name(info.param.golden.substr(0, info.param.golden.find('.')));
      std::replace(name.begin(), name.end(), '-', '_');
      return name;
    });

// ---- The lines as a reader sees them ----

// The plain-text lines after the heading of the first page (the second line of "=").
std::vector<std::string> bodyLines(const std::vector<std::string>& lines) {
  // A page heading holds two rules of 132 "=", and the body starts after the second one. If either
  // rule is missing, the answer is empty, so the callers' size asserts fail before any index is
  // read.
  const std::string rule(132, '=');
  auto first = std::find(lines.begin(), lines.end(), rule);
  auto second = first == lines.end() ? lines.end() : std::find(first + 1, lines.end(), rule);
  return second == lines.end() ? std::vector<std::string>{}
                               : std::vector<std::string>(second + 1, lines.end());
}

// Matches endOfReport with a default layout: two blank lines, then the end line indented 31
// columns, then the form feed.
const std::vector<std::string> kEmptyBody = {"", "", std::string(31, ' ') + "-*- END OF REPORT -*-",
                                             std::string(kFormFeedMarker)};

// Each of the three lists runs with no records in use and must still print its full heading and
// the end steps.
TEST(EmptyLists, PrintTheHeadingsAndTheEndLineOnly) {
  {
    ScriptedEnv s;
    test::createAccounts(s, {});
    StdTable standard = test::sampleStandardTable();
    // Request 'A' lists custom accounts by abbreviation; the standard table is still passed
    // because QRV2930P takes it as its second parameter.
    LinkParms parms = listParms(s, '1', 'A');
    EXPECT_EQ(bodyLines(plainLines(runList(s, "QRV2930P", {parms.bytes(), standard.bytes()}))),
              kEmptyBody);
  }
  {
    ScriptedEnv s;
    // A blank table has no enterprise in use.
    EntTable none = EntTable::blank();
    LinkParms parms = listParms(s, '2');
    EXPECT_EQ(bodyLines(plainLines(runList(s, "QRV2940P", {parms.bytes(), none.bytes()}))),
              kEmptyBody);
  }
  {
    ScriptedEnv s;
    test::createNames(s, {});
    LinkParms parms = listParms(s, '1');
    std::vector<std::string> lines = plainLines(runList(s, "QRV2950P", {parms.bytes()}));
    EXPECT_EQ(bodyLines(lines), kEmptyBody);
    // The title line is printed even when the name file is empty.
    EXPECT_NE(std::find(lines.begin(), lines.end(), "VENDOR FILE LIST"), lines.end());
  }
}

// Both printers start with their reset code: ESC "E" for laser ('2') and ESC "C" for dot matrix.
// Both end with the form-feed control record, "\x0c" followed by CR.
TEST(AccountList, FirstRecordStartsWithTheResetOfItsPrinter) {
  for (char printer : {'1', '2'}) {
    ScriptedEnv s;
    test::createAccounts(s, test::sampleAccounts());
    StdTable standard = test::sampleStandardTable();
    LinkParms parms = listParms(s, printer, 'N');
    std::string printed = runList(s, "QRV2930P", {parms.bytes(), standard.bytes()});
    EXPECT_EQ(printed.substr(0, 2), printer == '2' ? "\x1b"
                                                     "E"
                                                   : "\x1b"
                                                     "C")
        << printer;
    EXPECT_EQ(printed.substr(printed.size() - 2), "\x0c\r");
  }
}

// With 62 accounts, body[0..60] are the first 61 detail lines (05000 to 05060), body[61] is the
// form feed and body[62..63] begin page two's heading. The 62nd account appears somewhere after
// that heading.
TEST(AccountList, The61stDetailLineOfAPageIsFollowedByPageTwo) {
  ScriptedEnv s;
  std::vector<AcctRec> accounts;
  for (int i = 0; i < 62; ++i) {
    std::string n = std::to_string(5000 + i);
    // For i = 0, this is number "05000000" with abbreviation "E5000". The list prints the number
    // as "05000-000", with a dash before the last three digits.
    accounts.push_back(test::account("0" + n + "000", "E" + n, "Expense " + n, "", 'N', 'E'));
  }
  test::createAccounts(s, accounts);
  StdTable standard = test::sampleStandardTable();
  LinkParms parms = listParms(s, '1', 'N');
  std::vector<std::string> lines =
      plainLines(runList(s, "QRV2930P", {parms.bytes(), standard.bytes()}));
  std::vector<std::string> body = bodyLines(lines);
  ASSERT_GT(body.size(), 62u);
  EXPECT_EQ(body[59].substr(0, 9), "05059-000");
  EXPECT_EQ(body[60].substr(0, 9), "05060-000");  // the 61st detail line
  EXPECT_EQ(body[61], kFormFeedMarker);
  EXPECT_EQ(body[62], std::string(120, ' ') + "PAGE NO.  2");
  EXPECT_EQ(body[63], "CUSTOM ACCOUNT LIST");
  // Custom detail columns (1-based): the number at 1, the abbreviation at 13, the description at
  // 22, the auto-allocation flag at 64 and the type name at 70. Here, 9 + 3 = 12, then "E5061"
  // plus 4 blanks reaches 21, then 12 + 30 characters reaches 63.
  EXPECT_NE(std::find(body.begin(), body.end(),
                      "05061-000   E5061    Expense 5061" + std::string(30, ' ') + "N     EXPENSE"),
            body.end());
  // Two pages, each with a heading of two rules.
  EXPECT_EQ(std::count(lines.begin(), lines.end(), std::string(132, '=')), 4);
}

// Standard lines put the five-digit number at column 1, the description at 22 and the type name at
// 70 (5 + 16 = 21; 21 + 16 + 32 = 69). Standard range one prints "BANK ACCT", while a custom bank
// account prints only "BANK".
TEST(AccountList, StandardRangeOneIsBankAcctAndACustomBankAccountIsBank) {
  ScriptedEnv s;
  test::createAccounts(s, test::sampleAccounts());
  StdTable standard = test::sampleStandardTable();
  LinkParms standardParms = listParms(s, '1', ' ');
  std::vector<std::string> listed =
      bodyLines(plainLines(runList(s, "QRV2930P", {standardParms.bytes(), standard.bytes()})));
  ASSERT_GE(listed.size(), 2u);
  EXPECT_EQ(listed[0], "01000" + std::string(16, ' ') + "Checking Account" + std::string(32, ' ') +
                           "BANK ACCT");
  EXPECT_EQ(listed[1].substr(69), "ASSET");
  // Every entry in use, up to the table's last; unused entries make no line.
  auto numbered = std::count_if(listed.begin(), listed.end(), [](const std::string& l) {
    return l.size() > 5 && std::all_of(l.begin(), l.begin() + 5, ::isdigit);
  });
  EXPECT_EQ(numbered, 10);
  EXPECT_TRUE(std::any_of(listed.begin(), listed.end(), [](const std::string& l) {
    return l.starts_with("05998" + std::string(16, ' ') + "Last Entry");
  }));

  // A second environment lists the same accounts as custom accounts (request 'N'), so the first
  // detail line is the bank account.
  ScriptedEnv c;
  test::createAccounts(c, test::sampleAccounts());
  LinkParms customParms = listParms(c, '1', 'N');
  std::vector<std::string> custom =
      bodyLines(plainLines(runList(c, "QRV2930P", {customParms.bytes(), standard.bytes()})));
  ASSERT_FALSE(custom.empty());
  EXPECT_EQ(custom[0],
            "01000-001   CHECK1   First State Bank Checking" + std::string(17, ' ') + "N     BANK");
}

// Percent uses picture ZZ9.99 and starts at 0-based 57, so 1250 prints as " 12.50". Acres use
// ZZ,ZZ9 and start at 69, so 1200 prints as " 1,200". Each leading blank is the suppressed high
// digit.
TEST(EnterpriseList, PercentAndAcresAfterOneBlankAtTheirColumns) {
  ScriptedEnv s;
  EntTable table = test::sampleEnterprises();
  LinkParms parms = listParms(s, '1');
  std::vector<std::string> body =
      bodyLines(plainLines(runList(s, "QRV2940P", {parms.bytes(), table.bytes()})));
  ASSERT_GE(body.size(), 4u);
  const std::string& wheat = body[2];
  EXPECT_EQ(wheat.substr(0, 17), "  WHEAT       111");
  EXPECT_EQ(wheat.substr(23, 5), "Wheat");
  EXPECT_EQ(wheat.substr(57, 6), " 12.50");
  EXPECT_EQ(wheat.substr(69), " 1,200");
  EXPECT_EQ(body[3].substr(57),
            "999.99      99,999");  // slot 30; the zero-numbered slot 4 is left out
}

// Form "P" prints "LAST, FIRST" and its tax number as 999-99-9999; form "C" prints the name and
// 99-9999999. The tax number sits at column 63, the type name at 90 and "YES" for auto-check at
// 101. Type V prints nothing, and a zero tax number leaves its column blank.
TEST(NameList, TaxNumberDashesByFormTypeColumnAndAutoCheck) {
  ScriptedEnv s;
  test::createNames(
      s, {
             test::nameRecord({.number = 1,
                               .form = 'P',
                               .last = "JONES",
                               .first = "MARY",
                               .taxNumber = 123456789,
                               .type = 'E',
                               .autoCheck = 'Y'}),
             test::nameRecord({.number = 2,
                               .form = 'C',
                               .name = "ACME SUPPLY",
                               .taxNumber = 123456789,
                               .type = 'V'}),
             test::nameRecord({.number = 3, .form = 'C', .name = "HIRED HAND INC", .type = 'C'}),
         });
  LinkParms parms = listParms(s, '2');
  std::vector<std::string> body = bodyLines(plainLines(runList(s, "QRV2950P", {parms.bytes()})));
  ASSERT_GE(body.size(), 3u);
  EXPECT_EQ(body[0], "JONES, MARY" + std::string(51, ' ') + "123-45-6789" + std::string(16, ' ') +
                         "EMPLOYEE   YES");
  EXPECT_EQ(body[1], "ACME SUPPLY" + std::string(51, ' ') + "12-3456789");  // type V: blank
  EXPECT_EQ(body[2], "HIRED HAND INC" + std::string(75, ' ') + "CONTRACT");
}

// A name's first line carries name, first address at column 32, tax number at 63 and phone at 75.
// A second address line follows only when there is one, then city, state and zip, with fax under
// the phone. A record with no address is a single line, and a zero zip is not printed.
TEST(NameList, BlockLinesFollowTheAddressThatIsThere) {
  ScriptedEnv s;
  test::createNames(s, test::sampleNames());
  LinkParms parms = listParms(s, '1');
  std::vector<std::string> body = bodyLines(plainLines(runList(s, "QRV2950P", {parms.bytes()})));
  const std::string pad31(31, ' ');
  std::vector<std::string> expected = {
      "VALLEY FEED AND SEED           PO BOX 40                      93-1234567  541-555-0100"
      "              YES    F-1187",
      pad31 + "SPRINGFIELD     OR 97477-0040" + std::string(14, ' ') + "541-555-0101",
      "JONES, MARY                    12 MAIN ST                     123-45-6789 541-555-0199"
      "   EMPLOYEE",
      pad31 + "APT 4",
      pad31 + "EUGENE          OR 97401-0000",
      "SMITH, TOM" + std::string(52, ' ') + "987-65-4321" + std::string(16, ' ') + "CONTRACT",
      "COUNTY CO-OP                   RT 2",
      pad31 + "JUNCTION CITY   OR",
  };
  ASSERT_GE(body.size(), expected.size());
  EXPECT_EQ(std::vector<std::string>(body.begin(), body.begin() + expected.size()), expected);
}

TEST(NameList, MoreThan57LinesOnAPageStartANewPageAfterTheBlock) {
  ScriptedEnv s;
  std::vector<NameRec> names;
  for (int i = 1; i <= 20; ++i)  // three lines each
    names.push_back(test::nameRecord({.number = i,
                                      .form = 'C',
                                      .name = "NAME",
                                      .address1 = "A1",
                                      .address2 = "A2",
                                      .city = "C"}));
  test::createNames(s, names);
  LinkParms parms = listParms(s, '1');
  std::vector<std::string> body = bodyLines(plainLines(runList(s, "QRV2950P", {parms.bytes()})));
  // 19 blocks are 57 lines; the 20th block makes 60, then the new page.
  ASSERT_GT(body.size(), 61u);
  // The 20th block's city line (0-based 59) is still on page one, so a block is never split; the
  // page breaks only after the whole block.
  EXPECT_EQ(body[59], std::string(31, ' ') + "C");
  EXPECT_EQ(body[60], kFormFeedMarker);
  EXPECT_EQ(body[61], std::string(120, ' ') + "PAGE NO.  2");
}

// ---- Esc, other keys, printer errors ----

TEST(Interruption, EscAfterTheFirstLineEndsTheReportWithTheEndSteps) {
  // The expected bytes are the reset codes, the compressed page-number line and then only the form
  // feed: the rest of the heading, the detail lines and the end line are never printed. The
  // printer is closed, and there is one 2000 Hz beep.
  ScriptedEnv s("{Waiting}{Esc}");
  test::createNames(s, test::sampleNames());
  LinkParms parms = listParms(s, '1');
  std::string printed = runList(s, "QRV2950P", {parms.bytes()});
  EXPECT_EQ(printed,
            "\x1b"
            "CB\x1bP\x12\r\x0f" +
                std::string(120, ' ') + "PAGE NO.  1\r\n\x0c\r");
  EXPECT_FALSE(s.printer.isOpen());
  ASSERT_EQ(s.terminal.beeps().size(), 1u);
  EXPECT_EQ(s.terminal.beeps()[0].frequency, 2000);
}

TEST(Interruption, OtherKeysAreReadAndIgnored) {
  // One script interleaves an ordinary key and F1 with waits, and the other has no keys. Both must
  // print the same bytes, and every scripted key must be consumed.
  ScriptedEnv keys("{Waiting}x{Waiting}{F1}");
  ScriptedEnv none;
  std::string printed[2];
  int i = 0;
  for (ScriptedEnv* s : {&keys, &none}) {
    EntTable table = test::sampleEnterprises();
    LinkParms parms = listParms(*s, '2');
    printed[i++] = runList(*s, "QRV2940P", {parms.bytes(), table.bytes()});
  }
  EXPECT_EQ(keys.terminal.keysLeft(), 0u);
  EXPECT_EQ(printed[0], printed[1]);
}

TEST(PrinterErrors, APrinterThatCannotBeOpenedIsReportedAndTheListEnds) {
  test::TempDir dir;
  auto store = DataStore::open(dir.path());
  Printer printer((dir.path() / "no-such-dir" / "LPT1.PRN").string(), dir.path());
  ScriptedTerminal terminal("{Enter}");
  Env env(terminal, *store, printer, Clock("261212"));
  // Used only to build LINK-PARMS; the list itself runs in env, with its own store, printer and
  // terminal.
  ScriptedEnv forParms;
  LinkParms parms = listParms(forParms, '1');
  EntTable table = test::sampleEnterprises();
  env.control.call("QRV2940P", {parms.bytes(), table.bytes()});
  EXPECT_EQ(env.screen.text(24).substr(1, 32), "*** FILE LPT1         ERROR # 30");
  EXPECT_EQ(terminal.keysLeft(), 0u) << "the error is held until the operator answers it";
  EXPECT_FALSE(printer.isOpen());
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "no-such-dir"));
  // The beep of the error and the closing beep.
  EXPECT_EQ(terminal.beeps().size(), 2u);
}

TEST(PrinterErrors, APrintCommandThatFailsIsReportedAndTheListEnds) {
  test::TempDir dir;
  auto store = DataStore::open(dir.path());
  // The printer is a failing print command, so its output has nowhere to go.
  Printer printer("|exit 3", dir.path());
  ScriptedTerminal terminal("{Enter}");
  Env env(terminal, *store, printer, Clock("261212"));
  ScriptedEnv forParms;
  LinkParms parms = listParms(forParms, '2');
  EntTable table = test::sampleEnterprises();
  env.control.call("QRV2940P", {parms.bytes(), table.bytes()});
  // Whether a write or the close finds the command gone, it is "34" on line 25.
  EXPECT_EQ(env.screen.text(24).substr(1, 32), "*** FILE LPT1         ERROR # 34");
  EXPECT_EQ(terminal.keysLeft(), 0u) << "the error is held until the operator answers it";
  EXPECT_FALSE(printer.isOpen());
}

// With the enterprise table missing, the call throws RunEnded with a reason that names the entry,
// and nothing reaches the printer.
TEST(PrinterErrors, ACallWithoutItsParametersEndsTheRunWithAReason) {
  ScriptedEnv s;
  LinkParms parms = listParms(s, '1');
  try {
    s.env.control.call("QRV2940P", {parms.bytes()});
    FAIL() << "the call should end the run";
  } catch (const RunEnded& ended) {
    EXPECT_NE(ended.reason.find("QRV2940P"), std::string::npos);
  }
  EXPECT_EQ(s.printed(), "");
}

}  // namespace
}  // namespace qrv
