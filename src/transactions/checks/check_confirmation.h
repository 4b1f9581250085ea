#pragma once
// The question after a check was printed: is it good? A small untitled window over the form
// (the single check and the automatic checks place it and word it each their own way):
//   Enter                               the check is good
//   any other key                       the question again (with `otherKeysAccept`: good)
//   F1                                  "NO HELP ON THIS SCREEN." and the question again
//   F6, then F6 again                   the check is void: the operator is told to load a new
//                                       form ("VOID CHECK #0000123 ...") and presses a key
//   F6, then another key                the question again
//   Esc                                 good, and the run stops after it (where `escStops`)
// The screen under the window and line 25 are put back before it answers.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/keybar.h"
#include "platform/env.h"

namespace qrv::txn {

struct ConfirmationText {
  int llcc = 0;
  std::string text;
};

struct ConfirmationLayout {
  int row = 12;                            // top of the window (column 4, 4 by 32)
  std::vector<ConfirmationText> question;  // "CHECK CONFIRMATION: " ...
  int questionAt = 0;                      // where the one key is accepted
  ConfirmationText confirmVoid;            // "PRESS F6 TO CONFIRM VOID"
  int confirmVoidAt = 0;
  int voidNumberAt = 0;                       // "VOID CHECK #" and the seven digits
  std::vector<ConfirmationText> loadNewForm;  // "LOAD NEW CHECK ..."
  int loadNewFormAt = 0;
  KeyBar bar;
  bool escStops = false;
  bool otherKeysAccept = false;
};

enum class CheckAnswer { Good, GoodThenStop, Void };

// Asks until answered; `color` is the window colour, `number` the check number as shown.
CheckAnswer confirmPrintedCheck(Env& env, const ConfirmationLayout& layout, int color,
                                std::string_view number);

}  // namespace qrv::txn
