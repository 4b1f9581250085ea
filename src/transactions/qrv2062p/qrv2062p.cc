// QRV2062P: the check correction, from the void and correct list (correct) or the history
// (view only). See transactions/corrections/correction.h.

#include "platform/env.h"
#include "platform/program_control.h"
#include "transactions/corrections/correction.h"

namespace qrv {
namespace {

class CheckCorrection : public Program {
 public:
  explicit CheckCorrection(Env& env) : env_(env) {}
  Transfer run(std::vector<Bytes> params) override {
    return txn::runCorrection(env_, std::move(params), txn::Correcting::Check);
  }

 private:
  Env& env_;
};

}  // namespace

QRV_REGISTER_PROGRAM("QRV2062P", CheckCorrection)

}  // namespace qrv
