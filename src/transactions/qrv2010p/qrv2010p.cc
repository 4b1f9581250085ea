// QRV2010P, the deposit: money paid into a bank account, who it came from, how much, and on
// which revenue accounts and enterprises it is booked. It is the entry form with the received-
// from window (effective date and name), no address, memo or template, and F7 recording the
// deposit. The number is not in the field order: it is the bank account's last deposit number
// + 1, raised past numbers already used this period; key 38 (Tab or Down) on the bank account
// code opens it for typing. The bank account, its balance, the next number and the effective
// date carry over from one deposit to the next.
//
//   ┌────────────────────────[ BANK ACCOUNT ]─────────────────────────┐
//   │ Acct Code: [CHECK ] FARM CHECKING                               │
//   │ Deposit #: [0000012]  Balance:      12,345.67                   │
//   └─────────────────────────────────────────────────────────────────┘
//   ┌────────[ RECEIVED FROM ]─────────────┐           ┌[ DEPOSIT AMOUNT ]───┐
//   │ Eff Date: [12/12/26]                 │           │ [      1,250.00]    │
//   │ Name: [ELEVATOR                    ] │           └─────────────────────┘
//   └──────────────────────────────────────┘  ┌──────[ PURPOSE ]───────────┐ ...

#include "common/bank_master.h"
#include "common/data_files.h"
#include "common/link_parms.h"
#include "common/messages.h"
#include "platform/env.h"
#include "platform/program_control.h"
#include "transactions/form/entry_form.h"

namespace qrv {
namespace {

using namespace txn;

// The deposit form; key 38 on the bank account code opens the number for typing.
FormConfig depositConfig() {
  FormConfig c = depositFormConfig();
  c.numberOnKey38 = true;
  return c;
}

class Deposit : public Program {
 public:
  explicit Deposit(Env& env) : env_(env) {}

  Transfer run(std::vector<Bytes> params) override {
    const LinkParms parms = params.empty() ? LinkParms{} : LinkParms::from(params[0]);
    EntryForm form(env_, parms, depositConfig(), {.record = record, .bankChosen = bankChosen});
    // The effective date starts as today (LP-DATE YYMMDD as MMDDYY) and stays as typed.
    const std::string today = parms.text(LP_DATE);
    form.setDateDigits(today.substr(2, 4) + today.substr(0, 2));
    return form.run();
  }

 private:
  // The next deposit number: the last one + 1, raised past every number used this period on
  // the account ("DEPOSIT # ALREADY USED" for each); one used in an earlier period is a notice.
  static void bankChosen(EntryForm& form, const AcctMstr& master) {
    std::int64_t number = master.numberOr(MST_LAST_DEPOSIT, 0) + 1;
    form.setNumber(number);
    TransactionFile transactions = TransactionFile::ofYear(form.env(), form.fiscalYear());
    const int period = form.openPeriod();
    while (true) {
      const CheckNumberResult r =
          depositNumberTest(transactions, form.bankAccount(), number, period);
      if (r.message.empty()) break;
      err900(form.env(), r.message);
      if (r.message != kDepositAlreadyUsed) break;
      form.setNumber(++number);
    }
  }

  // F7 with nothing pending: the deposit saved with the effective date, the next deposit
  // (number + 1, no new test), then the box.
  static F7Next record(EntryForm& form) {
    if (!form.save(form.dateNumber()).message.empty()) return F7Next::Stay;
    form.newTransaction();
    form.draw();
    form.savedBox(10, "DEPOSIT IS SAVED");
    form.draw();
    return F7Next::BankAccount;
  }

  Env& env_;
};

}  // namespace

QRV_REGISTER_PROGRAM("QRV2010P", Deposit)

}  // namespace qrv
