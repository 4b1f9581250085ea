/*
 * Formatting helpers that turn cents, MMDDYY dates and account numbers into report text and CSV
 * fields. Each function stands alone, and CSV producers join csvText fields with csvLine.
 */
#include "reports/shared/report_text.h"

#include "common/fiscal_recs.h"
#include "transactions/form/entry_form.h"

namespace qrv {

namespace {

std::string twoDigits(std::int64_t n) {
  // Gives the last two digits, e.g. 2026 gives "26"; this holds for n of zero or more.
  return std::string{static_cast<char>('0' + n / 10 % 10), static_cast<char>('0' + n % 10)};
}

}  // namespace

std::string editedAmount(std::int64_t cents) {
  const std::string text = txn::editedAmount(cents, 24, false);
  // The amount is edited in a wide field and its leading spaces are dropped.
  return text.substr(text.find_first_not_of(' '));
}

std::string csvText(std::string_view text) {
  std::size_t end = text.find_last_not_of(' ');
  std::string t(end == std::string_view::npos ? std::string_view{} : text.substr(0, end + 1));
  // Control characters other than CR and LF become spaces; CR and LF are kept and force quoting.
  for (char& c : t)
    if (static_cast<unsigned char>(c) < 32 && c != '\r' && c != '\n') c = ' ';
  if (t.find_first_of(",\"\r\n") == std::string::npos) return t;
  std::string out = "\"";
  for (char c : t) {
    if (c == '"') out += '"';
    out += c;
  }
  return out + "\"";
}

std::string csvLine(const std::vector<std::string>& fields) {
  std::string out;
  for (std::size_t i = 0; i < fields.size(); ++i) out += (i ? "," : "") + fields[i];
  return out + "\r\n";
}

std::string dateText(std::optional<std::int64_t> mmddyy) {
  // A missing value or one outside 0 to 999999 prints as asterisks.
  if (!mmddyy || *mmddyy < 0 || *mmddyy > 999999) return "**/**/**";
  const std::int64_t d = *mmddyy;
  return twoDigits(d / 10000) + "/" + twoDigits(d / 100 % 100) + "/" + twoDigits(d % 100);
}

std::int64_t sortableDate(std::int64_t mmddyy) {
  // Traced: 120526 gives 20000000 + 26 * 10000 + 12 * 100 + 5 = 20261205.
  return 20000000 + (mmddyy % 100) * 10000 + (mmddyy / 10000) * 100 + mmddyy / 100 % 100;
}

std::string isoDate(std::int64_t mmddyy) {
  return "20" + twoDigits(mmddyy % 100) + "-" + twoDigits(mmddyy / 10000) + "-" +
         twoDigits(mmddyy / 100 % 100);
}

std::string accountCodeText(std::int64_t account) {
  // Only the low eight digits are used: 5100000 is padded to "05100000" and gives "05100-000".
  std::string digits = std::to_string(account % 100000000);
  digits.insert(0, 8 - digits.size(), '0');
  return digits.substr(0, 5) + "-" + digits.substr(5, 3);
}

}  // namespace qrv
