// The check form as pure functions: the amount in words, the edited amount and the lines of the
// face and of both stubs.

#include "print/shared/check_form.h"

#include <gtest/gtest.h>

#include "print/shared/plain_text.h"

namespace qrv {
namespace {

// The words after the two leading asterisks, up to the asterisk fill.
std::string wordsOf(std::int64_t cents) {
  std::string line = amountInWords(cents);
  // The index of the last word character; the two leading asterisks take positions 0 and 1, so the
  // words run from 2 through end, which is end - 1 characters.
  std::size_t end = line.find_last_not_of(" *");
  return line.substr(2, end - 1);
}

// The input is in cents, so 123456 is 1,234.56. When there are no dollars, both the dollar words
// and the AND are dropped, so 45 reads 45/100 and 0 reads NO/100. Zero cents read NO/100. An empty
// group, such as the thousands of 100000100, prints nothing between MILLION and ONE.
TEST(AmountInWords, WordsOfTheAmount) {
  struct Case {
    std::int64_t cents;
    std::string_view words;
  } cases[] = {
      {123456, "ONE THOUSAND TWO HUNDRED THIRTY FOUR AND 56/100 DOLLARS"},
      {45, "45/100 DOLLARS"},
      {100000000, "ONE MILLION AND NO/100 DOLLARS"},
      {100000100, "ONE MILLION ONE AND NO/100 DOLLARS"},
      {10000, "ONE HUNDRED AND NO/100 DOLLARS"},
      {1500, "FIFTEEN AND NO/100 DOLLARS"},
      {1000, "TEN AND NO/100 DOLLARS"},
      {9005, "NINETY AND 05/100 DOLLARS"},
      {2001300, "TWENTY THOUSAND THIRTEEN AND NO/100 DOLLARS"},
      {11010, "ONE HUNDRED TEN AND 10/100 DOLLARS"},
      {0, "NO/100 DOLLARS"},
      {1900000000, "NINETEEN MILLION AND NO/100 DOLLARS"},
      {70001200, "SEVEN HUNDRED THOUSAND TWELVE AND NO/100 DOLLARS"},
  };
  // Streaming the cents names the failing case in the message.
  for (const Case& c : cases) EXPECT_EQ(wordsOf(c.cents), c.words) << c.cents;
}

TEST(AmountInWords, ShortWordsEndTheAsterisksAtColumn84) {
  const std::string line = amountInWords(123456);
  ASSERT_EQ(line.size(), 108u);
  const std::string words = "**ONE THOUSAND TWO HUNDRED THIRTY FOUR AND 56/100 DOLLARS";
  // The words with their two asterisks are 57 characters, so 27 fill asterisks bring the line to
  // column 84 and 24 spaces bring it to 108.
  EXPECT_EQ(line, words + std::string(84 - words.size(), '*') + std::string(24, ' '));
}

TEST(AmountInWords, WordsReachingColumn81KeepTheirAsterisksToTheEnd) {
  // 63 characters of words from the third: the text ends at column 80 and 81-84 are asterisks.
  std::string line = amountInWords(77777777);  // 777,777.77
  EXPECT_EQ(line.substr(0, 2), "**");
  // SEVEN HUNDRED SEVENTY SEVEN THOUSAND SEVEN HUNDRED SEVENTY SEVEN AND 77/100 DOLLARS
  const std::string words =
      "SEVEN HUNDRED SEVENTY SEVEN THOUSAND SEVEN HUNDRED SEVENTY SEVEN AND 77/100 DOLLARS";
  // The words here are 83 characters, so with the two asterisks they pass column 84. This guard
  // keeps the case honest: it must be the branch where the fill runs on to 108 instead of stopping
  // at 84.
  ASSERT_GT(words.size() + 2, 84u);
  // There are no trailing spaces here: 108 - 2 - 83 = 23 asterisks follow the words.
  EXPECT_EQ(line, "**" + words + std::string(108 - 2 - words.size(), '*'));
}

TEST(AmountInWords, TheLargestAmountIsCutAt108) {
  const std::string line = amountInWords(99999999999);  // 999,999,999.99
  const std::string full =
      "**NINE HUNDRED NINETY NINE MILLION NINE HUNDRED NINETY NINE THOUSAND NINE HUNDRED "
      "NINETY NINE AND 99/100 DOLLARS";
  // The full text is longer than the line, so neither fill nor spaces remain.
  ASSERT_GT(full.size(), 108u);
  // The line is simply the first 108 characters of the words.
  EXPECT_EQ(line, full.substr(0, 108));
}

// The amount is right-justified in 14 positions, with a comma every three digits and a minus sign
// just before the first digit.
TEST(CheckAmountText, FourteenPositionsWithCommasAndTwoDecimals) {
  struct Case {
    std::int64_t cents;
    std::string_view text;
  } cases[] = {
      {123456, "      1,234.56"},      {45, "          0.45"},    {0, "          0.00"},
      {99999999999, "999,999,999.99"}, {-5000, "        -50.00"}, {100000000, "  1,000,000.00"},
  };
  for (const Case& c : cases) EXPECT_EQ(checkAmountText(c.cents), c.text) << c.cents;
}

CheckData vendorCheck() {
  CheckData check;
  // Stored as 261212, the date prints on the form as 12/12/26.
  check.date = "261212";
  check.amount = 123456;
  check.payTo = "ACME SEED CO";
  check.address1 = "PO BOX 14";
  check.address2 = "AMES, IA 50010-1234";
  check.memo = "SPRING ORDER";
  check.payeeAccount = "A-1001";
  check.nameType = 'V';
  check.description = "SEED CORN";
  // Every detail line carries the same account, so the vendor stub prints the single description.
  // VendorStub changes one account to reach the multiple-line text.
  for (CheckLine& line : check.lines) line.account = "00000000";
  return check;
}

// Joins the bytes of every record into one print stream, turns it into plain text and splits it at
// each newline, so index 0 is the first printed line.
std::vector<std::string> linesOf(const std::vector<PrintRecord>& records) {
  std::string stream;
  for (const PrintRecord& r : records) stream += recordBytes(r);
  std::string text = printStreamAsText(stream);
  std::vector<std::string> lines;
  for (std::size_t at = 0; at < text.size();) {
    std::size_t end = text.find('\n', at);
    lines.push_back(text.substr(at, end - at));
    at = end + 1;
  }
  return lines;
}

TEST(CheckRecords, FaceLinesOfBothFormats) {
  const CheckData check = vendorCheck();
  const std::vector<std::string> one = linesOf(checkRecords(CheckFormat::One, check, {}));
  const std::vector<std::string> two = linesOf(checkRecords(CheckFormat::Two, check, {}));
  ASSERT_GE(one.size(), 25u);
  ASSERT_GE(two.size(), 25u);
  // This is the amount line without its trailing spaces, as it appears once the stream is read
  // back as plain text.
  const std::string words = trimTrailing(amountInWords(check.amount));
  EXPECT_EQ(one[6], std::string(8, ' ') + words);
  EXPECT_EQ(one[8], std::string(49, ' ') + "12/12/26" + std::string(5, ' ') + "      1,234.56");
  EXPECT_EQ(one[9], "");
  EXPECT_EQ(two[6], "");
  EXPECT_EQ(two[8], std::string(51, ' ') + "12/12/26" + std::string(5, ' ') + "      1,234.56");
  EXPECT_EQ(two[9], std::string(6, ' ') + words);
  // Both formats share the payee block, the stub's date line and the closing form feed.
  for (const auto* lines : {&one, &two}) {
    EXPECT_EQ((*lines)[11], "      ACME SEED CO");
    EXPECT_EQ((*lines)[13], "      AMES, IA 50010-1234");
    EXPECT_EQ((*lines)[21], std::string(50, ' ') + "Date: 12/12/26");
    EXPECT_EQ(lines->back(), "---- form feed ----");
  }
}

TEST(CheckRecords, ControlCodesOfEachLine) {
  const std::vector<PrintRecord> r = checkRecords(CheckFormat::One, vendorCheck(), {});
  // Each record's first field is the control prefix sent before its text: "\x12" for normal pitch,
  // "\x0f" for condensed.
  EXPECT_EQ(r[0], (PrintRecord{"\x12", "", true}));
  EXPECT_EQ(r[6].prefix, "\x0f");  // the amount in words, condensed
  EXPECT_EQ(r[8].prefix, "\x12");
  // The next-to-last record ejects the page with a form feed.
  EXPECT_EQ(r[r.size() - 2], (PrintRecord{"\x0c  ", "", false}));
  // The literal is split after "\x1b" because a hex escape takes every hex digit that follows, and
  // C and B are hex digits. The last record sends ESC C with the byte 'B' (66).
  EXPECT_EQ(r.back(), (PrintRecord{"\x1b"
                                   "CB",
                                   "", false}));
  // pageLengthRecord sends the length as one byte, so 42 becomes '*'.
  EXPECT_EQ(pageLengthRecord(42), (PrintRecord{"\x1b"
                                               "C*",
                                               "", false}));
  // The alignment marks are a colon and a period 77 columns apart, at normal pitch.
  EXPECT_EQ(alignmentMarksRecord(), (PrintRecord{"\x12", ":" + std::string(76, ' ') + ".", false}));
}

TEST(VendorStub, DescriptionOrTheSplitTextFromColumn53) {
  CheckData check = vendorCheck();
  std::vector<std::string> lines = linesOf(checkRecords(CheckFormat::One, check, {}));
  // The headings underlined: the underscores fill the spaces under and around them.
  EXPECT_EQ(lines[23],
            "_Account_Number_                _Memo_                _Description_     _Amount_");
  std::string stub = lines[24];
  // On the stub line the payee's account starts at column 0, the memo at 26, the description at 52
  // and the 14-position amount at 66.
  EXPECT_EQ(stub.substr(0, 6), "A-1001");
  EXPECT_EQ(stub.substr(26, 12), "SPRING ORDER");
  EXPECT_EQ(stub.substr(52, 9), "SEED CORN");
  EXPECT_EQ(stub.substr(66), "      1,234.56");

  // A second line with a different account replaces the description with a fixed text. Format One
  // prints MULTIPLE ACCT DESC, 18 characters that run into the amount's leading blanks; format Two
  // prints MULTIPLE ITEMS.
  check.lines[1].account = "05100000";
  stub = linesOf(checkRecords(CheckFormat::One, check, {}))[24];
  // Column 70 is the fourth of the amount's fourteen positions, blank below 1,000,000.00.
  EXPECT_EQ(stub.substr(52), "MULTIPLE ACCT DESC  1,234.56");
  stub = linesOf(checkRecords(CheckFormat::Two, check, {}))[24];
  EXPECT_EQ(stub.substr(52), "MULTIPLE ITEMS      1,234.56");
}

TEST(EmployeeStub, GrossEachDeductionAndNet) {
  CheckData check = vendorCheck();
  check.nameType = 'E';
  check.amount = 43000;
  // Line one is the gross amount. Negative lines are deductions, and 500.00 - 50.00 - 20.00 gives
  // the 430.00 check amount.
  check.lines[0] = {"06100000", 50000};
  check.lines[1] = {"02210000", -5000};
  check.lines[2] = {"02220000", -2000};
  check.lines[4] = {"02230000", 0};  // no amount: no line, and its account is not read
  std::vector<std::string> asked;
  // The callback records every account it is asked about and knows only 02210000.
  AccountDescription accounts = [&](std::string_view account) -> std::optional<std::string> {
    asked.emplace_back(account);
    if (account == "02210000") return "FICA WITHHELD";
    return std::nullopt;
  };
  const std::vector<std::string> lines = linesOf(checkRecords(CheckFormat::One, check, accounts));
  const std::string pad10(10, ' ');
  const std::vector<std::string> stub(lines.begin() + 23, lines.end());
  // The stub is indented 10, with descriptions padded to 45 before the 14-position amount. A
  // deduction whose account has no description gets 30 underscores in place of its name.
  EXPECT_EQ(stub, (std::vector<std::string>{
                      pad10 + "_Description_" + std::string(38, ' ') + "_Amount_",
                      pad10 + "GROSS AMOUNT" + std::string(33, ' ') + "        500.00",
                      pad10 + "FICA WITHHELD" + std::string(32, ' ') + "        -50.00",
                      pad10 + std::string(30, '_') + std::string(15, ' ') + "        -20.00",
                      pad10 + "NET AMOUNT" + std::string(35, ' ') + "        430.00",
                      "---- form feed ----",
                  }));
  // Only deduction lines with an amount are looked up. The gross line's account and the
  // zero-amount line are never asked for.
  EXPECT_EQ(asked, (std::vector<std::string>{"02210000", "02220000"}));
}

TEST(EmployeeStub, ASingleLineCheckIsItsOwnGross) {
  // Line 1 may hold nothing (automatic checks print from their header) or a template's amount
  // the operator changed afterwards: the stub read "GROSS 0.00" or "GROSS 1,200.00, NET 500.00".
  for (std::int64_t lineOne : {std::int64_t{0}, std::int64_t{120000}}) {
    CheckData check = vendorCheck();
    check.nameType = 'E';
    check.amount = 50000;
    // Clears every line so that line one is the only one with an account.
    for (auto& line : check.lines) line = {};
    check.lines[0] = {"05300000", lineOne};
    const std::vector<std::string> lines = linesOf(checkRecords(CheckFormat::One, check, {}));
    EXPECT_EQ(lines[24],
              std::string(10, ' ') + "GROSS AMOUNT" + std::string(33, ' ') + "        500.00")
        << lineOne;
    EXPECT_EQ(lines[25].substr(10, 10), "NET AMOUNT");
  }
}

}  // namespace
}  // namespace qrv
