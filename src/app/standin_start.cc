// A stand-in start program for builds without the main menu (QRV0000P): it shows the common
// frame and ends on Esc. Delete this file, and its name in startEntry (run_options.cc), once the
// menu is in every build.

#include "common/frame.h"
#include "common/keybar.h"
#include "platform/env.h"

namespace qrv {

namespace {

class StandInStart : public Program {
 public:
  explicit StandInStart(Env& env) : env_(env) {}

  Transfer run(std::vector<Bytes>) override {
    env_.screen.clear();
    showFrame(env_.screen, "QUORVEL", frameDate(env_.clock.today()));
    showKeyBar(env_.screen, KeyBar().set(10, caption::kEscAbort));
    env_.screen.display(1205, "The main menu is not part of this build. Press Esc to leave.",
                        attrs::kNormal);
    while (env_.terminal.readKey(env_.screen) != keys::kEsc) {
    }
    return Transfer::exit(0);
  }

 private:
  Env& env_;
};

}  // namespace

QRV_REGISTER_PROGRAM("QRVSTANDIN", StandInStart)

}  // namespace qrv
