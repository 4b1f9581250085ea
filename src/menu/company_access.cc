/*
 * Copies what the menu needs from the company record into CompanyFacts, keeping the whole record
 * so that a typed password can later be matched against its security lines.
 */
#include "menu/company_access.h"

#include <cctype>

#include "common/company_rec.h"
#include "common/passwords.h"
#include "common/window.h"

namespace qrv::menu {

CompanyFacts readCompanyFacts(Env& env) {
  CompanyRec record = qrv::readCompany(env);
  CompanyFacts facts;
  facts.name = record.text(CO_NAME);
  facts.num209 = record.numberOr(CO_NUM_209, 0);
  facts.color1 = windowColor(record.number(CO_COLOR_1));
  facts.color2 = windowColor(record.number(CO_COLOR_2));
  // Each one-character code is the first character of its field.
  facts.pkgType = record.text(CO_PKG_TYPE)[0];
  facts.acctMethod = record.text(CO_ACCT_METHOD)[0];
  facts.flag11 = record.text(CO_FLAG_11)[0];
  facts.record = record;
  return facts;
}

std::optional<char> matchPassword(Env& env, const CompanyFacts& company, std::string_view typed) {
  std::optional<int> line = passwordLine(env, company.record, typed);
  if (!line) return std::nullopt;
  // The rank comes from the same security line whose password matched.
  char rank = company.record.text(CompanyRec::securityField(SEC_RANK, *line))[0];
  return std::isdigit(static_cast<unsigned char>(rank)) ? rank : '9';
}

}  // namespace qrv::menu
