#pragma once
// The deposit correction (QRV2061P) and the check correction (QRV2062P): one saved deposit or
// check shown in the screens of its entry program. Started from the void and correct list
// (QRV2060P) the operator may change its date, payee and distribution, never its bank account,
// number or amount, so the bank balance stays; F7 rewrites it in one unit of work
// (correction_save.h) and both F7 and Esc, Esc go back to the list. Started from the history
// (QRV2070P, LP-REQUEST "7") it only shows the transaction of the year the history passed,
// with "**** NO CHANGES ALLOWED ****"; F4 shows the detail lines, any other key goes back to a
// fresh history.
//
// Parameters, by content: LINK-PARMS, the 12-byte header key, the two digits of the year (used
// when viewing only; the list passes two zero bytes and the company's year is taken).

#include <vector>

#include "platform/bytes.h"
#include "platform/env.h"
#include "platform/program_control.h"

namespace qrv::txn {

inline constexpr std::string_view kNoChangesAllowed = "**** NO CHANGES ALLOWED ****";

enum class Correcting { Deposit, Check };

Transfer runCorrection(Env& env, std::vector<Bytes> params, Correcting kind);

}  // namespace qrv::txn
