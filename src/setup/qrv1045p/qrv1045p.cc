// QRV1045P: the enterprise look-up window. A called program, with LINK-PARMS and ENT-ENTRY by
// reference:
//
//   LP-REQUEST "R"   no screen: ENT-ENTRY becomes a copy of the first used slot whose ENT-NO
//                    is the one passed, or "no enterprise"
//   anything else    the choices window over the caller's screen, from slot 1: Enter hands
//                    back the highlighted enterprise, Esc "no enterprise"
//
// The table is read afresh at every call; nothing survives between calls. The caller's screen,
// line 25 included, is as it was when the window closes. LINK-PARMS is not changed.

#include <algorithm>
#include <string>

#include "common/ent_rec.h"
#include "common/entry.h"
#include "common/keybar.h"
#include "common/link_parms.h"
#include "common/window.h"
#include "platform/env.h"
#include "platform/program_control.h"
#include "setup/shared/enterprise_choices.h"
#include "setup/shared/enterprise_rules.h"
#include "setup/shared/enterprise_store.h"

namespace qrv {

namespace {

class EnterpriseLookup : public Program {
 public:
  explicit EnterpriseLookup(Env& env) : env_(env) {}

  Transfer run(std::vector<Bytes> params) override {
    if (params.size() < 2 || params[0].size() < LinkParms::kSize ||
        params[1].size() < EntEntry::kSize)
      throw RunEnded{1, "QRV1045P called without LINK-PARMS and ENT-ENTRY"};
    const LinkParms parms = LinkParms::from(params[0]);
    adoptLinkParms(env_, parms);
    Bytes entry = params[1].first(EntEntry::kSize);

    const EntTable table = enterprises::readTable(env_);
    const EntEntry chosen =
        parms.text(LP_REQUEST) == "R" ? readByNumber(table, entry) : pick(parms, table);
    std::copy(chosen.data.begin(), chosen.data.end(), entry.begin());
    return Transfer::back();
  }

 private:
  static EntEntry readByNumber(const EntTable& table, ConstBytes entry) {
    const std::optional<std::int64_t> number = getNumber(entry, ENT_NO);
    if (!number) return enterprises::noEnterprise();
    const std::optional<int> slot = enterprises::findForRead(table, *number);
    return slot ? table.entry(*slot) : enterprises::noEnterprise();
  }

  EntEntry pick(const LinkParms& parms, const EntTable& table) {
    // Line 25 belongs to the caller: keep it and put it back with the window.
    const SavedLine line25 = saveLine25(env_.screen);

    WinSaveTables tables;
    enterprises::ChoicesWindow window(env_, tables, windowColor(parms.number(LP_COLOR_1)));
    window.showTable(table);
    showKeyBar(env_.screen, standardEnterpriseKeyBar());

    EntEntry chosen = enterprises::noEnterprise();
    while (true) {
      const enterprises::ChoicesWindow::Choice choice = window.run();
      if (choice.key == keys::kEsc) break;
      if (choice.key == keys::kEnter && choice.index >= 0) {
        chosen = table.entry(choice.index);
        break;
      }
      if (choice.key == keys::kF1 || choice.key == keys::kF10)
        showNoHelp(env_, NoHelp::WithoutStop);
    }
    window.close();
    restoreLine25(env_.screen, line25);
    return chosen;
  }

  Env& env_;
};

}  // namespace

QRV_REGISTER_PROGRAM("QRV1045P", EnterpriseLookup)

}  // namespace qrv
