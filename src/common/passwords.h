#pragma once
// Operators' passwords. A password is never stored as typed. The security line's 4 password
// bytes (SEC_PASSWORD) hold kPasswordMark when the line has a password and spaces when it has
// none; the password itself is kept only as a salted, deliberately slow hash (Argon2id, in its
// encoded form "$argon2id$v=19$m=...,t=...,p=...$salt$hash", which carries its own salt and
// cost) in the password file QRV1011D.DAT: relative, 128 bytes a record, record n for security
// line n (1 to 5), the hash padded with spaces; a blank record is a line without a password.
//
// A password is the 4 characters as the password window accepts them: case as typed, shorter
// ones padded with spaces ("AB" and "AB  " are the same password).
//
// Setting passwords (company set-up, init, demo). Hashing takes about a tenth of a second, so
// it is done once when the operator leaves the field, never inside a unit of work:
//
//   CompanyRec rec = readCompany(env);
//   PasswordChanges changes;
//   changes.set(rec, line, typed);     // line 0 to 4; sets SEC_PASSWORD in rec to the mark
//   ...                                // (or spaces when `typed` is blank)
//   UnitOfWork unit(env.store);        // the record and the hashes commit together
//   rewriteCompany(env, rec);
//   writePasswords(env, changes);
//   unit.commit();                     // leaving without saving: drop `changes`, nothing written
//
// Showing a line: hasPassword(rec, line) (a screen shows "****", never the hash or the mark).
// Checking (the menu): passwordLine(env, rec, typed).
// Opening a company (every command that opens a company's store, before any program runs):
// protectClearPasswords(store) replaces the clear passwords of a company made before passwords
// were hashed.

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "common/company_rec.h"
#include "platform/env.h"
#include "platform/file_handler.h"

namespace qrv {

inline constexpr std::string_view kPasswordFileName = "QRV1011D.DAT";
inline constexpr std::size_t kPasswordRecordSize = 128;
// Relative, 128 bytes.
const FileLayout& passwordFileLayout();

// What SEC_PASSWORD holds on a line whose password is set: four DEL bytes, which the keyboard
// never types, so no clear password can be taken for the mark.
inline constexpr std::string_view kPasswordMark{"\x7F\x7F\x7F\x7F", 4};

// Whether security line `line` (0 to 4) has a password (its SEC_PASSWORD is not blank).
bool hasPassword(const CompanyRec& rec, int line);

// The encoded salted hash of `typed` (padded with spaces to 4). Throws std::runtime_error when
// the hash cannot be made (out of memory).
std::string hashPassword(std::string_view typed);

// Whether `typed` (padded with spaces to 4) is the password of the encoded hash `hash`
// (trailing spaces of the stored record are ignored). A damaged hash matches nothing.
bool passwordMatches(std::string_view hash, std::string_view typed);

// New passwords held by a program between the entry and the save.
class PasswordChanges {
 public:
  // Line `line` (0 to 4) gets the password `typed`: SEC_PASSWORD in `rec` becomes the mark and
  // the hash is held for writePasswords. A blank `typed` clears the line's password (spaces in
  // `rec`, a blank record written). Slow: hashes at once.
  void set(CompanyRec& rec, int line, std::string_view typed);
  bool empty() const;
  // The held hash of a line: nullopt when the line is not changed, "" when it is cleared.
  const std::optional<std::string>& hashOf(int line) const { return hashes_.at(line); }

 private:
  std::array<std::optional<std::string>, kSecurityLines> hashes_;
};

// Writes the held hashes to the password file (made when it is missing). Call it inside the
// unit of work that rewrites the company record, so both commit together. The Env form waits
// while the file is in use and ends the run with the file error on anything unexpected; the
// DataStore form (init, demo) throws StoreError.
void writePasswords(Env& env, const PasswordChanges& changes);
void writePasswords(DataStore& store, const PasswordChanges& changes);

// The first security line (0 to 4, in order) whose password `typed` is, reading the hashes from
// the password file; nullopt when none. A line still holding a clear password (a company
// opened by no command since passwords were hashed) is compared exactly. A missing or damaged
// password file is the file error.
std::optional<int> passwordLine(Env& env, const CompanyRec& rec, std::string_view typed);

// Replaces the clear passwords of a company made before passwords were hashed: every security
// line whose SEC_PASSWORD is neither blank nor the mark gets its hash written and the mark set,
// in one unit of work, and the store's journal is emptied so the clear text is left nowhere.
// Answers how many lines it changed. Does nothing (0) in a store without a company record, or
// while another process holds the company or password file for its own (it is done on a later
// open). Throws StoreError when the store fails.
int protectClearPasswords(DataStore& store);

}  // namespace qrv
