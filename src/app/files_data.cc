// The account, standard account, enterprise, name, template, fiscal-year and automatic-check
// work files for dump and init: their fields by name, and how init creates them (the standard
// accounts files from the delivered charts, the enterprise file with its free table, the three
// files of the company's fiscal year; the others empty).

#include "common/acct_rec.h"
#include "common/auto_check_recs.h"
#include "common/company_files.h"
#include "common/data_file_registry.h"
#include "common/ent_rec.h"
#include "common/fiscal_recs.h"
#include "common/name_rec.h"
#include "common/template_rec.h"

namespace qrv {
namespace {

// The fields of a table of `count` entries, entry by entry: "NAME(1)" ... for each entry.
void addTable(std::vector<DumpField>& out, std::initializer_list<DumpField> fields, int count,
              int stride) {
  // Entries outermost, so fields {A, B} with count 2 give A(1), B(1), A(2), B(2). Entry i takes
  // each field at(i, stride).
  for (int i = 0; i < count; ++i)
    for (const DumpField& f : fields)
      out.push_back({f.name + "(" + std::to_string(i + 1) + ")", f.field.at(i, stride)});
}

// Each entry pairs a file-name pattern with its layout, the fields dump prints, and init's create
// step and order.
DataFileEntry accountEntry() {
  DataFileEntry e;
  e.pattern = std::string(kAccountFileName);
  e.layout = [](const std::string&) { return accountFileLayout(); };
  e.fields = {{"ACCT-MAIN-NO", ACCT_MAIN_NO}, {"ACCT-DETAIL-NO", ACCT_DETAIL_NO},
              {"ACCT-ABBREV", ACCT_ABBREV},   {"ACCT-DESC", ACCT_DESC},
              {"ACCT-UNITS", ACCT_UNITS},     {"ACCT-AUTO-ALLOC", ACCT_AUTO_ALLOC},
              {"ACCT-TYPE", ACCT_TYPE}};
  e.createOrder = 30;
  e.create = [](DataStore& store, const InitContext&) {
    createEmptyFile(store, accountFileLayout());
  };
  return e;
}

// One entry per variant; its pattern is the name of that variant's layout, and init fills the file
// from createStdAccountFile.
DataFileEntry stdEntry(char variant) {
  DataFileEntry e;
  e.pattern = stdFileLayout(variant).name;
  e.layout = [variant](const std::string&) { return stdFileLayout(variant); };
  // kStdEntries entries, each a main account number and its description.
  addTable(e.fields, {{"STD-MAIN-NO", STD_MAIN_NO}, {"STD-DESC", STD_DESC}}, kStdEntries,
           kStdEntrySize);
  e.createOrder = 31;
  e.create = [variant](DataStore& store, const InitContext&) {
    createStdAccountFile(store, variant);
  };
  return e;
}

DataFileEntry enterpriseEntry() {
  DataFileEntry e;
  e.pattern = std::string(kEnterpriseFileName);
  e.layout = [](const std::string&) { return enterpriseFileLayout(); };
  // The enterprise table: abbreviation, description, number, allocation percent and acres for each
  // of kEntEntries entries.
  addTable(e.fields,
           {{"ENT-ABBREV", ENT_ABBREV},
            {"ENT-DESC", ENT_DESC},
            {"ENT-NO", ENT_NO},
            {"ENT-ALLOC-PCT", ENT_ALLOC_PCT},
            {"ENT-ACRES", ENT_ACRES}},
           kEntEntries, kEntEntrySize);
  e.createOrder = 40;
  e.create = [](DataStore& store, const InitContext&) { createEnterpriseFile(store); };
  return e;
}

DataFileEntry nameEntry() {
  DataFileEntry e;
  e.pattern = std::string(kNameFileName);
  e.layout = [](const std::string&) { return nameFileLayout(); };
  // NAME-SSN is marked secret below, so dump masks it like a password.
  e.fields = {{"NAME-NO", NAME_NO},
              {"NAME-TEXT", NAME_TEXT},
              {"NAME-FORM", NAME_FORM},
              {"NAME-ADDR-1", NAME_ADDR_1},
              {"NAME-ADDR-2", NAME_ADDR_2},
              {"NAME-CITY", NAME_CITY},
              {"NAME-STATE", NAME_STATE},
              {"NAME-ADDR-ZIP", NAME_ADDR_ZIP},
              {"NAME-SSN", NAME_SSN, true},
              {"NAME-PHONE", NAME_PHONE},
              {"NAME-FAX", NAME_FAX},
              {"NAME-TYPE", NAME_TYPE},
              {"NAME-CHECK-AMT", NAME_CHECK_AMT},
              {"NAME-AUTO-CHECK", NAME_AUTO_CHECK},
              {"NAME-ACCT-NO", NAME_ACCT_NO},
              {"NAME-TERMS", NAME_TERMS}};
  e.createOrder = 50;
  e.create = [](DataStore& store, const InitContext&) { createEmptyFile(store, nameFileLayout()); };
  return e;
}

// Reuses the line fields for a line embedded in another record, placing each field with at(1,
// base) and naming it with the given prefix.
std::vector<DumpField> lineFields(int base, std::string_view prefix) {
  auto at = [base](Field f) { return f.at(1, base); };
  std::string p(prefix);
  return {{p + "ACCT-CODE", at(LINE_ACCT_CODE)}, {p + "ACCT-NO", at(LINE_ACCT_NO)},
          {p + "ENT-CODE", at(LINE_ENT_CODE)},   {p + "ENT-NO", at(LINE_ENT_NO)},
          {p + "DESC", at(LINE_DESC)},           {p + "QUANTITY", at(LINE_QUANTITY)},
          {p + "AMOUNT", at(LINE_AMOUNT)}};
}

// A template record is its type, name number and line number, followed by one embedded line at
// TPL_LINE's offset.
DataFileEntry templateEntry() {
  DataFileEntry e;
  e.pattern = std::string(kTemplateFileName);
  e.layout = [](const std::string&) { return templateFileLayout(); };
  e.fields = {{"TPL-TYPE", TPL_TYPE}, {"TPL-NAME-NO", TPL_NAME_NO}, {"TPL-LINE-NO", TPL_LINE_NO}};
  for (DumpField& f : lineFields(TPL_LINE.offset, "LINE-")) e.fields.push_back(f);
  e.createOrder = 60;
  e.create = [](DataStore& store, const InitContext&) {
    createEmptyFile(store, templateFileLayout());
  };
  return e;
}

// Both callers pass base 0, so the transaction fields keep their own offsets.
std::vector<DumpField> transactionFields(int base) {
  auto at = [base](Field f) { return f.at(1, base); };
  return {{"TXN-PERIOD", at(TXN_PERIOD)},       {"TXN-BANK-ACCT", at(TXN_BANK_ACCT)},
          {"TXN-TYPE", at(TXN_TYPE)},           {"TXN-NUMBER", at(TXN_NUMBER)},
          {"TXN-NAME-NO", at(TXN_NAME_NO)},     {"TXN-DATE", at(TXN_DATE)},
          {"TXN-NAME", at(TXN_NAME)},           {"TXN-AMOUNT", at(TXN_AMOUNT)},
          {"TXN-PURP-ACCT", at(TXN_PURP_ACCT)}, {"TXN-ENTERPRISE", at(TXN_ENTERPRISE)},
          {"TXN-DESC", at(TXN_DESC)},           {"TXN-VOID", at(TXN_VOID)},
          {"TXN-QUANTITY", at(TXN_QUANTITY)}};
}

// The detail record fields; both the detail files and the automatic-check detail file use them.
std::vector<DumpField> detailFields() {
  return {{"DTL-PERIOD", DTL_PERIOD},
          {"DTL-BANK-ACCT", DTL_BANK_ACCT},
          {"DTL-TYPE", DTL_TYPE},
          {"DTL-NUMBER", DTL_NUMBER},
          {"DTL-LINE-NO", DTL_LINE_NO},
          {"DTL-ACCT", DTL_ACCT},
          {"DTL-ENTERPRISE", DTL_ENTERPRISE},
          {"DTL-DESC", DTL_DESC},
          {"DTL-QUANTITY", DTL_QUANTITY},
          {"DTL-AMOUNT", DTL_AMOUNT}};
}

// The fiscal-year files of the company's year: yy from CO-FY-END-YEAR.
void createCompanyYear(DataStore& store, const InitContext& context) {
  // The two-character suffix is derived from CO_FY_END_YEAR; a year that yields none stops init.
  std::optional<std::string> yy = fiscalYearSuffix(context.company.text(CO_FY_END_YEAR));
  if (!yy) throw StoreError("the company record has no fiscal-year-end year");
  createFiscalYearFiles(store, *yy);
}

// Registered for QRVTX with create set and for QRVTY without it. Only the QRVTX entry has a create
// step, and that step creates the fiscal-year files for the company's year.
DataFileEntry transactionEntry(const char* pattern, bool create) {
  DataFileEntry e;
  e.pattern = pattern;
  e.layout = [](const std::string& name) { return transFileLayout(name); };
  e.fields = transactionFields(0);
  if (create) {
    e.createOrder = 70;
    e.create = createCompanyYear;
  }
  return e;
}

// Detail entries set no create step or order.
DataFileEntry detailEntry(const char* pattern) {
  DataFileEntry e;
  e.pattern = pattern;
  e.layout = [](const std::string& name) { return detailFileLayout(name); };
  e.fields = detailFields();
  return e;
}

DataFileEntry masterEntry() {
  DataFileEntry e;
  e.pattern = "QRVMS??D.DAT";
  e.layout = [](const std::string& name) { return masterFileLayout(name); };
  e.fields = {{"MST-ENTERPRISE", MST_ENTERPRISE}, {"MST-MAIN-ACCT", MST_MAIN_ACCT},
              {"MST-SUB-ACCT", MST_SUB_ACCT},     {"MST-TEMP-BALANCE", MST_TEMP_BALANCE},
              {"MST-LAST-CHECK", MST_LAST_CHECK}, {"MST-LAST-DEPOSIT", MST_LAST_DEPOSIT},
              {"MST-LAST-OTHER", MST_LAST_OTHER}};
  // The period groups by the names the account balances grid gives them: group 0 the opening
  // balance of the year ("LAST-YEAR"), group p the balance at the end of period p ("MONTH-p").
  for (int g = 0; g < kMstGroups; ++g) {
    // Group 0 is named (LAST-YEAR) and group 3 is named (MONTH-3), for example.
    const std::string group = g == 0 ? "(LAST-YEAR)" : "(MONTH-" + std::to_string(g) + ")";
    // Each group contributes projected, amount and units, each taken at group g with a stride of
    // kMstGroupSize.
    e.fields.push_back({"MST-PROJECTED" + group, MST_PROJECTED.at(g, kMstGroupSize)});
    e.fields.push_back({"MST-AMOUNT" + group, MST_AMOUNT.at(g, kMstGroupSize)});
    e.fields.push_back({"MST-UNITS" + group, MST_UNITS.at(g, kMstGroupSize)});
  }
  return e;
}

DataFileEntry autoCheckEntry() {
  DataFileEntry e;
  e.pattern = std::string(kAutoCheckFileName);
  e.layout = [](const std::string&) { return autoCheckFileLayout(); };
  e.fields = transactionFields(0);
  // The automatic-check record is a transaction record followed by ENTRY-REC.
  e.fields.push_back({"ENTRY-REC", ACT_ENTRY});
  return e;
}

DataFileEntry autoDetailEntry() {
  DataFileEntry e;
  e.pattern = std::string(kAutoDetailFileName);
  e.layout = [](const std::string&) { return autoDetailFileLayout(); };
  e.fields = detailFields();
  return e;
}

}  // namespace
}  // namespace qrv

