/*
 * Reads and replaces a payee's check template, one keyed record per line. Loading stops at the
 * first missing line number, so memorizing writes lines from "01" upwards and then erases every
 * later number up to ten, all in one unit of work, leaving no stale line after the new last one.
 */
#include "common/templates.h"

namespace qrv {

std::vector<DtlLine> loadTemplate(TemplateFile& file, std::int64_t nameNumber) {
  std::vector<DtlLine> lines;
  (void)file.open(OpenMode::Input);
  for (int lineNo = 1; lineNo <= kDtlLines; ++lineNo) {
    TmplRec rec = TmplRec::forLine(nameNumber, lineNo);
    // Only kNotFound ends the run; any other status keeps the record as read.
    if (file.read(rec) == fs::kNotFound) break;
    lines.push_back(rec.line());
  }
  file.close();
  return lines;
}

void memorizeTemplate(TemplateFile& file, std::int64_t nameNumber,
                      const std::vector<DtlLine>& lines) {
  UnitOfWork unit(file.env().store);
  (void)file.open(OpenMode::InputOutput);
  int lineNo = 1;
  for (; lineNo <= kDtlLines && lineNo <= static_cast<int>(lines.size()); ++lineNo) {
    TmplRec rec = TmplRec::forLine(nameNumber, lineNo);
    rec.setLine(lines[static_cast<std::size_t>(lineNo - 1)]);
    // The existence check reads into a copy so that rec, which holds the new line, is not
    // overwritten by the stored record.
    TmplRec old = rec;
    if (file.read(old) == fs::kNotFound)
      (void)file.write(rec);
    else
      (void)file.rewrite(rec);
  }
  for (; lineNo <= kDtlLines; ++lineNo) (void)file.erase(TmplRec::forLine(nameNumber, lineNo));
  file.close();
  unit.commit();
}

}  // namespace qrv
