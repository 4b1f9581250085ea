// QRV1035P, the account look-up window: called over a transaction program's screen with
// LINK-PARMS, the company record and an ACCT-REC. By LP-REQUEST it reads one account by number
// without a screen ("R"), opens the entry window on the account passed ("E") or on a new one
// ("A"), or shows the choices window from the abbreviation passed, where the operator picks an
// account with Enter or adds, changes and deletes accounts on the spot. Byte 0 of LINK-PARMS
// ("B", "E", "R") lists only accounts of that type.
//
// "No account" comes back as ACCT-NO "00000000" with abbreviation and description spaces. Every
// call starts afresh, and the screen under each window is put back, so the caller's screen is as
// it was when the call returns.

#include <algorithm>
#include <optional>
#include <string>

#include "common/company_rec.h"
#include "common/entry.h"
#include "common/keybar.h"
#include "common/link_parms.h"
#include "common/messages.h"
#include "platform/env.h"
#include "platform/keys.h"
#include "platform/program_control.h"
#include "setup/shared/account_form.h"
#include "setup/shared/account_rules.h"

namespace qrv {
namespace {

using namespace accounts;

constexpr int kTypeHelpRow = 5;

template <typename Rec>
Rec recordFrom(ConstBytes bytes) {
  Rec rec;
  std::copy_n(bytes.begin(), std::min(bytes.size(), Rec::kSize), rec.data.begin());
  return rec;
}

class AccountLookUp : public Program {
 public:
  explicit AccountLookUp(Env& env) : env_(env) {}

  Transfer run(std::vector<Bytes> params) override {
    if (params.size() < 3) return Transfer::back();
    const LinkParms parms = LinkParms::from(params[0]);
    adoptLinkParms(env_, parms);
    const CompanyRec company = recordFrom<CompanyRec>(params[1]);
    const AcctRec passed = recordFrom<AcctRec>(params[2]);
    AcctRec account = passed;

    AccountSession session(env_, parms, kTypeHelpRow);
    session.typeFilter = parms.text(LP_WRITE_FLAG)[0];
    const char request = parms.text(LP_REQUEST)[0];

    if (request == 'R') {
      session.start(company, false);
      if (!session.store.read(account)) setNoAccount(account);
    } else {
      const SavedLine line25 = saveLine25(env_.screen);
      const int cursorRow = env_.screen.cursorRow(), cursorCol = env_.screen.cursorCol();
      const bool cursorVisible = env_.screen.cursorVisible();
      saveUnderChoices(session);
      session.start(company);
      if (request == 'E') {
        (void)enterAccount(session, account, false);
      } else if (request == 'A') {
        account = newAccount();
        (void)enterAccount(session, account, true);
      } else {
        account = browse(session, passed);
      }
      eraseChoices(session);
      restoreLine25(env_.screen, line25);
      env_.screen.setCursor(cursorRow, cursorCol, cursorVisible);
    }
    std::copy_n(account.data.begin(), std::min(params[2].size(), AcctRec::kSize),
                params[2].begin());
    return Transfer::back();
  }

 private:
  // The choices window from the abbreviation passed: the account chosen with Enter, or "no
  // account" (the record as passed with ACCT-NO zero and no abbreviation or description).
  AcctRec browse(AccountSession& session, const AcctRec& passed) {
    AcctRec nothing = passed;
    setNoAccount(nothing);
    AcctRec work = passed;

    BrowseRules rules;
    rules.upOnFirst = Paging::Nothing;
    rules.downOnLast = Paging::NextPage;
    rules.pgUpOnFirst = Paging::FirstPage;
    rules.pgDnOnLast = Paging::NextPage;
    BrowseList list(browseLayout(session), rules);
    KeyBar bar = maintenanceListKeyBar();
    bar.set(7, caption::kBlank);

    while (true) {
      // The list from the abbreviation in the record: after a change, add or delete it was
      // cleared, so the list then starts from the first account.
      AccountBrowser browser(session, work.text(ACCT_ABBREV));
      AccountPage page = browser.first();
      if (!page.found) {
        err900(env_, kAccountNotFoundAdd);
        return nothing;
      }
      drawChoices(session);
      list.show(env_.screen, AccountBrowser::rowsOf(page));
      showKeyBar(env_.screen, bar);

      bool restart = false;
      while (!restart) {
        BrowseKey k = list.run(env_, [&](Page which) { return browser.read(which); });
        if (k.key == keys::kEsc) return nothing;
        if (k.key == keys::kF1 || k.key == keys::kF10) {
          showNoHelp(env_, NoHelp::WithoutStop);
          continue;
        }
        if (k.key == keys::kF8) {
          work = newAccount();
          (void)enterAccount(session, work, true);
          restart = true;
        } else if ((k.key == keys::kEnter || k.key == keys::kF3 || k.key == keys::kF6) &&
                   k.row >= 0) {
          AcctRec chosen = browser.account(k.row);
          if (!session.store.read(chosen)) {
            err900(env_, kAcctNotFound);
          } else if (k.key == keys::kEnter) {
            return chosen;
          } else {
            work = chosen;
            if (k.key == keys::kF3)
              (void)enterAccount(session, work, false);
            else
              (void)deleteAccount(session, work);
          }
          restart = true;
        }
        if (restart) clearEntryFields(work);
      }
    }
  }

  Env& env_;
};

}  // namespace

QRV_REGISTER_PROGRAM("QRV1035P", AccountLookUp)

}  // namespace qrv