// Each call registers one entry; the standard accounts entry is registered three times, once per
// variant.
QRV_REGISTER_DATA_FILE(qrv::accountEntry())
QRV_REGISTER_DATA_FILE(qrv::stdEntry('1'))
QRV_REGISTER_DATA_FILE(qrv::stdEntry('2'))
QRV_REGISTER_DATA_FILE(qrv::stdEntry('3'))
QRV_REGISTER_DATA_FILE(qrv::enterpriseEntry())
QRV_REGISTER_DATA_FILE(qrv::nameEntry())
QRV_REGISTER_DATA_FILE(qrv::templateEntry())
QRV_REGISTER_DATA_FILE(qrv::transactionEntry("QRVTX??D.DAT", true))
QRV_REGISTER_DATA_FILE(qrv::detailEntry("QRVDT??D.DAT"))
QRV_REGISTER_DATA_FILE(qrv::masterEntry())
QRV_REGISTER_DATA_FILE(qrv::transactionEntry("QRVTY??D.DAT", false))
QRV_REGISTER_DATA_FILE(qrv::detailEntry("QRVDY??D.DAT"))
QRV_REGISTER_DATA_FILE(qrv::autoCheckEntry())
QRV_REGISTER_DATA_FILE(qrv::autoDetailEntry())
