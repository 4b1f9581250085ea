#include "print/shared/check_form.h"

#include <array>

#include "common/field.h"

namespace qrv {

namespace {

constexpr std::string_view kNormal = "\x12";      // DC2, normal pitch
constexpr std::string_view kCondensed = "\x0f";   // SI, condensed: the amount in words
constexpr std::string_view kFormFeed = "\x0c  ";  // FF and two spaces
constexpr int kFormWidth = 80;

// Words of the amount, each followed by one space.
constexpr std::array<std::string_view, 10> kUnits = {"",      "ONE ", "TWO ",   "THREE ", "FOUR ",
                                                     "FIVE ", "SIX ", "SEVEN ", "EIGHT ", "NINE "};
constexpr std::array<std::string_view, 10> kTeens = {
    "TEN ",     "ELEVEN ",  "TWELVE ",    "THIRTEEN ", "FOURTEEN ",
    "FIFTEEN ", "SIXTEEN ", "SEVENTEEN ", "EIGHTEEN ", "NINETEEN "};
constexpr std::array<std::string_view, 10> kTens = {"",        "TEN ",   "TWENTY ", "THIRTY ",
                                                    "FORTY ",  "FIFTY ", "SIXTY ",  "SEVENTY ",
                                                    "EIGHTY ", "NINETY "};

// The words line being written from its third character; what passes its end is cut.
class WordsLine {
 public:
  void write(std::string_view piece) {
    for (char c : piece) {
      if (position_ < line_.size()) line_[position_] = c;
      ++position_;
    }
  }
  // One group of three digits: hundreds, then tens and units (10-19 as one word).
  void group(std::int64_t digits) {
    const auto hundreds = static_cast<std::size_t>(digits / 100);
    const auto tens = static_cast<std::size_t>(digits / 10 % 10);
    const auto units = static_cast<std::size_t>(digits % 10);
    if (hundreds != 0) {
      write(kUnits[hundreds]);
      write("HUNDRED ");
    }
    if (tens == 1) {
      write(kTeens[units]);
      return;
    }
    write(kTens[tens]);
    write(kUnits[units]);
  }
  std::string finish() {
    // Short words: the asterisks stop at the 84th character.
    if (line_.compare(80, 4, "****") == 0)
      line_.replace(84, kWordsLineLength - 84, kWordsLineLength - 84, ' ');
    return std::move(line_);
  }

