/*
 * Writes one transaction inside a single unit of work: the header, its detail lines when the
 * amount is split, a deposit into each other bank account the money is transferred to, and the
 * posting to the bank master. Any failing step throws Refused, which saveTransaction catches; its
 * message goes into the result, and the uncommitted unit rolls back. Only a full pass reaches
 * commit. Transfer deposits are written before the header, so a refused header number still undoes
 * them with the rest.
 */
#include "transactions/form/txn_save.h"

#include <algorithm>

#include "common/acct_rec.h"
#include "common/bank_master.h"
#include "common/company_rec.h"
#include "common/data_files.h"
#include "common/name_rec.h"

namespace qrv::txn {

namespace {

// Why a unit is given up: the message the operator sees.
struct Refused {
  std::string message;
};

std::string noMasterFile(std::string_view yy) {
  return std::string(kNoMasterFileFor) + std::string(yy);
}

// An empty message means the step succeeded; any other text gives up the unit.
void refuseOnMessage(std::string_view message) {
  if (!message.empty()) throw Refused{std::string(message)};
}

// Raises the other account's last deposit number to `number` when a generated deposit had to
// pass over numbers that were typed by hand meanwhile.
void raiseLastDeposit(MasterFile& masters, std::int64_t account, std::int64_t number,
                      std::string_view yy) {
  // Both a missing file and an account with no master record give up the unit; the file is closed
  // before the second refusal.
  if (masters.open(OpenMode::InputOutput) == fs::kMissing) throw Refused{noMasterFile(yy)};
  AcctMstr rec = AcctMstr::create(kWholeAccount, account);
  if (masters.read(rec) == fs::kNotFound) {
    masters.close();
    throw Refused{std::string(kMasterTempRecNotFound)};
  }
  // The last deposit number is only ever raised, never lowered.
  if (rec.numberOr(MST_LAST_DEPOSIT, 0) < number) {
    rec.setNumber(MST_LAST_DEPOSIT, number);
    (void)masters.rewrite(rec);
  }
  masters.close();
}

// A transfer into `other`: its master gets `amount` and the next deposit number, and the
// deposit transaction `deposit` (already filled but for bank account and number) is written
// under that number. A deposit number typed by hand on that account meanwhile is passed over.
void writeTransferDeposit(TransactionFile& transactions, MasterFile& masters, std::int64_t other,
                          std::int64_t amount, TransFile deposit, std::string_view yy) {
  // The other account's master is posted first and proposes the deposit number to try.
  TransferDeposit t = depositIntoOtherBank(masters, other, amount);
  if (t.status == fs::kMissing) throw Refused{noMasterFile(yy)};
  refuseOnMessage(t.message);
  deposit.setText(TXN_TYPE, std::string(1, kTxnDeposit));
  deposit.setNumber(TXN_BANK_ACCT, other);
  std::int64_t number = t.depositNumber;
  if (transactions.open(OpenMode::InputOutput) == fs::kMissing) throw Refused{noMasterFile(yy)};
  // Tries numbers upward from the proposed one, wrapping from 99999 to 1 (99999 % 99999 + 1 is 1;
  // 500 becomes 501). Arriving back at the first number means every number is taken.
  for (;;) {
    deposit.setNumber(TXN_NUMBER, number);
    if (transactions.writeOrDuplicate(deposit) != fs::kDuplicateKey) break;
    number = number % 99999 + 1;
    if (number == t.depositNumber) {
      transactions.close();
      throw Refused{std::string(kDepositAlreadyUsed)};
    }
  }
  transactions.close();
  // When a later number had to be used, the master's last deposit number is raised to match it.
  if (number != t.depositNumber) raiseLastDeposit(masters, other, number, yy);
}

}  // namespace

bool isSingleLine(const DtlTable& lines) {
  for (int i = 1; i < kDtlLines; ++i)
    if (lines.numberOr(DtlTable::field(LINE_AMOUNT, i), 0) != 0) return false;
  return true;
}

bool isBankAccount(std::int64_t accountCode) {
  // The bank test runs on the code divided by 1000, so 12345678 is tested as 12345; zero and
  // negative codes never qualify.
  return accountCode > 0 && isBankNumber(accountCode / 1000);
}

TransFile transactionRecord(const TxnValues& v, int period) {
  TransFile rec = TransFile::blank();
  rec.setNumber(TXN_PERIOD, period);
  rec.setNumber(TXN_BANK_ACCT, v.bankAccount);
  rec.setText(TXN_TYPE, std::string(1, v.type));
  rec.setNumber(TXN_NUMBER, v.number);
  rec.setNumber(TXN_NAME_NO, payeeNumber(v.nameNumber));
  rec.setNumber(TXN_DATE, v.date);
  rec.setText(TXN_NAME, v.name);
  rec.setNumber(TXN_AMOUNT, v.amount);
  rec.setNumber(TXN_QUANTITY, v.quantity);
  rec.setText(TXN_VOID, " ");
  // A split transaction keeps its purpose, enterprise and description only in its detail lines, so
  // the header's are blanked.
  if (isSingleLine(v.lines)) {
    rec.setNumber(TXN_PURP_ACCT, v.purposeAccount);
    rec.setNumber(TXN_ENTERPRISE, v.enterprise);
    rec.setText(TXN_DESC, v.description);
  } else {
    rec.setNumber(TXN_PURP_ACCT, 0);
    rec.setNumber(TXN_ENTERPRISE, 0);
    rec.setText(TXN_DESC, "");
  }
  return rec;
}

SaveResult saveTransaction(Env& env, std::string_view yy, const TxnValues& v) {
  SaveResult result;
  UnitOfWork unit(env.store);
  try {
    const CompanyRec company = readCompany(env);
    result.period = newTransactionPeriod(static_cast<int>(company.numberOr(CO_LAST_PERIOD, 0)));
    TransactionFile transactions = TransactionFile::ofYear(env, yy);
    DetailFile details = DetailFile::ofYear(env, yy);
    MasterFile masters(env, yy);
    const bool single = isSingleLine(v.lines);

    TransFile header = transactionRecord(v, result.period);
    // A single-line transaction whose purpose is another bank account becomes a transfer. The
    // header moves to kTransferAccount with no enterprise, and a copy of it, retyped as a deposit,
    // is written on the other account.
    if (single && v.transfers && isBankAccount(v.purposeAccount) &&
        v.purposeAccount != v.bankAccount) {
      const std::int64_t other = v.purposeAccount;
      header.setNumber(TXN_PURP_ACCT, kTransferAccount);
      header.setNumber(TXN_ENTERPRISE, 0);
      writeTransferDeposit(transactions, masters, other, v.amount, header, yy);
    }

    if (transactions.open(OpenMode::InputOutput) == fs::kMissing) throw Refused{noMasterFile(yy)};
    const FileStatus written = transactions.writeOrDuplicate(header);
    transactions.close();
    // A duplicate key means the number is already used on this bank account. Any transfer deposits
    // written above roll back with the unit.
    if (written == fs::kDuplicateKey)
      throw Refused{std::string(v.type == kTxnDeposit ? kDepositAlreadyUsed : kCheckAlreadyUsed)};

    if (!single) {
      if (details.open(OpenMode::InputOutput) == fs::kMissing) throw Refused{noMasterFile(yy)};
      int lineNo = 0;
      for (int i = 0; i < kDtlLines; ++i) {
        const DtlLine line = v.lines.line(i);
        const std::int64_t amount = line.numberOr(LINE_AMOUNT, 0);
        if (amount == 0) continue;
        TransTbl detail = TransTbl::forTransaction(header, ++lineNo);
        std::int64_t account = line.numberOr(LINE_ACCT_NO, 0);
        std::int64_t enterprise = line.numberOr(LINE_ENT_NO, 0);
        // A line on another bank account gets its own deposit carrying the line's amount,
        // description and quantity, and its detail is recorded under kTransferAccount.
        if (v.transfers && isBankAccount(account) && account != v.bankAccount) {
          TransFile deposit = header;
          deposit.setNumber(TXN_PURP_ACCT, kTransferAccount);
          deposit.setNumber(TXN_ENTERPRISE, 0);
          deposit.setNumber(TXN_AMOUNT, amount);
          deposit.setText(TXN_DESC, line.text(LINE_DESC));
          deposit.setNumber(TXN_QUANTITY, line.numberOr(LINE_QUANTITY, 0));
          writeTransferDeposit(transactions, masters, account, amount, deposit, yy);
          account = kTransferAccount;
          enterprise = 0;
        }
        detail.setNumber(DTL_ACCT, account);
        detail.setNumber(DTL_ENTERPRISE, enterprise);
        detail.setText(DTL_DESC, line.text(LINE_DESC));
        detail.setNumber(DTL_QUANTITY, line.numberOr(LINE_QUANTITY, 0));
        detail.setNumber(DTL_AMOUNT, amount);
        (void)details.write(detail);
      }
      details.close();
    }

    // The bank master is posted last, after every other write; its balance is reported only on the
    // path that commits.
    const MasterUpdate m = postToBankMaster(
        masters, v.bankAccount, v.type == kTxnDeposit ? BankEntry::Deposit : BankEntry::Check,
        v.number, v.amount);
    if (m.status == fs::kMissing) throw Refused{noMasterFile(yy)};
    refuseOnMessage(m.message);
    result.balance = m.balance;
    unit.commit();
  } catch (const Refused& refused) {
    result.message = refused.message;  // the unit rolls back as it goes out of scope
  }
  return result;
}

}  // namespace qrv::txn
