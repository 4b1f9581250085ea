#pragma once
// The three standard charts of accounts delivered with Quorvel (data/chart_*.txt, compiled in):
// variant 1 agriculture, 2 small business, 3 family. Each becomes the one STD-TABLE record of
// its standard accounts file.
//
// Chart text: one account a line, "NNNNN Description" (five digits, a space, at most 30
// characters); lines starting with '#' and blank lines are ignored. Numbers strictly ascend.

#include <string>
#include <string_view>
#include <variant>

#include "common/acct_rec.h"

namespace qrv {

// The chart text of a variant digit ('1', '2', '3'); empty for another digit.
std::string_view stdChartText(char variantDigit);

// The table built from a chart text, unused entries blank (spaces, packed zero); or a message
// naming the line that is wrong.
std::variant<StdTable, std::string> parseStdChart(std::string_view text);

}  // namespace qrv
