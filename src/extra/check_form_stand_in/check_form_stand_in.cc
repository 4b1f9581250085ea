// The stand-in for the print programs of check types 3 to 9 (QRV2033P ... QRV2039P), which
// print other makers' check forms and are installed apart from this system. Until one is, the
// stand-in takes the call with the same parameters (LINK-PARMS, ENTRY-REC, the transaction
// record and, except for type 3, DTL-TABLE), shows "CHECK FORM n NOT INSTALLED" on line 25 and
// answers "X" in LP-REQUEST, as a print the operator cancelled: the caller saves nothing.
//
// A real print program registered under one of these names replaces the stand-in, whichever
// registers first (as the menu's stand-in does).

#include <string>

#include "common/link_parms.h"
#include "common/messages.h"
#include "platform/env.h"
#include "platform/program_control.h"

namespace qrv {

namespace {

class CheckFormStandIn : public Program {
 public:
  CheckFormStandIn(Env& env, char checkType) : env_(env), checkType_(checkType) {}

  Transfer run(std::vector<Bytes> params) override {
    if (params.empty() || params[0].size() < LinkParms::kSize)
      throw RunEnded{1, std::string("QRV203") + checkType_ + "P called without LINK-PARMS"};
    LinkParms parms = LinkParms::from(params[0]);
    adoptLinkParms(env_, parms);
    notice(env_, std::string("CHECK FORM ") + checkType_ + " NOT INSTALLED");
    parms.setText(LP_REQUEST, "X");
    parms.copyTo(params[0]);
    return Transfer::back();
  }

 private:
  Env& env_;
  char checkType_;
};

const bool kCheckFormStandInsRegistered = [] {
  ProgramRegistry& registry = ProgramRegistry::instance();
  for (char type = '3'; type <= '9'; ++type) {
    std::string entry = std::string("QRV203") + type + "P";
    if (registry.has(entry)) continue;
    registry.add(entry, [type](Env& env) { return std::make_unique<CheckFormStandIn>(env, type); });
  }
  return true;
}();

}  // namespace

}  // namespace qrv
