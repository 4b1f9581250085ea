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

KeyBar depositBar(std::initializer_list<std::pair<int, std::string_view>> slots) {
  KeyBar bar;
  for (const auto& [slot, text] : slots) bar.set(slot, text);
  bar.set(7, "F7=RCRD").set(8, caption::kDoubleArrow).set(9, caption::kBottom);
  bar.set(10, caption::kEscAbort);
  return bar;
}

FormConfig depositConfig() {
  FormConfig c = checkFormConfig("F7=RCRD");
  c.txnType = kTxnDeposit;
  FormLayout& l = c.layout;
  l.windows = {
      {4,
       2,
       4,
       64,
       21,
       "[ BANK ACCOUNT ]",
       {{507, "Acct Code: ["}, {525, "]"}, {607, "Deposit #: ["}, {626, "]"}, {636, "Balance: "}}},
      {10,
       2,
       5,
       40,
       26,
       "[ RECEIVED FROM ]",
       {{1103, "Eff Date: ["}, {1122, "]"}, {1203, "Name: ["}, {1240, "]"}}},
      {10, 54, 3, 24, kLpColor1, "[ DEPOSIT AMOUNT ]", {{1160, "["}, {1175, "]"}}},
      l.windows[3],
  };
  l.fields = {{FormField::BankCode, 519}, {FormField::Date, 1114},     {FormField::Name, 1210},
              {FormField::Amount, 1163},  {FormField::PurpCode, 1656}, {FormField::EntCode, 1856},
              {FormField::Desc, 2056},    {FormField::Quantity, 2158}};
  c.bars.codeOrName = depositBar(
      {{1, caption::kTop}, {2, caption::kChange}, {3, caption::kSearch}, {6, caption::kAdd}});
  c.bars.purpose = depositBar({{1, caption::kHelp},
                               {2, caption::kTop},
                               {3, "F4=ZOOM"},
                               {4, caption::kSearch},
                               {6, caption::kAdd}});
  c.bars.enterprise = depositBar({{1, caption::kHelp}, {2, caption::kTop}, {4, caption::kSearch}});
  c.bars.other = depositBar({{1, caption::kHelp}, {2, caption::kTop}});
  c.detailTitle = "[ DEPOSIT DETAIL ]";
  c.detailExists = "DETAIL DEPOSIT EXISTS";
  c.noPayee = "NO RECEIVED FROM";
  c.amountRequired = false;  // a deposit of 0.00 with a purpose account is recorded
  c.nameFilter = 'R';
  c.purposeFilter = 'R';
  c.payeeAddress = false;
  c.templates = false;  // F9 moves on like Enter
  c.transfers = false;  // a line on a bank account is booked as it stands
  c.checkNumberTest = false;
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
