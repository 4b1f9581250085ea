#pragma once
// The registry of the company's data files: for each file (or family of files, such as the
// fiscal-year files "QRVTX??D.DAT"), its file layout, the named fields that `quorvel dump`
// shows, and optionally how `quorvel init` creates it.
//
// To add a data file, register it in a .cc file of src/app/ (that layer is linked whole into
// every executable, so the registration is never dropped by the linker), e.g.
// src/app/files_account.cc:
//
//   #include "common/acct_rec.h"
//   #include "common/data_file_registry.h"
//   QRV_REGISTER_DATA_FILE(([] {
//     qrv::DataFileEntry e;
//     e.pattern = "QRV1030D.DAT";
//     e.layout = [](const std::string&) { return qrv::accountFileLayout(); };
//     e.fields = {{"ACCT-NO", qrv::ACCT_NO}, {"ACCT-ABBREV", qrv::ACCT_ABBREV}, ...};
//     e.createOrder = 30;
//     e.create = [](qrv::DataStore& store, const qrv::InitContext&) {
//       qrv::createEmptyFile(store, qrv::accountFileLayout());
//     };
//     return e;
//   }()))
//
// `quorvel init` runs every `create` in createOrder (then name) order, all inside one unit of
// work: a failing creator (it throws) leaves no half-made company behind.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "common/company_rec.h"
#include "common/field.h"
#include "common/passwords.h"
#include "platform/clock.h"
#include "platform/file_handler.h"

namespace qrv {

// One field as dump shows it: "NAME=value". A secret (a password) is shown masked.
struct DumpField {
  std::string name;  // "CO-NAME", "SEC-PASSWORD(1)"
  Field field;
  bool secret = false;
};

// What init knows when it creates the files.
struct InitContext {
  CompanyRec company;         // the new company record as init built it
  std::string today;          // YYMMDD
  PasswordChanges passwords;  // the hashes of the passwords set in `company`
};

struct DataFileEntry {
  // The file name, or a pattern where '?' stands for any one character.
  std::string pattern;
  // The layout of the file of that name.
  std::function<FileLayout(const std::string& name)> layout;
  std::vector<DumpField> fields;
  // Creates the file (and its first records) for a new company; empty: init does not.
  std::function<void(DataStore& store, const InitContext& context)> create;
  int createOrder = 100;
};

class DataFileRegistry {
 public:
  static DataFileRegistry& instance();
  bool add(DataFileEntry entry);
  // The entry whose pattern matches `fileName` (an exact name before a pattern); nullptr.
  const DataFileEntry* find(std::string_view fileName) const;
  const std::vector<DataFileEntry>& all() const { return entries_; }
  // The entries with a creator, in the order init runs them.
  std::vector<const DataFileEntry*> creators() const;

 private:
  std::vector<DataFileEntry> entries_;
};

// Whether `name` matches `pattern` ('?' any one character), letter case ignored.
bool matchesFilePattern(std::string_view pattern, std::string_view name);

// Creates `layout`'s file empty (open output, close); throws StoreError when that fails.
void createEmptyFile(DataStore& store, const FileLayout& layout);

// The fields of a repeated group as dump fields: "NAME(1)" ... "NAME(count)".
void addRepeated(std::vector<DumpField>& fields, std::string_view name, Field first, int count,
                 int stride, bool secret = false);

#define QRV_DATA_FILE_CAT2(a, b) a##b
#define QRV_DATA_FILE_CAT(a, b) QRV_DATA_FILE_CAT2(a, b)
// QRV_REGISTER_DATA_FILE(entryExpression) at namespace scope in a .cc file of src/app/.
#define QRV_REGISTER_DATA_FILE(entry)                                                      \
  namespace {                                                                              \
  const bool QRV_DATA_FILE_CAT(data_file_registered_,                                      \
                               __LINE__) = ::qrv::DataFileRegistry::instance().add(entry); \
  }

}  // namespace qrv
