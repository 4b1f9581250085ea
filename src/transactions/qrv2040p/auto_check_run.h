#pragma once
// The automatic checks after the bank account and the first number are chosen: the capture of
// one check for every payee marked for automatic checks, the review list, and the print run.
//
// The two work files QRVTMP1D.DAT and QRVTMP2D.DAT are one company's, so a run holds them
// exclusively from the capture to its end: a second operator starting automatic checks on the
// same company waits at the capture with "File in use - please wait." until the first run is
// over, and then captures afresh. Two runs never mix their checks.
//
// Each check keeps the key it was captured under (its record in QRVTMP1D.DAT is never
// rewritten), and its distribution lines are read by that key, so removing checks from the list
// never hands one check another's details. Each check is saved as one unit of work (the
// entry form's save, without bank-to-bank transfers).

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "common/data_files.h"
#include "common/link_parms.h"
#include "platform/env.h"

namespace qrv::txn {

struct AutoCheckSetup {
  std::string yy;                // the fiscal-year files
  std::int64_t bankAccount = 0;  // 8-digit account code
  std::string bankCode;          // its ACCT-ABBREV, for ENTRY-REC
  std::int64_t firstNumber = 0;  // the number on the form: first of the capture and the run
  char checkType = '1';          // CO-CHECK-TYPE
};

class AutoCheckRun {
 public:
  AutoCheckRun(Env& env, LinkParms& parms, AutoCheckSetup setup);
  ~AutoCheckRun();
  AutoCheckRun(const AutoCheckRun&) = delete;
  AutoCheckRun& operator=(const AutoCheckRun&) = delete;

  // "CAPTURING AUTOMATIC CHECK INFO": the work files rebuilt empty, then one check for each
  // payee whose NAME-AUTO-CHECK is "Y" and whose check passes the tests, numbered from the first
  // number. Answers how many were captured.
  int capture();

  // The review list and the print run, until the program is to end (Esc twice, the end of a
  // print run, a list left empty: "AUTO CHECK NOT FOUND").
  void review();

 private:
  // The checks not yet printed, in name-number order.
  std::vector<AutoCheckTemp> listed();
  // Answers true when the run ended the program; false: back at the list.
  bool printRun();
  enum class Outcome { Next, Stop, BackToList };
  Outcome printOne(const AutoCheckTemp& rec, bool first, bool confirm);
  std::string saveCheck(const AutoCheckTemp& rec, std::int64_t number);

  Env& env_;
  LinkParms& parms_;
  AutoCheckSetup setup_;
  AutoCheckFile checks_;
  AutoDetailFile details_;
  std::int64_t nextNumber_ = 0;  // of the print run
  std::set<std::string> done_;   // captured keys printed (saved or voided)
};

inline constexpr std::string_view kAutoCheckNotFound = "AUTO CHECK NOT FOUND";
inline constexpr std::string_view kNoAutoChecksRemaining = "NO AUTO CHECKS REMAINING";

}  // namespace qrv::txn
