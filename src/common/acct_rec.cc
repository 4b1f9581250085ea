/*
 * Holds the layouts of the account file and the standard-accounts files, and the rules that tie
 * account types to the ten standard number ranges. Type lookups compare five-digit main numbers as
 * text against kStdRanges. standardDescription and stdStartPosition search the 150 entries of a
 * standard table. The variant digit derived from the package type names which standard file is
 * meant.
 */
#include "common/acct_rec.h"

namespace qrv {

const FileLayout& accountFileLayout() {
  // The prime key is the 8 bytes of ACCT_NO at offset 0, and the one alternate key is the 6 bytes
  // of ACCT_ABBREV at offset 8.
  static const FileLayout layout{std::string(kAccountFileName),
                                 Organisation::Indexed,
                                 AcctRec::kSize,
                                 {0, 8, false},
                                 {{8, 6, false}}};
  return layout;
}

FileLayout stdFileLayout(char variantDigit) {
  return FileLayout{std::string("QRV103") + variantDigit + "D.DAT",
                    Organisation::Sequential,
                    StdTable::kSize,
                    {},
                    {}};
}

std::string_view accountTypeHelpLine(char type) {
  switch (type) {
    case 'E':
      return "E = EXPENSE ACCT";
    case 'R':
      return "R = REVENUE ACCT";
    case 'C':
      return "C = CAPITOL ACCT";
    case 'L':
      return "L = LIABILITY ACCT";
    case 'A':
      return "A = ASSET ACCT";
    case 'B':
      return "B = BANK ACCT";
    default:
      return {};
  }
}

std::string_view accountTypePrinted(char type) {
  switch (type) {
    case 'E':
      return "EXPENSE";
    case 'R':
      return "REVENUE";
    case 'C':
      return "CAPITAL";
    case 'L':
      return "LIABILITY";
    case 'A':
      return "ASSET";
    case 'B':
      return "BANK";
    default:
      return {};
  }
}

bool isAccountType(char type) {
  return type != 0 && kAccountTypes.find(type) != std::string_view::npos;
}

// Bounds compare as text, so main numbers must be five zero-padded digits. The R and E types each
// span three adjacent ranges.
const std::array<StdRange, 10> kStdRanges{{
    {"01000", "01100", 'B'},
    {"01101", "01999", 'A'},
    {"02000", "02999", 'L'},
    {"03000", "03999", 'C'},
    {"04000", "04599", 'R'},
    {"04600", "04799", 'R'},
    {"04800", "04999", 'R'},
    {"05000", "05599", 'E'},
    {"05600", "05799", 'E'},
    {"05800", "05999", 'E'},
}};

std::optional<char> typeFromNumber(std::string_view mainNo) {
  std::optional<char> type;
  // There is no early exit, so the last matching range wins. For example, "03500" gives 'C', and
  // "06000" matches no range and gives nullopt.
  for (const StdRange& range : kStdRanges)
    if (range.low <= mainNo && mainNo <= range.high) type = range.type;
  return type;
}

bool isBankNumber(std::string_view mainNo) {
  return kStdRanges[0].low <= mainNo && mainNo <= kStdRanges[0].high;
}

// Takes the same bounds as range 1, as integers: 1000 to 1100.
bool isBankNumber(std::int64_t mainNo) { return mainNo >= 1000 && mainNo <= 1100; }

bool typeNumberAllowed(char type, std::string_view mainNo) {
  return type != 'B' || isBankNumber(mainNo);
}

namespace {

std::optional<std::int64_t> digitsValue(std::string_view s) {
  if (s.empty()) return std::nullopt;
  std::int64_t v = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return std::nullopt;
    v = v * 10 + (c - '0');
  }
  return v;
}

}  // namespace

StdDescription standardDescription(const StdTable& table, std::string_view mainNo,
                                   char currentType) {
  std::optional<std::int64_t> wanted = digitsValue(mainNo);
  // Zero or a number that is not all digits never searches the table, so unused entries, which
  // hold zero, cannot match.
  if (wanted && *wanted != 0) {
    for (int i = 0; i < kStdEntries; ++i) {
      // The type comes from the number's range, falling back to currentType above 05999. For
      // example, 05100 gives 'E'.
      if (table.mainNo(i) == *wanted)
        return {table.desc(i), typeFromNumber(mainNo).value_or(currentType), true};
    }
  }
  return {padRight(kNonStandardAcct, 30), currentType, false};
}

int stdStartPosition(const StdTable& table, char type) {
  std::string_view low;
  switch (type) {
    case 'L':
      low = kStdRanges[2].low;
      break;
    case 'C':
      low = kStdRanges[3].low;
      break;
    case 'R':
      low = kStdRanges[4].low;
      break;
    case 'E':
      low = kStdRanges[7].low;
      break;
    default:
      return 0;
  }
  // For 'C' the bound is 3000, so the start is the first entry whose main number is 3000 or more.
  std::int64_t bound = digitsValue(low).value_or(0);
  for (int i = 0; i < kStdEntries; ++i)
    if (table.mainNo(i) >= bound) return i;
  return 0;
}

char stdVariantDigit(char packageType) {
  if (packageType == 'B' || packageType == 'P') return '2';
  if (packageType == 'F') return '3';
  return '1';
}

std::string stdFileName(char packageType) {
  return std::string("QRV103") + stdVariantDigit(packageType) + "D.DAT";
}

}  // namespace qrv
