/*
 * Posts a fiscal period's transactions into the account masters. readPostingChart loads the
 * accounts and the enterprise shares. forEachTransactionFrom walks the header and detail files
 * together in key order and hands each header its own details. totalPeriod digests and totals them
 * and gathers the master changes, which applyToMasters adds to each master's groups from the
 * posted period on. postOpenPeriod and postAdjustments check the company record, run
 * postTransactions, and record the posted period or the adjustment flag, committing their unit
 * only when the outcome is Posted.
 */
#include "common/period_posting.h"

#include <cstdlib>
#include <vector>

#include "common/messages.h"

namespace qrv {

namespace {

// Each field must parse as a number; the first that does not makes the record unreadable.
bool valid(const TransFile& h, std::initializer_list<Field> fields) {
  for (Field f : fields)
    if (!h.number(f)) return false;
  return true;
}

// The fields posting reads must be numbers: a damaged record is a file error, never a
// transaction quietly posted as zero.
bool readableHeader(const TransFile& h) {
  // A voided header passes without any number checks.
  if (h.text(TXN_VOID) == "V") return true;
  const char type = h.text(TXN_TYPE)[0];
  if (type == kTxnNonCash) return valid(h, {TXN_PERIOD});
  // Types other than non-cash, check and deposit need no numeric fields.
  if (type != kTxnCheck && type != kTxnDeposit) return true;
  return valid(
      h, {TXN_PERIOD, TXN_BANK_ACCT, TXN_AMOUNT, TXN_PURP_ACCT, TXN_ENTERPRISE, TXN_QUANTITY});
}

bool readableDetail(const TransTbl& d) {
  for (Field f : {DTL_ACCT, DTL_ENTERPRISE, DTL_QUANTITY, DTL_AMOUNT})
    if (!d.number(f)) return false;
  // The detail's line number must also be a number.
  return d.number(DTL_LINE_NO).has_value();
}

}  // namespace

PostingChart readPostingChart(Env& env) {
  PostingChart chart;
  AccountFile accounts(env);
  (void)accounts.open(OpenMode::Input);
  AcctRec rec;
  while (accounts.readNext(rec) != fs::kEndOfFile) {
    // An account whose number does not parse gets -1 and is skipped; a repeated code keeps the
    // last record read.
    const std::int64_t code = rec.numberOr(ACCT_NO, -1);
    if (code < 0) continue;
    chart.accounts[code] = PostingAccount{rec.text(ACCT_TYPE)[0], rec.text(ACCT_AUTO_ALLOC) == "Y",
                                          rec.text(ACCT_ABBREV), rec.text(ACCT_DESC)};
  }
  accounts.close();
  EnterpriseFile enterprises(env);
  chart.shares = PostingChart::sharesOf(enterprises.readTable());
  return chart;
}

std::string transNameOf(TxnFiles files, std::string_view yy) {
  return files == TxnFiles::Adjusting ? adjustTransFileName(yy) : transFileName(yy);
}
std::string detailNameOf(TxnFiles files, std::string_view yy) {
  return files == TxnFiles::Adjusting ? adjustDetailFileName(yy) : detailFileName(yy);
}

namespace {

// The transactions whose key begins with the first `length` bytes of `key`, with their details.
bool forEachTransactionFrom(Env& env, TxnFiles files, std::string_view yy, const TransFile& key,
                            std::size_t length, const TransactionVisitor& each) {
  TransactionFile headers(env, transNameOf(files, yy));
  // A missing header file answers false, which the caller reports as no files. A missing detail
  // file only leaves every header with an empty detail list.
  if (headers.open(OpenMode::Input) == fs::kMissing) return false;
  DetailFile details(env, detailNameOf(files, yy));
  const bool haveDetails = details.open(OpenMode::Input) != fs::kMissing;

  // With length TXN_PERIOD.length, the prefix is the period alone. With TXN_BANK_ACCT.offset +
  // length, it covers the record from its start through the bank account.
  const std::string prefix = key.text(TXN_KEY).substr(0, length);
  auto prefixOf = [length](const std::string& k) { return k.substr(0, length); };
  // No key at or after the prefix means zero transactions; the files exist, so the answer is still
  // true.
  if (headers.start(key, 0, length) == fs::kNotFound) {
    headers.close();
    details.close();
    return true;
  }

  // Details of the period, read along with the headers: both files are in key order and a
  // detail's key begins with its transaction's key.
  TransTbl detail;
  bool detailReady = false;
  if (haveDetails) {
    TransTbl dkey = TransTbl::blank();
    dkey.setText(DTL_TXN_KEY, key.text(TXN_KEY));
    // The first detail counts only when it shares the prefix; otherwise no header receives any
    // detail.
    if (details.start(dkey, 0, length) != fs::kNotFound)
      detailReady = details.readNext(detail) != fs::kEndOfFile &&
                    prefixOf(detail.text(DTL_TXN_KEY)) == prefix;
  }

  TransFile header;
  std::vector<TransTbl> mine;
  while (headers.readNext(header) != fs::kEndOfFile) {
    // Keys are in order, so the first header outside the prefix ends the walk.
    if (prefixOf(header.text(TXN_KEY)) != prefix) break;
    // abort999 ends the run, so a damaged header is never posted as zero.
    if (!readableHeader(header)) abort999(env, headers.name(), fs::kStoreFailed);
    const std::string txnKey = header.text(TXN_KEY);
    mine.clear();
    while (detailReady) {
      const std::string dtlKey = detail.text(DTL_TXN_KEY);
      // A greater key belongs to a later header and stays in `detail` for it. A smaller key that
      // matches no header is read past without being handed on.
      if (dtlKey > txnKey) break;
      if (dtlKey == txnKey) {
        if (!readableDetail(detail)) abort999(env, details.name(), fs::kStoreFailed);
        mine.push_back(detail);
      }
      detailReady = details.readNext(detail) != fs::kEndOfFile &&
                    prefixOf(detail.text(DTL_TXN_KEY)) == prefix;
    }
    // `mine` is cleared before each header, so the visitor sees only that header's details.
    each(header, mine);
  }
  headers.close();
  details.close();
  return true;
}

}  // namespace

bool forEachTransactionOf(Env& env, TxnFiles files, std::string_view yy, int period,
                          const TransactionVisitor& each) {
  TransFile key = TransFile::blank();
  key.setNumber(TXN_PERIOD, period);
  return forEachTransactionFrom(env, files, yy, key, TXN_PERIOD.length, each);
}

bool forEachTransactionOf(Env& env, TxnFiles files, std::string_view yy, int period,
                          std::int64_t bankAccount, const TransactionVisitor& each) {
  TransFile key = TransFile::blank();
  key.setNumber(TXN_PERIOD, period);
  key.setNumber(TXN_BANK_ACCT, bankAccount);
  // The key also holds the bank account, so only that account's transactions within the period
  // match.
  return forEachTransactionFrom(env, files, yy, key, TXN_BANK_ACCT.offset + TXN_BANK_ACCT.length,
                                each);
}

std::uint64_t digestOf(std::uint64_t digest, const TransFile& header,
                       std::span<const TransTbl> details) {
  // Each byte is xored in and then multiplied, with wraparound, so changing, reordering, adding or
  // removing any header or detail byte changes the digest.
  auto add = [&](ConstBytes bytes) {
    for (char c : bytes) {
      digest ^= static_cast<unsigned char>(c);
      digest *= 1099511628211ull;
    }
  };
  add(header.bytes());
  for (const TransTbl& d : details) add(d.bytes());
  return digest;
}

PeriodTotals totalPeriod(Env& env, TxnFiles files, std::string_view yy, int period,
                         const PostingChart& chart) {
  PeriodTotals totals;
  totals.found = forEachTransactionOf(
      env, files, yy, period, [&](const TransFile& header, std::span<const TransTbl> details) {
        ++totals.transactions;
        totals.digest = digestOf(totals.digest, header, details);
        const Posting posting = postingOf(header, details, chart);
        totals.debits += posting.debits();
        totals.credits += posting.credits();
        addToMasters(posting, chart, totals.changes);
      });
  return totals;
}

PeriodPosting::Outcome applyToMasters(Env& env, std::string_view yy, int period,
                                      const MasterChanges& changes, const MasterWrittenHook& hook) {
  UnitOfWork unit(env.store);
  MasterFile masters(env, yy);
  if (masters.open(OpenMode::InputOutput) == fs::kMissing) return PeriodPosting::Outcome::NoFiles;
  // A new balance beyond this magnitude does not fit the packed master field.
  const std::int64_t limit = packedLimit(MST_AMOUNT);
  long written = 0;
  for (const auto& [key, change] : changes) {
    // A change with zero amount and zero units is skipped, so no empty master is created.
    if (change.change == 0 && change.units == 0) continue;
    AcctMstr rec = AcctMstr::create(key.enterprise, key.account);
    const bool exists = masters.read(rec) != fs::kNotFound;
    // The record is rebuilt from its key so nothing from the failed read remains.
    if (!exists) rec = AcctMstr::create(key.enterprise, key.account);
    // The change is added to the posted period's group and to every later group; for example,
    // period 3 updates groups 3 through kMstGroups - 1.
    for (int g = period; g < kMstGroups; ++g) {
      const Field amount = MST_AMOUNT.at(g, kMstGroupSize);
      const Field units = MST_UNITS.at(g, kMstGroupSize);
      const std::optional<std::int64_t> a = rec.number(amount);
      const std::optional<std::int64_t> u = rec.number(units);
      if (!a || !u) {
        masters.close();
        abort999(env, masters.name(), fs::kStoreFailed);
      }
      const std::int64_t newAmount = *a + change.change;
      const std::int64_t newUnits = *u + change.units;
      // Returning here skips unit.commit(), so the writes this call already made are not
      // committed.
      if (std::llabs(newAmount) > limit || std::llabs(newUnits) > limit) {
        masters.close();
        return PeriodPosting::Outcome::OutOfRange;
      }
      rec.setNumber(amount, newAmount);
      rec.setNumber(units, newUnits);
    }
    (void)(exists ? masters.rewrite(rec) : masters.write(rec));
    ++written;
    // The hook gets the running count of masters written, for example 1, then 2, then 3.
    if (hook) hook(written);
  }
  masters.close();
  unit.commit();
  return PeriodPosting::Outcome::Posted;
}

namespace {

// Totals the transactions of `period` in `files` and adds them to the masters, inside the
// caller's unit of work. Answers Posted, or why nothing may be written (the caller then lets
// its unit roll back).
PeriodPosting postTransactions(Env& env, std::string_view yy, TxnFiles files, int period,
                               std::optional<std::uint64_t> listed, const MasterWrittenHook& hook) {
  PeriodPosting result;
  result.period = period;
  const PostingChart chart = readPostingChart(env);
  PeriodTotals totals = totalPeriod(env, files, yy, period, chart);
  if (!totals.found) {
    result.outcome = PeriodPosting::Outcome::NoFiles;
    result.message = std::string(kNoTransFileFor) + std::string(yy);
    return result;
  }
  // `listed` is the digest of what the operator was shown; any difference answers Changed, and
  // nothing is written.
  if (listed && *listed != totals.digest) {
    result.outcome = PeriodPosting::Outcome::Changed;
    result.message = kTransactionsChanged;
    return result;
  }
  result.transactions = totals.transactions;
  result.debits = totals.debits;
  result.credits = totals.credits;
  // An unbalanced period writes nothing, but the result still carries its counts and totals for
  // the message.
  if (totals.debits != totals.credits) {
    result.outcome = PeriodPosting::Outcome::NotBalanced;
    result.message = kPeriodNotBalanced;
    return result;
  }
  result.outcome = applyToMasters(env, yy, period, totals.changes, hook);
  // Only NoFiles and OutOfRange carry a message here; Posted carries none.
  if (result.outcome == PeriodPosting::Outcome::NoFiles)
    result.message = std::string(kNoMasterFileFor) + std::string(yy);
  else if (result.outcome == PeriodPosting::Outcome::OutOfRange)
    result.message = kBalanceTooLarge;
  return result;
}

PeriodPosting refused(PeriodPosting::Outcome outcome, std::string_view message, int period) {
  PeriodPosting result;
  result.outcome = outcome;
  result.message = message;
  result.period = period;
  return result;
}

}  // namespace

PeriodPosting postOpenPeriod(Env& env, int period, std::optional<std::uint64_t> listed,
                             const MasterWrittenHook& hook) {
  UnitOfWork unit(env.store);
  CompanyRec company = readCompany(env);
  // An unreadable CO_LAST_PERIOD becomes -1; a value of 12 means the whole year is posted.
  const std::int64_t last = company.numberOr(CO_LAST_PERIOD, -1);
  if (last == 12) return refused(PeriodPosting::Outcome::YearPosted, kYearPostedCloseYear, period);
  // Only the period that newTransactionPeriod gives for the last posted period may be posted; any
  // other is refused.
  if (newTransactionPeriod(static_cast<int>(last)) != period)
    return refused(PeriodPosting::Outcome::AlreadyPosted, kPeriodAlreadyPosted, period);
  const std::string yy = fiscalYearOf(env, company);
  PeriodPosting result = postTransactions(env, yy, TxnFiles::Regular, period, listed, hook);
  // Any outcome other than Posted returns before the commit, leaving CO_LAST_PERIOD unchanged.
  if (result.outcome != PeriodPosting::Outcome::Posted) return result;
  company.setNumber(CO_LAST_PERIOD, period);
  rewriteCompanyFields(env, company, {CO_LAST_PERIOD});
  unit.commit();
  return result;
}

PeriodPosting postAdjustments(Env& env, std::optional<std::uint64_t> listed,
                              const MasterWrittenHook& hook) {
  UnitOfWork unit(env.store);
  CompanyRec company = readCompany(env);
  // Adjustments are posted into group 12, so they are refused until period 12 has been posted.
  if (company.numberOr(CO_LAST_PERIOD, -1) != 12)
    return refused(PeriodPosting::Outcome::PeriodOpen, kPostPeriod12First, 12);
  // The flag stops the adjustments from being posted twice.
  if (company.text(CO_ADJUST_FLAG) == std::string(1, kAdjustmentsPosted))
    return refused(PeriodPosting::Outcome::AlreadyPosted, kAdjustmentsAlreadyPosted, 12);
  const std::string yy = fiscalYearOf(env, company);
  PeriodPosting result = postTransactions(env, yy, TxnFiles::Adjusting, 12, listed, hook);
  if (result.outcome != PeriodPosting::Outcome::Posted) return result;
  company.setText(CO_ADJUST_FLAG, std::string(1, kAdjustmentsPosted));
  // Only CO_ADJUST_FLAG is rewritten.
  rewriteCompanyFields(env, company, {CO_ADJUST_FLAG});
  unit.commit();
  return result;
}

}  // namespace qrv
