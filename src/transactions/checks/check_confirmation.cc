#include "transactions/checks/check_confirmation.h"

#include "common/entry.h"
#include "common/messages.h"
#include "common/window.h"
#include "platform/field_accept.h"

namespace qrv::txn {

namespace {

constexpr int kF1 = 2;
constexpr int kF6 = 7;

// Reads a single keystroke through a one-character field at llcc and answers the key number. The
// typed character itself is thrown away.
int oneKey(Env& env, int llcc) {
  std::string answer = " ";
  return acceptField(env, FieldPlace{.llcc = llcc, .length = 1}, answer);
}

}  // namespace

CheckAnswer confirmPrintedCheck(Env& env, const ConfirmationLayout& layout, int color,
                                std::string_view number) {
  WinSaveTables tables;
  WindowRec box = titledWindow(layout.row, 4, 4, 32, color, "");
  const SavedLine line25 = saveLine25(env.screen);
  winSavScrn(env.screen, box, tables);
  CheckAnswer answer = CheckAnswer::Good;
  while (true) {
    // The window is redrawn at the top of every round, so help text or the void prompt from the
    // round before is covered.
    windDsp(env.screen, box);
    const auto attr = static_cast<unsigned char>(box.winFrameColor);
    for (const ConfirmationText& t : layout.question) env.screen.display(t.llcc, t.text, attr);
    showKeyBar(env.screen, layout.bar);
    beep9987(env);
    const int key = oneKey(env, layout.questionAt);
    if (key == kF1) {
      showNoHelp(env, NoHelp::WithStop);
      continue;
    }
    if (key == kF6) {
      env.screen.display(layout.confirmVoid.llcc, layout.confirmVoid.text, attr);
      beep9987(env);
      // Any key other than a second F6 drops the void and asks the question again.
      if (oneKey(env, layout.confirmVoidAt) != kF6) continue;
      windDsp(env.screen, box);  // the question's texts go before the void's
      env.screen.display(layout.voidNumberAt, "VOID CHECK #" + std::string(number), attr);
      for (const ConfirmationText& t : layout.loadNewForm) env.screen.display(t.llcc, t.text, attr);
      beep9987(env);
      (void)oneKey(env, layout.loadNewFormAt);
      answer = CheckAnswer::Void;
    } else if (key == keynum::kEsc && layout.escStops) {
      answer = CheckAnswer::GoodThenStop;
    } else if (key != keynum::kEnter && !layout.otherKeysAccept) {
      continue;
    }
    break;
  }
  winErasScrn(env.screen, box, tables);
  restoreLine25(env.screen, line25);
  return answer;
}

}  // namespace qrv::txn
