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

FormConfig pocketCheckConfig() {
  FormConfig c = checkFormConfig("F7=RCRD");
  FormLayout& l = c.layout;
  l.windows = {
      l.windows[0],
      {10, 2, 3, 24, 26, "[ CHECK DATE ]", {{1107, "Date: ["}, {1122, "]"}}},
      {15,
       2,
       7,
       40,
       26,
       "[ PAY TO THE ORDER OF ]",
       {{1603, "Name: ["},
        {1640, "]"},
        {1703, "Addr: ["},
        {1740, "]"},
        {1803, "Addr: ["},
        {1840, "]"},
        {1903, "CtSt: ["},
        {1940, "]"},
        {2003, "Memo: ["},
        {2035, "]"}}},
      l.windows[2],
      l.windows[3],
  };
  l.fields = {{FormField::BankCode, 519},  {FormField::Number, 619},   {FormField::Date, 1114},
              {FormField::Name, 1610},     {FormField::Addr1, 1710},   {FormField::Addr2, 1810},
              {FormField::CityLine, 1910}, {FormField::Memo, 2010},    {FormField::Amount, 1163},
              {FormField::PurpCode, 1656}, {FormField::EntCode, 1856}, {FormField::Desc, 2056},
              {FormField::Quantity, 2158}};
  return c;
}

class PocketCheck : public Program {
 public:
  explicit PocketCheck(Env& env) : env_(env) {}

  Transfer run(std::vector<Bytes> params) override {
    const LinkParms parms = params.empty() ? LinkParms{} : LinkParms::from(params[0]);
    EntryForm form(env_, parms, pocketCheckConfig(), {.record = record});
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
