/*
 * Reads and changes the account master records that carry opening balances. readAccountMaster and
 * amountOf read one record and one AMOUNT from an open MasterFile; increaseBalance opens the file
 * itself, reads, adds the increase to each group from the given month on and writes back within
 * one unit of work. accountCode builds the key that both use.
 */
#include "setup/shared/account_balance.h"

namespace qrv::balances {

namespace {

// The range is symmetric: a value passes when it lies between minus and plus the field's packed
// limit.
bool fits(std::int64_t value, const Field& field) {
  const std::int64_t limit = packedLimit(field);
  return value <= limit && value >= -limit;
}

}  // namespace

std::int64_t accountCode(const AcctRec& account) {
  // For example, main number 12 and detail 5 give 12 * 1000 + 5 = 12005; a missing number counts
  // as 0.
  return account.numberOr(ACCT_MAIN_NO, 0) * 1000 + account.numberOr(ACCT_DETAIL_NO, 0);
}

std::optional<AcctMstr> readAccountMaster(MasterFile& file, std::int64_t account) {
  AcctMstr rec = AcctMstr::create(kWholeAccount, account);
  if (file.read(rec) == fs::kNotFound) return std::nullopt;
  return rec;
}

std::int64_t amountOf(MasterFile& file, const AcctMstr& rec, int group) {
  return file.numberIn(rec.bytes(), MST_AMOUNT.at(group, kMstGroupSize));
}

BalanceChange increaseBalance(MasterFile& file, std::int64_t account, bool bankAccount,
                              int fromMonth, std::int64_t increase) {
  UnitOfWork unit(file.env().store);
  // A missing file returns before anything is read, with no record and no message.
  if (file.open(OpenMode::InputOutput) == fs::kMissing) return {fs::kMissing, {}, {}};
  std::optional<AcctMstr> found = readAccountMaster(file, account);
  AcctMstr rec = found ? *found : AcctMstr::create(kWholeAccount, account);

  AcctMstr changed = rec;
  // Each group is increased from the record as read, not from `changed`, so every month gets the
  // increase exactly once.
  for (int group = fromMonth; group < kMstGroups; ++group) {
    const Field amount = MST_AMOUNT.at(group, kMstGroupSize);
    const std::int64_t value = file.numberIn(rec.bytes(), amount) + increase;
    if (!fits(value, amount)) {
      file.close();
      // Returning here skips unit.commit() and the write; the record handed back is the unchanged
      // one read from disk.
      return {fs::kOk, kAmountOutOfRange, rec};
    }
    changed.setNumber(amount, value);
  }
  if (bankAccount) {
    const std::int64_t balance = file.numberIn(rec.bytes(), MST_TEMP_BALANCE) + increase;
    if (!fits(balance, MST_TEMP_BALANCE)) {
      file.close();
      return {fs::kOk, kAmountOutOfRange, rec};
    }
    changed.setNumber(MST_TEMP_BALANCE, balance);
  }
  // Inside the unit nobody else can write the record between the read and this write.
  (void)(found ? file.rewrite(changed) : file.write(changed));
  file.close();
  unit.commit();
  return {fs::kOk, {}, changed};
}

}  // namespace qrv::balances
