#pragma once
// The account activity (check register) of a bank account and the vendor activity of names,
// over a range of periods of the fiscal year, read from the year's transaction files. The
// open period's transactions count (a register shows the checks written yesterday); what a
// transaction does to the bank account is what it posts (common/posting.h), so the register
// and the books agree.
//
// Register: the opening balance is the bank account's posted balance at the end of the period
// before the range (group from - 1 of its master record); each check, deposit and non-cash
// line on the account follows in date and number order with its running balance; a voided
// transaction shows as voided with 0.00. Over the periods up to the open one the register ends
// at the bank's running balance.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/env.h"

namespace qrv {

// ---- Account activity ----

struct RegisterOptions {
  std::int64_t bank = 0;  // 8-digit account code; 0: the company's checking account
  int from = 1;
  int to = 12;
};

struct RegisterRow {
  int period = 0;
  std::int64_t date = 0;  // MMDDYY
  char type = ' ';        // TXN-TYPE
  std::int64_t number = 0;
  std::string payee;  // TXN-NAME (blank for a non-cash transaction)
  std::string memo;   // the description of the line, or of the first detail
  std::int64_t in = 0;
  std::int64_t out = 0;
  std::int64_t balance = 0;  // after this row
  bool voided = false;
};

struct Register {
  std::int64_t bank = 0;
  std::string bankName;  // ACCT-DESC
  int from = 1;
  int to = 12;
  std::int64_t opening = 0;
  std::vector<RegisterRow> rows;
  std::int64_t totalIn = 0;
  std::int64_t totalOut = 0;
  std::int64_t closing() const { return opening + totalIn - totalOut; }
  bool found = true;  // false: the year's transaction file is missing
};

Register accountRegister(Env& env, const RegisterOptions& options);

// The lines shown and printed: an opening line, two lines per transaction with a memo, the
// totals and the closing balance.
std::vector<std::string> registerLines(const Register& reg);
std::vector<std::string> registerHeadings();
std::string registerTitle(const Register& reg);  // "ACCOUNT ACTIVITY 01000-000 ... PERIODS 01-03"
// RFC 4180: one header row, one row per transaction.
std::string registerCsv(const Register& reg);

// ---- Vendor activity ----

struct VendorOptions {
  std::int64_t name = 0;  // one NAME-NO, or 0 for every name of `type`
  char type = ' ';        // "V" "E" "C" "R", or space for every type
  int from = 1;
  int to = 12;
};

struct VendorRow {
  int period = 0;
  std::int64_t date = 0;
  char type = ' ';
  std::int64_t number = 0;
  std::int64_t bank = 0;
  std::string memo;
  std::int64_t amount = 0;
};

struct VendorGroup {
  std::int64_t name = 0;
  std::string nameText;
  char nameType = ' ';
  std::vector<VendorRow> rows;
  std::int64_t checks = 0;
  std::int64_t deposits = 0;
};

struct VendorActivity {
  int from = 1;
  int to = 12;
  std::vector<VendorGroup> names;  // names with activity, by number
  std::int64_t checks = 0;
  std::int64_t deposits = 0;
  bool found = true;
};

VendorActivity vendorActivity(Env& env, const VendorOptions& options);

std::vector<std::string> vendorLines(const VendorActivity& activity);
std::vector<std::string> vendorHeadings();
std::string vendorTitle(const VendorActivity& activity, const VendorOptions& options);
std::string vendorCsv(const VendorActivity& activity);

}  // namespace qrv
