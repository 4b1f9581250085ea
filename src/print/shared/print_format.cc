/*
 * Turns report content into PrintRecords, each holding a prefix of control codes picked by printer
 * type and print mode, the text, and whether the record advances the paper. pageHeading and
 * endOfReport build the fixed page frame from these records. LineBuilder places text at 1-based
 * columns, and editNumber and editField format numbers through a picture of 9 and Z positions.
 * recordBytes gives the bytes actually sent for a record.
 */
#include "print/shared/print_format.h"

#include <algorithm>

namespace qrv {

namespace {

constexpr char kEsc = '\x1b';

// Dot matrix: SI condensed, SO double width, DC2 condensed off, DC4 double width off.
constexpr std::string_view kDotNormal = "\x12";
constexpr std::string_view kDotCompressed = "\x0f";
constexpr std::string_view kDotBoldOn = "\x0f\x0e";
constexpr std::string_view kDotBoldOff = "\x14";
constexpr std::string_view kFormFeed = "\x0c";

constexpr std::string_view kLaserNormal = "\x1b&k0S";
constexpr std::string_view kLaserCompressed = "\x1b&k2S";
constexpr std::string_view kLaserBoldOn = "\x1b(s3B";
constexpr std::string_view kLaserBoldOff = "\x1b(s0B";

}  // namespace

// Plain has no codes, and PageEject is the same form feed for either printer type.
std::string_view controlCodes(PrinterType printer, PrintMode mode) {
  const bool laser = printer == PrinterType::Laser;
  switch (mode) {
    case PrintMode::Plain:
      return {};
    case PrintMode::Normal:
      return laser ? kLaserNormal : kDotNormal;
    case PrintMode::Compressed:
      return laser ? kLaserCompressed : kDotCompressed;
    case PrintMode::BoldTitle:
      return laser ? kLaserBoldOn : kDotBoldOn;
    case PrintMode::BoldOff:
      return laser ? kLaserBoldOff : kDotBoldOff;
    case PrintMode::PageEject:
      return kFormFeed;
  }
  // Reached only for a value outside the enumerators.
  return {};
}

// For a laser printer this gives two records; for dot matrix it gives one record combining all
// three codes.
std::vector<std::string> startOfReportCodes(PrinterType printer) {
  if (printer == PrinterType::Laser) return {std::string{kEsc, 'E'}, std::string(kLaserNormal)};
  // ESC "C" with the line count 66 ("B"), ESC "P" (10 characters per inch), DC2.
  return {std::string{kEsc, 'C', 'B', kEsc, 'P', '\x12'}};
}

std::string trimTrailing(std::string_view text) {
  std::size_t end = text.find_last_not_of(' ');
  return end == std::string_view::npos ? std::string{} : std::string(text.substr(0, end + 1));
}

// The text is first cut to kLineWidth, then its trailing spaces are dropped, so the record never
// carries trailing blanks.
PrintRecord printLine(PrinterType printer, PrintMode mode, std::string_view text) {
  return PrintRecord{std::string(controlCodes(printer, mode)),
                     trimTrailing(text.substr(0, std::min(text.size(), kLineWidth))), true};
}

// The codes are cut to kPrefixSize. With no text and no advance, recordBytes ends this record with
// CR alone.
PrintRecord controlRecord(std::string_view codes) {
  return PrintRecord{std::string(codes.substr(0, std::min(codes.size(), kPrefixSize))), {}, false};
}

// A record without advance ends in CR only, so the next record prints over the same line. The
// check stub uses this for underlining.
std::string recordBytes(const PrintRecord& record) {
  return record.prefix + record.text + (record.advance ? "\r\n" : "\r");
}

// A column below 1 is ignored, and text running past the builder's fixed line length is cut. A
// later call overwrites characters an earlier call placed.
LineBuilder& LineBuilder::at(int column, std::string_view text) {
  if (column < 1) return *this;
  auto start = static_cast<std::size_t>(column - 1);
  for (std::size_t i = 0; i < text.size() && start + i < line_.size(); ++i)
    line_[start + i] = text[i];
  return *this;
}

// Right-aligns text so it ends at the given column. For example, column 17 with "111" starts at
// 15. If the start falls before column 1, leading characters are dropped: column 2 with "1234"
// gives start -1, drops 2 characters, and places "34" at column 1.
LineBuilder& LineBuilder::endingAt(int column, std::string_view text) {
  int start = column - static_cast<int>(text.size()) + 1;
  if (start < 1) {
    text.remove_prefix(static_cast<std::size_t>(1 - start));
    start = 1;
  }
  return at(start, text);
}

std::vector<PrintRecord> pageHeading(PrinterType printer, const ReportLayout& layout, int page,
                                     std::string_view date, bool firstPage) {
  std::vector<PrintRecord> records;
  // The first page gets the start-of-report codes, and every later page gets a page eject instead.
  if (firstPage) {
    for (const std::string& codes : startOfReportCodes(printer))
      records.push_back(controlRecord(codes));
  } else {
    records.push_back(controlRecord(controlCodes(printer, PrintMode::PageEject)));
  }
  const std::string rule(kLineWidth, '=');
  records.push_back(printLine(printer, PrintMode::Compressed,
                              std::string(120, ' ') + "PAGE NO. " + editNumber(page, "Z9")));
  for (const std::string& title : layout.titles)
    records.push_back(printLine(printer, PrintMode::BoldTitle, title));
  records.push_back(controlRecord(controlCodes(printer, PrintMode::BoldOff)));
  records.push_back(printLine(printer, PrintMode::Compressed,
                              std::string(115, ' ') + "PRINTED: " + std::string(date)));
  records.push_back(printLine(printer, PrintMode::Compressed, rule));
  // The second rule is printed only when the layout has column headings.
  if (!layout.columnHeadings.empty()) {
    for (const auto& [mode, text] : layout.columnHeadings)
      records.push_back(printLine(printer, mode, text));
    records.push_back(printLine(printer, PrintMode::Compressed, rule));
  }
  for (int i = 0; i < layout.blankLinesAfterHeading; ++i)
    records.push_back(printLine(printer, PrintMode::Plain, ""));
  return records;
}

std::vector<PrintRecord> endOfReport(PrinterType printer, const ReportLayout& layout) {
  std::vector<PrintRecord> records;
  for (int i = 0; i < layout.blankLinesBeforeEnd; ++i)
    records.push_back(printLine(printer, PrintMode::Plain, ""));
  records.push_back(
      printLine(printer, PrintMode::Normal,
                std::string(static_cast<std::size_t>(std::max(0, layout.endLineIndent)), ' ') +
                    std::string(kEndOfReport)));
  records.push_back(controlRecord(controlCodes(printer, PrintMode::PageEject)));
  return records;
}

std::string editNumber(std::int64_t value, std::string_view picture) {
  // Computing -(value+1)+1 in unsigned form takes the magnitude even of the most negative value
  // without overflow. The sign is dropped.
  std::uint64_t magnitude =
      value < 0 ? static_cast<std::uint64_t>(-(value + 1)) + 1 : static_cast<std::uint64_t>(value);
  const auto digitCount = static_cast<std::size_t>(
      std::count_if(picture.begin(), picture.end(), [](char c) { return c == '9' || c == 'Z'; }));
  std::string digits(digitCount, '0');
  // Digits fill from the right, and digits beyond the picture's positions are lost. Example: 1200
  // with "ZZ,ZZ9" gives digits "01200" and prints " 1,200"; the comma shows as a space while still
  // suppressing.
  for (std::size_t i = digitCount; i-- > 0 && magnitude != 0;) {
    digits[i] = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  }
  std::string out;
  out.reserve(picture.size());
  bool suppressing = true;
  std::size_t next = 0;
  for (char p : picture) {
    if (p == '9' || p == 'Z') {
      char d = digits[next++];
      // A 9 position, or any nonzero digit, ends suppression. So 0 with "ZZ9.99" prints "  0.00".
      if (p == 'Z' && suppressing && d == '0') {
        out += ' ';
      } else {
        suppressing = false;
        out += d;
      }
    } else {
      out += suppressing ? ' ' : p;
    }
  }
  return out;
}

// An invalid value prints as asterisks the width of the picture. With blankZero set, zero prints
// as spaces of that width.
std::string editField(std::optional<std::int64_t> value, std::string_view picture, bool blankZero) {
  if (!value) return std::string(picture.size(), '*');
  if (blankZero && *value == 0) return std::string(picture.size(), ' ');
  return editNumber(*value, picture);
}

// Anything other than six digits is returned unchanged. Otherwise "261212" becomes "12/12/26".
std::string printedDate(std::string_view yymmdd) {
  if (yymmdd.size() != 6 ||
      !std::all_of(yymmdd.begin(), yymmdd.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return std::string(yymmdd);
  return std::string(yymmdd.substr(2, 2)) + "/" + std::string(yymmdd.substr(4, 2)) + "/" +
         std::string(yymmdd.substr(0, 2));
}

// Control bytes and DEL become spaces and the length stays the same, so column positions are kept.
std::string printableText(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    auto u = static_cast<unsigned char>(c);
    if (u < 0x20 || u == 0x7f) c = ' ';
  }
  return out;
}

}  // namespace qrv
