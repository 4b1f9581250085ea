/*
 * Builds sample records for tests and writes them into a ScriptedEnv's data store, along with
 * helpers that set link parameters, run a program and turn printed bytes back into plain lines.
 * Each record builder starts from an empty record and fills it field by field with setText and
 * setNumber; single characters are stored as one-character strings. createAccounts and createNames
 * collect each record's bytes in order and pass them to createFile, which opens the file for
 * exclusive output and writes them. Tests call these before running a program that reads the
 * files.
 */
#include "list_fixtures.h"

#include <sstream>

#include "print/shared/plain_text.h"

namespace qrv::test {

void createFile(DataStore& store, const FileLayout& layout,
                const std::vector<ConstBytes>& records) {
  DataFile file(store, layout);
  // An open or write failure throws with the file's name, so a broken fixture stops the test at
  // once; the result of close is ignored.
  if (!(file.open(OpenMode::Output, LockMode::Exclusive) == fs::kOk))
    throw std::runtime_error("cannot create " + layout.name);
  for (ConstBytes record : records)
    if (!file.write(record).ok()) throw std::runtime_error("cannot write " + layout.name);
  (void)file.close();
}

AcctRec account(std::string_view number, std::string_view abbrev, std::string_view desc,
                std::string_view units, char autoAlloc, char type) {
  AcctRec rec;
  rec.setText(ACCT_NO, number);
  rec.setText(ACCT_ABBREV, abbrev);
  rec.setText(ACCT_DESC, desc);
  rec.setText(ACCT_UNITS, units);
  rec.setText(ACCT_AUTO_ALLOC, std::string(1, autoAlloc));
  rec.setText(ACCT_TYPE, std::string(1, type));
  return rec;
}

// The records are written in this order, ascending by account number. 02100000 is the one the
// employee check test looks up, and 06000000 has the type letter X.
std::vector<AcctRec> sampleAccounts() {
  return {
      account("01000001", "CHECK1", "First State Bank Checking", "", 'N', 'B'),
      account("01200000", "RECV", "Accounts Receivable", "", 'N', 'A'),
      account("02100000", "NOTES", "Notes Payable", "", 'N', 'L'),
      account("03000000", "EQUITY", "Owner Equity", "", 'N', 'C'),
      account("04100000", "WHEAT", "Wheat Sales", "BU", 'N', 'R'),
      account("05100000", "FEED", "Feed Purchased", "TON", 'Y', 'E'),
      account("06000000", "ODD", "Odd Account", "", 'N', 'X'),
  };
}

void createAccounts(ScriptedEnv& s, const std::vector<AcctRec>& accounts) {
  std::vector<ConstBytes> records;
  for (const AcctRec& a : accounts) records.push_back(a.bytes());
  createFile(*s.store, accountFileLayout(), records);
}

StdTable sampleStandardTable() {
  StdTable table;
  // Cleared first so that every entry left unset is empty.
  table.clear();
  // The first argument is the table index, not the account number. Indexes 2, 9 to 115 and 117 to
  // 148 stay empty, and index 116 holds the entry named Entry 117.
  table.set(0, 1000, "Checking Account");
  table.set(1, 1101, "Savings Certificates");
  table.set(3, 2000, "Accounts Payable");  // entry 3 stays unused
  table.set(4, 3000, "Owner Capital");
  table.set(5, 4000, "Grain Sales");
  table.set(6, 4600, "Livestock Sales");
  table.set(7, 5800, "Repairs");
  table.set(8, 6000, "Memo Account");
  table.set(116, 5999, "Entry 117");
  table.set(149, 5998, "Last Entry");  // the entries between stay unused
  return table;
}

EntEntry enterprise(std::string_view abbrev, int number, std::string_view desc,
                    std::int64_t percentCents, std::int64_t acres) {
  EntEntry e = EntEntry::blank();
  e.setText(ENT_ABBREV, abbrev);
  e.setText(ENT_DESC, desc);
  e.setNumber(ENT_NO, number);
  e.setNumber(ENT_ALLOC_PCT, percentCents);
  e.setNumber(ENT_ACRES, acres);
  return e;
}

EntTable sampleEnterprises() {
  EntTable table = EntTable::blank();
  // Slot 3 has enterprise number 0, and slot 29 holds the largest values.
  table.setEntry(0, enterprise("BARLEY", 112, "Barley", 0, 80));
  table.setEntry(1, enterprise("DAIRY", 322, "Dairy Cows", 45000, 120));
  table.setEntry(2, enterprise("WHEAT", 111, "Wheat", 1250, 1200));
  table.setEntry(3, enterprise("ZERO", 0, "Not Printed", 100, 1));
  table.setEntry(29, enterprise("LAST", 999, "Last Slot", 99999, 99999));
  return table;
}

NameRec nameRecord(const NameFields& f) {
  NameRec rec = newNameRecord(f.number);
  rec.setText(NAME_FORM, std::string(1, f.form));
  // A person, form P, gets its last and first name through setPersonName; any other form keeps the
  // whole name in NAME_TEXT.
  if (f.form == 'P')
    setPersonName(rec, f.last, f.first);
  else
    rec.setText(NAME_TEXT, f.name);
  rec.setText(NAME_ADDR_1, f.address1);
  rec.setText(NAME_ADDR_2, f.address2);
  rec.setText(NAME_CITY, f.city);
  rec.setText(NAME_STATE, f.state);
  rec.setNumber(NAME_ADDR_ZIP, f.zip);
  rec.setNumber(NAME_SSN, f.taxNumber);
  rec.setNumber(NAME_PHONE, f.phone);
  rec.setNumber(NAME_FAX, f.fax);
  rec.setText(NAME_TYPE, std::string(1, f.type));
  rec.setText(NAME_AUTO_CHECK, std::string(1, f.autoCheck));
  rec.setText(NAME_ACCT_NO, f.accountNo);
  return rec;
}

std::vector<NameRec> sampleNames() {
  // Fields left out of an initializer keep the NameFields defaults. The four names cover both
  // forms, types V, E, C and R, a second address line, and a name with no address.
  return {
      nameRecord({.number = 1,
                  .form = 'C',
                  .name = "VALLEY FEED AND SEED",
                  .address1 = "PO BOX 40",
                  .city = "SPRINGFIELD",
                  .state = "OR",
                  .zip = 974770040,
                  .taxNumber = 931234567,
                  .phone = 5415550100,
                  .fax = 5415550101,
                  .type = 'V',
                  .autoCheck = 'Y',
                  .accountNo = "F-1187"}),
      nameRecord({.number = 2,
                  .form = 'P',
                  .last = "JONES",
                  .first = "MARY",
                  .address1 = "12 MAIN ST",
                  .address2 = "APT 4",
                  .city = "EUGENE",
                  .state = "OR",
                  .zip = 974010000,
                  .taxNumber = 123456789,
                  .phone = 5415550199,
                  .type = 'E'}),
      nameRecord({.number = 3,
                  .form = 'P',
                  .last = "SMITH",
                  .first = "TOM",
                  .taxNumber = 987654321,
                  .type = 'C'}),
      nameRecord({.number = 4,
                  .form = 'C',
                  .name = "COUNTY CO-OP",
                  .address1 = "RT 2",
                  .city = "JUNCTION CITY",
                  .state = "OR",
                  .type = 'R'}),
  };
}

void createNames(ScriptedEnv& s, const std::vector<NameRec>& names) {
  std::vector<ConstBytes> records;
  for (const NameRec& n : names) records.push_back(n.bytes());
  createFile(*s.store, nameFileLayout(), records);
}

LinkParms listParms(const ScriptedEnv& s, char printer, char request) {
  LinkParms parms = s.linkParms();
  parms.setText(LP_PRINTER, std::string(1, printer));
  // Sets the printer type and the request character in the link parameters.
  parms.setText(LP_REQUEST, std::string(1, request));
  return parms;
}

std::string runList(ScriptedEnv& s, std::string_view entry, std::vector<Bytes> params) {
  s.env.control.call(std::string(entry), std::move(params));
  return s.printed();
}

std::vector<std::string> plainLines(std::string_view printed) {
  std::vector<std::string> lines;
  std::istringstream in(printStreamAsText(printed));
  // getline drops each newline, so a stream ending in a newline gives no empty last line, while a
  // final line without one is still kept.
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

}  // namespace qrv::test
