// QRV1050P, name and address maintenance: the operator browses the names by their first five
// letters, adds, changes and deletes names, prints the name list (F7, QRV2950P) and a mailing
// label of the highlighted name (Alt-F7, QRV2960P).
//
//   ┌[ NAME AND ADDRESS INFO ]─────┐      ┌──[ NAME & ADDRESS CHOICES ]──────┐
//   │ Name Code: [SMITH            │      │ SMITH          JOHN              │
//   ...                                    │ SMITHFIELD FEED                  │

#include "common/company_rec.h"
#include "common/entry.h"
#include "common/link_parms.h"
#include "common/messages.h"
#include "common/name_rec.h"
#include "common/window.h"
#include "platform/env.h"
#include "platform/keys.h"
#include "platform/program_control.h"
#include "setup/shared/code_prompt.h"
#include "setup/shared/name_form.h"

namespace qrv {
namespace {

constexpr int kCodeField = 518;

class NameMaintenance : public Program {
 public:
  explicit NameMaintenance(Env& env) : env_(env) {}

  Transfer run(std::vector<Bytes> params) override {
    parms_ = params.empty() ? LinkParms{} : LinkParms::from(params[0]);
    adoptLinkParms(env_, parms_);
    company_ = readCompany(env_);
    const CodePrompt prompt{.title = "[ NAME AND ADDRESS INFO ]",
                            .color = windowColor(parms_.number(LP_COLOR_1)),
                            .labelLlcc = 506,
                            .label = "Name Code: [",
                            .codeLlcc = kCodeField,
                            .codeLength = 5};
    return runCodePrompt(env_, parms_, prompt,
                         {.print = [this] { print(); },
                          .add = [this] { add(); },
                          .browse = [this](const std::string& code) { browse(code); }});
  }

 private:
  void print() { env_.control.call("QRV2950P", {parms_.bytes()}); }

  void add() {
    NameRec rec = newNameRecord(0);
    NameEntryWindow entry(env_, parms_, tables_);
    (void)entry.edit(rec, true, company_.bytes(), CounterOnDisk::Raise);
  }

  // The browse list from `code` until Esc (or until an add, or a list left empty).
  void browse(std::string_view code) {
    NameBrowser browser(env_, parms_, tables_);
    if (!browser.start(code)) {
      err900(env_, kNameNotFound);
      return;
    }
    while (true) {
      showNameBrowseKeys(env_, true);
      BrowseKey k = browser.run();
      const std::int64_t number = browser.highlightedNumber();
      NameRec rec = newNameRecord(number);
      if (k.key == keys::kEsc) return;
      if (k.key == keys::kF1) {
        showNoHelp(env_, NoHelp::WithoutStop);
      } else if (k.key == keys::kF8) {
        browser.close();
        add();
        return;  // after an add, the main screen with an empty code
      } else if (k.key == keys::kF7) {
        print();
        if (!browser.start(code, number)) return;
      } else if (number == 0) {
        continue;  // an empty page has no name to act on
      } else if (k.key == keys::kEnter || k.key == keys::kF3) {
        if (!readName(env_, rec)) {
          err900(env_, "NAME NOT FOUND");
        } else if (NameEntryWindow(env_, parms_, tables_)
                       .edit(rec, false, company_.bytes(), CounterOnDisk::Raise) ==
                   NameEntryEnd::Saved) {
          // The list again from the changed name's code.
          if (!browser.start(rec.text(NAME_SEARCH), number)) return;
          continue;
        }
        if (!browser.start(code, number)) return;
      } else if (k.key == keys::kF6) {
        if (readName(env_, rec)) (void)NameEntryWindow(env_, parms_, tables_).confirmDelete(rec);
        if (!browser.start(code, number)) return;
      } else if (k.key == keys::kAltF7) {
        if (readName(env_, rec))
          env_.control.call("QRV2960P", {parms_.bytes(), company_.bytes(), rec.bytes()});
      }
    }
  }

  Env& env_;
  LinkParms parms_;
  CompanyRec company_;
  WinSaveTables tables_;
};

}  // namespace

QRV_REGISTER_PROGRAM("QRV1050P", NameMaintenance)

}  // namespace qrv
