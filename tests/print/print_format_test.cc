// The page machinery and line formatting of the lists, without a printer.

#include "print/shared/print_format.h"

#include <gtest/gtest.h>

#include "support/golden.h"

namespace qrv {
namespace {

using test::matchesGolden;

// Joins each record's bytes, giving the exact stream a printer receives.
std::string bytesOf(const std::vector<PrintRecord>& records) {
  std::string out;
  for (const PrintRecord& r : records) out += recordBytes(r);
  return out;
}

// Plain adds no code; a page eject is the same form feed on both printers.
TEST(PrinterCodes, EachModeHasTheCodesOfItsPrinter) {
  struct Case {
    PrintMode mode;
    std::string_view dot;
    std::string_view laser;
  } cases[] = {
      {PrintMode::Plain, "", ""},
      {PrintMode::Normal, "\x12", "\x1b&k0S"},
      {PrintMode::Compressed, "\x0f", "\x1b&k2S"},
      {PrintMode::BoldTitle, "\x0f\x0e", "\x1b(s3B"},
      {PrintMode::BoldOff, "\x14", "\x1b(s0B"},
      {PrintMode::PageEject, "\x0c", "\x0c"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(controlCodes(PrinterType::DotMatrix, c.mode), c.dot);
    EXPECT_EQ(controlCodes(PrinterType::Laser, c.mode), c.laser);
  }
}

// Only LP-PRINTER '2' means laser; any other character, including blank and '0', means dot matrix.
TEST(PrinterCodes, LpPrinterTwoIsLaserAndAnythingElseDotMatrix) {
  EXPECT_EQ(printerTypeOf('2'), PrinterType::Laser);
  for (char c : {'1', ' ', '0', '3', 'L'}) EXPECT_EQ(printerTypeOf(c), PrinterType::DotMatrix);
}

// Dot matrix needs one prefix and laser two, and each code string must fit the record prefix of
// kPrefixSize bytes. The dot-matrix string is exactly six bytes: ESC C B ESC P DC2.
TEST(PrinterCodes, StartOfReportFitsSixBytePrefixes) {
  EXPECT_EQ(startOfReportCodes(PrinterType::DotMatrix), (std::vector<std::string>{"\x1b"
                                                                                  "CB\x1bP\x12"}));
  EXPECT_EQ(startOfReportCodes(PrinterType::Laser), (std::vector<std::string>{"\x1b"
                                                                              "E",
                                                                              "\x1b&k0S"}));
  for (PrinterType p : {PrinterType::DotMatrix, PrinterType::Laser})
    for (const std::string& codes : startOfReportCodes(p)) EXPECT_LE(codes.size(), kPrefixSize);
}

TEST(PrintLine, CutsAt132AndDropsTrailingSpaces) {
  // The text is 131 "x" + "yz" + 3 blanks, 136 characters. Cutting at 132 keeps the "y" and drops
  // the "z", and the trailing blanks are removed.
  PrintRecord r =
      printLine(PrinterType::DotMatrix, PrintMode::Normal, std::string(131, 'x') + "yz" + "   ");
  EXPECT_EQ(r.prefix, "\x12");
  EXPECT_EQ(r.text, std::string(131, 'x') + "y");
  EXPECT_TRUE(r.advance);
  // An all-blank Plain line becomes just CR LF; a control record is its code followed by CR, with
  // no line feed.
  EXPECT_EQ(recordBytes(printLine(PrinterType::Laser, PrintMode::Plain, "   ")), "\r\n");
  EXPECT_EQ(recordBytes(controlRecord("\x0c")), "\x0c\r");
}

TEST(LineBuilder, PlacesTextAtColumnsAndCutsAtTheEdge) {
  // Columns are 1-based in a 20-wide line. endingAt(20, "AB") puts "B" at column 20, and at(20,
  // "LONG") then overwrites it with "L", losing the rest.
  LineBuilder line(20);
  line.at(1, "01000-000").at(13, "CHECK1").endingAt(20, "AB").at(20, "LONG");
  EXPECT_EQ(line.str(), "01000-000   CHECK1AL");
  // "12345" ending at column 3 would start at column -1, so the characters before column 1 are
  // dropped. Text placed at column 0 or beyond the width is ignored.
  EXPECT_EQ(LineBuilder(5).endingAt(3, "12345").str(), "345  ");
  EXPECT_EQ(LineBuilder(5).at(0, "x").at(9, "y").str(), "     ");
}

// Z gives a digit or a leading blank, 9 always gives a digit, and "," and "." are fixed. Digits
// beyond the picture's count are dropped from the top, and the sign is never printed.
TEST(EditNumber, PicturesOfTheLists) {
  struct Case {
    std::int64_t value;
    std::string_view picture;
    std::string_view printed;
  } cases[] = {
      {1250, "ZZ9.99", " 12.50"},  // 12.5 percent: one blank before it
      {99999, "ZZ9.99", "999.99"},
      {0, "ZZ9.99", "  0.00"},
      {5, "ZZ9.99", "  0.05"},
      {1200, "ZZ,ZZ9", " 1,200"},  // 1200 acres: one blank before it
      {999, "ZZ,ZZ9", "   999"},
      {0, "ZZ,ZZ9", "     0"},
      {99999, "ZZ,ZZ9", "99,999"},
      {123456789, "999-99-9999", "123-45-6789"},
      {123456789, "99-9999999", "12-3456789"},
      {7, "999-99-9999", "000-00-0007"},
      {5035550199, "999-999-9999", "503-555-0199"},
      {15035550199, "999-999-9999", "503-555-0199"},  // 11 digits: the low 10 are used
      {1, "Z9", " 1"},
      {12, "Z9", "12"},
      {-1250, "ZZ9.99", " 12.50"},  // the sign is not printed
  };
  for (const Case& c : cases)
    EXPECT_EQ(editNumber(c.value, c.picture), c.printed) << c.value << " " << c.picture;
}

// Only six characters that look like a date are rearranged. A short value, or one with a blank,
// comes back unchanged.
TEST(PrintedDate, YymmddBecomesMmDdYy) {
  EXPECT_EQ(printedDate("270315"), "03/15/27");
  EXPECT_EQ(printedDate("991231"), "12/31/99");
  EXPECT_EQ(printedDate("27031"), "27031");
  EXPECT_EQ(printedDate("27 315"), "27 315");
}

// NUL and ESC become blanks so that data cannot send printer commands; bytes above 0x7F are kept.
TEST(PrintableText, ControlBytesBecomeSpaces) {
  EXPECT_EQ(printableText(std::string("ACME\0\0FARM\x1b"
                                      "E",
                                      12)),
            "ACME  FARM E");
  EXPECT_EQ(printableText("Caf\x82"), "Caf\x82");
}

// One bold title, one column heading in normal pitch and a page limit of 60.
ReportLayout accountLayout() {
  ReportLayout layout;
  layout.titles = {"CUSTOM ACCOUNT LIST"};
  layout.columnHeadings = {{PrintMode::Normal, " ACCT NO    ABBREV"}};
  layout.pageLimit = 60;
  return layout;
}

TEST(PageHeading, FirstPageOnADotMatrixPrinter) {
  EXPECT_TRUE(matchesGolden(
      "heading_dot_page1.prn",
      bytesOf(pageHeading(PrinterType::DotMatrix, accountLayout(), 1, "03/15/27", true))));
}

// Pages after the first open with a form-feed control record instead of the reset, and the page
// number ends at column 131 (120 blanks + 11 characters).
TEST(PageHeading, LaterPageOnALaserPrinterStartsWithAFormFeed) {
  std::vector<PrintRecord> records =
      pageHeading(PrinterType::Laser, accountLayout(), 2, "03/15/27", false);
  ASSERT_FALSE(records.empty());
  EXPECT_EQ(records.front(), controlRecord("\x0c"));
  EXPECT_EQ(records[1].text, std::string(120, ' ') + "PAGE NO.  2");
  EXPECT_TRUE(matchesGolden("heading_laser_page2.prn", bytesOf(records)));
}

// Each title carries the bold code as its own prefix, and bold off is a separate control record.
// "PRINTED:" is right-aligned, 115 blanks + 17 characters = 132.
TEST(PageHeading, TitlesInBoldThenBoldOffAndTheBlankLines) {
  ReportLayout layout;
  layout.titles = {"ACME FARMS", "COMPANY INFORMATION REPORT"};
  layout.blankLinesAfterHeading = 2;
  std::vector<PrintRecord> r = pageHeading(PrinterType::Laser, layout, 1, "01/02/27", true);
  // reset, normal pitch, page, two titles, bold off, printed, rule, two blank lines
  ASSERT_EQ(r.size(), 10u);
  EXPECT_EQ(r[0].prefix,
            "\x1b"
            "E");
  EXPECT_EQ(r[3], (PrintRecord{"\x1b(s3B", "ACME FARMS", true}));
  EXPECT_EQ(r[4], (PrintRecord{"\x1b(s3B", "COMPANY INFORMATION REPORT", true}));
  EXPECT_EQ(r[5], controlRecord("\x1b(s0B"));
  EXPECT_EQ(r[6].text, std::string(115, ' ') + "PRINTED: 01/02/27");
  EXPECT_EQ(r[7].text, std::string(132, '='));
  EXPECT_EQ(r[8], (PrintRecord{"", "", true}));
  EXPECT_EQ(r[9], (PrintRecord{"", "", true}));
}

// The default layout gives two blank lines and an indent of 31, and the end line carries the
// normal-pitch code. Setting blankLinesBeforeEnd to 0 and the indent to 29 changes both.
TEST(EndOfReport, BlankLinesEndLineAndFormFeed) {
  ReportLayout layout;
  EXPECT_EQ(bytesOf(endOfReport(PrinterType::DotMatrix, layout)),
            "\r\n\r\n\x12" + std::string(31, ' ') + "-*- END OF REPORT -*-\r\n\x0c\r");
  layout.blankLinesBeforeEnd = 0;
  layout.endLineIndent = 29;
  EXPECT_EQ(bytesOf(endOfReport(PrinterType::Laser, layout)),
            "\x1b&k0S" + std::string(29, ' ') + "-*- END OF REPORT -*-\r\n\x0c\r");
}

}  // namespace
}  // namespace qrv
