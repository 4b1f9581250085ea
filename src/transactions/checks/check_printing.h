#pragma once
// What the check-writing programs (the single check and the automatic checks) share around the
// printer: the call of the print program that fits the company's check form, and the void of a
// check that came out of the printer spoiled.

#include <cstdint>
#include <string>
#include <string_view>

#include "common/entry_rec.h"
#include "common/fiscal_recs.h"
#include "common/link_parms.h"
#include "platform/env.h"

namespace qrv::txn {

// The print program of check type `checkType` ("1" to "9": QRV2031P ... QRV2039P); empty when
// the type names none (blank, "0", anything but a digit).
std::string checkFormProgram(char checkType);

// Prints one check: calls the print program of `checkType` with LINK-PARMS (LP-REQUEST set to
// `request`: space asks the operator to load the form, "N" prints at once), ENTRY-REC, the
// transaction record and DTL-TABLE; type 3 gets only the first three. Answers true when the
// check was printed, false when the print program answered "X" (the operator cancelled) or the
// check type names no program, which shows "NO CHECK FORM (SYSTEM SET-UP)": a check that never
// came out is never offered for confirmation. LP-REQUEST is a space afterwards; ENTRY-REC comes
// back as the print program left it.
bool printCheck(Env& env, LinkParms& parms, char checkType, char request, EntryRec& entry,
                TransFile& txn, DtlTable& lines);

inline constexpr std::string_view kNoCheckForm = "NO CHECK FORM (SYSTEM SET-UP)";

// Today (LP-DATE, YYMMDD) as the date of a printed check: the number MMDDYY.
std::int64_t todayAsMmddyy(const LinkParms& parms);

// The open period as it is on disk now: CO-LAST-PERIOD + 1 of the company record, 13 giving 1.
int openPeriodOnDisk(Env& env);

// The record of a voided check: the period, the bank account, type "2", the number, TXN-VOID
// "V" and the date; spaces in the name, the description and the unused bytes; every other number
// (name number, amount, quantity, purpose account, enterprise) zero.
TransFile voidedCheckRecord(int period, std::int64_t bankAccount, std::int64_t number,
                            std::int64_t date);

// Writes the voided check `number` and makes it the bank account's last check number, the
// balance unchanged, as one unit of work in the fiscal-year files `yy`: both or neither.
// Answers an empty message when done; "CHECK # ALREADY USED" when a transaction with that key
// exists (nothing written), "NO MASTER FILE FOR yy" when a file is missing, or the master's
// own message ("MASTER FILE REC NOT FOUND").
std::string saveVoidedCheck(Env& env, std::string_view yy, const TransFile& voided);

}  // namespace qrv::txn
