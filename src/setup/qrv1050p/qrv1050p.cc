// QRV1050P, name and address maintenance: the operator browses the names by their first five
// letters, adds, changes and deletes names, prints the name list (F7, QRV2950P) and a mailing
// label of the highlighted name (Alt-F7, QRV2960P).
//
//   ┌[ NAME AND ADDRESS INFO ]─────┐      ┌──[ NAME & ADDRESS CHOICES ]──────┐
//   │ Name Code: [SMITH            │      │ SMITH          JOHN              │
//   ...                                    │ SMITHFIELD FEED                  │

#include "common/company_rec.h"
#include "common/entry.h"
#include "common/frame.h"
#include "common/keybar.h"
#include "common/link_parms.h"
#include "common/messages.h"
#include "common/name_rec.h"
#include "common/window.h"
#include "platform/env.h"
#include "platform/field_accept.h"
#include "platform/keys.h"
#include "platform/program_control.h"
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
    showMainScreen();

    std::string code(5, ' ');
    while (true) {
      int keyNumber = acceptField(env_, FieldSpec{.llcc = kCodeField, .length = 5}, code);
      switch (keyNumber) {
        case keynum::kEsc:
          return Transfer::chain("QRV0000P", {ByteVector(parms_.data.begin(), parms_.data.end())});
        case 2:  // F1
          showNoHelp(env_, NoHelp::WithoutStop);
          break;
        case 8:  // F7
          print();
          break;
        case 9:  // F8
          add();
          code.assign(5, ' ');
          break;
        case 6:  // F5
          browse(code);
          code.assign(5, ' ');
          break;
        case keynum::kEnter:
          if (code.find_first_not_of(' ') == std::string::npos) break;  // the prompt again
          browse(code);
          code.assign(5, ' ');
          break;
        default:
          break;
      }
      showMainScreen(code);
    }
  }

 private:
  void showMainScreen(std::string_view code = "     ") {
    WindowRec info = titledWindow(4, 1, 6, 32, static_cast<int>(parms_.numberOr(LP_COLOR_1, 65)),
                                  "[ NAME AND ADDRESS INFO ]");
    if (!drawn_) {
      env_.screen.clear();
      showFrame(env_.screen, parms_);
      windDsp(env_.screen, info);
      env_.screen.display(506, "Name Code: [", static_cast<unsigned char>(info.winFrameColor));
      drawn_ = true;
    }
    env_.screen.display(kCodeField, code,
                        static_cast<unsigned char>(windowFrameColor(info.winColor)));
    showKeyBar(env_.screen, maintenanceMainKeyBar());
  }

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
  bool drawn_ = false;
};

}  // namespace

QRV_REGISTER_PROGRAM("QRV1050P", NameMaintenance)

}  // namespace qrv
