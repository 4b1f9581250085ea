// QRV5110P: the 1099 list, the menu's Reports / 1099. The selection window asks for the
// calendar year (the year the fiscal year ends in proposed), the threshold (600.00) and whether
// vendors ("V") count beside contract labour ("C"); the names paid at least the threshold then
// show in a browse window with their tax numbers masked but the last four digits. F7 prints
// the list for the tax filing, the tax numbers in full. Esc in the list gives the selection
// again; Esc, Esc there hands control back to QRV0000P.
//
//   ┌────────────────────[ 1099 ]──────────────────────┐
//   │  Year:        [2026]                             │
//   │  Threshold:   [      600.00]                     │
//   │  Vendors Too: [N]                                │

#include <string>
#include <vector>

#include "common/company_rec.h"
#include "common/frame.h"
#include "common/link_parms.h"
#include "common/messages.h"
#include "platform/field_accept.h"
#include "platform/program_control.h"
#include "print/shared/report_view.h"
#include "reports/shared/form_1099.h"
#include "reports/shared/report_selection.h"
#include "reports/shared/report_text.h"

namespace qrv {

namespace {

class List1099Program : public Program {
 public:
  explicit List1099Program(Env& env) : env_(env) {}

  Transfer run(std::vector<Bytes> params) override {
    parms_ = startReport(env_, params, "QRV5110P");
    const CompanyRec company = readCompany(env_);
    year_ = std::to_string(2000 + company.numberOr(CO_FY_END_YEAR, 0) % 100);
    while (selectAndShow()) {
    }
    return Transfer::chain("QRV0000P", {ByteVector(parms_.data.begin(), parms_.data.end())});
  }

 private:
  bool selectAndShow() {
    std::vector<SelectionField> fields = {
        {"Year:", 4, AcceptKind::Digits, year_,
         [](std::string& v) -> std::optional<std::string> {
           const std::int64_t y = valueOfDigits(v);
           if (y < 2000 || y > 2099) return std::string("INVALID YEAR");
           return std::nullopt;
         }},
        {"Threshold:", 12, AcceptKind::Amount, amountText(threshold_),
         [](std::string& v) -> std::optional<std::string> {
           const std::optional<std::int64_t> a = parseAmount(trimRight(v));
           if (!a || *a < 0) return std::string("INVALID AMOUNT");
           return std::nullopt;
         }},
        {"Vendors Too:", 1, AcceptKind::Text, vendors_ ? "Y" : "N", yesNoCheck},
    };
    std::optional<std::vector<std::string>> values = runSelection(env_, parms_, "[ 1099 ]", fields);
    if (!values) return false;
    year_ = (*values)[0];
    threshold_ = parseAmount(trimRight((*values)[1])).value_or(threshold_);
    vendors_ = (*values)[2] == "Y";
    const List1099 list =
        list1099(env_, {static_cast<int>(valueOfDigits(year_)), vendors_, threshold_});
    if (list.yearsRead == 0) {
      err900(env_, "NO TRANS FILE FOR " + year_);
      return true;
    }
    const std::vector<std::string> shown = lines1099(list, false);
    const std::vector<std::string> printed = lines1099(list, true);
    browseReport(env_, parms_, windowColor(parms_.number(LP_COLOR_1)), "[ 1099 ]", title1099(list),
                 headings1099(), shown,
                 std::to_string(list.payees.size()) + " NAMES  PAID " + editedAmount(list.total),
                 &printed);
    return true;
  }

  Env& env_;
  LinkParms parms_;
  std::string year_;
  std::int64_t threshold_ = 60000;
  bool vendors_ = false;
};

}  // namespace

QRV_REGISTER_PROGRAM("QRV5110P", List1099Program)

}  // namespace qrv
