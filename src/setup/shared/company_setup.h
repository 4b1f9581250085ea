#pragma once
// What company set-up (QRV1010P) and system set-up (QRV1020P) share: the rules of their fields
// that need no screen, the company report printed from the record the screen holds, and the
// save that puts only the screen's own fields into the record as it is on disk.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/company_rec.h"
#include "common/link_parms.h"
#include "platform/env.h"
#include "platform/program_control.h"

namespace qrv::company_setup {

// ---- Start date (system set-up) ----

inline constexpr std::string_view kNoDashesInDate = "DO NOT PUT DASHES IN DATE";
inline constexpr std::string_view kInvalidDay = "INVALID DAY";
inline constexpr std::string_view kInvalidMonth = "INVALID MONTH";
inline constexpr std::string_view kInvalidYear = "INVALID YEAR";

// The date the operation started as typed: eight digits MMDDYYYY without separators, read as a
// number (spaces pass over, so "1152020" is 01/15/2020). The checks come in this order: a dash
// or any other character that is not a digit, the day (01-31), the month (01-12), the year
// (1900 on), then the days of the month (29 February is accepted in every year). Answers the
// date as a number, or the message of the first check that fails.
struct DateCheck {
  std::int64_t mmddyyyy = 0;
  std::string_view error;  // empty when the date passes
};
DateCheck checkStartDate(std::string_view typed);

// A month of the fiscal calendar (fiscal year end month, period last updated): 01 to 12.
bool validMonth(std::int64_t month);

// ---- Check type and accounting method (system set-up) ----

inline constexpr std::string_view kInvalidCheckType = "INVALID CHECK TYPE";
inline constexpr std::string_view kInvalidMethod = "INVALID METHOD";
// The check forms "1" to "9" (the print program of each is chosen by it).
bool validCheckType(char type);
// "C" cash or "A" accrual; lower case is taken as upper case. nullopt for anything else.
std::optional<char> accountingMethod(char typed);

// ---- Package type and type of operation (company set-up) ----

inline constexpr std::string_view kInvalidPackageType = "INVALID TYPE (USE F1)";
// "A" agriculture, "B" small business, "F" family, "P" paramed examiners.
bool validPackageType(char type);
// The lines of the code help window, "A = Agriculture" ...
extern const std::array<std::string_view, 4> kPackageHelp;

struct OperationType {
  int number;                      // CO-OPER-TYPE, 01 to 09
  std::string_view code;           // two letters, upper case
  std::string_view description;    // 30 characters as shown beside the code
  std::string_view help;           // its line in the type help window
  std::string_view helpContinued;  // a second help line, or empty
};
extern const std::array<OperationType, 9> kOperationTypes;

// The type of operation whose code the two characters are, in any of its four letter-case
// forms ("PR", "pr", "Pr", "pR"); nullptr for any other text (the type then becomes 0).
const OperationType* operationByCode(std::string_view typed);
// The type of a stored number; nullptr for 0 or a number not in the table.
const OperationType* operationByNumber(std::optional<std::int64_t> number);

// ---- Security lines (company set-up) ----

inline constexpr std::string_view kInvalidRank = "INVALID RANK";
// A rank is one digit 1 to 9 (1 may do most).
bool validRank(char rank);

// ---- Shared steps ----

// F7: calls QRV2910P with LINK-PARMS and `rec` as the screen holds it, unsaved changes
// included; the record itself is not changed.
void printCompanyReport(Env& env, const LinkParms& parms, const CompanyRec& rec);

// The save: inside one unit of work the record is read as it is on disk, `fields` are set from
// `rec` and it is rewritten, so a counter another operator raised meanwhile (CO-LAST-VENDOR,
// CO-LAST-TXN) is never put back lower. `rec` then holds the record as written.
void saveCompanyFields(Env& env, CompanyRec& rec, const std::vector<Field>& fields);

// The chain back to the menu with LINK-PARMS.
Transfer backToMenu(const LinkParms& parms);

}  // namespace qrv::company_setup
