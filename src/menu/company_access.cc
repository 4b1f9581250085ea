#include "menu/company_access.h"

#include <cctype>
#include <chrono>
#include <thread>

#include "common/field.h"
#include "common/messages.h"

namespace qrv::menu {

namespace {

// The fields of the company record (QRV1010D.DAT, one relative record of 700 bytes) the menu uses.
constexpr Field CO_PKG_TYPE = textField(9, 1);
constexpr Field CO_ACCT_METHOD = textField(10, 1);
constexpr Field CO_FLAG_11 = textField(11, 1);
constexpr Field CO_NAME = textField(17, 30);
constexpr Field CO_COLOR_1 = binaryField(205);
constexpr Field CO_COLOR_2 = binaryField(207);
constexpr Field CO_NUM_209 = packedField(209, 3);
constexpr int kSecurityLineSize = 30;
constexpr Field SEC_PASSWORD = textField(224 + 25, 4);
constexpr Field SEC_RANK = textField(224 + 29, 1);

constexpr const char* kCompanyFile = "QRV1010D.DAT";

}  // namespace

CompanyFacts readCompany(Env& env) {
  FixedRecord<700> record;
  DataFile file(env.store, FileLayout{kCompanyFile, Organisation::Relative, 700, {}, {}});
  FileStatus status = file.open(OpenMode::Input, LockMode::Shared);
  while (status == fs::kInUse) {
    showFileInUse(env);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    status = file.open(OpenMode::Input, LockMode::Shared);
  }
  if (status != fs::kOk) abort999(env, kCompanyFile, status);
  file.setRelativeKey(1);
  status = file.read(record.bytes());
  if (status != fs::kOk) {
    (void)file.close();
    abort999(env, kCompanyFile, status);
  }
  (void)file.close();

  CompanyFacts facts;
  facts.name = record.text(CO_NAME);
  facts.num209 = record.numberOr(CO_NUM_209, 0);
  facts.color1 = record.numberOr(CO_COLOR_1, 0);
  facts.color2 = record.numberOr(CO_COLOR_2, 0);
  if (facts.color1 == 0) facts.color1 = 65;
  if (facts.color2 == 0) facts.color2 = 65;
  facts.pkgType = record.text(CO_PKG_TYPE)[0];
  facts.acctMethod = record.text(CO_ACCT_METHOD)[0];
  facts.flag11 = record.text(CO_FLAG_11)[0];
  for (int i = 0; i < 5; ++i) {
    facts.security[i].password = record.text(SEC_PASSWORD.at(i, kSecurityLineSize));
    facts.security[i].rank = record.text(SEC_RANK.at(i, kSecurityLineSize))[0];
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
