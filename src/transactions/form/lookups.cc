/*
 * Calls the account, enterprise and name look-up programs. Each call writes the filter and request
 * into the first two LINK-PARMS bytes and blanks them again once the call returns. When the window
 * hands back no number, the record the caller held before the call is put back. The account
 * look-up first rereads the whole record by number before an "E" request.
 */
#include "transactions/form/lookups.h"

#include "platform/program_control.h"

namespace qrv::txn {

namespace {

void setRequest(LinkParms& parms, char filter, char request) {
  parms.data[0] = filter;
  parms.data[1] = request;
}

void clearRequest(LinkParms& parms) {
  parms.data[0] = ' ';
  parms.data[1] = ' ';
}

}  // namespace

bool lookUpAccount(Env& env, LinkParms& parms, CompanyRec& company, AcctRec& account, char filter,
                   char request) {
  const AcctRec held = account;
  // Only an account that already has a number is reread; a failed reread leaves the caller's
  // record as it was.
  if (request == 'E' && account.numberOr(ACCT_NO, 0) != 0) {
    // The change window edits the record it is handed: the whole record as on file, not the
    // number and abbreviation a form holds.
    AcctRec whole = account;
    if (lookUpAccount(env, parms, company, whole, kNoFilter, 'R')) account = whole;
  }
  setRequest(parms, filter, request);
  env.control.call("QRV1035P", {parms.bytes(), company.bytes(), account.bytes()});
  clearRequest(parms);
  // A main number of "00000", or one for which number() gives nothing, counts as nothing chosen.
  if (account.text(ACCT_MAIN_NO) == "00000" || !account.number(ACCT_MAIN_NO)) {
    account = held;
    return false;
  }
  return true;
}

bool lookUpEnterprise(Env& env, LinkParms& parms, EntEntry& entry, char request) {
  const EntEntry held = entry;
  setRequest(parms, ' ', request);
  env.control.call("QRV1045P", {parms.bytes(), entry.bytes()});
  clearRequest(parms);
  if (entry.numberOr(ENT_NO, 0) == 0) {
    entry = held;
    return false;
  }
  return true;
}

bool lookUpName(Env& env, LinkParms& parms, CompanyRec& company, NameRec& name, char filter,
                char request) {
  const NameRec held = name;
  setRequest(parms, filter, request);
  env.control.call("QRV1055P", {parms.bytes(), company.bytes(), name.bytes()});
  // Byte 0 is read before clearRequest blanks it; a "W" there raises only the vendor counter on
  // disk.
  if (parms.data[0] == 'W') raiseCompanyCounter(env, company, CO_LAST_VENDOR);
  clearRequest(parms);
  if (name.numberOr(NAME_NO, 0) == 0) {
    name = held;
    return false;
  }
  return true;
}

}  // namespace qrv::txn
