// QRV2020P, the pocket check: a check written by hand is copied into the system (number, date,
// payee, amount, distribution) and stored exactly like a printed check. It is the entry form
// with a check date window of its own, the pay-to window lower down, and F7 recording the
// check instead of printing it. The date typed stays for the next check of the run.
//
//   ┌────────────────────────[ BANK ACCOUNT ]─────────────────────────┐
//   │ Acct Code: [CHECK ] FARM CHECKING                               │
//   │ Check No.: [0000101]  Balance:      12,345.67                   │
//   └─────────────────────────────────────────────────────────────────┘
//   ┌─[ CHECK DATE ]───────┐                             ┌[ CHECK AMOUNT ]─────┐
//   │ Date: [12/01/26]     │                             │ [        250.00]    │
//   └──────────────────────┘                             └─────────────────────┘
//   ┌──[ PAY TO THE ORDER OF ]─────────────┐  ┌──────[ PURPOSE ]───────────┐
//   │ Name: [CO-OP SUPPLY                ] │  │ Code: [FUEL  ]              │ ...

#include "common/link_parms.h"
#include "platform/env.h"
#include "platform/program_control.h"
#include "transactions/form/entry_form.h"

namespace qrv {
namespace {

using namespace txn;

class PocketCheck : public Program {
 public:
  explicit PocketCheck(Env& env) : env_(env) {}

  Transfer run(std::vector<Bytes> params) override {
    const LinkParms parms = params.empty() ? LinkParms{} : LinkParms::from(params[0]);
    EntryForm form(env_, parms, pocketCheckFormConfig(), {.record = record});
    return form.run();
  }

 private:
  // F7 with nothing pending: the check saved with the typed date, the box, the next check.
  static F7Next record(EntryForm& form) {
    if (!form.save(form.dateNumber()).message.empty()) return F7Next::Stay;
    form.savedBox(16, "CHECK IS SAVED");
    form.newTransaction();
    form.draw();
    return F7Next::BankAccount;
  }

  Env& env_;
};

}  // namespace

QRV_REGISTER_PROGRAM("QRV2020P", PocketCheck)

}  // namespace qrv
