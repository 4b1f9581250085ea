/*
 * Builds check template records and their blank distribution lines, and copies the 50-byte line in
 * and out of a record; forLine fills the nine key bytes so the record can be read, written or
 * erased by key, and templateFileLayout describes the indexed file keyed on bytes 0-8.
 */
#include "common/template_rec.h"

#include <algorithm>

#include "common/name_rec.h"

namespace qrv {

DtlLine DtlLine::blank() {
  DtlLine l;
  l.setNumber(LINE_ACCT_NO, 0);
  l.setNumber(LINE_ENT_NO, 0);
  l.setNumber(LINE_QUANTITY, 0);
  l.setNumber(LINE_AMOUNT, 0);
  return l;
}

TmplRec TmplRec::forLine(std::int64_t payee, int lineNo) {
  TmplRec t;
  t.setNumber(TPL_PREFIX, 0);
  t.setText(TPL_TYPE, "2");
  t.setNumber(TPL_NAME_NO, payeeNumber(payee));
  t.setNumber(TPL_LINE_NO, lineNo);
  t.setLine(DtlLine::blank());
  t.setNumber(TPL_SPARE_NO, 0);
  return t;
}

DtlLine TmplRec::line() const {
  DtlLine l;
  // Copies exactly DtlLine::kSize bytes from TPL_LINE's offset (9), so that field's width and
  // kSize must stay equal (both 50).
  std::copy_n(data.begin() + TPL_LINE.offset, DtlLine::kSize, l.data.begin());
  return l;
}

void TmplRec::setLine(const DtlLine& line) {
  std::copy_n(line.data.begin(), DtlLine::kSize, data.begin() + TPL_LINE.offset);
}

const FileLayout& templateFileLayout() {
  static const FileLayout layout{
      std::string(kTemplateFileName), Organisation::Indexed, TmplRec::kSize, {0, 9, false}, {}};
  return layout;
}

}  // namespace qrv
