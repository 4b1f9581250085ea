/*
 * Builds blank check-form records, and reads, writes and totals DTL-TABLE's ten distribution lines
 * by copying fixed slices at kDtlLineSize strides.
 */
#include "common/entry_rec.h"

#include <algorithm>

namespace qrv {

EntryRec EntryRec::blank() {
  EntryRec e;
  // Without these calls the numbers keep the constructor's spaces, which read as invalid, not
  // zero.
  e.setNumber(ENTRY_NUMBER, 0);
  e.setNumber(ENTRY_AMOUNT, 0);
  e.setNumber(ENTRY_QUANTITY, 0);
  return e;
}

DtlTable DtlTable::blank() {
  DtlTable t;
  const DtlLine empty = DtlLine::blank();
  for (int i = 0; i < kDtlLines; ++i) t.setLine(i, empty);
  return t;
}

DtlLine DtlTable::line(int index) const {
  DtlLine l;
  std::copy_n(data.begin() + index * kDtlLineSize, DtlLine::kSize, l.data.begin());
  return l;
}

void DtlTable::setLine(int index, const DtlLine& line) {
  std::copy_n(line.data.begin(), DtlLine::kSize, data.begin() + index * kDtlLineSize);
}

std::int64_t DtlTable::total() const {
  std::int64_t sum = 0;
  for (int i = 0; i < kDtlLines; ++i) sum += numberOr(field(LINE_AMOUNT, i), 0);
  return sum;
}

}  // namespace qrv
