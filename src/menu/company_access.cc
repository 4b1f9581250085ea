#include "menu/company_access.h"

#include <cctype>

#include "common/company_rec.h"
#include "common/window.h"

namespace qrv::menu {

CompanyFacts readCompanyFacts(Env& env) {
  CompanyRec record = qrv::readCompany(env);
  CompanyFacts facts;
  facts.name = record.text(CO_NAME);
  facts.num209 = record.numberOr(CO_NUM_209, 0);
  facts.color1 = windowColor(record.number(CO_COLOR_1));
  facts.color2 = windowColor(record.number(CO_COLOR_2));
  facts.pkgType = record.text(CO_PKG_TYPE)[0];
  facts.acctMethod = record.text(CO_ACCT_METHOD)[0];
  facts.flag11 = record.text(CO_FLAG_11)[0];
  for (int i = 0; i < kSecurityLines; ++i) {
    facts.security[i].password = record.text(CompanyRec::securityField(SEC_PASSWORD, i));
    facts.security[i].rank = record.text(CompanyRec::securityField(SEC_RANK, i))[0];
  }
  return facts;
}

std::optional<char> matchPassword(const CompanyFacts& company, std::string_view typed) {
  for (const CompanyFacts::Security& line : company.security) {
    if (line.password.find_first_not_of(' ') == std::string::npos) continue;
    if (line.password != typed) continue;
    return std::isdigit(static_cast<unsigned char>(line.rank)) ? line.rank : '9';
  }
  return std::nullopt;
}

}  // namespace qrv::menu
