// QRV2950P: the name and address list ("VENDOR FILE LIST"). Called with LINK-PARMS; reads
// QRV1050D.DAT in name-number order and prints each name as a block, in compressed print:
//
//   JONES, MARY                    12 MAIN ST                     123-45-6789 541-555-0199
//                                  APT 4
//                                  EUGENE          OR 97401-0000
//
// The first line holds the name, the first address line, the tax number (999-99-9999 for a
// person, 99-9999999 for a company), the phone, the type, "YES" for automatic checks and our
// account number with the name. The second address line follows when it is not blank, then
// the city, state and zip with the fax under the phone. Zero numbers print blank. After every
// block a new page starts when the page holds more than 57 lines.

#include <optional>

#include "common/data_files.h"
#include "common/link_parms.h"
#include "common/name_rec.h"
#include "platform/env.h"
#include "platform/program_control.h"
#include "print/shared/report_page.h"

namespace qrv {

namespace {

constexpr int kPageLimit = 57;

constexpr int kNameColumn = 1;
constexpr int kNameWidth = 30;
constexpr int kAddressColumn = 32;
constexpr int kTaxColumn = 63;  // under "SOC SEC #"
constexpr int kStateColumn = 48;
constexpr int kZipColumn = 51;
constexpr int kPhoneColumn = 75;
constexpr int kTypeColumn = 90;
constexpr int kAutoCheckColumn = 101;
constexpr int kAccountColumn = 108;

ReportLayout nameLayout() {
  ReportLayout layout;
  layout.titles = {"VENDOR FILE LIST"};
  layout.columnHeadings = {
      {PrintMode::Compressed,
       "      NAME                          ADDRESS/CITY/ST           SOC SEC #        PHONES  "
       "   TYPE    AUTO CHK        ACCT"}};
  layout.pageLimit = kPageLimit;
  return layout;
}

std::string printedName(const NameRec& name) {
  std::string text;
  if (name.text(NAME_FORM) == "P") {
    text = trimRight(printableText(name.text(NAME_LAST)));
    std::string first = trimRight(printableText(name.text(NAME_FIRST)));
    if (!first.empty()) text += (text.empty() ? "" : ", ") + first;
  } else {
    text = printableText(name.text(NAME_TEXT));
  }
  return text.substr(0, kNameWidth);
}

std::string_view printedType(std::string_view type) {
  if (type == "C") return "CONTRACT";
  if (type == "E") return "EMPLOYEE";
  return {};
}

// The lines of one name's block.
std::vector<std::string> nameBlock(const NameRec& name) {
  const bool person = name.text(NAME_FORM) == "P";
  std::vector<std::string> lines;
  lines.push_back(LineBuilder()
                      .at(kNameColumn, printedName(name))
                      .at(kAddressColumn, printableText(name.text(NAME_ADDR_1)))
                      .at(kTaxColumn, editField(name.number(NAME_SSN),
                                                person ? "999-99-9999" : "99-9999999", true))
                      .at(kPhoneColumn, editField(name.number(NAME_PHONE), "999-999-9999", true))
                      .at(kTypeColumn, printedType(name.text(NAME_TYPE)))
                      .at(kAutoCheckColumn, name.text(NAME_AUTO_CHECK) == "Y" ? "YES" : "")
                      .at(kAccountColumn, printableText(name.text(NAME_ACCT_NO)))
                      .str());
  const std::string address2 = printableText(name.text(NAME_ADDR_2));
  if (!isBlank(address2)) lines.push_back(LineBuilder().at(kAddressColumn, address2).str());
  const std::string city = printableText(name.text(NAME_CITY));
  const std::string state = printableText(name.text(NAME_STATE));
  const std::string zip = editField(name.number(NAME_ADDR_ZIP), "99999-9999", true);
  const std::string fax = editField(name.number(NAME_FAX), "999-999-9999", true);
  if (!isBlank(city) || !isBlank(state) || !isBlank(zip) || !isBlank(fax))
    lines.push_back(LineBuilder()
                        .at(kAddressColumn, city)
                        .at(kStateColumn, state)
                        .at(kZipColumn, zip)
                        .at(kPhoneColumn, fax)
                        .str());
  return lines;
}

class NameList : public Program {
 public:
  explicit NameList(Env& env) : env_(env) {}

  Transfer run(std::vector<Bytes> params) override {
    requireParams("QRV2950P", params, {LinkParms::kSize});
    adoptLinkParms(env_, LinkParms::from(params[0]));

    ReportPage report(env_, reportSettings(params[0]), nameLayout());
    if (report.begin()) printNames(report);
    report.finish();
    return Transfer::back();
  }

 private:
  void printNames(ReportPage& report) {
    NameFile file(env_);
    (void)file.open(OpenMode::Input);
    NameRec name;
    bool going = true;
    while (going && file.readNext(name) != fs::kEndOfFile) {
      for (const std::string& line : nameBlock(name))
        if (!report.line(PrintMode::Compressed, line)) going = false;
      going = going && report.newPageIfFull();
    }
    file.close();
  }

  Env& env_;
};

}  // namespace

QRV_REGISTER_PROGRAM("QRV2950P", NameList)

}  // namespace qrv
