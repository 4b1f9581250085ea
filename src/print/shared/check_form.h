#pragma once
// What a check form puts on paper, as pure functions: the amount in words, the edited amount,
// and the records of the check face and its stub for the two form layouts. The print program
// (QRV2031P / QRV2032P) adds the loading prompt and the printer.
//
// Check forms are printed with dot-matrix codes whatever the printer type of the lists: every
// record starts with its control code, normal pitch DC2 except the condensed (SI) amount-in-words
// line, and the control-only records (page length, form feed) do not advance. Format 1, a check
// of 1,234.56 to a vendor, as `quorvel print-text` shows it (line numbers of the form added):
//
//    7         **ONE THOUSAND TWO HUNDRED THIRTY FOUR AND 56/100 DOLLARS***************************
//    9                                                  12/12/26           1,234.56
//   12       ACME SEED CO
//   13       PO BOX 14
//   14       ATTN: ORDERS
//   15       AMES, IA 50010-1234
//   22                                                   Date: 12/12/26
//   24 _Account_Number_                _Memo_                _Description_     _Amount_
//   25 A-1001                    SPRING ORDER              SEED CORN           1,234.56
//      ---- form feed ----

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "print/shared/print_format.h"

namespace qrv {

// QRV2031P prints format 1, QRV2032P format 2; they differ in the face (where the amount in
// words and the amount stand) and in the stub's text for a split check.
enum class CheckFormat { One, Two };

// The amount in words: a line of 108 characters that starts with "**", then the words
// ("ONE THOUSAND TWO HUNDRED THIRTY FOUR AND 56/100 DOLLARS"; under 1.00 only "45/100
// DOLLARS"; no cents "NO/100"), then asterisks. Words past the 108th character are cut. When
// characters 81 to 84 are still asterisks, 85 to 108 are spaces. Amounts are unsigned with 9
// integer digits: the sign and higher digits are dropped.
std::string amountInWords(std::int64_t cents);
inline constexpr std::size_t kWordsLineLength = 108;

// An amount as the check prints it: 14 characters, right-aligned, commas between thousands, the
// point and two decimals, 0 before the point under 1.00 ("          0.45"); a negative amount
// has a minus sign before its first digit ("        -50.00").
std::string checkAmountText(std::int64_t cents);

// One distribution line of the detail table as the stub uses it.
struct CheckLine {
  std::string account;  // 8 digits, "00000000" when the line has no account
  std::int64_t amount = 0;
};

// What the face and the stub print, taken from the caller's check form.
struct CheckData {
  std::string date;  // LP-DATE, YYMMDD
  std::int64_t amount = 0;
  std::string payTo, address1, address2, city;  // the payee block, printed as they stand
  std::string memo;
  std::string payeeAccount;  // our account number with the payee
  char nameType = ' ';       // "E": the employee stub
  std::string description;
  std::array<CheckLine, 10> lines;
};

// The employee stub reads the accounts of its deduction lines: the account's description, or
// nullopt when the account is not in the file.
using AccountDescription = std::function<std::optional<std::string>(std::string_view account)>;

// The control-only records.
PrintRecord pageLengthRecord(int lines);  // ESC "C" n
PrintRecord alignmentMarksRecord();       // ":" in column 1 and "." in column 78, no advance

// The records of one check, after the page length 42: the face (lines 1 to 23), the stub, a
// form feed and the page length 66. `accounts` is asked only for an employee stub, once for
// each of detail lines 2 to 10 with an amount.
std::vector<PrintRecord> checkRecords(CheckFormat format, const CheckData& check,
                                      const AccountDescription& accounts);

}  // namespace qrv
