#pragma once
// The void and the delete of a saved transaction, each one unit of work: the header (rewritten
// as voided, or deleted), the details of a non-cash transaction (deleted), and every bank balance
// the transaction had moved, changed on the master record as it is on disk. A crash in the
// middle leaves the transaction either fully in place or fully voided or deleted.
//
// The header is read inside the unit, so a transaction that another operator voided or deleted
// after the list was read is never taken out of a balance twice.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/env.h"

namespace qrv::voiding {

inline constexpr std::string_view kRecordAlreadyVoided = "RECORD ALREADY VOIDED";

// The files the list reads: the year's transaction and detail files (or the adjusting ones),
// and the year of the account master file.
struct Files {
  std::string transactions;
  std::string details;
  std::string masterYear;  // yy of "QRVMS" + yy + "D.DAT"
};

enum class Action { Void, Delete };

struct Outcome {
  bool done = false;  // the unit was committed
  // For the operator, in order: why nothing was done ("NO TRANSACTION FOUND", "RECORD ALREADY
  // VOIDED", "NO MASTER FILE FOR yy", "BANK BALANCE OUT OF RANGE"), or what was met on the
  // way of a void or delete that stands ("MASTER FILE REC NOT FOUND").
  std::vector<std::string> messages;
  char type = ' ';          // the transaction's type
  std::int64_t number = 0;  // and number
};

// Voids or deletes the transaction with the 12-byte header key `key`:
// - void: TXN-VOID "V", TXN-DESC "VOIDED TRANSACTION", the name, name number, amount, purpose
//   account and enterprise cleared; key, date and quantity stay;
// - delete: the header is deleted, and with it every detail record of the transaction;
// - a deposit's amount comes off its bank balance, a check's goes back on; a non-cash
//   transaction's details are deleted and each bank line's amount taken off its bank balance.
//   The details of a voided deposit or check stay.
// A missing balance record does not stop the void or delete ("MASTER FILE REC NOT FOUND"); a
// missing master file or a balance that would not fit leaves everything as it was.
Outcome takeOut(Env& env, const Files& files, std::string_view key, Action action);

}  // namespace qrv::voiding
