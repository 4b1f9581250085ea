// QRV2910P: the company information report. Called with LINK-PARMS and the company record as
// the caller's screen holds it; prints each item as a caption with dot leaders and its value
// from column 51, followed by a blank line:
//
//       ADDRESS 1.....................................RR 2 BOX 118
//       OPERATOR......................................MARY JONES
//       PASSWORD   CODE...............................****  1
//
// Passwords are never printed: a fixed mask stands in their place, so that a report left on
// the printer gives no operator's password away. Esc ends the report at once (the printer is
// closed; no end line, no form feed, no beep).

#include <algorithm>
#include <array>
#include <optional>

#include "common/company_rec.h"
#include "common/link_parms.h"
#include "platform/env.h"
#include "platform/program_control.h"
#include "print/shared/report_page.h"

namespace qrv {

namespace {

constexpr int kCaptionColumn = 5;
constexpr int kLeaderLength = 46;
constexpr int kValueColumn = 51;
constexpr int kRankOffset = 6;  // the rank is printed 6 columns after the password
constexpr std::string_view kPasswordMask = "****";

constexpr std::array<std::string_view, 9> kOperationTypes = {"PROPRIETORSHIP",
                                                             "PARTNERSHIP",
                                                             "FAMILY CORPORTATION",
                                                             "CLOSELY HELD NON-FAMILY CORP",
                                                             "PUBLIC CORPORATION",
                                                             "JOINT VENTURE",
                                                             "ESTATE, TRUST, OR GUARDIANSHIP",
                                                             "COMBINATION",
                                                             "OTHER"};

std::string_view operationType(std::optional<std::int64_t> type) {
  if (!type || *type < 1 || *type > 9) return {};
  return kOperationTypes[static_cast<std::size_t>(*type - 1)];
}

std::string_view packageType(std::string_view type) {
  if (type == "A") return "AGRICULTURE";
  if (type == "B") return "SMALL BUSINESS";
  if (type == "F") return "FAMILY";
  return {};
}

std::string itemLine(std::string_view caption, std::string_view value) {
  return LineBuilder()
      .at(kCaptionColumn, std::string(kLeaderLength, '.'))
      .at(kCaptionColumn, caption)
      .at(kValueColumn, value)
      .str();
}

std::string text(const CompanyRec& company, Field field) {
  return printableText(company.text(field));
}

// The city, then the state and the zip code (99999-9999) when there are any.
std::string cityStateZip(const CompanyRec& company) {
  std::string value = trimRight(text(company, CO_CITY));
  const std::string state = trimRight(text(company, CO_STATE));
  const std::string zip = trimRight(editField(company.number(CO_ZIP), "99999-9999", true));
  if (!state.empty()) value += (value.empty() ? "" : ", ") + state;
  if (!zip.empty()) value += (value.empty() ? "" : " ") + zip;
  return value;
}

std::string operatorName(const CompanyRec& company, int line) {
  return trimRight(text(company, CompanyRec::securityField(SEC_FIRST_NAME, line))) + " " +
         text(company, CompanyRec::securityField(SEC_LAST_NAME, line));
}

std::string passwordAndRank(const CompanyRec& company, int line) {
  return LineBuilder(kRankOffset + 1)
      .at(1, kPasswordMask)
      .at(kRankOffset + 1, text(company, CompanyRec::securityField(SEC_RANK, line)))
      .str();
}

std::string checkingAccount(const CompanyRec& company) {
  std::optional<std::int64_t> main = company.number(CO_BANK_MAIN);
  std::optional<std::int64_t> detail = company.number(CO_BANK_DETAIL);
  if (main && detail && *main == 0 && *detail == 0) return {};
  return editField(main, "99999") + "-" + editField(detail, "999");
}

// The items in their order: caption and value.
std::vector<std::pair<std::string, std::string>> items(const CompanyRec& company) {
  std::vector<std::pair<std::string, std::string>> list = {
      {"ADDRESS 1", text(company, CO_ADDR_1)},
      {"ADDRESS 2", text(company, CO_ADDR_2)},
      {"CITY/STATE/ZIP", cityStateZip(company)},
      {"COUNTY", text(company, CO_COUNTY)},
  };
  for (int line = 0; line < kSecurityLines; ++line) {
    list.emplace_back("OPERATOR", operatorName(company, line));
    list.emplace_back("PASSWORD   CODE", passwordAndRank(company, line));
  }
  const std::vector<std::pair<std::string, std::string>> rest = {
      {"TAX ID", editField(company.number(CO_TAX_ID), "999-99-9999", true)},
      {"OPERATION TYPE", std::string(operationType(company.number(CO_OPER_TYPE)))},
      {"OPERATION BEGINNING DATE", editField(company.number(CO_START_DATE), "99/99/9999", true)},
      {"FISCAL YEAR END YEAR", text(company, CO_FY_END_YEAR)},
      {"FISCAL YEAR END MONTH", text(company, CO_FY_END_MONTH)},
      {"LAST PERIOD UPDATED", text(company, CO_LAST_PERIOD)},
      {"DEFAULT CHECKING ACCOUNT", checkingAccount(company)},
      {"CHECK TYPE", text(company, CO_CHECK_TYPE)},
      {"CUSTOM PACKAGE TYPE", std::string(packageType(company.text(CO_PKG_TYPE)))},
  };
  list.insert(list.end(), rest.begin(), rest.end());
  return list;
}

ReportLayout companyLayout(const CompanyRec& company) {
  ReportLayout layout;
  layout.titles = {trimRight(text(company, CO_NAME)), "COMPANY INFORMATION REPORT"};
  layout.blankLinesAfterHeading = 2;
  layout.blankLinesBeforeEnd = 0;  // the last item's blank line comes before it
  layout.endLineIndent = 29;       // centred in the 80 columns of the items
  layout.formFeedOnEsc = false;
  layout.beepAtEnd = false;
  return layout;
}

class CompanyReport : public Program {
 public:
  explicit CompanyReport(Env& env) : env_(env) {}

  Transfer run(std::vector<Bytes> params) override {
    requireParams("QRV2910P", params, {LinkParms::kSize, CompanyRec::kSize});
    adoptLinkParms(env_, LinkParms::from(params[0]));
    CompanyRec company;
    std::copy_n(params[1].begin(), CompanyRec::kSize, company.data.begin());

    ReportPage report(env_, reportSettings(params[0]), companyLayout(company));
    if (report.begin()) {
      for (const auto& [caption, value] : items(company))
        if (!report.line(PrintMode::Normal, itemLine(caption, value)) || !report.blankLine()) break;
    }
    report.finish();
    return Transfer::back();
  }

 private:
  Env& env_;
};

}  // namespace

QRV_REGISTER_PROGRAM("QRV2910P", CompanyReport)

}  // namespace qrv
