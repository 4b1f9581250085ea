// QRV1055P, the name look-up window: called over a check or deposit screen with LINK-PARMS, the
// caller's company record and a NAME-REC, all by reference.
//
//   LP-REQUEST  action                                          NAME-REC on return
//   "R"         read the name by NAME-NO, no screen             the name, or "no name"
//   "E"         change in the entry window                      as saved, or as left
//   "A"         add in the entry window                         the new name; byte 0 "W"
//   "D"         delete with the confirmation                    the record passed
//   other       browse from the first five letters of the name  the chosen name, or "no name"
//
// Byte 0 on entry filters the list ("R" receivables only, "V" all but receivables). After an add
// it is "W": the window raised CO-LAST-VENDOR in the caller's copy of the company record and the
// caller rewrites it. The window never writes the company file itself; the name is written in a
// unit of work that takes its number from the counter on disk and passes over numbers already
// given out, so two operators adding at once never share a number.

#include <algorithm>

#include "common/company_rec.h"
#include "common/entry.h"
#include "common/keybar.h"
#include "common/link_parms.h"
#include "common/messages.h"
#include "common/name_rec.h"
#include "common/window.h"
#include "platform/env.h"
#include "platform/keys.h"
#include "platform/program_control.h"
#include "setup/shared/name_form.h"

namespace qrv {
namespace {

class NameLookUp : public Program {
 public:
  explicit NameLookUp(Env& env) : env_(env) {}

  Transfer run(std::vector<Bytes> params) override {
    if (params.size() < 3 || params[0].size() < LinkParms::kSize ||
        params[1].size() < CompanyRec::kSize || params[2].size() < NameRec::kSize)
      throw RunEnded{1, "QRV1055P called without LINK-PARMS, company record and NAME-REC"};
    linkBytes_ = params[0];
    company_ = params[1];
    nameBytes_ = params[2];
    parms_ = LinkParms::from(linkBytes_);
    adoptLinkParms(env_, parms_);
    filter_ = linkBytes_[0];
    std::copy_n(nameBytes_.begin(), NameRec::kSize, rec_.data.begin());

    const char request = linkBytes_[1];
    if (request == 'R') {
      if (!readName(env_, rec_)) rec_ = noName();
      handBack();
      return Transfer::back();
    }

    // The windows draw over the caller's screen; line 25 is the caller's key bar.
    const SavedLine line25 = saveLine25(env_.screen);
    runRequest(request);
    restoreLine25(env_.screen, line25);
    handBack();
    return Transfer::back();
  }

 private:
  void runRequest(char request) {
    NameEntryWindow entry(env_, parms_, tables_);
    switch (request) {
      case 'E':
        if (!blankName(rec_) && !readName(env_, rec_)) {
          err900(env_, kNameNotFound);
          rec_ = noName();
          return;
        }
        (void)entry.edit(rec_, false, company_, CounterOnDisk::LeaveToCaller);
        return;
      case 'A': {
        NameRec added = newNameRecord(0);
        if (entry.edit(added, true, company_, CounterOnDisk::LeaveToCaller) ==
            NameEntryEnd::Saved) {
          markAdded();
          rec_ = added;
          return;
        }
        browse("", 0);  // after an abandoned add, the list from the first name
        return;
      }
      case 'D':
        (void)entry.confirmDelete(rec_);
        return;
      default:
        browse(rec_.text(NAME_SEARCH), 0);
        return;
    }
  }

  // The list from `code`: Enter hands the highlighted name back; Esc, or nothing to show,
  // hands back "no name".
  void browse(std::string code, std::int64_t highlight) {
    NameBrowser browser(env_, parms_, tables_, filter_);
    if (!browser.start(code, highlight)) {
      err900(env_, kNameNotFound);
      rec_ = noName();
      return;
    }
    while (true) {
      showNameBrowseKeys(env_, false);
      BrowseKey k = browser.run();
      const std::int64_t number = browser.highlightedNumber();
      NameRec rec = newNameRecord(number);
      bool listAgain = false;
      if (k.key == keys::kEsc) {
        rec_ = noName();
        return;
      }
      if (k.key == keys::kF1) {
        showNoHelp(env_, NoHelp::WithoutStop);
      } else if (k.key == keys::kF8) {
        NameRec added = newNameRecord(0);
        if (NameEntryWindow(env_, parms_, tables_)
                .edit(added, true, company_, CounterOnDisk::LeaveToCaller) == NameEntryEnd::Saved) {
          markAdded();
          code = added.text(NAME_SEARCH);
          highlight = added.numberOr(NAME_NO, 0);
        } else {
          code.clear();  // after an abandoned add, the list from the first name
          highlight = 0;
        }
        listAgain = true;
      } else if (number == 0) {
        continue;  // an empty page has no name to act on
      } else if (k.key == keys::kEnter) {
        if (readName(env_, rec)) {
          rec_ = rec;
          return;
        }
        err900(env_, kNameNotFound);
        listAgain = true;
      } else if (k.key == keys::kF3) {
        if (readName(env_, rec))
          (void)NameEntryWindow(env_, parms_, tables_)
              .edit(rec, false, company_, CounterOnDisk::LeaveToCaller);
        highlight = number;
        listAgain = true;
      } else if (k.key == keys::kF6) {
        if (readName(env_, rec)) (void)NameEntryWindow(env_, parms_, tables_).confirmDelete(rec);
        listAgain = true;
      }
      if (listAgain && !browser.start(code, highlight)) {
        err900(env_, kNameNotFound);
        rec_ = noName();
        return;
      }
    }
  }

  static bool blankName(const NameRec& rec) {
    return rec.text(NAME_TEXT).find_first_not_of(' ') == std::string::npos;
  }

  // A name was added in this call: the caller's company record changed and must be rewritten.
  void markAdded() { added_ = true; }

  void handBack() {
    std::copy_n(rec_.data.begin(), NameRec::kSize, nameBytes_.begin());
    if (added_) linkBytes_[0] = 'W';
  }

  Env& env_;
  Bytes linkBytes_;
  Bytes company_;
  Bytes nameBytes_;
  LinkParms parms_;
  NameRec rec_;
  char filter_ = ' ';
  bool added_ = false;
  WinSaveTables tables_;
};

}  // namespace

QRV_REGISTER_PROGRAM("QRV1055P", NameLookUp)

}  // namespace qrv
