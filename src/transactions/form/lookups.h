#pragma once
// The look-up windows as the transaction programs call them, with the handshake of each:
//
//   account     QRV1035P (LINK-PARMS, company record, ACCT-REC). Byte 0 carries the type
//               filter ("B", "E", "R" or space), byte 1 the request ("R" read by number,
//               "S" list from the abbreviation, "A" add). ACCT-NO "00000..." back means nothing
//               was chosen: the record held before the call is put back.
//   enterprise  QRV1045P (LINK-PARMS, ENT-ENTRY). ENT-NO 0 back: the entry held before is put
//               back.
//   name        QRV1055P (LINK-PARMS, company record, NAME-REC). NAME-NO 0 back: the name held
//               before is put back. "W" in byte 0 back: the window gave out a name number, and
//               only CO-LAST-VENDOR is raised on disk (never the whole record from the copy
//               read at start, which would undo another operator's change).
//
// Bytes 0 and 1 of LINK-PARMS are spaces again when a call returns.

#include "common/acct_rec.h"
#include "common/company_rec.h"
#include "common/ent_rec.h"
#include "common/link_parms.h"
#include "common/name_rec.h"
#include "platform/env.h"

namespace qrv::txn {

// Filter characters of byte 0.
inline constexpr char kNoFilter = ' ';

// Answers true when an account was chosen (or read); `account` then holds it. False: `account`
// is as it was before the call.
bool lookUpAccount(Env& env, LinkParms& parms, CompanyRec& company, AcctRec& account, char filter,
                   char request);

// Answers true when an enterprise was chosen (or read by number with request "R").
bool lookUpEnterprise(Env& env, LinkParms& parms, EntEntry& entry, char request);

// Answers true when a name was chosen (or read by number with request "R").
bool lookUpName(Env& env, LinkParms& parms, CompanyRec& company, NameRec& name, char filter,
                char request);

}  // namespace qrv::txn
