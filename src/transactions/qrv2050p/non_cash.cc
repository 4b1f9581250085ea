/*
 * Implements the rules and the save of a non-cash transaction. lineChange gives each line's signed
 * change and checkOffset sums those changes over both tables. saveNonCash works inside one
 * UnitOfWork. It opens the transaction and detail files, takes the next transaction number from
 * the company record and writes the header. It then writes each line's detail, plus a bank balance
 * change for each bank line. Every early return leaves before unit.commit(), which runs only after
 * all writes succeed.
 */
#include "transactions/qrv2050p/non_cash.h"

#include <algorithm>

#include "common/bank_master.h"
#include "common/company_rec.h"
#include "common/data_files.h"
#include "common/posting.h"

namespace qrv::noncash {

Line Line::blank() {
  return Line{.accountCode = std::string(6, ' '),
              .enterpriseCode = std::string(6, ' '),
              .description = std::string(18, ' ')};
}

Table blankTable() {
  Table table;
  table.fill(Line::blank());
  return table;
}

std::int64_t lineChange(Side side, char type, std::int64_t amount) {
  // The side is passed on only as a flag, true for take-from; the line's type picks the sign of
  // the change.
  return nonCashChange(side == Side::TakeFrom, type, amount);
}

Offset checkOffset(const Table& takeFrom, const Table& applyTo) {
  std::int64_t takeFromTotal = 0, applyToTotal = 0, balance = 0;
  for (const Line& line : takeFrom) {
    takeFromTotal += line.amount;
    balance += lineChange(Side::TakeFrom, line.type, line.amount);
  }
  for (const Line& line : applyTo) {
    applyToTotal += line.amount;
    balance += lineChange(Side::ApplyTo, line.type, line.amount);
  }
  // These totals are plain sums of the typed amounts, not signed changes. So take-from lines of
  // 500 and -500 with an empty apply-to table still count as no accounts defined.
  if (takeFromTotal == 0 && applyToTotal == 0) return Offset::NoAccountsDefined;
  return balance == 0 ? Offset::Offsets : Offset::DoNotOffset;
}

NonCashBooks fiscalYearBooks() { return NonCashBooks{}; }

NonCashBooks adjustingBooks() {
  // Period 12 is fixed here, so the company's open period is never consulted for adjusting saves.
  return NonCashBooks{
      .transFile = adjustTransFileName, .detailFile = adjustDetailFileName, .period = 12};
}

namespace {

// The header of a non-cash transaction: no bank account, name, amount or single line; the 18
// bytes from the quantity on are hex 00, as every non-cash header has them.
TransFile header(int period, std::int64_t number, std::int64_t date) {
  TransFile rec = TransFile::blank();
  rec.setNumber(TXN_PERIOD, period);
  rec.setNumber(TXN_BANK_ACCT, 0);
  rec.setText(TXN_TYPE, std::string(1, kTxnNonCash));
  rec.setNumber(TXN_NUMBER, number);
  rec.setNumber(TXN_NAME_NO, 0);
  rec.setNumber(TXN_DATE, date);
  rec.setText(TXN_NAME, "");
  rec.setNumber(TXN_AMOUNT, 0);
  rec.setNumber(TXN_PURP_ACCT, 0);
  rec.setNumber(TXN_ENTERPRISE, 0);
  rec.setText(TXN_DESC, "");
  rec.setText(TXN_VOID, "");
  // This runs after the setters, so any field from TXN_QUANTITY to the end of the record ends up
  // as zero bytes whatever the setters wrote there.
  std::fill(rec.data.begin() + TXN_QUANTITY.offset, rec.data.end(), '\0');
  return rec;
}

TransTbl detail(const TransFile& head, int lineNo, const Line& line, std::int64_t amount) {
  TransTbl rec = TransTbl::forTransaction(head, lineNo);
  rec.setNumber(DTL_ACCT, line.account);
  rec.setNumber(DTL_ENTERPRISE, line.enterprise);
  rec.setText(DTL_DESC, line.description);
  rec.setNumber(DTL_QUANTITY, line.quantity);
  rec.setNumber(DTL_AMOUNT, amount);
  rec.setNumber(DTL_SPARE_NO, 0);
  rec.setText(DTL_SPARE, "");
  return rec;
}

SaveResult refused(std::string_view message) {
  return SaveResult{SaveResult::Outcome::Refused, std::string(message), 0, 0};
}

}  // namespace

SaveResult saveNonCash(Env& env, const NonCashBooks& books, std::string_view yy, std::int64_t date,
                       const Table& takeFrom, const Table& applyTo) {
  UnitOfWork unit(env.store);
  TransactionFile transactions(env, books.transFile(yy));
  DetailFile details(env, books.detailFile(yy));
  MasterFile master(env, yy);
  if (transactions.open(OpenMode::InputOutput) == fs::kMissing)
    return SaveResult{SaveResult::Outcome::NoTransFile, {}, 0, 0};
  if (details.open(OpenMode::InputOutput) == fs::kMissing)
    return SaveResult{SaveResult::Outcome::NoTransFile, {}, 0, 0};

  CompanyRec company;
  // The call fills `company` as well, and the open-period fallback below reads CO_LAST_PERIOD from
  // that same record.
  const std::optional<std::int64_t> number = takeCompanyNumber(env, company, CO_LAST_TXN);
  if (!number) return refused(kTxnOutOfRange);
  const int period =
      books.period > 0
          ? books.period
          : newTransactionPeriod(static_cast<int>(company.numberOr(CO_LAST_PERIOD, 0)));

  const TransFile head = header(period, *number, date);
  // The header goes first, so a number already on file is refused before any detail or balance is
  // touched.
  if (transactions.writeOrDuplicate(head) == fs::kDuplicateKey) return refused(kTxnAlreadyUsed);

  struct SideOf {
    const Table& table;
    int firstLineNo;
    Side side;
  };
  for (const SideOf& s : {SideOf{takeFrom, kFirstTakeFromLineNo, Side::TakeFrom},
                          SideOf{applyTo, kFirstApplyToLineNo, Side::ApplyTo}}) {
    int lineNo = s.firstLineNo;
    for (const Line& line : s.table) {
      if (line.amount == 0) continue;
      // The one negated value feeds both the bank balance change and the detail amount.
      const std::int64_t amount = s.side == Side::TakeFrom ? -line.amount : line.amount;
      if (line.type == 'B') {
        const MasterUpdate update = changeBankBalance(master, line.account, amount);
        if (update.status == fs::kMissing)
          return SaveResult{SaveResult::Outcome::NoMasterFile, {}, 0, 0};
        if (!update.message.empty()) return refused(update.message);
      }
      if (details.write(detail(head, lineNo, line, amount)) == fs::kDuplicateKey)
        return refused(kTxnAlreadyUsed);
      ++lineNo;
    }
  }
  // Both files are closed before the commit; any earlier return skips this point.
  transactions.close();
  details.close();
  unit.commit();
  return SaveResult{SaveResult::Outcome::Saved, {}, *number, period};
}

}  // namespace qrv::noncash
