/*
 * Builds blank and new records for the transaction, detail and account-master layouts, names and
 * lays out a fiscal year's files, and holds two period rules. Blank records zero each listed
 * packed field one by one and leave the other bytes as the default record has them. A detail takes
 * its key prefix from its transaction's key. The file-name helpers only concatenate and check
 * nothing, so callers pass a suffix from fiscalYearSuffix or one that isTwoDigitYear accepted.
 */
#include "common/fiscal_recs.h"

namespace qrv {

TransFile TransFile::blank() {
  TransFile t;
  for (Field f : {TXN_PERIOD, TXN_BANK_ACCT, TXN_NUMBER, TXN_NAME_NO, TXN_DATE, TXN_AMOUNT,
                  TXN_PURP_ACCT, TXN_ENTERPRISE, TXN_QUANTITY})
    t.setNumber(f, 0);
  return t;
}

TransTbl TransTbl::blank() {
  TransTbl d;
  for (Field f : {DTL_PERIOD, DTL_BANK_ACCT, DTL_NUMBER, DTL_ACCT, DTL_ENTERPRISE, DTL_QUANTITY,
                  DTL_AMOUNT, DTL_SPARE_NO})
    d.setNumber(f, 0);
  // DTL_LINE_NO is a zoned field, so it is set apart from the packed fields; forTransaction
  // overwrites it.
  d.setNumber(DTL_LINE_NO, 0);
  return d;
}

TransTbl TransTbl::forTransaction(const TransFile& header, int lineNo) {
  TransTbl d = blank();
  d.setText(DTL_TXN_KEY, header.text(TXN_KEY));
  d.setNumber(DTL_LINE_NO, lineNo);
  return d;
}

AcctMstr AcctMstr::create(std::int64_t enterprise, std::int64_t accountCode) {
  AcctMstr m;
  m.setNumber(MST_ENTERPRISE, enterprise);
  // The code splits at its last three digits: 12345678 gives main 12345 and sub 678.
  m.setNumber(MST_MAIN_ACCT, accountCode / 1000);
  m.setNumber(MST_SUB_ACCT, accountCode % 1000);
  for (int g = 0; g < kMstGroups; ++g)
    for (Field f : {MST_PROJECTED, MST_AMOUNT, MST_UNITS}) m.setNumber(f.at(g, kMstGroupSize), 0);
  for (Field f : {MST_TEMP_BALANCE, MST_LAST_CHECK, MST_LAST_DEPOSIT, MST_LAST_OTHER,
                  MST_SPARE_AMOUNT, MST_SPARE_NUMBER})
    m.setNumber(f, 0);
  return m;
}

std::int64_t packedLimit(const Field& field) {
  std::int64_t limit = 0;
  // Stops at 18 nines, the most an int64 holds; a 5-digit field gives 99999.
  for (int i = 0; i < field.digits && i < 18; ++i) limit = limit * 10 + 9;
  return limit;
}

std::string fiscalYearSuffix(int fyEndYear) {
  // Adding 101 before the mod keeps the result non-negative for small negative years: 98 gives 99,
  // and 99 gives 0, written as "00".
  int yy = ((fyEndYear % 100) + 101) % 100;
  return {static_cast<char>('0' + yy / 10), static_cast<char>('0' + yy % 10)};
}

bool isTwoDigitYear(std::string_view yy) {
  return yy.size() == 2 && yy[0] >= '0' && yy[0] <= '9' && yy[1] >= '0' && yy[1] <= '9';
}

std::optional<std::string> fiscalYearSuffix(std::string_view fyEndYearDigits) {
  if (!isTwoDigitYear(fyEndYearDigits)) return std::nullopt;
  return fiscalYearSuffix((fyEndYearDigits[0] - '0') * 10 + (fyEndYearDigits[1] - '0'));
}

std::string transFileName(std::string_view yy) { return "QRVTX" + std::string(yy) + "D.DAT"; }
std::string detailFileName(std::string_view yy) { return "QRVDT" + std::string(yy) + "D.DAT"; }
std::string masterFileName(std::string_view yy) { return "QRVMS" + std::string(yy) + "D.DAT"; }
std::string adjustTransFileName(std::string_view yy) { return "QRVTY" + std::string(yy) + "D.DAT"; }
std::string adjustDetailFileName(std::string_view yy) {
  return "QRVDY" + std::string(yy) + "D.DAT";
}

FileLayout transFileLayout(std::string name) {
  return FileLayout{std::move(name),
                    Organisation::Indexed,
                    TransFile::kSize,
                    {0, 12, false},
                    {{7, 5, true}, {12, 4, true}}};
}

FileLayout detailFileLayout(std::string name) {
  return FileLayout{std::move(name), Organisation::Indexed, TransTbl::kSize, {0, 14, false}, {}};
}

FileLayout masterFileLayout(std::string name) {
  return FileLayout{std::move(name), Organisation::Indexed, AcctMstr::kSize, {0, 7, false}, {}};
}

int newTransactionPeriod(int lastPeriod) {
  // Any period outside 0..11, including 12 and 13, restarts at 1; 5 gives 6.
  if (lastPeriod < 0 || lastPeriod >= 12) return 1;
  return lastPeriod + 1;
}

bool finalPrintDue(int lastPeriod, int fyEndMonth, int month) {
  // Example: lastPeriod 3 and fyEndMonth 6 give lastMonth 9 and openMonth 10. Months 9 and 10
  // return false and 11 returns true, while month 2 becomes 14, which is beyond 10, so it returns
  // true.
  int lastMonth = lastPeriod + fyEndMonth;
  if (lastMonth > 12) lastMonth -= 12;
  if (month == lastMonth) return false;
  const int openMonth = lastMonth + 1;  // 13 stands for next January
  if (month < openMonth) month += 12;
  return month > openMonth;
}

}  // namespace qrv
