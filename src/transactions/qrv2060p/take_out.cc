#include "transactions/qrv2060p/take_out.h"

#include <algorithm>

#include "common/acct_rec.h"
#include "common/bank_master.h"
#include "common/data_files.h"
#include "common/fiscal_recs.h"
#include "common/messages.h"
#include "transactions/shared/transaction_list.h"

namespace qrv::voiding {

namespace {

// The transaction as the list showed it, changed into a voided one.
void markVoided(TransFile& header) {
  header.setText(TXN_VOID, "V");
  header.setText(TXN_DESC, txnlist::kVoidedTransaction);
  header.setNumber(TXN_NAME_NO, 0);
  header.setNumber(TXN_AMOUNT, 0);
  header.setNumber(TXN_PURP_ACCT, 0);
  header.setNumber(TXN_ENTERPRISE, 0);
  header.setText(TXN_NAME, "");
}

// Reads every detail record of `header` and deletes them when `erase`; answers them.
std::vector<TransTbl> detailsOf(Env& env, const std::string& fileName, const TransFile& header,
                                bool erase) {
  std::vector<TransTbl> found;
  DetailFile details(env, fileName);
  if (details.open(erase ? OpenMode::InputOutput : OpenMode::Input) == fs::kMissing)
    abort999(env, fileName, fs::kMissing);
  TransTbl probe = TransTbl::forTransaction(header, 0);
  if (details.start(probe, 0, DTL_TXN_KEY.length) != fs::kNotFound) {
    const std::string key = header.text(TXN_KEY);
    TransTbl detail;
    while (details.readNext(detail) != fs::kEndOfFile && detail.text(DTL_TXN_KEY) == key) {
      (void)details.numberIn(detail.bytes(), DTL_ACCT);
      (void)details.numberIn(detail.bytes(), DTL_AMOUNT);
      found.push_back(detail);
    }
  }
  if (erase)
    for (const TransTbl& detail : found) (void)details.erase(detail);
  details.close();
  return found;
}

}  // namespace

Outcome takeOut(Env& env, const Files& files, std::string_view key, Action action) {
  Outcome outcome;
  UnitOfWork unit(env.store);

  TransactionFile transactions(env, files.transactions);
  if (transactions.open(OpenMode::InputOutput) == fs::kMissing) {
    outcome.messages.emplace_back(txnlist::kNoTransactionFound);
    return outcome;
  }
  TransFile header = TransFile::blank();
  header.setText(TXN_KEY, key);
  if (transactions.read(header) == fs::kNotFound) {
    transactions.close();
    outcome.messages.emplace_back(txnlist::kNoTransactionFound);
    return outcome;
  }
  outcome.type = header.text(TXN_TYPE)[0];
  outcome.number = transactions.numberIn(header.bytes(), TXN_NUMBER);
  if (action == Action::Void && header.text(TXN_VOID) == "V") {
    transactions.close();
    outcome.messages.emplace_back(kRecordAlreadyVoided);
    return outcome;
  }
  const std::int64_t amount = transactions.numberIn(header.bytes(), TXN_AMOUNT);
  const std::int64_t bank = transactions.numberIn(header.bytes(), TXN_BANK_ACCT);
  if (action == Action::Void) {
    markVoided(header);
    (void)transactions.rewrite(header);
  } else {
    (void)transactions.erase(header);
  }
  transactions.close();

  MasterFile master(env, files.masterYear);
  auto noMasterFile = [&] {
    outcome.messages = {std::string(kNoMasterFileFor) + files.masterYear};
    return false;
  };
  // Takes `change` into the balance of `account`; false when the whole unit must be given up.
  // A balance record that is not there is not made for the occasion: the void or delete stands
  // with "MASTER FILE REC NOT FOUND".
  auto balance = [&](std::int64_t account, std::int64_t change) {
    if (change == 0) return true;
    if (master.open(OpenMode::Input) == fs::kMissing) return noMasterFile();
    AcctMstr rec = AcctMstr::create(kWholeAccount, account);
    const bool there = master.read(rec) != fs::kNotFound;
    master.close();
    if (!there) {
      if (std::find(outcome.messages.begin(), outcome.messages.end(), kMasterFileRecNotFound) ==
          outcome.messages.end())
        outcome.messages.emplace_back(kMasterFileRecNotFound);
      return true;
    }
    MasterUpdate update = changeBankBalance(master, account, change);
    if (update.status == fs::kMissing) return noMasterFile();
    if (update.message == kBalanceOutOfRange) {
      outcome.messages = {std::string(kBalanceOutOfRange)};
      return false;
    }
    if (!update.message.empty() && std::find(outcome.messages.begin(), outcome.messages.end(),
                                             update.message) == outcome.messages.end())
      outcome.messages.emplace_back(update.message);
    return true;
  };

  bool kept = true;
  if (outcome.type == kTxnDeposit || outcome.type == kTxnCheck) {
    kept = balance(bank, outcome.type == kTxnDeposit ? -amount : amount);
    // A deleted deposit or check takes its details with it: left behind they would come back
    // as the lines of a transaction later saved under the same key.
    if (kept && action == Action::Delete) (void)detailsOf(env, files.details, header, true);
  } else if (outcome.type == kTxnNonCash) {
    for (const TransTbl& detail : detailsOf(env, files.details, header, true)) {
      const std::int64_t account = detail.numberOr(DTL_ACCT);
      if (!isBankNumber(account / 1000)) continue;
      if (!(kept = balance(account, -detail.numberOr(DTL_AMOUNT)))) break;
    }
  }
  if (!kept) return outcome;  // the unit rolls back: nothing changed
  unit.commit();
  outcome.done = true;
  return outcome;
}

}  // namespace qrv::voiding
