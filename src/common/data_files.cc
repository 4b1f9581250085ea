/*
 * Builds each data file class on CheckedFile, which runs every step through FileSteps and compares
 * the returned status with that step's set in FileRules. An expected status goes back to the
 * caller. Any other status goes to FileSteps::check with no accepted statuses. The rule builders
 * start from the FileRules defaults and widen or narrow single steps for each family of files. The
 * one-record table classes open, read, rewrite and close by themselves, and takeNameNumber raises
 * the company's name counter.
 */
#include "common/data_files.h"

#include "common/messages.h"

namespace qrv {

namespace {

FileRules companyRules() { return FileRules{}; }

// Only write gains "22"; all other steps keep their defaults.
FileRules writeDuplicateRules() {
  FileRules rules;
  rules.write = rules.write.with(fs::kDuplicateKey);
  return rules;
}

// Every fiscal-year file accepts "30" on open, so a missing year reaches the caller.
// duplicateWrite also adds "22" to write: detail and master files pass true, and the transaction
// file passes false, leaving its duplicates to writeOrDuplicate.
FileRules fiscalRules(bool duplicateWrite) {
  FileRules rules = duplicateWrite ? writeDuplicateRules() : FileRules{};
  rules.open = rules.open.with(fs::kMissing);
  return rules;
}

// Rewrite also takes "22", for example when an account's new abbreviation is one that another
// account already holds.
FileRules accountRules() {
  FileRules rules = writeDuplicateRules();
  rules.rewrite = rules.rewrite.with(fs::kDuplicateKey);
  return rules;
}

// Sequential tables: the one record is always there; nothing but "00" is expected.
FileRules tableRules() {
  // Only readNext and rewrite are narrowed. Open already expects "00" alone by default, and these
  // are the steps the table classes use.
  FileRules rules;
  rules.readNext = StatusSet{fs::kOk};
  rules.rewrite = StatusSet{fs::kOk};
  return rules;
}

}  // namespace

CheckedFile::CheckedFile(Env& env, FileLayout layout, FileRules rules)
    : env_(env), steps_(env, std::move(layout)), rules_(rules) {}

// Closes a file left open when the object goes away, for example when a thrown error skips
// close().
CheckedFile::~CheckedFile() {
  if (steps_.file().isOpen()) (void)steps_.file().close();
}

FileStatus CheckedFile::expect(FileStatus status, const StatusSet& accepted) {
  if (accepted.has(status)) return status;
  return steps_.check(status, {});  // closes the file and ends the run
}

FileStatus CheckedFile::open(OpenMode mode, LockMode lock) {
  // The open set decides both sides: with "30" in it, FileSteps is told to return a missing file
  // instead of aborting, and expect then lets "30" through.
  IfMissing missing = rules_.open.has(fs::kMissing) ? IfMissing::Return : IfMissing::Abort;
  return expect(steps_.open(mode, lock, missing), rules_.open);
}

void CheckedFile::close() { steps_.close(); }

std::int64_t CheckedFile::numberIn(ConstBytes record, Field field) {
  // getNumber gives nullopt for bytes that are not a valid number. The file is closed before
  // abort999 reports kStoreFailed under this file's name.
  std::optional<std::int64_t> value = getNumber(record, field);
  if (!value) {
    close();
    abort999(env_, name(), fs::kStoreFailed);
  }
  return *value;
}

FileStatus CheckedFile::readBytes(Bytes record, int keyOfReference) {
  return expect(steps_.file().read(record, keyOfReference), rules_.read);
}

FileStatus CheckedFile::startBytes(ConstBytes record, int keyOfReference, std::size_t keyLength) {
  return expect(steps_.file().start(record, keyOfReference, keyLength), rules_.start);
}

FileStatus CheckedFile::readNextBytes(Bytes record) {
  return expect(steps_.file().readNext(record), rules_.readNext);
}

FileStatus CheckedFile::writeBytes(ConstBytes record) {
  return expect(steps_.file().write(record), rules_.write);
}

// Replaces the write rule with the caller's set for this one call; writeOrDuplicate uses it.
FileStatus CheckedFile::writeBytes(ConstBytes record, StatusSet accepted) {
  return expect(steps_.file().write(record), accepted);
}

FileStatus CheckedFile::rewriteBytes(ConstBytes record) {
  return expect(steps_.file().rewrite(record), rules_.rewrite);
}

FileStatus CheckedFile::eraseBytes(ConstBytes record) {
  return expect(steps_.file().erase(record), rules_.erase);
}

AccountFile::AccountFile(Env& env) : RecordFile(env, accountFileLayout(), accountRules()) {}

StdAccountFile::StdAccountFile(Env& env, char packageType)
    : RecordFile(env, stdFileLayout(stdVariantDigit(packageType)), tableRules()) {}

// The statuses can be ignored: tableRules accepts only "00" on readNext, and expect handles every
// other status.
StdTable StdAccountFile::readTable() {
  StdTable table;
  (void)open(OpenMode::Input);
  (void)readNext(table);
  close();
  return table;
}

EnterpriseFile::EnterpriseFile(Env& env) : RecordFile(env, enterpriseFileLayout(), tableRules()) {}

EntTable EnterpriseFile::readTable() {
  EntTable table;
  (void)open(OpenMode::Input);
  (void)readNext(table);
  close();
  return table;
}

// The read places the file on its one record so that rewrite can replace it. The bytes read into
// old are not used.
void EnterpriseFile::writeTable(const EntTable& table) {
  EntTable old;
  (void)open(OpenMode::InputOutput);
  (void)readNext(old);
  (void)rewrite(table);
  close();
}

NameFile::NameFile(Env& env) : RecordFile(env, nameFileLayout(), companyRules()) {}

TemplateFile::TemplateFile(Env& env)
    : RecordFile(env, templateFileLayout(), writeDuplicateRules()) {}

TransactionFile::TransactionFile(Env& env, std::string fileName)
    : RecordFile(env, transFileLayout(std::move(fileName)), fiscalRules(false)) {}

TransactionFile TransactionFile::ofYear(Env& env, std::string_view yy) {
  return TransactionFile(env, transFileName(yy));
}

FileStatus TransactionFile::writeOrDuplicate(const TransFile& rec) {
  return writeBytes(rec.bytes(), StatusSet{fs::kOk, fs::kDuplicateAlternate, fs::kDuplicateKey});
}

DetailFile::DetailFile(Env& env, std::string fileName)
    : RecordFile(env, detailFileLayout(std::move(fileName)), fiscalRules(true)) {}

DetailFile DetailFile::ofYear(Env& env, std::string_view yy) {
  return DetailFile(env, detailFileName(yy));
}

MasterFile::MasterFile(Env& env, std::string_view yy)
    : RecordFile(env, masterFileLayout(masterFileName(yy)), fiscalRules(true)), yy_(yy) {}

AutoCheckFile::AutoCheckFile(Env& env)
    : RecordFile(env, autoCheckFileLayout(), writeDuplicateRules()) {}

AutoDetailFile::AutoDetailFile(Env& env)
    : RecordFile(env, autoDetailFileLayout(), writeDuplicateRules()) {}

std::string fiscalYearOf(Env& env, const CompanyRec& company) {
  // fiscalYearSuffix gives nullopt when the year is not two digits. That is reported as a file
  // error on the company file.
  std::optional<std::string> yy = fiscalYearSuffix(company.text(CO_FY_END_YEAR));
  if (!yy) abort999(env, kCompanyFileName, fs::kStoreFailed);
  return *yy;
}

std::optional<std::int64_t> takeNameNumber(Env& env, CompanyRec& company) {
  // The counter comes from the disk copy, not from `company`. For example, 41 on disk gives 42,
  // which is set in `company` and rewritten.
  UnitOfWork unit(env.store);
  CompanyRec onDisk = readCompany(env);
  std::optional<std::int64_t> next = nextNameNumber(onDisk.numberOr(CO_LAST_VENDOR, -1));
  // Returns before anything is set or rewritten, so neither `company` nor the file changes.
  if (!next) return std::nullopt;
  company.setNumber(CO_LAST_VENDOR, *next);
  // Only CO-LAST-VENDOR is rewritten; other changes the caller made in `company` are not saved
  // here.
  rewriteCompanyFields(env, company, {CO_LAST_VENDOR});
  unit.commit();
  return next;
}

}  // namespace qrv
