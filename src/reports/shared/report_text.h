#pragma once
// Pieces of text the reports share: amounts, dates and account codes as shown and printed, and
// the fields of a CSV line (RFC 4180: a field holding a comma, a quote or a line end is quoted,
// its quotes doubled; lines end with CR LF; amounts with a decimal point and no thousands
// separators).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/field_accept.h"

namespace qrv {

// Cents with thousands separators and the sign after them: "1,234.56", "12.00-". (As a spreadsheet
// reads them, "1234.56", they are amountText of platform/field_accept.h.)
std::string editedAmount(std::int64_t cents);
// A text field of a CSV line (trailing spaces dropped; quoted when it must be).
std::string csvText(std::string_view text);
// One CSV line of fields, ended by CR LF.
std::string csvLine(const std::vector<std::string>& fields);

// MMDDYY as "MM/DD/YY"; not a date: "**/**/**".
std::string dateText(std::optional<std::int64_t> mmddyy);
// MMDDYY as 20YYMMDD for sorting and CSV ("2026-12-05" by isoDate).
std::int64_t sortableDate(std::int64_t mmddyy);
std::string isoDate(std::int64_t mmddyy);
// "05100-000".
std::string accountCodeText(std::int64_t account);

}  // namespace qrv
