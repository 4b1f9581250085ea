// The company file QRV1010D.DAT for dump and init: its fields by name, and its one record
// written from the record init builds.

#include "common/company_rec.h"
#include "common/data_file_registry.h"
#include "common/passwords.h"

namespace qrv {
namespace {

// Registers the company file for dump and init; its layout ignores the file name it is given, and
// e.fields lists the fields in the order dump prints them.
DataFileEntry companyEntry() {
  DataFileEntry e;
  e.pattern = std::string(kCompanyFileName);
  e.layout = [](const std::string&) { return companyFileLayout(); };
  e.fields = {
      {"CO-PKG-TYPE", CO_PKG_TYPE},
      {"CO-ACCT-METHOD", CO_ACCT_METHOD},
      {"CO-FLAG-11", CO_FLAG_11},
      {"CO-ADJUST-FLAG", CO_ADJUST_FLAG},
      {"CO-NAME", CO_NAME},
      {"CO-ADDR-1", CO_ADDR_1},
      {"CO-ADDR-2", CO_ADDR_2},
      {"CO-CITY", CO_CITY},
      {"CO-COUNTY", CO_COUNTY},
      {"CO-STATE", CO_STATE},
      {"CO-ZIP", CO_ZIP},
      {"CO-TAX-ID", CO_TAX_ID},
      {"CO-OPER-TYPE", CO_OPER_TYPE},
      {"CO-START-DATE", CO_START_DATE},
      {"CO-FY-END-YEAR", CO_FY_END_YEAR},
      {"CO-FY-END-MONTH", CO_FY_END_MONTH},
      {"CO-LAST-PERIOD", CO_LAST_PERIOD},
      {"CO-COLOR-1", CO_COLOR_1},
      {"CO-COLOR-2", CO_COLOR_2},
      {"CO-NUM-209", CO_NUM_209},
      {"CO-CHECK-TYPE", CO_CHECK_TYPE},
      {"CO-BANK-MAIN", CO_BANK_MAIN},
      {"CO-BANK-DETAIL", CO_BANK_DETAIL},
      {"CO-LAST-VENDOR", CO_LAST_VENDOR},
      {"CO-LAST-TXN", CO_LAST_TXN},
  };
  // Each repeated field is listed once per security line, kSecurityLines times, with
  // kSecurityLineSize bytes between lines.
  addRepeated(e.fields, "SEC-LAST-NAME", SEC_LAST_NAME, kSecurityLines, kSecurityLineSize);
  addRepeated(e.fields, "SEC-FIRST-NAME", SEC_FIRST_NAME, kSecurityLines, kSecurityLineSize);
  // The trailing true marks the passwords secret, so dump shows **** or "" instead of their bytes.
  addRepeated(e.fields, "SEC-PASSWORD", SEC_PASSWORD, kSecurityLines, kSecurityLineSize, true);
  addRepeated(e.fields, "SEC-RANK", SEC_RANK, kSecurityLines, kSecurityLineSize);
  addRepeated(e.fields, "CO-HEADING", CO_HEADING, kHeadings, kHeadingSize);
  e.fields.push_back({"CO-LABOR-MAIN", CO_LABOR_MAIN});
  e.fields.push_back({"CO-LABOR-DETAIL", CO_LABOR_DETAIL});
  // The company and password files take orders 10 and 11, below the 30-and-up orders of the data
  // files.
  e.createOrder = 10;
  e.create = [](DataStore& store, const InitContext& context) {
    DataFile file(store, companyFileLayout());
    // Opened for output with an exclusive lock; the one record goes to relative key 1.
    FileStatus status = file.open(OpenMode::Output, LockMode::Exclusive);
    if (status == fs::kOk) {
      file.setRelativeKey(1);
      status = file.write(context.company.bytes());
    }
    // A failed open and a failed write are reported the same way, with the status that failed.
    if (!(status == fs::kOk))
      throw StoreError("cannot write the company record (status " + std::string(status.str()) +
                       ")");
    (void)file.close();
  };
  return e;
}

// The operators' password hashes: a record a security line. dump shows whether one is set.
DataFileEntry passwordEntry() {
  DataFileEntry e;
  e.pattern = std::string(kPasswordFileName);
  e.layout = [](const std::string&) { return passwordFileLayout(); };
  // The whole record is one secret text field, so dump only tells whether a hash is set.
  e.fields = {{"PW-HASH", textField(0, kPasswordRecordSize), true}};
  e.createOrder = 11;
  e.create = [](DataStore& store, const InitContext& context) {
    // The file is created empty first, then filled with the passwords from the init context.
    createEmptyFile(store, passwordFileLayout());
    writePasswords(store, context.passwords);
  };
  return e;
}

}  // namespace
}  // namespace qrv

QRV_REGISTER_DATA_FILE(qrv::companyEntry())
QRV_REGISTER_DATA_FILE(qrv::passwordEntry())
