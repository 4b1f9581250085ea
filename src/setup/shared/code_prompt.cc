/*
 * Runs the main screen's code prompt. The screen is drawn once, then each key read from the code
 * field is passed to the caller's print, add or browse action, and the code and key bar are
 * redrawn after every key. A `drawn` flag shared by runCodePrompt and showCodeScreen stops the
 * screen from being cleared and the frame, window and label from being redrawn after the first
 * pass. The loop ends only on Esc, which answers a chain to QRV0000P carrying the link parameters'
 * bytes.
 */
#include "setup/shared/code_prompt.h"

#include "common/entry.h"
#include "common/field.h"
#include "common/frame.h"
#include "common/keybar.h"
#include "common/messages.h"
#include "common/window.h"
#include "platform/field_accept.h"
#include "platform/keys.h"

namespace qrv {

namespace {

// Draws the frame, the window and its label (the first time only), then the code and the bar.
void showCodeScreen(Env& env, const LinkParms& parms, const CodePrompt& prompt,
                    std::string_view code, bool& drawn) {
  // The window record is rebuilt on every call, drawn or not, because its colour gives the
  // attribute the code is shown in each time.
  WindowRec info = titledWindow(4, 1, 6, 32, prompt.color, prompt.title);
  const auto labelAttr = static_cast<unsigned char>(windowFrameColor(info.winColor));
  if (!drawn) {
    env.screen.clear();
    showFrame(env.screen, parms);
    windDsp(env.screen, info);
    env.screen.display(prompt.labelLlcc, prompt.label, labelAttr);
    if (prompt.closingBracket)
      env.screen.display(prompt.codeLlcc + prompt.codeLength, "]", labelAttr);
    drawn = true;
  }
  // The whole field is rewritten, so a code set back to blank wipes what was typed.
  env.screen.display(prompt.codeLlcc, code, labelAttr);
  showKeyBar(env.screen, maintenanceMainKeyBar());
}

}  // namespace

Transfer runCodePrompt(Env& env, const LinkParms& parms, const CodePrompt& prompt,
                       const CodePromptActions& actions) {
  // A field's worth of spaces. It is the starting code and the value the code is reset to after an
  // add or a browse.
  const std::string blank(static_cast<std::size_t>(prompt.codeLength), ' ');
  bool drawn = false;
  showCodeScreen(env, parms, prompt, blank, drawn);

  std::string code = blank;
  const FieldPlace place{
      .llcc = prompt.codeLlcc, .length = prompt.codeLength, .upperCase = prompt.upperCase};
  while (true) {
    switch (acceptField(env, place, code)) {
      case keynum::kEsc:
        return Transfer::chain("QRV0000P", {ByteVector(parms.data.begin(), parms.data.end())});
      case 2:  // F1
        showNoHelp(env, NoHelp::WithoutStop);
        break;
      case 8:  // F7
        actions.print();
        break;
      case 9:  // F8
        actions.add();
        code = blank;
        break;
      case 6:  // F5: browse from the code, blank or not
        actions.browse(code);
        code = blank;
        break;
      case keynum::kEnter:
        // A blank Enter calls no action; the loop still redraws the blank code.
        if (isBlank(code)) break;  // the prompt again
        actions.browse(code);
        code = blank;
        break;
      default:
        break;
    }
    // This runs for every key, unhandled ones included.
    showCodeScreen(env, parms, prompt, code, drawn);
  }
}

}  // namespace qrv
