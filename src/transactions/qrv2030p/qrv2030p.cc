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
#include "common/entry.h"
#include "common/keybar.h"
#include "common/link_parms.h"
#include "common/messages.h"
#include "common/window.h"
#include "platform/env.h"
#include "platform/field_accept.h"
#include "platform/program_control.h"
#include "transactions/checks/check_printing.h"
#include "transactions/form/entry_form.h"

namespace qrv {
namespace {

using namespace txn;

constexpr int kF1 = 2;
constexpr int kF6 = 7;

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
    if (!form.save(todayMmddyy(form)).message.empty()) return F7Next::Stay;
    form.newTransaction();
    form.draw();
    return F7Next::BankAccount;
  }

  static std::int64_t todayMmddyy(EntryForm& form) {
    const std::string yymmdd = form.parms().text(LP_DATE);
    return valueOfDigits(yymmdd.substr(2, 4)) * 100 + valueOfDigits(yymmdd.substr(0, 2));
  }

  // The check confirmation window: Enter, the check is good; F1 no help; F6 and F6 again void
  // it; any other key asks again.
  Confirmation confirm(EntryForm& form) {
    WinSaveTables tables;
    WindowRec box = titledWindow(12, 4, 4, 32, windowColor(form.parms().number(LP_COLOR_2)), "");
    const SavedLine line25 = saveLine25(env_.screen);
    KeyBar bar;
    bar.set(1, caption::kHelp).set(2, "\x11\xD9=CONT").set(10, "F6=VOID");
    winSavScrn(env_.screen, box, tables);
    Confirmation answer = Confirmation::Good;
    while (true) {
      windDsp(env_.screen, box);
      const auto attr = static_cast<unsigned char>(box.winFrameColor);
      env_.screen.display(1311, "CHECK CONFIRMATION: ", attr);
      env_.screen.display(1410, "PRESS APPROPRIATE KEY", attr);
      showKeyBar(env_.screen, bar);
      beep9987(env_);
      const int key = oneKey(1431);
      if (key == keynum::kEnter) break;
      if (key == kF1) {
        showNoHelp(env_, NoHelp::WithStop);
        continue;
      }
      if (key != kF6) continue;
      env_.screen.display(1306, "  PRESS F6 TO CONFIRM VOID", attr);
      beep9987(env_);
      if (oneKey(1332) != kF6) continue;
      voidCheck(form, attr);
      answer = Confirmation::Voided;
      break;
    }
    winErasScrn(env_.screen, box, tables);
    restoreLine25(env_.screen, line25);
    return answer;
  }

  // The void: the operator loads a new form, the void record and the master are written as one
  // unit, and the form shows the next number with everything else kept.
  void voidCheck(EntryForm& form, unsigned char attr) {
    const std::int64_t number = form.number();
    env_.screen.display(1306, "VOID CHECK #" + form.entry().text(ENTRY_NUMBER), attr);
    env_.screen.display(1325, " LOAD NEW ", attr);
    env_.screen.display(1405, "CHECK, PRESS ENTER TO CONTINUE", attr);
    beep9987(env_);
    (void)oneKey(1434);
    const std::string refused = saveVoidedCheck(
        env_, form.fiscalYear(),
        voidedCheckRecord(form.openPeriod(), form.bankAccount(), number, todayMmddyy(form)));
    if (!refused.empty()) err900(env_, refused);
    form.setNumber(number + 1);
    form.showValues();
  }

  int oneKey(int llcc) {
    std::string answer = " ";
    return acceptField(env_, FieldPlace{.llcc = llcc, .length = 1}, answer);
  }

  Env& env_;
};

}  // namespace

QRV_REGISTER_PROGRAM("QRV2030P", SingleCheck)

}  // namespace qrv
