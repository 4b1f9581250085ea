#pragma once
// The save of a corrected deposit or check: one unit of work that rewrites the transaction in
// place, or changes nothing.
//
//   1. the header is read by its key as it is on disk: a transaction deleted meanwhile answers
//      "NO TRANSACTION FOUND", one voided meanwhile "CANNOT CHANGE VOIDED REC";
//   2. the header is built again from the form with the same key; its bank account, number and
//      amount are kept from the record on disk (a correction never changes them, so the bank
//      balance is not touched);
//   3. the lines with an amount are written as details "01", "02", ... (rewritten where the
//      record is there), and every other detail record of the transaction is deleted, so a line
//      the correction dropped never comes back at the next load. A single-line transaction
//      keeps no details.

#include <string>
#include <string_view>

#include "platform/env.h"
#include "transactions/form/txn_save.h"

namespace qrv::txn {

inline constexpr std::string_view kCannotChangeVoided = "CANNOT CHANGE VOIDED REC";

// Rewrites the transaction with the 12-byte header key `key` in the files of year `yy` from
// `values`. Answers the message when nothing was written, empty when saved.
std::string rewriteTransaction(Env& env, std::string_view yy, std::string_view key,
                               const TxnValues& values);

}  // namespace qrv::txn
