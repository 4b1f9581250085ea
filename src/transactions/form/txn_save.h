#pragma once
// The save of a check or deposit: one unit of work that writes the transaction completely or
// not at all.
//
//   1. the period is taken from the company record as it is on disk now (CO-LAST-PERIOD + 1),
//      never from a copy read when the program started;
//   2. a check line paid into another bank account (01000-01100) becomes a transfer: that
//      account's master gets the amount and its next deposit number, a deposit transaction is
//      written on it, and the check's line is booked to 01120-000 instead;
//   3. the transaction record, then its detail records (a split amount only);
//   4. the bank account's master: the amount applied as a change to the running balance as it
//      is on disk, the number raised as the last check (deposit) number only upwards.
//
// Any refusal (the number taken meanwhile by another operator, a master record missing, a
// balance out of range) rolls the whole unit back and answers the message; nothing is written.

#include <cstdint>
#include <string>
#include <string_view>

#include "common/entry_rec.h"
#include "common/fiscal_recs.h"
#include "platform/env.h"

namespace qrv::txn {

// The values of a transaction as the form holds them.
struct TxnValues {
  char type = kTxnCheck;         // kTxnCheck or kTxnDeposit
  std::int64_t number = 0;       // check or deposit number
  std::int64_t bankAccount = 0;  // 8-digit account code
  std::int64_t nameNumber = 0;   // NAME-NO; only its low seven digits are kept
  std::int64_t date = 0;         // MMDDYY
  std::string name;              // pay-to / received-from
  std::int64_t amount = 0;       // cents, positive
  std::int64_t quantity = 0;     // the form's quantity, 2 decimals
  // The purpose line (used when the whole amount is on line 1).
  std::int64_t purposeAccount = 0;
  std::int64_t enterprise = 0;
  std::string description;
  DtlTable lines = DtlTable::blank();
  // Check lines on another bank account become transfers (the check programs); a deposit books
  // them as they are.
  bool transfers = true;
};

// Whether the whole amount lies on line 1: no amount on lines 2 to 10 (the detail total equals
// line 1's amount). Then the purpose line is the transaction's only line.
bool isSingleLine(const DtlTable& lines);

// Whether an account code (8 digits) is a bank account: main number 01000-01100.
bool isBankAccount(std::int64_t accountCode);

struct SaveResult {
  std::string message;       // empty when saved; else why nothing was written
  std::int64_t balance = 0;  // the bank account's running balance after the save
  int period = 0;            // the period the transaction was saved in
};

// Saves `values` in the fiscal-year files `yy` as one unit of work. A number already used by
// a transaction of the same key answers "CHECK # ALREADY USED" ("DEPOSIT # ALREADY USED").
// A fiscal-year file gone since start-up answers "NO MASTER FILE FOR yy".
SaveResult saveTransaction(Env& env, std::string_view yy, const TxnValues& values);

// The transaction record a save writes (before any transfer changes its purpose line).
TransFile transactionRecord(const TxnValues& values, int period);

}  // namespace qrv::txn
