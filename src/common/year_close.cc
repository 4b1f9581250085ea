/*
 * Closes a company's fiscal year. After refusals for an unposted period 12, pending adjustments or
 * no capital account, it takes a store backup, then inside one unit of work checks the company
 * record again, makes the next year's transaction, detail and master files, and carries non-zero
 * balances into fresh master records. Revenue and expense balances are netted per enterprise into
 * the capital account, late-dated period-1 transactions move to the new year, and the company's
 * year end, last period and adjustment flag are reset. Every refusal after the unit starts returns
 * before unit.commit().
 */
#include "common/year_close.h"

#include <cstdlib>
#include <map>
#include <vector>

#include "common/company_files.h"
#include "common/company_rec.h"
#include "common/data_file_registry.h"
#include "common/data_files.h"
#include "common/messages.h"
#include "common/period_posting.h"
#include "common/store_backup.h"

namespace qrv {

namespace {

YearClose::Outcome refusalOf(const CompanyRec& company, std::string& message) {
  // numberOr's default 0 means an unreadable last period also refuses.
  if (company.numberOr(CO_LAST_PERIOD, 0) != 12) {
    message = kPostPeriod12First;
    return YearClose::Outcome::PeriodOpen;
  }
  if (company.text(CO_ADJUST_FLAG) == std::string(1, kAdjusting)) {
    message = kPostAdjustmentsFirst;
    return YearClose::Outcome::AdjustmentsPending;
  }
  // Closed here only means nothing refuses; the close itself has not started.
  return YearClose::Outcome::Closed;
}

// Whether a date (MMDDYY) lies after the end of the fiscal year (two-digit year and month);
// two-digit years are taken within fifty years either side.
bool datedAfterYearEnd(std::int64_t mmddyy, int fyYear, int fyMonth) {
  const int month = static_cast<int>(mmddyy / 10000);
  const int year = static_cast<int>(mmddyy % 100);
  // Example: year end 24 month 6. Date 070124 gives (24*12+7) - (24*12+6) = 1, after; 063024 gives
  // 0, not after; 120199 gives (1200 - 294) mod 1200 = 906, at least 600, so 1999 counts as
  // before. The double modulo keeps negative differences within 0-1199.
  const int diff = (((year * 12 + month) - (fyYear * 12 + fyMonth)) % 1200 + 1200) % 1200;
  return diff > 0 && diff < 600;
}

bool emptyFile(Env& env, const FileLayout& layout) {
  DataFile file(env.store, layout);
  // A file that cannot be opened counts as not empty, so makeNextYearFiles refuses.
  if (!(openWithWait(env, file, OpenMode::Input) == fs::kOk)) return false;
  ByteVector rec(layout.recordSize, ' ');
  const bool empty = file.readNext(Bytes(rec.data(), rec.size())) == fs::kEndOfFile;
  (void)file.close();
  return empty;
}

// Makes the new year's files; false when one of them exists with records in it.
bool makeNextYearFiles(Env& env, std::string_view yy) {
  const FileLayout layouts[] = {transFileLayout(transFileName(yy)),
                                detailFileLayout(detailFileName(yy)),
                                masterFileLayout(masterFileName(yy))};
  // All three are checked before any is created, so a refusal creates none; an existing empty file
  // is kept as it is.
  for (const FileLayout& layout : layouts)
    if (env.store.exists(layout.name) && !emptyFile(env, layout)) return false;
  for (const FileLayout& layout : layouts)
    if (!env.store.exists(layout.name)) createEmptyFile(env.store, layout);
  return true;
}

// Moves the transactions of the old year's period 1 dated after the year's end (entered once
// period 12 was posted) with their details into period 1 of the new year's files.
long moveLateTransactions(Env& env, std::string_view oldYy, std::string_view newYy, int fyYear,
                          int fyMonth) {
  struct Late {
    TransFile header;
    std::vector<TransTbl> details;
  };
  std::vector<Late> late;
  // Late transactions are first collected from period 1, and the files are changed only after the
  // scan ends.
  forEachTransactionOf(env, TxnFiles::Regular, oldYy, 1,
                       [&](const TransFile& header, std::span<const TransTbl> details) {
                         const std::optional<std::int64_t> date = header.number(TXN_DATE);
                         if (date && datedAfterYearEnd(*date, fyYear, fyMonth))
                           late.push_back({header, {details.begin(), details.end()}});
                       });
  if (late.empty()) return 0;
  TransactionFile oldTx = TransactionFile::ofYear(env, oldYy);
  DetailFile oldDt = DetailFile::ofYear(env, oldYy);
  TransactionFile newTx = TransactionFile::ofYear(env, newYy);
  DetailFile newDt = DetailFile::ofYear(env, newYy);
  (void)oldTx.open(OpenMode::InputOutput);
  (void)oldDt.open(OpenMode::InputOutput);
  (void)newTx.open(OpenMode::InputOutput);
  (void)newDt.open(OpenMode::InputOutput);
  // Each header and detail is written to the new year before it is erased from the old one.
  for (const Late& l : late) {
    (void)newTx.write(l.header);
    (void)oldTx.erase(l.header);
    for (const TransTbl& d : l.details) {
      (void)newDt.write(d);
      (void)oldDt.erase(d);
    }
  }
  oldTx.close();
  oldDt.close();
  newTx.close();
  newDt.close();
  return static_cast<long>(late.size());
}

bool addToGroups(AcctMstr& rec, std::int64_t amount, std::int64_t units) {
  // Every group must stay within the packed field's limit; the first group that would pass it
  // returns false, with the groups before it already changed.
  const std::int64_t limit = packedLimit(MST_AMOUNT);
  for (int g = 0; g < kMstGroups; ++g) {
    const Field a = MST_AMOUNT.at(g, kMstGroupSize);
    const Field u = MST_UNITS.at(g, kMstGroupSize);
    const std::int64_t newAmount = rec.numberOr(a, 0) + amount;
    const std::int64_t newUnits = rec.numberOr(u, 0) + units;
    if (std::llabs(newAmount) > limit || std::llabs(newUnits) > limit) return false;
    rec.setNumber(a, newAmount);
    rec.setNumber(u, newUnits);
  }
  return true;
}

}  // namespace

std::int64_t firstCapitalAccount(Env& env) {
  AccountFile accounts(env);
  (void)accounts.open(OpenMode::Input);
  AcctRec rec;
  std::int64_t found = 0;
  // Sequential scan: the first type "C" account whose number reads wins; 0 means none.
  while (accounts.readNext(rec) != fs::kEndOfFile) {
    if (rec.text(ACCT_TYPE) == "C" && rec.number(ACCT_NO)) {
      found = *rec.number(ACCT_NO);
      break;
    }
  }
  accounts.close();
  return found;
}

YearClose::Outcome closeRefusal(Env& env, std::string& message) {
  return refusalOf(readCompany(env), message);
}

YearClose closeYear(Env& env, std::int64_t capitalAccount, const std::string& backupStamp,
                    const YearWrittenHook& hook) {
  YearClose r;
  r.outcome = closeRefusal(env, r.message);
  if (r.outcome != YearClose::Outcome::Closed) return r;

  const PostingChart chart = readPostingChart(env);
  // 0 asks for the first capital account; a given one must also be type 'C' in the posting chart.
  if (capitalAccount == 0) capitalAccount = firstCapitalAccount(env);
  if (capitalAccount == 0 || chart.typeOf(capitalAccount) != 'C') {
    r.outcome = YearClose::Outcome::NoCapitalAccount;
    r.message = kNoCapitalAccount;
    return r;
  }
  r.capitalAccount = capitalAccount;

  // Taken before the unit starts, so the copy holds the year as it stood before the close.
  const BackupOutcome backup = takeBackup(env.store.directory(), backupStamp);
  if (!backup.ok) {
    r.outcome = YearClose::Outcome::BackupFailed;
    r.message = kBackupFailed;
    return r;
  }
  r.backupFile = backup.file.string();

  UnitOfWork unit(env.store);
  CompanyRec company = readCompany(env);
  // Read again inside the unit: another operator may have changed the year meanwhile.
  r.outcome = refusalOf(company, r.message);
  if (r.outcome != YearClose::Outcome::Closed) return r;
  const std::string yy = fiscalYearOf(env, company);
  const int fyYear = static_cast<int>(valueOfDigits(company.text(CO_FY_END_YEAR)));
  const int fyMonth = static_cast<int>(valueOfDigits(company.text(CO_FY_END_MONTH)));
  // Two-digit years wrap: 99 gives 0, and newYear becomes "00"; 7 gives "07".
  const int nextFyYear = (fyYear + 1) % 100;
  const std::string nextYy = fiscalYearSuffix(nextFyYear);
  r.closedYear = company.text(CO_FY_END_YEAR);
  r.newYear = {static_cast<char>('0' + nextFyYear / 10), static_cast<char>('0' + nextFyYear % 10)};

  MasterFile old(env, yy);
  // Only kMissing counts as no files; other open statuses go on to the read loop.
  if (old.open(OpenMode::Input) == fs::kMissing) {
    r.outcome = YearClose::Outcome::NoFiles;
    r.message = std::string(kNoMasterFileFor) + yy;
    return r;
  }
  if (!makeNextYearFiles(env, nextYy)) {
    old.close();
    r.outcome = YearClose::Outcome::NextYearInUse;
    r.message = kNextYearInUse;
    return r;
  }

  std::map<MasterKey, AcctMstr> carried;
  std::map<std::int64_t, std::int64_t> netIncome;  // by enterprise, 999 the whole
  AcctMstr rec;
  while (old.readNext(rec) != fs::kEndOfFile) {
    const std::optional<std::int64_t> ent = rec.number(MST_ENTERPRISE);
    const std::optional<std::int64_t> main = rec.number(MST_MAIN_ACCT);
    const std::optional<std::int64_t> sub = rec.number(MST_SUB_ACCT);
    const std::optional<std::int64_t> closing = rec.number(MST_AMOUNT.at(12, kMstGroupSize));
    const std::optional<std::int64_t> units = rec.number(MST_UNITS.at(12, kMstGroupSize));
    // A record whose key or closing fields do not read ends the run through abort999 after the
    // file is closed.
    if (!ent || !main || !sub || !closing || !units) {
      old.close();
      abort999(env, old.name(), fs::kStoreFailed);
    }
    // Main and sub form one account number: main 1234, sub 5 give 1234005.
    const MasterKey key{*ent, *main * 1000 + *sub};
    const char type = chart.typeOf(key.account);
    AcctMstr fresh = AcctMstr::create(key.enterprise, key.account);
    bool keep = false;
    // Revenue adds and expense subtracts: revenue 500 and expense 300 in enterprise 1 give net
    // income 200. These accounts are not carried themselves; other types are carried only when
    // amount or units are non-zero.
    if (type == 'R' || type == 'E') {
      netIncome[key.enterprise] += type == 'R' ? *closing : -*closing;
    } else if (*closing != 0 || *units != 0) {
      addToGroups(fresh, *closing, *units);
      keep = true;
    }
    // For the whole-account record the four working fields are copied too, and any non-zero one
    // keeps the record.
    if (key.enterprise == kWholeAccount) {
      for (Field f : {MST_TEMP_BALANCE, MST_LAST_CHECK, MST_LAST_DEPOSIT, MST_LAST_OTHER}) {
        const std::int64_t v = rec.numberOr(f, 0);
        fresh.setNumber(f, v);
        keep = keep || v != 0;
      }
    }
    if (keep) carried.emplace(key, fresh);
  }
  old.close();

  for (const auto& [enterprise, net] : netIncome) {
    if (net == 0) continue;
    if (enterprise == kWholeAccount) r.netIncome = net;
    const MasterKey key{enterprise, capitalAccount};
    // try_emplace keeps a capital record already carried, so the capital account's own closing
    // balance and the net income add up.
    auto it = carried.try_emplace(key, AcctMstr::create(enterprise, capitalAccount)).first;
    // An overflow returns before anything is written to the new master file.
    if (!addToGroups(it->second, net, 0)) {
      r.outcome = YearClose::Outcome::OutOfRange;
      r.message = kBalanceTooLarge;
      return r;
    }
  }

  MasterFile next(env, nextYy);
  (void)next.open(OpenMode::InputOutput);
  long written = 0;
  // The map yields records in MasterKey order; the hook receives the running count written.
  for (const auto& [key, fresh] : carried) {
    (void)next.write(fresh);
    if (hook) hook(++written);
  }
  next.close();

  r.moved = moveLateTransactions(env, yy, nextYy, fyYear, fyMonth);

  company.setText(CO_FY_END_YEAR, r.newYear);
  company.setNumber(CO_LAST_PERIOD, 0);
  company.setText(CO_ADJUST_FLAG, " ");
  // Only the three changed fields are rewritten in the company record.
  rewriteCompanyFields(env, company, {CO_FY_END_YEAR, CO_LAST_PERIOD, CO_ADJUST_FLAG});
  unit.commit();
  return r;
}

}  // namespace qrv
