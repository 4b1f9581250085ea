// QRV2050P: non-cash transactions, the menu's Transactions / Non cash. Started by the menu with
// LINK-PARMS; Esc, Esc hands control back to QRV0000P with the same record.

#include "platform/program_control.h"
#include "transactions/qrv2050p/non_cash_entry.h"

namespace qrv {
namespace {

class NonCashTransactions : public Program {
 public:
  explicit NonCashTransactions(Env& env) : env_(env) {}
  Transfer run(std::vector<Bytes> params) override {
    return noncash::runNonCashEntry(env_, std::move(params), noncash::fiscalYearBooks());
  }

 private:
  Env& env_;
};

}  // namespace

QRV_REGISTER_PROGRAM("QRV2050P", NonCashTransactions)

}  // namespace qrv
