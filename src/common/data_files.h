#pragma once
// One class per data file: the file's name and keys, and its open, read, start, read next,
// write, rewrite, delete and close steps with the statuses each step expects. A step answers
// only an expected status; any other ends the run through the fatal file error that names the
// file (999-ABORT), and an open that finds the file held by another user shows "File in use -
// please wait." and tries again. So a program never repeats status handling:
//
//   AccountFile accounts(env);
//   accounts.open(OpenMode::Input);
//   AcctRec rec;  rec.setText(ACCT_NO, "01000001");
//   if (accounts.read(rec) == fs::kNotFound) ...   // "00", "02" or "23", nothing else
//   accounts.close();
//
// Expected statuses:
//   open       "00"; the fiscal-year files also "30" (missing), which the caller turns into
//              its own message ("NO MASTER FILE FOR " + yy)
//   read       "00" "02" "23"          start     "00" "02" "23"
//   read next  "00" "02" "10"          rewrite   "00" "02" "23"   delete "00" "02" "23"
//   write      "00" "02", and "22" on the account, template, detail and master files and the
//              work files ("22" on the transaction file only through writeOrDuplicate)
//   close      "00"
// The account file's rewrite also accepts "22" (an abbreviation that another account has).
// The one-record tables (standard accounts, enterprises) expect "00" on every step: a file
// without its record is a file error.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "common/acct_rec.h"
#include "common/auto_check_recs.h"
#include "common/company_rec.h"
#include "common/ent_rec.h"
#include "common/file_steps.h"
#include "common/fiscal_recs.h"
#include "common/name_rec.h"
#include "common/template_rec.h"
#include "platform/env.h"
#include "platform/file_handler.h"

namespace qrv {

// A small set of expected statuses.
class StatusSet {
 public:
  constexpr StatusSet(std::initializer_list<FileStatus> statuses) {
    for (FileStatus s : statuses) add(s);
  }
  constexpr bool has(FileStatus s) const {
    for (int i = 0; i < count_; ++i)
      if (items_[i] == s) return true;
    return false;
  }
  constexpr StatusSet with(FileStatus s) const {
    StatusSet copy = *this;
    copy.add(s);
    return copy;
  }

 private:
  constexpr void add(FileStatus s) {
    if (!has(s) && count_ < 8) items_[count_++] = s;
  }
  FileStatus items_[8]{};
  int count_ = 0;
};

// The expected statuses of each step of one data file.
struct FileRules {
  StatusSet open{fs::kOk};
  StatusSet read{fs::kOk, fs::kDuplicateAlternate, fs::kNotFound};
  StatusSet start{fs::kOk, fs::kDuplicateAlternate, fs::kNotFound};
  StatusSet readNext{fs::kOk, fs::kDuplicateAlternate, fs::kEndOfFile};
  StatusSet write{fs::kOk, fs::kDuplicateAlternate};
  StatusSet rewrite{fs::kOk, fs::kDuplicateAlternate, fs::kNotFound};
  StatusSet erase{fs::kOk, fs::kDuplicateAlternate, fs::kNotFound};
};

// A data file with checked steps (the file steps of common/file_steps.h with the file's own
// expected statuses). The typed classes below fix the layout and the record type.
class CheckedFile {
 public:
  CheckedFile(Env& env, FileLayout layout, FileRules rules);
  ~CheckedFile();
  CheckedFile(const CheckedFile&) = delete;
  CheckedFile& operator=(const CheckedFile&) = delete;

  const std::string& name() const { return steps_.name(); }
  const FileLayout& layout() const { return steps_.file().layout(); }
  bool isOpen() const { return steps_.file().isOpen(); }
  Env& env() { return env_; }

  // Opens, waiting while another user holds the file. Output creates the file empty.
  FileStatus open(OpenMode mode, LockMode lock = LockMode::Shared);
  // Closes when open; a file not open is left alone.
  void close();

  FileStatus readBytes(Bytes record, int keyOfReference = 0);
  FileStatus startBytes(ConstBytes record, int keyOfReference = 0, std::size_t keyLength = 0);
  FileStatus readNextBytes(Bytes record);
  FileStatus writeBytes(ConstBytes record);
  FileStatus writeBytes(ConstBytes record, StatusSet accepted);
  FileStatus rewriteBytes(ConstBytes record);
  FileStatus eraseBytes(ConstBytes record);

  // A number field of a record read from this file. Bytes that are not a valid number close
  // the file and end the run with the file error naming it ("98"), never a wrong amount.
  std::int64_t numberIn(ConstBytes record, Field field);

 private:
  FileStatus expect(FileStatus status, const StatusSet& accepted);

