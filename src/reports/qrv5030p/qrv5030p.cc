// QRV5030P: the vendor activity, the menu's Reports / Vendor Activity. The selection window asks
// for one name (a code typed opens the name look-up; blank: every name of the type), the name
// type (V, E, C, R; blank every type) and the range of periods; each name's checks and deposits
// then show in a browse window with its totals and the grand total, F7 prints them. Esc in the
// list gives the selection again; Esc, Esc there hands control back to QRV0000P.
//
//   ┌───────────────[ VENDOR ACTIVITY ]────────────────┐
//   │  Name Code:   [OLSEN ]                           │
//   │  Name Type:   [ ]                                │
//   │  From Period: [01]                               │
//   │  To Period:   [04]                               │

#include <string>
#include <vector>

#include "common/company_rec.h"
#include "common/data_files.h"
#include "common/fiscal_recs.h"
#include "common/frame.h"
#include "common/link_parms.h"
#include "common/messages.h"
#include "common/name_rec.h"
#include "common/period_posting.h"
#include "platform/program_control.h"
#include "print/shared/print_format.h"
#include "print/shared/report_view.h"
#include "reports/shared/activity.h"
#include "reports/shared/report_selection.h"
#include "reports/shared/report_text.h"
#include "transactions/form/lookups.h"

namespace qrv {

namespace {

constexpr std::size_t kCodeLength = 5;

class VendorActivityProgram : public Program {
 public:
  explicit VendorActivityProgram(Env& env) : env_(env) {}

  Transfer run(std::vector<Bytes> params) override {
    parms_ = startReport(env_, params, "QRV5030P");
    company_ = readCompany(env_);
    while (selectAndShow()) {
    }
    return Transfer::chain("QRV0000P", {ByteVector(parms_.data.begin(), parms_.data.end())});
  }

 private:
  // The name look-up from the code typed; the name it gives becomes the one chosen.
  std::optional<std::string> checkName(std::string& value) {
    const std::string code = trimRight(value);
    if (code.empty()) {
      name_ = 0;
      code_.clear();
      return std::nullopt;
    }
    if (code != code_ || name_ == 0) {
      NameRec rec;
      rec.setText(NAME_NO, "000000000");
      rec.setText(NAME_TEXT, padRight(code, kCodeLength) + " ");
      if (txn::lookUpName(env_, parms_, company_, rec, ' ', 'S')) {
        name_ = valueOfDigits(rec.text(NAME_NO));
        code_ = trimRight(rec.text(NAME_SEARCH));
      }
    }
    value = padRight(code_, kCodeLength);
    if (name_ == 0) return std::string("INVALID NAME");
    return std::nullopt;
  }

  bool selectAndShow() {
    const int lastPeriod = static_cast<int>(readCompany(env_).numberOr(CO_LAST_PERIOD, 0));
    std::vector<SelectionField> fields = {
        {"Name Code:", static_cast<int>(kCodeLength), AcceptKind::Text, code_,
         [this](std::string& v) { return checkName(v); }},
        {"Name Type:", 1, AcceptKind::Text, std::string(1, type_),
         [](std::string& v) -> std::optional<std::string> {
           if (v == " " || kNameTypes.find(v[0]) != std::string_view::npos) return std::nullopt;
           return std::string("ENTER V, E, C, R OR BLANK");
         }},
        {"From Period:", 2, AcceptKind::Digits, "01", periodCheck(1)},
        {"To Period:", 2, AcceptKind::Digits, editNumber(newTransactionPeriod(lastPeriod), "99"),
         periodCheck(1)},
    };
    std::optional<std::vector<std::string>> values =
        runSelection(env_, parms_, "[ VENDOR ACTIVITY ]", fields);
    if (!values) return false;
    type_ = (*values)[1][0];
    VendorOptions options;
    options.name = trimRight((*values)[0]).empty() ? 0 : name_;
    options.type = options.name ? ' ' : type_;
    options.from = static_cast<int>(valueOfDigits((*values)[2]));
    options.to = static_cast<int>(valueOfDigits((*values)[3]));
    if (options.to < options.from) {
      err900(env_, "INVALID PERIOD");
      return true;
    }
    const VendorActivity activity = vendorActivity(env_, options);
    if (!activity.found) {
      err900(env_, std::string(kNoTransFileFor) + fiscalYearOf(env_, company_));
      return false;
    }
    browseReport(env_, parms_, windowColor(parms_.number(LP_COLOR_1)), "[ VENDOR ACTIVITY ]",
                 vendorTitle(activity, options), vendorHeadings(), vendorLines(activity),
                 "CHECKS " + editedAmount(activity.checks) + "   DEPOSITS " +
                     editedAmount(activity.deposits));
    return true;
  }

  Env& env_;
  LinkParms parms_;
  CompanyRec company_;
  std::int64_t name_ = 0;
  std::string code_;
  char type_ = ' ';
};

}  // namespace

QRV_REGISTER_PROGRAM("QRV5030P", VendorActivityProgram)

}  // namespace qrv
