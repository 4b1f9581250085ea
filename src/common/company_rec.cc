/*
 * Reads and rewrites the single company record, kept at relative record 1, through FileSteps
 * opened shared. readCompany and rewriteCompany move the whole record. The field and counter
 * helpers instead reread the record inside a unit of work, change only what they must, rewrite it
 * and hand the disk copy back in rec, so changes another operator made to other fields are kept.
 */
#include "common/company_rec.h"

#include <algorithm>

#include "common/file_steps.h"

namespace qrv {

const FileLayout& companyFileLayout() {
  static const FileLayout layout{
      std::string(kCompanyFileName), Organisation::Relative, CompanyRec::kSize, {}, {}};
  return layout;
}

CompanyRec blankCompanyRec() {
  // Numbers are zeroed one by one, because the spaces of a fresh record are not valid packed or
  // zoned digits.
  CompanyRec rec;  // spaces
  for (Field f : {CO_ZIP, CO_TAX_ID, CO_OPER_TYPE, CO_START_DATE, CO_NUM_209, CO_BANK_MAIN,
                  CO_BANK_DETAIL, CO_LAST_VENDOR, CO_LAST_TXN, CO_LABOR_MAIN, CO_LABOR_DETAIL,
                  CO_FY_END_YEAR, CO_FY_END_MONTH, CO_LAST_PERIOD, CO_COLOR_1, CO_COLOR_2})
    rec.setNumber(f, 0);
  return rec;
}

namespace {

// Reads record 1 with the file already open.
void readRecordOne(FileSteps& file, CompanyRec& rec) {
  // The record number is set before each read and before each rewrite.
  file.setRelativeKey(1);
  (void)file.read(rec.bytes(), 0, {});
}

void rewriteRecordOne(FileSteps& file, const CompanyRec& rec) {
  file.setRelativeKey(1);
  (void)file.rewrite(rec.bytes(), {});
}

}  // namespace

CompanyRec readCompany(Env& env) {
  CompanyRec rec;
  FileSteps file(env, companyFileLayout());
  (void)file.open(OpenMode::Input, LockMode::Shared);
  readRecordOne(file, rec);
  file.close();
  return rec;
}

void rewriteCompany(Env& env, const CompanyRec& rec) {
  FileSteps file(env, companyFileLayout());
  (void)file.open(OpenMode::InputOutput, LockMode::Shared);
  rewriteRecordOne(file, rec);
  file.close();
}

void rewriteCompanyFields(Env& env, CompanyRec& rec, std::initializer_list<Field> fields) {
  rewriteCompanyFields(env, rec, std::span<const Field>(fields.begin(), fields.size()));
}

void rewriteCompanyFields(Env& env, CompanyRec& rec, std::span<const Field> fields) {
  UnitOfWork unit(env.store);
  FileSteps file(env, companyFileLayout());
  (void)file.open(OpenMode::InputOutput, LockMode::Shared);
  CompanyRec onDisk;
  readRecordOne(file, onDisk);
  // Each listed field is copied from the caller's bytes at that field's offset and length, so only
  // those bytes differ from the disk copy.
  for (Field f : fields) onDisk.setText(f, view(rec.bytes().subspan(f.offset, f.length)));
  rewriteRecordOne(file, onDisk);
  file.close();
  unit.commit();
  rec = onDisk;
}

void raiseCompanyCounter(Env& env, CompanyRec& rec, Field counter) {
  UnitOfWork unit(env.store);
  FileSteps file(env, companyFileLayout());
  (void)file.open(OpenMode::InputOutput, LockMode::Shared);
  CompanyRec onDisk;
  readRecordOne(file, onDisk);
  const std::int64_t held = rec.numberOr(counter, 0);
  // When the held value is not higher, nothing is rewritten, yet rec still takes the disk copy
  // below.
  if (held > onDisk.numberOr(counter, 0)) {
    onDisk.setNumber(counter, held);
    rewriteRecordOne(file, onDisk);
  }
  file.close();
  unit.commit();
  rec = onDisk;
}

std::optional<std::int64_t> takeCompanyNumber(Env& env, CompanyRec& rec, Field counter) {
  UnitOfWork unit(env.store);
  FileSteps file(env, companyFileLayout());
  (void)file.open(OpenMode::InputOutput, LockMode::Shared);
  CompanyRec onDisk;
  readRecordOne(file, onDisk);
  std::int64_t limit = 1;
  // limit is 10 raised to the counter's digit count: for a 5-digit counter that is 100000, so
  // 99999 is the last number given.
  for (int i = 0; i < counter.digits; ++i) limit *= 10;
  // A negative stored value counts as 0, so the first number given out is 1.
  std::int64_t next = std::max<std::int64_t>(onDisk.numberOr(counter, 0), 0) + 1;
  if (next >= limit) {
    file.close();
    rec = onDisk;
    return std::nullopt;  // the unit rolls back: nothing was written
  }
  onDisk.setNumber(counter, next);
  rewriteRecordOne(file, onDisk);
  file.close();
  unit.commit();
  rec = onDisk;
  return next;
}

}  // namespace qrv
