/*
 * Maps a variant digit to its compiled-in chart text, and parses that text line by line into a
 * StdTable, stopping at the first bad line with a message that names its line number.
 */
#include "common/std_charts.h"

namespace qrv {

// Defined in the source generated from data/chart_*.txt.
extern const std::string_view kChartAgriculture;
extern const std::string_view kChartBusiness;
extern const std::string_view kChartFamily;

std::string_view stdChartText(char variantDigit) {
  switch (variantDigit) {
    case '1':
      return kChartAgriculture;
    case '2':
      return kChartBusiness;
    case '3':
      return kChartFamily;
    default:
      return {};
  }
}

std::variant<StdTable, std::string> parseStdChart(std::string_view text) {
  StdTable table;
  table.clear();
  int count = 0;
  int lineNo = 0;
  std::int64_t previous = 0;
  while (!text.empty()) {
    std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    // A last line with no newline is still parsed, and after it the text is empty and the loop
    // ends.
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    ++lineNo;
    // A trailing carriage return is dropped, so text with CRLF line ends parses the same.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty() || line[0] == '#') continue;
    // lineNo also counts blank and '#' lines, so the number in the message is the line's place in
    // the file.
    auto bad = [&](std::string_view why) {
      return "chart line " + std::to_string(lineNo) + ": " + std::string(why);
    };
    // At least one character must follow the space: "01000 " is only 6 long and fails here.
    if (line.size() < 7 || line[5] != ' ') return bad("expected \"NNNNN Description\"");
    std::int64_t number = 0;
    for (char c : line.substr(0, 5)) {
      if (c < '0' || c > '9') return bad("the account number is not five digits");
      number = number * 10 + (c - '0');
    }
    if (number == 0) return bad("account 00000 is not allowed");
    // previous starts at 0, and each number must exceed the one before, so a repeated number such
    // as "00100" twice in a row fails too.
    if (number <= previous) return bad("account numbers must ascend");
    std::string desc = trimRight(line.substr(6));
    if (desc.empty()) return bad("the description is empty");
    if (desc.size() > 30) return bad("the description is longer than 30 characters");
    // The check comes before set, so a full table of kStdEntries accounts is accepted and only the
    // line after it fails.
    if (count == kStdEntries) return bad("more than 150 accounts");
    table.set(count++, number, desc);
    previous = number;
  }
  return table;
}

}  // namespace qrv
