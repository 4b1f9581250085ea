#include "setup/shared/account_store.h"

#include <optional>

#include "common/data_files.h"
#include "common/file_steps.h"
#include "common/fiscal_recs.h"
#include "setup/shared/account_rules.h"

namespace qrv::accounts {

namespace {

// The status of a record whose bytes do not read as its layout says.
constexpr FileStatus kDamagedRecord{'9', '8'};

}  // namespace

// The one-record tables: a file without its record is as much a file error as a missing one.
EntTable AccountStore::readEnterprises() { return EnterpriseFile(env_).readTable(); }

StdTable AccountStore::readStandard(char packageType) {
  return StdAccountFile(env_, packageType).readTable();
}

bool AccountStore::read(AcctRec& account) {
  AccountFile file(env_);
  (void)file.open(OpenMode::Input);
  AcctRec found = account;
  FileStatus status = file.read(found);
  file.close();
  if (status == fs::kNotFound) return false;
  account = found;
  return true;
}

bool AccountStore::abbrevExists(std::string_view abbrev) {
  AccountFile file(env_);
  (void)file.open(OpenMode::Input);
  AcctRec probe;
  probe.setText(ACCT_ABBREV, abbrev);
  FileStatus status = file.read(probe, AccountFile::kByAbbrev);
  file.close();
  return status != fs::kNotFound;
}

AccountPage AccountStore::page(std::string_view from, bool after, char typeFilter) {
  AccountPage page;
  AccountFile file(env_);
  (void)file.open(OpenMode::Input);
  AcctRec key;
  key.setText(ACCT_ABBREV, from);
  if (file.start(key, AccountFile::kByAbbrev, 6) == fs::kNotFound) {
    file.close();
    page.found = false;
    page.ended = true;
    return page;
  }
  const std::string fromAbbrev = key.text(ACCT_ABBREV);
  while (page.accounts.size() < 15) {
    AcctRec account;
    FileStatus status = file.readNext(account);
    if (status == fs::kEndOfFile) {
      page.ended = true;
      break;
    }
    if (after && account.text(ACCT_ABBREV) == fromAbbrev) continue;
    if (!passesTypeFilter(typeFilter, account)) continue;
    page.accounts.push_back(account);
  }
  file.close();
  return page;
}

SaveResult AccountStore::write(const AcctRec& account) {
  AccountFile file(env_);
  (void)file.open(OpenMode::InputOutput);
  FileStatus status = file.write(account);
  file.close();
  return status == fs::kDuplicateKey ? SaveResult::Exists : SaveResult::Saved;
}

SaveResult AccountStore::rewrite(const AcctRec& account) {
  AccountFile file(env_);
  (void)file.open(OpenMode::InputOutput);
  FileStatus status = file.rewrite(account);
  file.close();
  if (status == fs::kDuplicateKey) return SaveResult::Exists;
  if (status == fs::kNotFound) return SaveResult::NotFound;
  return SaveResult::Saved;
}

DeleteResult AccountStore::remove(const AcctRec& account, const EntTable& enterprises,
                                  const std::string& masterFile, int month) {
  // The master key of each used enterprise slot: ENT-NO as stored, then the account number.
  std::vector<AcctMstr> keys;
  for (int slot = 0; slot < kEntEntries; ++slot) {
    EntEntry entry = enterprises.entry(slot);
    if (entry.isFree()) continue;
    AcctMstr key;
    key.setText(MST_ENTERPRISE, entry.text(ENT_NO));
    key.setNumber(MST_MAIN_ACCT, account.numberOr(ACCT_MAIN_NO, 0));
    key.setNumber(MST_SUB_ACCT, account.numberOr(ACCT_DETAIL_NO, 0));
    keys.push_back(key);
  }

  // The account's own master record (enterprise 999): a bank account's running balance.
  AcctMstr own;
  own.setNumber(MST_ENTERPRISE, kWholeAccount);
  own.setNumber(MST_MAIN_ACCT, account.numberOr(ACCT_MAIN_NO, 0));
  own.setNumber(MST_SUB_ACCT, account.numberOr(ACCT_DETAIL_NO, 0));

  // A fiscal year without its master file has no master records to keep or delete.
  FileSteps master(env_, masterFileLayout(masterFile));
  const bool haveMaster =
      master.open(OpenMode::InputOutput, LockMode::Shared, IfMissing::Return) == fs::kOk;
  AccountFile accounts(env_);
  (void)accounts.open(OpenMode::InputOutput);

  DeleteResult result = DeleteResult::Deleted;
  {
    UnitOfWork unit(env_.store);
    // Every enterprise is tested before anything is deleted. The account's own record is
    // tested too and kept: money still on the account (its running balance or this month's
    // amount) keeps the account.
    if (haveMaster && master.read(own.bytes(), 0, {fs::kNotFound}) == fs::kOk) {
      std::optional<std::int64_t> balance = own.number(MST_TEMP_BALANCE);
      std::optional<std::int64_t> amount = own.number(MST_AMOUNT.at(month, kMstGroupSize));
      if (!balance || !amount) (void)master.check(kDamagedRecord, {});  // ends the run
      if (*balance != 0 || *amount != 0) result = DeleteResult::BalanceNotZero;
    }
    std::vector<AcctMstr> found;
    for (const AcctMstr& key :
         haveMaster&& result == DeleteResult::Deleted ? keys : std::vector<AcctMstr>{}) {
      AcctMstr record = key;
      if (master.read(record.bytes(), 0, {fs::kNotFound}) == fs::kNotFound) continue;
      std::optional<std::int64_t> amount = record.number(MST_AMOUNT.at(month, kMstGroupSize));
      // An amount that is not packed data is a damaged record: the file error, nothing deleted.
      if (!amount) (void)master.check(kDamagedRecord, {});  // ends the run
      if (!amount || *amount != 0) {
        result = DeleteResult::BalanceNotZero;
        break;
      }
      found.push_back(record);
    }
    if (result == DeleteResult::Deleted) {
      for (const AcctMstr& record : found) (void)master.erase(record.bytes(), {fs::kNotFound});
      if (accounts.erase(account) == fs::kNotFound) result = DeleteResult::NotFound;
    }
    if (result == DeleteResult::Deleted) unit.commit();
  }
  accounts.close();
  master.close();
  return result;
}

}  // namespace qrv::accounts
