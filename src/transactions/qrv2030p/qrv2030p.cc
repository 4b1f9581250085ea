// QRV2030P, the single check: the entry form with F7 printing the check on the form of the
// company's check type, then asking whether the printed check is good. Enter saves it as the
// form saves every check; F6 F6 voids it (a void record under its number, the number becomes the
// bank account's last check, the balance stays) and the form keeps the payee, showing the next
// number, so F7 prints the same check again on a new form. A print the operator cancelled
// leaves the form as it was and writes nothing.
//
//   ┌──────────────────────────────┐
//   │      CHECK CONFIRMATION:     │     F1=HELP  ◄┘=CONT  ...  F6=VOID
//   │     PRESS APPROPRIATE KEY    │
//   └──────────────────────────────┘

#include <string>

#include "common/company_rec.h"
#include "common/keybar.h"
#include "common/link_parms.h"
#include "common/messages.h"
#include "common/window.h"
#include "platform/env.h"
#include "platform/program_control.h"
#include "transactions/checks/check_confirmation.h"
#include "transactions/checks/check_printing.h"
#include "transactions/form/entry_form.h"

namespace qrv {
namespace {

using namespace txn;

enum class Confirmation { Good, Voided };

class SingleCheck : public Program {
 public:
  explicit SingleCheck(Env& env) : env_(env) {}

  Transfer run(std::vector<Bytes> params) override {
    const LinkParms parms = params.empty() ? LinkParms{} : LinkParms::from(params[0]);
    FormConfig config = checkFormConfig("F7=PRNT");
    config.pendingToBankAccount = false;
    EntryForm form(env_, parms, config, {.record = [this](EntryForm& f) { return print(f); }});
    return form.run();
  }

 private:
  // F7 once the form validated: print, confirm, then save or void.
  F7Next print(EntryForm& form) {
    TransFile txn = TransFile::blank();  // the caller's record area the print programs are given
    const char checkType = form.company().text(CO_CHECK_TYPE).front();
    const bool printed =
        printCheck(env_, form.parms(), checkType, ' ', form.entry(), txn, form.lines());
    form.showValues();  // the print program may have moved the city line up
    if (!printed) return F7Next::Stay;
    if (confirm(form) == Confirmation::Voided) return F7Next::Stay;
    if (!form.save(todayAsMmddyy(form.parms())).message.empty()) return F7Next::Stay;
    form.newTransaction();
    form.draw();
    return F7Next::BankAccount;
  }

  // The check confirmation window at line 12; a void is written at once and the form shows the
  // next number with everything else kept.
  Confirmation confirm(EntryForm& form) {
    static const ConfirmationLayout layout = [] {
      ConfirmationLayout l;
      l.row = 12;
      l.question = {{1311, "CHECK CONFIRMATION: "}, {1410, "PRESS APPROPRIATE KEY"}};
      l.questionAt = 1431;
      l.confirmVoid = {1306, "  PRESS F6 TO CONFIRM VOID"};
      l.confirmVoidAt = 1332;
      l.voidNumberAt = 1306;
      l.loadNewForm = {{1325, " LOAD NEW "}, {1405, "CHECK, PRESS ENTER TO CONTINUE"}};
      l.loadNewFormAt = 1434;
      l.bar.set(1, caption::kHelp).set(2, "\x11\xD9=CONT").set(10, "F6=VOID");
      return l;
    }();
    const CheckAnswer answer =
        confirmPrintedCheck(env_, layout, windowColor(form.parms().number(LP_COLOR_2)),
                            form.entry().text(ENTRY_NUMBER));
    if (answer != CheckAnswer::Void) return Confirmation::Good;
    const std::int64_t number = form.number();
    const std::string refused =
        saveVoidedCheck(env_, form.fiscalYear(),
                        voidedCheckRecord(form.openPeriod(), form.bankAccount(), number,
                                          todayAsMmddyy(form.parms())));
    if (!refused.empty()) err900(env_, refused);
    form.setNumber(number + 1);
    form.showValues();
    return Confirmation::Voided;
  }

  Env& env_;
};

}  // namespace

QRV_REGISTER_PROGRAM("QRV2030P", SingleCheck)

}  // namespace qrv