 private:
  std::string line_ = std::string(kWordsLineLength, '*');
  std::size_t position_ = 2;
};

PrintRecord normalLine(std::string_view text, bool advance = true) {
  return PrintRecord{std::string(kNormal), trimTrailing(printableText(text)), advance};
}
PrintRecord blankLine() { return normalLine({}); }

// A text field as printed: control bytes as spaces, cut to its length.
std::string field(std::string_view text, std::size_t length) {
  return padRight(printableText(text.substr(0, std::min(text.size(), length))), length);
}

// The headings of a stub, underlined: the headings are printed without advancing and the
// underscores over them, so both stand on the same line of the form.
void underlinedHeadings(std::vector<PrintRecord>& out, const LineBuilder& headings,
                        const LineBuilder& underscores) {
  out.push_back(normalLine(headings.str(), false));
  out.push_back(normalLine(underscores.str()));
}

void vendorStub(std::vector<PrintRecord>& out, CheckFormat format, const CheckData& check) {
  underlinedHeadings(out,
                     LineBuilder(kFormWidth)
                         .at(2, "Account Number")
                         .at(34, "Memo")
                         .at(56, "Description")
                         .at(74, "Amount"),
                     LineBuilder(kFormWidth)
                         .at(1, std::string(16, '_'))
                         .at(33, std::string(6, '_'))
                         .at(55, std::string(13, '_'))
                         .at(73, std::string(8, '_')));
  // A split check names no single description; its text is written over the line from column
  // 53, so "MULTIPLE ACCT DESC" covers the first four of the amount's fourteen positions.
  const bool split = check.lines[1].account != "00000000";
  std::string over =
      split ? std::string(format == CheckFormat::One ? "MULTIPLE ACCT DESC" : "MULTIPLE ITEMS")
            : trimTrailing(field(check.description, 18));
  out.push_back(normalLine(LineBuilder(kFormWidth)
                               .at(1, field(check.payeeAccount, 25))
                               .at(27, field(check.memo, 25))
                               .at(67, checkAmountText(check.amount))
                               .at(53, over)
                               .str()));
}

void employeeStub(std::vector<PrintRecord>& out, const CheckData& check,
                  const AccountDescription& accounts) {
  underlinedHeadings(
      out, LineBuilder(kFormWidth).at(12, "Description").at(63, "Amount"),
      LineBuilder(kFormWidth).at(11, std::string(13, '_')).at(62, std::string(8, '_')));
  auto amountLine = [&](std::string_view text, std::int64_t cents) {
    out.push_back(
        normalLine(LineBuilder(kFormWidth).at(11, text).at(56, checkAmountText(cents)).str()));
  };
  // A single-line check (no amount on lines 2 to 10) is its own gross: its line 1 may hold
  // nothing (automatic checks print from their header) or a template's amount changed since.
  bool single = true;
  for (std::size_t i = 1; i < check.lines.size(); ++i)
    if (check.lines[i].amount != 0) single = false;
  amountLine("GROSS AMOUNT", single ? check.amount : check.lines[0].amount);
  for (std::size_t i = 1; i < check.lines.size(); ++i) {
    const CheckLine& line = check.lines[i];
    if (line.amount == 0) continue;
    std::optional<std::string> description = accounts ? accounts(line.account) : std::nullopt;
    amountLine(description ? field(*description, 30) : std::string(30, '_'), line.amount);
  }
  amountLine("NET AMOUNT", check.amount);
}

}  // namespace

std::string amountInWords(std::int64_t cents) {
  if (cents < 0) cents = -cents;
  cents %= 100'000'000'000;  // 9 integer digits and 2 decimals
  const std::int64_t whole = cents / 100;
  const std::int64_t fraction = cents % 100;
  WordsLine line;
  if (whole != 0) {
    const std::int64_t millions = whole / 1'000'000;
    const std::int64_t thousands = whole / 1'000 % 1'000;
    const std::int64_t units = whole % 1'000;
    if (millions != 0) {
      line.group(millions);
      line.write("MILLION ");
    }
    if (thousands != 0) {
      line.group(thousands);
      line.write("THOUSAND ");
    }
    line.group(units);
    line.write("AND ");
  }
  std::string cents2 = fraction == 0 ? std::string("NO")
                                     : std::string{static_cast<char>('0' + fraction / 10),
                                                   static_cast<char>('0' + fraction % 10)};
  line.write(cents2 + "/100 DOLLARS");
  return line.finish();
}

std::string checkAmountText(std::int64_t cents) {
  std::string text = editNumber(cents, "ZZZ,ZZZ,ZZ9.99");
  if (cents < 0) {
    std::size_t first = text.find_first_not_of(' ');
    if (first != std::string::npos && first > 0) text[first - 1] = '-';
  }
  return text;
}

PrintRecord pageLengthRecord(int lines) {
  return controlRecord(std::string{'\x1b', 'C', static_cast<char>(lines)});
}

PrintRecord alignmentMarksRecord() {
  return normalLine(LineBuilder(kFormWidth).at(1, ":").at(78, ".").str(), false);
}

std::vector<PrintRecord> checkRecords(CheckFormat format, const CheckData& check,
                                      const AccountDescription& accounts) {
  const bool one = format == CheckFormat::One;
  const std::string date = printableText(printedDate(check.date));
  const std::string words = amountInWords(check.amount);
  auto wordsLine = [&](int column) {
    return PrintRecord{std::string(kCondensed),
                       trimTrailing(LineBuilder(kLineWidth).at(column, words).str()), true};
  };
  std::vector<PrintRecord> out;
  for (int line = 1; line <= 6; ++line) out.push_back(blankLine());
  out.push_back(one ? wordsLine(9) : blankLine());  // 7
  out.push_back(blankLine());                       // 8
  out.push_back(normalLine(LineBuilder(kFormWidth)  // 9
                               .at(one ? 50 : 52, date)
                               .at(one ? 63 : 65, checkAmountText(check.amount))
                               .str()));
  out.push_back(one ? blankLine() : wordsLine(7));  // 10
  out.push_back(blankLine());                       // 11
  for (const std::string* text : {&check.payTo, &check.address1, &check.address2, &check.city})
    out.push_back(normalLine(LineBuilder(kFormWidth).at(7, field(*text, 30)).str()));  // 12-15
  for (int line = 16; line <= 21; ++line) out.push_back(blankLine());
  out.push_back(normalLine(LineBuilder(kFormWidth).at(51, "Date: " + date).str()));  // 22
  out.push_back(blankLine());                                                        // 23
  if (check.nameType == 'E')
    employeeStub(out, check, accounts);
  else
    vendorStub(out, format, check);
  out.push_back(controlRecord(kFormFeed));
  out.push_back(pageLengthRecord(66));
  return out;
}

}  // namespace qrv
