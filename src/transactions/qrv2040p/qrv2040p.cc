// QRV2040P, the automatic checks (the menu starts it as QRV2045P too, for package type "P"):
// a batch of recurring checks, one for every payee marked for automatic checks, built from the
// payee's template. The operator picks the bank account and the first check number in the bank
// account window of the entry form; F10 captures the checks, the review list shows them (F6 F6
// removes one), and F7 prints and saves them all, numbered from the first number.
//
//   ┌────────────────────────[ BANK ACCOUNT ]─────────────────────────┐
//   │ Acct Code: [CHECK ] FARM CHECKING                               │
//   │ Check No.: [0000101]  Balance:      12,345.67                   │
//   └─────────────────────────────────────────────────────────────────┘
//   F1=HELP F2=TOP          F5=SRCH                         ↕=NXTLN F10=CHK Esc=ABT

#include "common/company_rec.h"
#include "common/keybar.h"
#include "common/link_parms.h"
#include "platform/env.h"
#include "platform/program_control.h"
#include "transactions/form/entry_form.h"
#include "transactions/qrv2040p/auto_check_run.h"

namespace qrv {
namespace {

using namespace txn;

constexpr int kF3 = 4;
constexpr int kF6 = 7;
constexpr int kF7 = 8;
constexpr int kF8 = 9;
constexpr int kF9 = 10;
constexpr int kF10 = 11;

FormConfig autoCheckConfig() {
  FormConfig c = checkFormConfig("F7=PRNT");
  c.layout.windows = {c.layout.windows.front()};  // the bank account window alone
  c.layout.fields = {{FormField::BankCode, 519}, {FormField::Number, 619}};
  KeyBar bank;
  bank.set(1, caption::kHelp)
      .set(2, caption::kTop)
      .set(4, caption::kSearch)
      .set(8, caption::kDoubleArrow)
      .set(9, "F10=CHK")
      .set(10, caption::kEscAbort);
  KeyBar number = bank;
  number.set(4, caption::kBlank);
  c.bars.codeOrName = bank;
  c.bars.other = number;
  c.templates = false;
  c.transfers = false;
  return c;
}

class AutomaticChecks : public Program {
 public:
  explicit AutomaticChecks(Env& env) : env_(env) {}

  Transfer run(std::vector<Bytes> params) override {
    const LinkParms parms = params.empty() ? LinkParms{} : LinkParms::from(params[0]);
    EntryForm form(env_, parms, autoCheckConfig(),
                   {.bankChosen = bankChosen,
                    .key = [this](EntryForm& f, FormField field, int keyNumber, Nav) {
                      return onKey(f, field, keyNumber);
                    }});
    return form.run();
  }

 private:
  // The next check number of the account chosen, tested at once: a number already used is
  // shown in the error box, and the operator may still go on.
  static void bankChosen(EntryForm& form, const AcctMstr& master) {
    form.setNumber(master.numberOr(MST_LAST_CHECK, 0) + 1);
    form.testCheckNumber();
  }

  std::optional<Nav> onKey(EntryForm& form, FormField field, int keyNumber) {
    if (keyNumber == kF10) {
      if (field == FormField::Number) form.setNumber(valueOfDigits(form.typed(field)));
      runChecks(form);
      return Nav::Abort;  // the run is over: back to the menu
    }
    // Keys the bank account window does not offer here.
    if (keyNumber == kF3 || keyNumber == kF6 || keyNumber == kF7 || keyNumber == kF8 ||
        keyNumber == kF9 || keyNumber == keynum::kSearchAll)
      return Nav::Same;
    return std::nullopt;
  }

  void runChecks(EntryForm& form) {
    AutoCheckSetup setup;
    setup.yy = form.fiscalYear();
    setup.bankAccount = form.bankAccount();
    setup.bankCode = form.entry().text(ENTRY_BANK_CODE);
    setup.firstNumber = form.number();
    setup.checkType = form.company().text(CO_CHECK_TYPE).front();
    AutoCheckRun run(env_, form.parms(), setup);
    run.capture();
    run.review();
  }

  Env& env_;
};

}  // namespace

QRV_REGISTER_PROGRAM("QRV2040P", AutomaticChecks)

}  // namespace qrv
