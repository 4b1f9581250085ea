#pragma once
// The main screen of the account and name maintenance programs: the information window at the
// top left with its code prompt, and the main key bar. The operator types a code; F5 browses
// from it (blank or not), Enter browses from a code that is not blank (a blank one prompts
// again), F8 adds, F7 prints, F1 shows that there is no help, Esc chains back to the menu.
// After an add or a browse the code is blank again; after a print it stays.
//
//   CodePrompt prompt{.title = "[ ACCT # INFORMATION ]", .color = color1, .labelLlcc = 503,
//                     .label = "Account Code: [", .codeLength = 6, .upperCase = true,
//                     .closingBracket = true};
//   return runCodePrompt(env_, parms_, prompt,
//                        {.print = [this] { print(); }, .add = [this] { add(); },
//                         .browse = [this](const std::string& code) { browse(code); }});

#include <functional>
#include <string>

#include "common/link_parms.h"
#include "platform/env.h"
#include "platform/program_control.h"

namespace qrv {

struct CodePrompt {
  std::string title;            // the information window's title
  int color = 65;               // the information window's colour
  int labelLlcc = 0;            // where the label starts
  std::string label;            // "Account Code: [", up to the code field
  int codeLlcc = 518;           // the code field
  int codeLength = 6;           // cells of the code field
  bool upperCase = false;       // letters of the code are upper-cased as typed
  bool closingBracket = false;  // a "]" right after the code field
};

struct CodePromptActions {
  std::function<void()> print;                     // F7
  std::function<void()> add;                       // F8
  std::function<void(const std::string&)> browse;  // F5, or Enter on a code
};

// Shows the screen and runs the prompt until Esc; answers the chain back to the menu with
// `parms` as they then stand.
Transfer runCodePrompt(Env& env, const LinkParms& parms, const CodePrompt& prompt,
                       const CodePromptActions& actions);

}  // namespace qrv
