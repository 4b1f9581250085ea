/*
 * Saves a corrected transaction in one UnitOfWork. It reads the header again and rebuilds it from
 * the form's values, keeping the type, bank account, number, amount and period from disk. It
 * rewrites the header, writes the detail lines with amounts under dense numbers, and erases every
 * detail past the last one written. Every early return comes before the commit, and the commit is
 * the last step.
 */
#include "transactions/corrections/correction_save.h"

#include <vector>

#include "common/data_files.h"
#include "common/fiscal_recs.h"
#include "transactions/shared/transaction_list.h"

namespace qrv::txn {

std::string rewriteTransaction(Env& env, std::string_view yy, std::string_view key,
                               const TxnValues& values) {
  UnitOfWork unit(env.store);
  TransactionFile transactions = TransactionFile::ofYear(env, yy);
  if (transactions.open(OpenMode::InputOutput) == fs::kMissing)
    return std::string(kNoMasterFileFor) + std::string(yy);
  TransFile onDisk = TransFile::blank();
  onDisk.setText(TXN_KEY, key);
  if (transactions.read(onDisk) == fs::kNotFound) {
    transactions.close();
    return std::string(txnlist::kNoTransactionFound);
  }
  if (onDisk.text(TXN_VOID) == "V") {
    transactions.close();
    return std::string(kCannotChangeVoided);
  }
  TxnValues kept = values;
  // Type, bank account, number and amount come from the stored record, whatever the form holds.
  kept.type = onDisk.text(TXN_TYPE)[0];
  kept.bankAccount = transactions.numberIn(onDisk.bytes(), TXN_BANK_ACCT);
  kept.number = transactions.numberIn(onDisk.bytes(), TXN_NUMBER);
  kept.amount = transactions.numberIn(onDisk.bytes(), TXN_AMOUNT);
  TransFile header =
      transactionRecord(kept, static_cast<int>(transactions.numberIn(onDisk.bytes(), TXN_PERIOD)));
  header.setText(TXN_KEY, key);
  (void)transactions.rewrite(header);
  transactions.close();

  DetailFile details = DetailFile::ofYear(env, yy);
  if (details.open(OpenMode::InputOutput) == fs::kMissing)
    return std::string(kNoMasterFileFor) + std::string(yy);
  int lineNo = 0;
  // A single-line transaction writes no details, so lineNo stays 0 and the scan below erases every
  // existing detail of the key.
  if (!isSingleLine(kept.lines)) {
    for (int i = 0; i < kDtlLines; ++i) {
      const DtlLine line = kept.lines.line(i);
      const std::int64_t amount = line.numberOr(LINE_AMOUNT, 0);
      if (amount == 0) continue;
      TransTbl detail = TransTbl::forTransaction(header, ++lineNo);
      detail.setNumber(DTL_ACCT, line.numberOr(LINE_ACCT_NO, 0));
      detail.setNumber(DTL_ENTERPRISE, line.numberOr(LINE_ENT_NO, 0));
      detail.setText(DTL_DESC, line.text(LINE_DESC));
      detail.setNumber(DTL_QUANTITY, line.numberOr(LINE_QUANTITY, 0));
      detail.setNumber(DTL_AMOUNT, amount);
      // The detail is rewritten where it exists and added where it does not.
      if (details.rewrite(detail) == fs::kNotFound) (void)details.write(detail);
    }
  }
  // The details past the lines written: left, they would come back at the next load.
  std::vector<TransTbl> unused;
  TransTbl probe = TransTbl::forTransaction(header, lineNo + 1);
  // The scan starts at the first detail past those written. It stops at end of file or at the
  // first record of another transaction. The records found are erased only after the scan.
  if (details.start(probe, 0, DTL_KEY.length) != fs::kNotFound) {
    TransTbl detail;
    while (details.readNext(detail) != fs::kEndOfFile && detail.text(DTL_TXN_KEY) == key)
      unused.push_back(detail);
  }
  for (const TransTbl& detail : unused) (void)details.erase(detail);
  details.close();
  unit.commit();
  return {};
}

}  // namespace qrv::txn