  Env& env_;
  mutable FileSteps steps_;
  FileRules rules_;
};

// The typed steps of a file of records `Rec`.
template <typename Rec>
class RecordFile : public CheckedFile {
 public:
  using CheckedFile::CheckedFile;
  // By the key of reference taken from `rec` (0 prime, 1 and 2 the alternates).
  FileStatus read(Rec& rec, int keyOfReference = 0) {
    return readBytes(rec.bytes(), keyOfReference);
  }
  FileStatus start(const Rec& rec, int keyOfReference = 0, std::size_t keyLength = 0) {
    return startBytes(rec.bytes(), keyOfReference, keyLength);
  }
  FileStatus readNext(Rec& rec) { return readNextBytes(rec.bytes()); }
  FileStatus write(const Rec& rec) { return writeBytes(rec.bytes()); }
  FileStatus rewrite(const Rec& rec) { return rewriteBytes(rec.bytes()); }
  FileStatus erase(const Rec& rec) { return eraseBytes(rec.bytes()); }
};

// QRV1030D.DAT. Key 0 ACCT-NO, key 1 ACCT-ABBREV. Write "22": "ACCT #/CODE EXISTS".
class AccountFile : public RecordFile<AcctRec> {
 public:
  explicit AccountFile(Env& env);
  static constexpr int kByAbbrev = 1;
};
inline constexpr std::string_view kAcctCodeExists = "ACCT #/CODE EXISTS";

// QRV1031D.DAT / QRV1032D.DAT / QRV1033D.DAT by the company's package type.
class StdAccountFile : public RecordFile<StdTable> {
 public:
  StdAccountFile(Env& env, char packageType);
  // Open input, read the one record, close; a missing or short file is a fatal file error.
  StdTable readTable();
};

// QRV1040D.DAT, one ENT-TABLE record.
class EnterpriseFile : public RecordFile<EntTable> {
 public:
  explicit EnterpriseFile(Env& env);
  // Open input, read the table, close. A file without its record is a fatal file error.
  EntTable readTable();
  // Open input-output, read, rewrite the whole table, close.
  void writeTable(const EntTable& table);
};

// QRV1050D.DAT. Key 0 NAME-NO, key 1 NAME-SEARCH (start with key length 5).
class NameFile : public RecordFile<NameRec> {
 public:
  explicit NameFile(Env& env);
  static constexpr int kBySearch = 1;
};

// QRV1060D.DAT.
class TemplateFile : public RecordFile<TmplRec> {
 public:
  explicit TemplateFile(Env& env);
};

// "QRVTX" + yy + "D.DAT" (or the adjusting "QRVTY" + yy). Key 0 the 12-byte key, key 1 type
// and number (start with key length 5), key 2 the name number. Open also answers "30".
class TransactionFile : public RecordFile<TransFile> {
 public:
  TransactionFile(Env& env, std::string fileName);
  static TransactionFile ofYear(Env& env, std::string_view yy);
  static constexpr int kByTypeNumber = 1;
  static constexpr int kByNameNo = 2;
  // Write that also answers "22" (the deposit program decides what a duplicate means).
  FileStatus writeOrDuplicate(const TransFile& rec);
};

// "QRVDT" + yy + "D.DAT" (or the adjusting "QRVDY" + yy). Open also answers "30".
class DetailFile : public RecordFile<TransTbl> {
 public:
  DetailFile(Env& env, std::string fileName);
  static DetailFile ofYear(Env& env, std::string_view yy);
};

// "QRVMS" + yy + "D.DAT". Open also answers "30".
class MasterFile : public RecordFile<AcctMstr> {
 public:
  MasterFile(Env& env, std::string_view yy);
  const std::string& year() const { return yy_; }

 private:
  std::string yy_;
};

// QRVTMP1D.DAT and QRVTMP2D.DAT (open Output to rebuild them empty).
class AutoCheckFile : public RecordFile<AutoCheckTemp> {
 public:
  explicit AutoCheckFile(Env& env);
  static constexpr int kByTypeNumber = 1;
  static constexpr int kByNameNo = 2;
};
class AutoDetailFile : public RecordFile<AutoDetailTemp> {
 public:
  explicit AutoDetailFile(Env& env);
};

// The two digits of the fiscal-year files from the company record (CO-FY-END-YEAR + 1, 99
// giving "00"). Bytes that are not two digits end the run with a file error naming the company
// file.
std::string fiscalYearOf(Env& env, const CompanyRec& company);

// Gives out the number of a new name from CO-LAST-VENDOR: inside a unit of work (joining the
// caller's, so the number and the name record commit together) the company record is read as
// it is on disk, the counter raised by 1 and rewritten; `company` then holds the new counter.
// nullopt, with nothing changed, when the five-digit counter is full (kVendorOutOfRange): a
// number is never given out twice.
std::optional<std::int64_t> takeNameNumber(Env& env, CompanyRec& company);

}  // namespace qrv
