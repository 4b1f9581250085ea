// The stand-in for the check forms of types 3 to 9: a call is answered as a cancelled print.

#include <gtest/gtest.h>

#include "platform/program_control.h"
#include "support/scripted_env.h"

namespace qrv {
namespace {

TEST(CheckFormStandIn, EveryTypeFrom3To9SaysNotInstalledAndAnswersCancelled) {
  for (char type = '3'; type <= '9'; ++type) {
    test::ScriptedEnv s("{Enter}");
    LinkParms parms = s.linkParms();
    FixedRecord<294> entry;
    FixedRecord<100> txn;
    std::vector<Bytes> params{parms.bytes(), entry.bytes(), txn.bytes()};
    FixedRecord<500> details;
    if (type != '3') params.push_back(details.bytes());  // type 3 gets three parameters
    const std::string name = std::string("QRV203") + type + "P";
    std::string seen;
    s.terminal.onEveryKey([&](const Screen&, std::size_t, Key) {
      if (seen.empty()) seen = s.line(25);
    });
    s.env.control.call(name, params);
    EXPECT_EQ(seen.substr(1, 26), std::string("CHECK FORM ") + type + " NOT INSTALLED") << name;
    EXPECT_EQ(parms.text(LP_REQUEST), "X") << name;
    EXPECT_EQ(s.printed(), "") << name;
  }
}

}  // namespace
}  // namespace qrv
