// The stand-in: one program that answers for every entry name the main menu can start while
// that program is not built yet. It shows the item's name and "NOT INSTALLED" in a window, waits
// for a key and hands control back to QRV0000P with the same LINK-PARMS, so the menu reopens on
// the item.
//
// A stand-in is registered only under a name no program has taken, whichever registers first: a
// real program registered later replaces it (the registry keeps the last one added), one
// registered earlier is left alone. QRV2045P, the automatic checks of package type "P", runs
// whatever answers to QRV2040P.

#include <array>
#include <string>
#include <string_view>
#include <utility>

#include "common/frame.h"
#include "common/keybar.h"
#include "common/link_parms.h"
#include "common/window.h"
#include "platform/env.h"
#include "platform/program_control.h"

namespace qrv {

namespace {

// Every entry name the menu can start, with the item's text.
constexpr std::array<std::pair<std::string_view, std::string_view>, 28> kMenuPrograms{{
    {"QRV1010P", "Company"},
    {"QRV1020P", "System"},
    {"QRV1030P", "Account"},
    {"QRV1040P", "Enterprise"},
    {"QRV1050P", "Name/Address"},
    {"QRV1060P", "Account Balance"},
    {"QRV2010P", "Deposit"},
    {"QRV2020P", "Pocket Check"},
    {"QRV2030P", "Single Check"},
    {"QRV2040P", "Automatic Check"},
    {"QRV2050P", "Non cash/Non check"},
    {"QRV2060P", "Void/Correct (Unposted Only)"},
    {"QRV2070P", "History"},
    {"QRV3010P", "Cash flow"},
    {"QRV4010P", "Adjusting Transactions"},
    {"QRV4020P", "Print/Post Adjustments"},
    {"QRV4030P", "Close/Create Year"},
    {"QRV5010P", "Transaction List"},
    {"QRV5020P", "Account Activity(Check Regst)"},
    {"QRV5030P", "Vendor Activity"},
    {"QRV5040P", "Reconcile Bank Acct"},
    {"QRV5050P", "Cash Flow"},
    {"QRV5060P", "Budget Performance"},
    {"QRV5070P", "Management summary"},
    {"QRV5080P", "Income statement"},
    {"QRV5090P", "Balance Sheet"},
    {"QRV5100P", "Capital Asset Activity"},
    {"QRV5110P", "1099"},
}};

std::string centred(std::string_view text, int width) {
  std::string out(static_cast<std::size_t>(width), ' ');
  std::size_t n = std::min(text.size(), out.size());
  out.replace((out.size() - n) / 2, n, text.substr(0, n));
  return out;
}

class StandIn : public Program {
 public:
  StandIn(Env& env, std::string entry, std::string_view text)
      : env_(env), entry_(std::move(entry)), text_(text) {}

  Transfer run(std::vector<Bytes> params) override {
    LinkParms parms = params.empty() ? LinkParms{} : LinkParms::from(params[0]);
    adoptLinkParms(env_, parms);

    env_.screen.clear();
    showFrame(env_.screen, parms);
    KeyBar bar;
    bar.set(9, caption::kEnter);
    showKeyBar(env_.screen, bar);

    WindowRec window = titledWindow(9, 17, 8, 48, windowColor(parms.number(LP_COLOR_1)),
                                    "[ " + entry_ + " ]", 'D');
    windDsp(env_.screen, window);
    const auto bright = static_cast<unsigned char>(window.winBrightColor);
    const auto plain = static_cast<unsigned char>(window.winFrameColor);
    env_.screen.display(1118, centred(text_, 44), bright);
    env_.screen.display(1218, centred("NOT INSTALLED", 44), bright);
    env_.screen.display(1418, centred("PRESS ANY KEY TO RETURN TO THE MENU", 44), plain);
    env_.terminal.readKey(env_.screen);

    ByteVector back(parms.data.begin(), parms.data.end());
    return Transfer::chain("QRV0000P", {std::move(back)});
  }

 private:
  Env& env_;
  std::string entry_;
  std::string_view text_;
};

const bool kStandInsRegistered = [] {
  ProgramRegistry& registry = ProgramRegistry::instance();
  for (const auto& [entry, text] : kMenuPrograms) {
    if (registry.has(std::string(entry))) continue;
    registry.add(std::string(entry), [entry = std::string(entry), text = text](Env& env) {
      return std::make_unique<StandIn>(env, entry, text);
    });
  }
  if (!registry.has("QRV2045P")) {
    registry.add("QRV2045P",
                 [](Env& env) { return ProgramRegistry::instance().create("QRV2040P", env); });
  }
  return true;
}();

}  // namespace

}  // namespace qrv
