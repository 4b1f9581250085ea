// QRV1030P, account maintenance: the operator browses the chart of accounts in abbreviation
// order, adds, changes and deletes accounts and prints the account list (QRV2930P).
//
//   ┌[ ACCT # INFORMATION ]────────┐     ┌──[ ACCT # CHOICES ]──────────────────┐
//   │ Account Code: [FEED  ]       │     │ FEED   FEED PURCHASED              E │
//   │                              │     │ FERT   FERTILIZER                  E │
//   └──────────────────────────────┘     │ NO ACCT #  REMAINING                 │

#include <optional>
#include <string>

#include "common/company_rec.h"
#include "common/entry.h"
#include "common/keybar.h"
#include "common/link_parms.h"
#include "common/messages.h"
#include "common/window.h"
#include "platform/env.h"
#include "platform/field_accept.h"
#include "platform/keys.h"
#include "platform/program_control.h"
#include "setup/shared/account_form.h"
#include "setup/shared/account_rules.h"
#include "setup/shared/code_prompt.h"

namespace qrv {
namespace {

using namespace accounts;

constexpr int kCodeField = 518;
constexpr int kCodeLength = 6;
constexpr int kTypeHelpRow = 10;

class AccountMaintenance : public Program {
 public:
  explicit AccountMaintenance(Env& env) : env_(env) {}

  Transfer run(std::vector<Bytes> params) override {
    parms_ = params.empty() ? LinkParms{} : LinkParms::from(params[0]);
    adoptLinkParms(env_, parms_);
    session_.emplace(env_, parms_, kTypeHelpRow);
    session_->start(readCompany(env_));
    const CodePrompt prompt{.title = "[ ACCT # INFORMATION ]",
                            .color = session_->color1(),
                            .labelLlcc = 503,
                            .label = "Account Code: [",
                            .codeLlcc = kCodeField,
                            .codeLength = kCodeLength,
                            .upperCase = true,
                            .closingBracket = true};
    return runCodePrompt(env_, parms_, prompt,
                         {.print = [this] { print(); },
                          .add = [this] { add(); },
                          .browse = [this](const std::string& code) { browse(code); }});
  }

 private:
  void add() {
    AcctRec account = newAccount();
    (void)enterAccount(*session_, account, true);
  }

  // The browse list from `code` until Esc, an add, or a list with nothing left to show.
  void browse(const std::string& code) {
    std::optional<AccountBrowser> browser;
    BrowseRules rules;
    rules.upOnFirst = Paging::Nothing;
    rules.downOnLast = Paging::NextPage;
    rules.pgUpOnFirst = Paging::Nothing;
    rules.pgDnOnLast = Paging::Nothing;
    BrowseList list(browseLayout(*session_), rules);
    bool windowOpen = false;

    // (Re)builds the rows from `from`; false when no abbreviation is that high.
    auto build = [&](const std::string& from) {
      browser.emplace(*session_, from);
      AccountPage page = browser->first();
      if (!page.found) {
        if (windowOpen) eraseChoices(*session_);
        windowOpen = false;
        err900(env_, kAccountNotFoundAdd);
        return false;
      }
      if (!windowOpen) {
        saveUnderChoices(*session_);
        drawChoices(*session_);
        windowOpen = true;
      }
      list.show(env_.screen, AccountBrowser::rowsOf(page));
      showKeyBar(env_.screen, maintenanceListKeyBar());
      return true;
    };
    if (!build(code)) return;

    std::string from = code;
    while (true) {
      BrowseKey k = list.run(env_, [&](Page which) { return browser->read(which); });
      if (k.key == keys::kEsc) break;
      if (k.key == keys::kF1) {
        showNoHelp(env_, NoHelp::WithoutStop);
        continue;
      }
      if (k.key == keys::kF8) {
        eraseChoices(*session_);
        windowOpen = false;
        add();
        return;  // after an add, the main screen with an empty code
      }
      if (k.key == keys::kF7) {
        print();
        if (!build(from)) return;
        continue;
      }
      const bool change = k.key == keys::kEnter || k.key == keys::kF3;
      if ((!change && k.key != keys::kF6) || k.row < 0) continue;

      AcctRec account = browser->account(k.row);
      if (!session_->store.read(account)) {
        err900(env_, kAcctNotFound);
      } else if (change) {
        // After a change, the list from the changed account's abbreviation.
        if (enterAccount(*session_, account, false) == EntryEnd::Saved)
          from = account.text(ACCT_ABBREV);
      } else {
        (void)deleteAccount(*session_, account);
      }
      if (!build(from)) return;
    }
    if (windowOpen) eraseChoices(*session_);
  }

  // The print window: the standard list, or the custom list by abbreviation or by number.
  void print() {
    WindowRec window = titledWindow(8, 42, 4, 32, session_->color1(), "");
    winSavScrn(env_.screen, window, session_->printSave);
    windDsp(env_.screen, window);
    const auto attr = static_cast<unsigned char>(window.winFrameColor);
    FieldPlace answerSpec;
    answerSpec.llcc = 972;
    answerSpec.length = 1;
    answerSpec.upperCase = true;

    std::optional<char> list;
    while (!list) {
      // Padded to the answer's cell, so nothing of the longer sort question stays behind.
      env_.screen.display(943, "(C)ustom or (S)ample Accts?  ", attr);
      std::string answer = " ";
      if (acceptField(env_, answerSpec, answer) == keynum::kEsc) break;
      if (answer == "S") {
        list = ' ';
      } else if (answer == "C") {
        env_.screen.display(943, "Sort by (A)bbrev or (N)umber? ", attr);
        answer = " ";
        if (acceptField(env_, answerSpec, answer) == keynum::kEsc) break;
        if (answer == "A" || answer == "N") list = answer[0];
      }
    }
    winErasScrn(env_.screen, window, session_->printSave);
    if (!list) return;

    parms_.setText(LP_REQUEST, std::string(1, *list));
    env_.control.call("QRV2930P", {parms_.bytes(), session_->standard.bytes()});
    parms_.setText(LP_REQUEST, " ");
    adoptLinkParms(env_, parms_);
  }

  Env& env_;
  LinkParms parms_;
  std::optional<AccountSession> session_;
};

}  // namespace

QRV_REGISTER_PROGRAM("QRV1030P", AccountMaintenance)

}  // namespace qrv
