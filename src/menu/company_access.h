#pragma once
// What the main menu takes from the company record at its first start, the password comparison
// and the clock-year check.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "common/company_rec.h"
#include "platform/env.h"

namespace qrv::menu {

struct CompanyFacts {
  std::string name;  // CO-NAME, 30
  std::int64_t num209 = 0;
  std::int64_t color1 = 65;  // CO-COLOR-1; 65 when the record holds 0
  std::int64_t color2 = 65;
  char pkgType = ' ';
  char acctMethod = ' ';
  char flag11 = ' ';
  CompanyRec record;  // as read, for the password check
};

// Reads the company record (shared, waiting while another user holds the file); a file error ends
// the run (999-ABORT).
CompanyFacts readCompanyFacts(Env& env);

// The rank of the first security line whose password is `typed` exactly (4 characters, case
// and spaces as typed; common/passwords.h). A line without a password is an unused line and
// matches nothing, so four spaces never open the menu. A matched line whose rank is not a digit
// gives rank "9", the least privileged.
std::optional<char> matchPassword(Env& env, const CompanyFacts& company, std::string_view typed);

// The clock-year check: a clock set before 1982 has not been set at all.
inline bool clockYearAcceptable(int fullYear) { return fullYear >= 1982; }

}  // namespace qrv::menu
