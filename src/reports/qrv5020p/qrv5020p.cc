// QRV5020P: the account activity (check register), the menu's Reports / Account Activity. The
// selection window asks for the bank account (the company's checking account proposed; a code
// typed opens the account look-up on bank accounts) and the range of periods (01 to the open
// period); the register then shows in a browse window, F7 prints it. Esc in the list gives the
// selection again; Esc, Esc there hands control back to QRV0000P.
//
//   ┌───────────────[ ACCOUNT ACTIVITY ]───────────────┐
//   │  Bank Account:[CHECK ]                           │
//   │  From Period: [01]                               │
//   │  To Period:   [04]                               │

#include <string>
#include <vector>

#include "common/company_rec.h"
#include "common/data_files.h"
#include "common/frame.h"
#include "common/link_parms.h"
#include "common/messages.h"
#include "common/period_posting.h"
#include "platform/program_control.h"
#include "print/shared/print_format.h"
#include "print/shared/report_view.h"
#include "reports/shared/activity.h"
#include "reports/shared/report_selection.h"
#include "reports/shared/report_text.h"
#include "transactions/shared/selection.h"

namespace qrv {

namespace {

class AccountActivityProgram : public Program {
 public:
  explicit AccountActivityProgram(Env& env) : env_(env) {}

  Transfer run(std::vector<Bytes> params) override {
    parms_ = startReport(env_, params, "QRV5020P");
    company_ = readCompany(env_);
    txnlist::BankChoice bank(env_, parms_, company_);
    bank.presetDefault();
    while (selectAndShow(bank)) {
    }
    return Transfer::chain("QRV0000P", {ByteVector(parms_.data.begin(), parms_.data.end())});
  }

 private:
  bool selectAndShow(txnlist::BankChoice& bank) {
    const int lastPeriod = static_cast<int>(readCompany(env_).numberOr(CO_LAST_PERIOD, 0));
    const int open = newTransactionPeriod(lastPeriod);
    std::vector<SelectionField> fields = {
        {"Bank Account:", 6, AcceptKind::Text, trimRight(bank.code()),
         [&bank](std::string& v) -> std::optional<std::string> {
           // A code other than the account chosen goes to the look-up.
           if (trimRight(v) != trimRight(bank.code()) || bank.number() == 0) bank.lookUp(v);
           v = padRight(trimRight(bank.code()), 6);
           if (bank.number() == 0) return std::string("INVALID ACCOUNT");
           return std::nullopt;
         }},
        {"From Period:", 2, AcceptKind::Digits, "01", periodCheck(1)},
        {"To Period:", 2, AcceptKind::Digits, editNumber(open, "99"), periodCheck(1)},
    };
    std::optional<std::vector<std::string>> values =
        runSelection(env_, parms_, "[ ACCOUNT ACTIVITY ]", fields);
    if (!values) return false;
    RegisterOptions options;
    options.bank = bank.number();
    options.from = static_cast<int>(valueOfDigits((*values)[1]));
    options.to = static_cast<int>(valueOfDigits((*values)[2]));
    if (options.to < options.from) {
      err900(env_, "INVALID PERIOD");
      return true;
    }
    const Register reg = accountRegister(env_, options);
    if (!reg.found) {
      err900(env_, std::string(kNoTransFileFor) + fiscalYearOf(env_, company_));
      return false;
    }
    browseReport(env_, parms_, windowColor(parms_.number(LP_COLOR_1)), "[ ACCOUNT ACTIVITY ]",
                 registerTitle(reg), registerHeadings(), registerLines(reg),
                 "CLOSING BALANCE " + editedAmount(reg.closing()));
    return true;
  }

  Env& env_;
  LinkParms parms_;
  CompanyRec company_;
};

}  // namespace

QRV_REGISTER_PROGRAM("QRV5020P", AccountActivityProgram)

}  // namespace qrv
