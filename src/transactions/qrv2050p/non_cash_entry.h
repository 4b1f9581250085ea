#pragma once
// The screens of a non-cash transaction (QRV2050P): the effective date window, the take-from
// and apply-to windows of ten lines each, the look-ups, and the save of non_cash.h on F9.
// Another program that keeps non-cash books of its own kind (the year-end adjusting
// transactions) runs the same screens with its own NonCashBooks:
//
//   class AdjustingEntry : public Program {
//    public:
//     explicit AdjustingEntry(Env& env) : env_(env) {}
//     Transfer run(std::vector<Bytes> params) override {
//       return noncash::runNonCashEntry(env_, std::move(params), noncash::adjustingBooks());
//     }
//    private:
//     Env& env_;
//   };

#include <vector>

#include "platform/bytes.h"
#include "platform/env.h"
#include "platform/program_control.h"
#include "transactions/qrv2050p/non_cash.h"

namespace qrv::noncash {

// Runs the screens with LINK-PARMS in params[0] until the operator leaves (Esc, Esc) or the
// year's transaction file is missing; answers the chain back to QRV0000P with LINK-PARMS.
Transfer runNonCashEntry(Env& env, std::vector<Bytes> params, const NonCashBooks& books);

}  // namespace qrv::noncash
