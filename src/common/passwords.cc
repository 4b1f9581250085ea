/*
 * Keeps operators' passwords as libsodium password hashes in a relative file, with one record for
 * each security line, while the company record holds only the mark or spaces. PasswordChanges::set
 * hashes at once and holds the result. writePasswords puts the held hashes into record line + 1,
 * making the file first when it is missing. passwordLine checks a typed password against each
 * line. protectClearPasswords turns clear passwords left in the company record into hashes. Every
 * hashing or checking call first runs ensureSodium.
 */
#include "common/passwords.h"

#include <sodium.h>

#include <stdexcept>

#include "common/field.h"
#include "common/file_steps.h"

namespace qrv {

namespace {

using PasswordRecord = FixedRecord<kPasswordRecordSize>;

// The 4 characters of a password as the password window accepts them.
std::string padded(std::string_view typed) {
  // Longer input is cut to 4 characters and shorter input is padded with spaces, so "AB" and "AB
  // " give the same bytes.
  std::string out(typed.substr(0, 4));
  out.resize(4, ' ');
  return out;
}

void ensureSodium() {
  // The static runs sodium_init once; a failure is remembered, and every later call throws.
  static const bool ready = sodium_init() >= 0;
  if (!ready) throw std::runtime_error("the password library cannot start");
}

// An empty view also counts as blank.
bool isBlank4(std::string_view bytes) { return bytes.find_first_not_of(' ') == std::string::npos; }

std::string passwordBytes(const CompanyRec& rec, int line) {
  return rec.text(CompanyRec::securityField(SEC_PASSWORD, line));
}

// Puts `hash` ("" = none) in record line + 1 of the open password file: rewrite when the
// record is there, else write.
FileStatus putHash(DataFile& file, int line, const std::string& hash) {
  // When `hash` is empty, the record stays all spaces, so clearing a line writes a blank record.
  PasswordRecord rec;  // spaces
  rec.setText(textField(0, kPasswordRecordSize), hash);
  // A read at the line's key decides between rewrite and write; the key is set again before the
  // write rather than relying on what the failed read left.
  file.setRelativeKey(static_cast<std::uint32_t>(line + 1));
  PasswordRecord old;
  FileStatus status = file.read(old.bytes());
  if (status == fs::kNotFound) {
    file.setRelativeKey(static_cast<std::uint32_t>(line + 1));
    return file.write(rec.bytes());
  }
  // Any read status other than not-found or ok is returned without writing.
  if (!(status == fs::kOk)) return status;
  return file.rewrite(rec.bytes());
}

std::string storeFailure(const char* what, FileStatus status) {
  return std::string(what) + " " + std::string(kPasswordFileName) + " (status " +
         std::string(status.str()) + ")";
}

}  // namespace

const FileLayout& passwordFileLayout() {
  static const FileLayout layout{
      std::string(kPasswordFileName), Organisation::Relative, kPasswordRecordSize, {}, {}};
  return layout;
}

bool hasPassword(const CompanyRec& rec, int line) { return !isBlank4(passwordBytes(rec, line)); }

std::string hashPassword(std::string_view typed) {
  ensureSodium();
  const std::string password = padded(typed);
  char out[crypto_pwhash_STRBYTES];
  if (crypto_pwhash_str(out, password.data(), password.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                        crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
    throw std::runtime_error("not enough memory to hash a password");
  // The encoded string and its terminator fit in crypto_pwhash_STRBYTES bytes, so the returned
  // text fits the 128-byte record.
  static_assert(crypto_pwhash_STRBYTES <= kPasswordRecordSize + 1);
  return out;
}

bool passwordMatches(std::string_view hash, std::string_view typed) {
  ensureSodium();
  // Trailing record spaces are cut. An all-blank record gives npos + 1, which wraps to 0, so the
  // string is empty and matches nothing.
  std::string encoded(hash.substr(0, hash.find_last_not_of(' ') + 1));
  // A string of STRBYTES characters or more leaves no room for the terminator, so it is refused
  // before verification.
  if (encoded.empty() || encoded.size() >= crypto_pwhash_STRBYTES) return false;
  const std::string password = padded(typed);
  return crypto_pwhash_str_verify(encoded.c_str(), password.data(), password.size()) == 0;
}

void PasswordChanges::set(CompanyRec& rec, int line, std::string_view typed) {
  Field field = CompanyRec::securityField(SEC_PASSWORD, line);
  // A blank entry holds "" as the hash, so writePasswords writes a blank record, and the field in
  // `rec` is set to spaces.
  if (isBlank4(typed)) {
    rec.setText(field, "");
    hashes_.at(line) = std::string();
    return;
  }
  hashes_.at(line) = hashPassword(typed);
  rec.setText(field, kPasswordMark);
}

// A cleared line counts as a change, because its held "" is an engaged optional.
bool PasswordChanges::empty() const {
  for (const auto& hash : hashes_)
    if (hash) return false;
  return true;
}

void writePasswords(Env& env, const PasswordChanges& changes) {
  if (changes.empty()) return;
  FileSteps file(env, passwordFileLayout());
  // A missing file is created by an output open and close, then opened again for update; any other
  // status is left to FileSteps.
  if (file.open(OpenMode::InputOutput, LockMode::Shared, IfMissing::Return) == fs::kMissing) {
    (void)file.open(OpenMode::Output, LockMode::Shared);
    file.close();
    (void)file.open(OpenMode::InputOutput, LockMode::Shared);
  }
  // Only the lines with a held hash are written, and each write's status goes through
  // FileSteps::check.
  for (int line = 0; line < kSecurityLines; ++line)
    if (const auto& hash = changes.hashOf(line))
      (void)file.check(putHash(file.file(), line, *hash), {});
  file.close();
}

void writePasswords(DataStore& store, const PasswordChanges& changes) {
  if (changes.empty()) return;
  DataFile file(store, passwordFileLayout());
  // Each step runs only while the previous one answered ok, so the first failing status is the one
  // reported.
  FileStatus status = file.open(OpenMode::InputOutput, LockMode::Shared);
  if (status == fs::kMissing) {
    status = file.open(OpenMode::Output, LockMode::Shared);
    if (status == fs::kOk) status = file.close();
    if (status == fs::kOk) status = file.open(OpenMode::InputOutput, LockMode::Shared);
  }
  if (!(status == fs::kOk)) throw StoreError(storeFailure("cannot open", status));
  // The loop stops at the first failing line, and the file is still closed before the throw.
  for (int line = 0; line < kSecurityLines && status == fs::kOk; ++line)
    if (const auto& hash = changes.hashOf(line)) status = putHash(file, line, *hash);
  (void)file.close();
  if (!(status == fs::kOk)) throw StoreError(storeFailure("cannot write", status));
}

std::optional<int> passwordLine(Env& env, const CompanyRec& rec, std::string_view typed) {
  // The password file is opened only when a line carries the mark, so a company with only clear
  // passwords or none never reads it.
  std::optional<FileSteps> file;
  for (int line = 0; line < kSecurityLines; ++line) {
    const std::string stored = passwordBytes(rec, line);
    if (isBlank4(stored)) continue;
    // A value other than the mark is a clear password left from before hashing; sodium_memcmp
    // compares the 4 bytes in a time that does not depend on where they differ.
    if (stored != kPasswordMark) {
      if (sodium_memcmp(stored.data(), padded(typed).data(), 4) == 0) return line;
      continue;
    }
    if (!file) {
      file.emplace(env, passwordFileLayout());
      (void)file->open(OpenMode::Input, LockMode::Shared);
    }
    PasswordRecord hash;
    file->setRelativeKey(static_cast<std::uint32_t>(line + 1));
    // A missing record makes its line match nothing, and the search goes on with the next line.
    if (file->read(hash.bytes(), 0, {fs::kNotFound}) == fs::kNotFound) continue;
    if (passwordMatches(hash.text(textField(0, kPasswordRecordSize)), typed)) {
      file->close();
      return line;
    }
  }
  if (file) file->close();
  return std::nullopt;
}

int protectClearPasswords(DataStore& store) {
  // A store without the company file has nothing to protect.
  if (!store.exists(std::string(kCompanyFileName))) return 0;
  // A first look without a unit of work: most opens find nothing to do and write nothing.
  CompanyRec rec;
  {
    DataFile company(store, companyFileLayout());
    if (!(company.open(OpenMode::Input, LockMode::Shared) == fs::kOk)) return 0;
    company.setRelativeKey(1);
    FileStatus status = company.read(rec.bytes());
    (void)company.close();
    if (!(status == fs::kOk)) return 0;
  }
  // This copy keeps the bytes as first read, because set() below changes `rec`.
  const CompanyRec asRead = rec;
  PasswordChanges changes;
  int changed = 0;
  for (int line = 0; line < kSecurityLines; ++line) {
    const std::string stored = passwordBytes(rec, line);
    if (isBlank4(stored) || stored == kPasswordMark) continue;
    // The stored four clear bytes are hashed as the typed password, and `rec` gets the mark.
    changes.set(rec, line, stored);
    ++changed;
  }
  if (changed == 0) return 0;

  // The record is read again inside the unit, so a change another operator made meanwhile is
  // kept: only the password bytes are replaced, and only while they are still as hashed above
  // (otherwise nothing is written; a later open tries again).
  {
    UnitOfWork unit(store);
    DataFile company(store, companyFileLayout());
    if (!(company.open(OpenMode::InputOutput, LockMode::Shared) == fs::kOk)) return 0;
    CompanyRec onDisk;
    company.setRelativeKey(1);
    FileStatus status = company.read(onDisk.bytes());
    // The rewrite goes ahead only when every line's password bytes on disk still equal those read
    // in the first look.
    bool same = status == fs::kOk;
    for (int line = 0; line < kSecurityLines && same; ++line)
      same = passwordBytes(onDisk, line) == passwordBytes(asRead, line);
    if (same) {
      // All lines are copied from `rec`: changed lines get the mark, and the others keep the bytes
      // that were just checked to be unchanged.
      for (int line = 0; line < kSecurityLines; ++line) {
        Field field = CompanyRec::securityField(SEC_PASSWORD, line);
        onDisk.setText(field, rec.text(field));
      }
      company.setRelativeKey(1);
      status = company.rewrite(onDisk.bytes());
    }
    (void)company.close();
    if (!(status == fs::kOk))
      throw StoreError("cannot protect the passwords: " + std::string(kCompanyFileName) +
                       " (status " + std::string(status.str()) + ")");
    if (!same) return 0;
    // The hashes are written inside the same unit as the marks, so both commit together.
    writePasswords(store, changes);
    unit.commit();
  }
  // The checkpoint comes after the commit; this is the step the header describes as emptying the
  // journal so the clear text is left nowhere.
  store.checkpoint();
  return changed;
}

}  // namespace qrv
