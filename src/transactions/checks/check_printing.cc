/*
 * Helpers that the check programs call around printing. They pick and call the print program of
 * the company's form through program control, work out the check date and the open period, and
 * build and store a voided check record. saveVoidedCheck writes the transaction and then updates
 * the master inside one UnitOfWork, which commits only after both have succeeded.
 */
#include "transactions/checks/check_printing.h"

#include <string>
#include <vector>

#include "common/bank_master.h"
#include "common/company_rec.h"
#include "common/data_files.h"
#include "common/messages.h"
#include "platform/program_control.h"

namespace qrv::txn {

std::string checkFormProgram(char checkType) {
  if (checkType < '1' || checkType > '9') return {};
  // Check type '4' gives "QRV2034P".
  return std::string("QRV203") + checkType + "P";
}

bool printCheck(Env& env, LinkParms& parms, char checkType, char request, EntryRec& entry,
                TransFile& txn, DtlTable& lines) {
  const std::string program = checkFormProgram(checkType);
  if (program.empty()) {
    notice(env, kNoCheckForm);
    return false;
  }
  parms.setText(LP_REQUEST, std::string(1, request));
  std::vector<Bytes> params{parms.bytes(), entry.bytes(), txn.bytes()};
  if (checkType != '3') params.push_back(lines.bytes());
  env.control.call(program, params);
  // LP-REQUEST is read back after the call, because the print program answers through it.
  const bool cancelled = parms.text(LP_REQUEST) == "X";
  parms.setText(LP_REQUEST, " ");
  return !cancelled;
}

std::int64_t todayAsMmddyy(const LinkParms& parms) {
  const std::string yymmdd = parms.text(LP_DATE);
  // Characters 2 to 5 of YYMMDD (MMDD) move two digits to the left, and characters 0 and 1 (YY)
  // are added below them.
  return valueOfDigits(yymmdd.substr(2, 4)) * 100 + valueOfDigits(yymmdd.substr(0, 2));
}

int openPeriodOnDisk(Env& env) {
  return newTransactionPeriod(static_cast<int>(readCompany(env).numberOr(CO_LAST_PERIOD, 0)));
}

TransFile voidedCheckRecord(int period, std::int64_t bankAccount, std::int64_t number,
                            std::int64_t date) {
  // Spaces in the name, the description and the unused bytes; every number zero, the purpose
  // account and enterprise too, so that a reader never meets spaces where a number belongs.
  TransFile rec = TransFile::blank();
  rec.setNumber(TXN_PERIOD, period);
  rec.setNumber(TXN_BANK_ACCT, bankAccount);
  rec.setText(TXN_TYPE, std::string(1, kTxnCheck));
  rec.setNumber(TXN_NUMBER, number);
  rec.setNumber(TXN_NAME_NO, 0);
  rec.setText(TXN_VOID, "V");
  rec.setNumber(TXN_DATE, date);
  rec.setNumber(TXN_AMOUNT, 0);
  rec.setNumber(TXN_QUANTITY, 0);
  return rec;
}

std::string saveVoidedCheck(Env& env, std::string_view yy, const TransFile& voided) {
  const std::string missing = std::string(kNoMasterFileFor) + std::string(yy);
  UnitOfWork unit(env.store);
  TransactionFile transactions = TransactionFile::ofYear(env, yy);
  // A missing transaction file returns before anything is written or committed.
  if (transactions.open(OpenMode::InputOutput) == fs::kMissing) return missing;
  const FileStatus written = transactions.writeOrDuplicate(voided);
  transactions.close();
  // A duplicate key returns at once, so the master update and the commit are skipped.
  if (written == fs::kDuplicateKey) return std::string(kCheckAlreadyUsed);
  MasterFile masters(env, yy);
  const MasterUpdate update =
      postVoidedCheck(masters, voided.numberOr(TXN_BANK_ACCT, 0), voided.numberOr(TXN_NUMBER, 0));
  if (update.status == fs::kMissing) return missing;
  if (!update.message.empty()) return std::string(update.message);
  // Reached only when the transaction write and the master update have both gone through.
  unit.commit();
  return {};
}

}  // namespace qrv::txn
