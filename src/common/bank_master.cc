#include "common/bank_master.h"

#include <algorithm>

#include "common/messages.h"

namespace qrv {

namespace {

// A number field of a record read from the file; bytes that are not a valid number end the run
// with a file error naming the file rather than going on with a wrong balance.
std::int64_t numberOf(CheckedFile& file, const AcctMstr& rec, Field field) {
  return file.numberIn(rec.bytes(), field);
}

bool fits(std::int64_t value, const Field& field) {
  std::int64_t limit = packedLimit(field);
  return value <= limit && value >= -limit;
}

}  // namespace

FileStatus readOrCreateBankMaster(MasterFile& file, std::int64_t bankAccount, AcctMstr& rec) {
  AcctMstr fresh = AcctMstr::create(kWholeAccount, bankAccount);
  if (file.open(OpenMode::Input) == fs::kMissing) return fs::kMissing;
  rec = fresh;
  FileStatus status = file.read(rec);
  file.close();
  if (status != fs::kNotFound) return fs::kOk;
  if (file.open(OpenMode::InputOutput) == fs::kMissing) return fs::kMissing;
  if (file.write(fresh) == fs::kDuplicateKey) {
    // Another operator created it meanwhile: take theirs.
    (void)file.read(rec);
  } else {
    rec = fresh;
  }
  file.close();
  return fs::kOk;
}

namespace {

// Reads the record of `account` for update inside `unit`; "23" when it is not there.
FileStatus readForUpdate(MasterFile& file, std::int64_t account, AcctMstr& rec) {
  rec = AcctMstr::create(kWholeAccount, account);
  return file.read(rec);
}

// Opens the file for input-output and reads the record of `account` for update inside the
// caller's unit, writing it at zero first when it is not there (inside the unit nobody else can
// have written it). false when the master file is missing.
bool openCreatingForUpdate(MasterFile& file, std::int64_t account, AcctMstr& rec) {
  if (file.open(OpenMode::InputOutput) == fs::kMissing) return false;
  if (readForUpdate(file, account, rec) == fs::kNotFound) {
    rec = AcctMstr::create(kWholeAccount, account);
    (void)file.write(rec);
  }
  return true;
}

MasterUpdate postNumber(MasterFile& file, std::int64_t bankAccount, Field numberField,
                        std::int64_t number, std::int64_t balanceChange) {
  UnitOfWork unit(file.env().store);
  if (file.open(OpenMode::InputOutput) == fs::kMissing) return {fs::kMissing, {}, 0};
  AcctMstr rec;
  if (readForUpdate(file, bankAccount, rec) == fs::kNotFound) {
    file.close();
    return {fs::kOk, kMasterFileRecNotFound, 0};
  }
  std::int64_t balance = numberOf(file, rec, MST_TEMP_BALANCE) + balanceChange;
  if (!fits(balance, MST_TEMP_BALANCE)) {
    file.close();
    return {fs::kOk, kBalanceOutOfRange, numberOf(file, rec, MST_TEMP_BALANCE)};
  }
  rec.setNumber(MST_TEMP_BALANCE, balance);
  // Only upwards: a lower number typed on the form never hands out again the numbers above it.
  rec.setNumber(numberField, std::max(numberOf(file, rec, numberField), number));
  FileStatus status = file.rewrite(rec);
  file.close();
  if (status == fs::kNotFound) return {fs::kOk, kMasterFileRecNotFound, 0};
  unit.commit();
  return {fs::kOk, {}, balance};
}

}  // namespace

MasterUpdate postToBankMaster(MasterFile& file, std::int64_t bankAccount, BankEntry kind,
                              std::int64_t number, std::int64_t amount) {
  if (kind == BankEntry::Check)
    return postNumber(file, bankAccount, MST_LAST_CHECK, number, -amount);
  return postNumber(file, bankAccount, MST_LAST_DEPOSIT, number, amount);
}

MasterUpdate postVoidedCheck(MasterFile& file, std::int64_t bankAccount, std::int64_t number) {
  return postNumber(file, bankAccount, MST_LAST_CHECK, number, 0);
}

TransferDeposit depositIntoOtherBank(MasterFile& file, std::int64_t otherAccount,
                                     std::int64_t amount) {
  UnitOfWork unit(file.env().store);
  AcctMstr rec;
  if (!openCreatingForUpdate(file, otherAccount, rec)) return {fs::kMissing, {}, 0};
  std::int64_t balance = numberOf(file, rec, MST_TEMP_BALANCE) + amount;
  std::int64_t deposit = numberOf(file, rec, MST_LAST_DEPOSIT) + 1;
  if (!fits(balance, MST_TEMP_BALANCE)) {
    file.close();
    return {fs::kOk, kBalanceOutOfRange, 0};
  }
  if (!fits(deposit, MST_LAST_DEPOSIT)) deposit = 1;
  rec.setNumber(MST_TEMP_BALANCE, balance);
  rec.setNumber(MST_LAST_DEPOSIT, deposit);
  FileStatus status = file.rewrite(rec);
  file.close();
  if (status == fs::kNotFound) return {fs::kOk, kMasterTempRecNotFound, 0};
  unit.commit();
  return {fs::kOk, {}, deposit % 100000};
}

MasterUpdate changeBankBalance(MasterFile& file, std::int64_t bankAccount, std::int64_t change) {
  UnitOfWork unit(file.env().store);
  AcctMstr rec;
  if (!openCreatingForUpdate(file, bankAccount, rec)) return {fs::kMissing, {}, 0};
  const std::int64_t before = numberOf(file, rec, MST_TEMP_BALANCE);
  const std::int64_t balance = before + change;
  if (!fits(balance, MST_TEMP_BALANCE)) {
    file.close();
    return {fs::kOk, kBalanceOutOfRange, before};
  }
  rec.setNumber(MST_TEMP_BALANCE, balance);
  FileStatus status = file.rewrite(rec);
  file.close();
  if (status == fs::kNotFound) return {fs::kOk, kMasterFileRecNotFound, 0};
  unit.commit();
  return {fs::kOk, {}, balance};
}

namespace {

// Every transaction of `type` with `number` on the same bank account: `used` for one in the
// open period, `prior` when only earlier periods have it.
CheckNumberResult numberTest(TransactionFile& file, char type, std::int64_t bankAccount,
                             std::int64_t number, int currentPeriod, std::string_view used,
                             std::string_view prior) {
  if (file.open(OpenMode::Input) == fs::kMissing) return {fs::kMissing, {}};
  TransFile probe = TransFile::blank();
  probe.setText(TXN_TYPE, std::string(1, type));
  probe.setNumber(TXN_NUMBER, number);
  const std::string wanted = probe.text(TXN_TYPE_NUMBER);
  std::string_view message;
  if (file.start(probe, TransactionFile::kByTypeNumber, 5) != fs::kNotFound) {
    TransFile rec;
    while (file.readNext(rec) != fs::kEndOfFile && rec.text(TXN_TYPE_NUMBER) == wanted) {
      if (rec.number(TXN_BANK_ACCT) != bankAccount) continue;
      if (rec.number(TXN_PERIOD) == currentPeriod) {
        message = used;
        break;
      }
      message = prior;
    }
  }
  file.close();
  return {fs::kOk, message};
}

}  // namespace

CheckNumberResult checkNumberTest(TransactionFile& file, std::int64_t bankAccount,
                                  std::int64_t number, int currentPeriod) {
  return numberTest(file, kTxnCheck, bankAccount, number, currentPeriod, kCheckAlreadyUsed,
                    kCheckUsedPriorMonth);
}

CheckNumberResult depositNumberTest(TransactionFile& file, std::int64_t bankAccount,
                                    std::int64_t number, int currentPeriod) {
  return numberTest(file, kTxnDeposit, bankAccount, number, currentPeriod, kDepositAlreadyUsed,
                    kDepositUsedPriorMonth);
}

}  // namespace qrv
