#pragma once
// What the lists put on paper, as pure functions: the printer control codes chosen by
// LP-PRINTER, the print records (control prefix, text, advance), the page heading, the end of
// the report, and the edited numbers and dates of the detail lines.
//
// A print record is what goes to "LPT1" for one line: up to 6 bytes of control codes, then the
// line's text (at most 132 characters; trailing spaces are not sent), then CR LF for a line that
// advances or CR alone for one that does not. Records that only carry control codes (start of
// report, bold off, form feed) do not advance, so they leave no blank line on the paper.
//
// A page heading on a dot-matrix printer (SI condensed, SO double width, DC2 condensed off,
// DC4 double width off), page 1:
//   ESC "C" "B" ESC "P" DC2                     (start of report, no advance)
//   SI   120 spaces "PAGE NO.  1"
//   SI SO "CUSTOM ACCOUNT LIST"
//   DC4                                          (bold off, no advance)
//   SI   115 spaces "PRINTED: 03/15/27"
//   SI   132 "="
//   DC2  " ACCT NO    ABBREV ..."                (column headings)
//   SI   132 "="

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qrv {

// The printer codes in use: LP-PRINTER "2" is a laser (PCL) printer, anything else a
// dot-matrix (Epson-style) printer.
enum class PrinterType { DotMatrix, Laser };
constexpr PrinterType printerTypeOf(char lpPrinter) {
  return lpPrinter == '2' ? PrinterType::Laser : PrinterType::DotMatrix;
}

// What a record's control prefix does.
enum class PrintMode {
  Plain,       // no control codes (blank lines)
  Normal,      // normal print: dot matrix DC2, laser ESC "&k0S"
  Compressed,  // compressed print, 132 columns: SI, ESC "&k2S"
  BoldTitle,   // bold title on: SI SO, ESC "(s3B"
  BoldOff,     // bold title off: DC4, ESC "(s0B"
  PageEject,   // form feed
};

// The control codes of one mode (at most 6 bytes).
std::string_view controlCodes(PrinterType printer, PrintMode mode);
// The start-of-report codes, each element one record's prefix of at most 6 bytes: dot matrix
// ESC "C" "B" (66 lines a page), ESC "P", DC2; laser ESC "E" (reset), then ESC "&k0S".
std::vector<std::string> startOfReportCodes(PrinterType printer);

inline constexpr std::size_t kPrefixSize = 6;
inline constexpr std::size_t kLineWidth = 132;

struct PrintRecord {
  std::string prefix;  // control codes, at most kPrefixSize bytes
  std::string text;    // at most kLineWidth characters, trailing spaces dropped
  bool advance = true;

  friend bool operator==(const PrintRecord&, const PrintRecord&) = default;
};

// A record of one line in `mode` (text cut to 132 characters, trailing spaces dropped).
PrintRecord printLine(PrinterType printer, PrintMode mode, std::string_view text);
// A record that only carries control codes and does not advance.
PrintRecord controlRecord(std::string_view codes);
// The bytes a printer receives for a record (as the printer sink writes them).
std::string recordBytes(const PrintRecord& record);

// A print line being filled at 1-based columns; text placed past column 132 is cut.
class LineBuilder {
 public:
  explicit LineBuilder(std::size_t width = kLineWidth) : line_(width, ' ') {}
  // Places `text` from `column` (1-based), over what is there.
  LineBuilder& at(int column, std::string_view text);
  // Places `text` so that its last character is at `column`.
  LineBuilder& endingAt(int column, std::string_view text);
  const std::string& str() const { return line_; }

 private:
  std::string line_;
};

// The layout of one list: its titles, column headings, page limit and end.
struct ReportLayout {
  std::vector<std::string> titles;  // bold title lines, in order
  // Column heading lines and their modes; when there are any, a second line of "=" follows.
  std::vector<std::pair<PrintMode, std::string>> columnHeadings;
  int blankLinesAfterHeading = 0;
  // A new page starts when the line count exceeds this after a detail line or block; 0: the
  // list has no page break.
  int pageLimit = 0;
  int blankLinesBeforeEnd = 2;
  int endLineIndent = 31;     // spaces before "-*- END OF REPORT -*-"
  bool formFeedOnEsc = true;  // Esc still ends the page with a form feed
  bool beepAtEnd = true;      // 9987-BEEP once the printer is closed
};

inline constexpr std::string_view kEndOfReport = "-*- END OF REPORT -*-";

// The records of a page heading. The first page starts with the start-of-report codes, every
// later page with a form feed; then the "PAGE NO." line (page number edited as Z9 from column
// 121), the title lines in bold and the bold-off code, the "PRINTED:" line from column 116, a
// line of 132 "=", the column headings with a second line of "=", and the blank lines.
std::vector<PrintRecord> pageHeading(PrinterType printer, const ReportLayout& layout, int page,
                                     std::string_view printedDate, bool firstPage);

// The records of the end of a list: the blank lines, the end line and the form feed.
std::vector<PrintRecord> endOfReport(PrinterType printer, const ReportLayout& layout);

// ---- Values as printed ----

// A number edited by a picture: '9' a digit, 'Z' a digit shown as a space while only zeros
// came before it, any other character inserted as it stands (shown as a space inside the
// suppressed zeros). The sign is dropped and digits beyond the picture are cut from the left.
// editNumber(1250, "ZZ9.99") == " 12.50"; editNumber(1200, "ZZ,ZZ9") == " 1,200".
std::string editNumber(std::int64_t value, std::string_view picture);

// A number read from a record by its picture: bytes that are not a number print as asterisks
// across the picture (so bad data shows on paper instead of a wrong value); with `blankZero` a
// zero (a number never entered) prints as spaces.
std::string editField(std::optional<std::int64_t> value, std::string_view picture,
                      bool blankZero = false);

// LP-DATE (YYMMDD) as MM/DD/YY; a date that is not six digits prints as it stands.
std::string printedDate(std::string_view yymmdd);

// Binary zeros (and other control bytes) in a text field as spaces, so nothing in a record
// can send control codes to the printer.
std::string printableText(std::string_view text);

// Trailing spaces dropped.
std::string trimTrailing(std::string_view text);

}  // namespace qrv
