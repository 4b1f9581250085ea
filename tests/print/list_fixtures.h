#pragma once
// Small data directories for the list tests: accounts, standard accounts, enterprises and
// names, and a run of a list program that answers the bytes it printed.

#include <string>
#include <string_view>
#include <vector>

#include "common/acct_rec.h"
#include "common/ent_rec.h"
#include "common/link_parms.h"
#include "common/name_rec.h"
#include "support/scripted_env.h"

namespace qrv::test {

// Creates `layout`'s file in the store with these records.
void createFile(DataStore& store, const FileLayout& layout, const std::vector<ConstBytes>& records);

AcctRec account(std::string_view number, std::string_view abbrev, std::string_view desc,
                std::string_view units, char autoAlloc, char type);
// A handful of accounts of every type, one of them a bank account.
std::vector<AcctRec> sampleAccounts();
void createAccounts(ScriptedEnv& s, const std::vector<AcctRec>& accounts);

// Standard entries of every range, a non-standard number, unused entries between them and the
// table's last entry in use.
StdTable sampleStandardTable();

EntEntry enterprise(std::string_view abbrev, int number, std::string_view desc,
                    std::int64_t percentCents, std::int64_t acres);
EntTable sampleEnterprises();

struct NameFields {
  std::int64_t number = 1;
  char form = 'C';
  std::string_view name = {};   // form "C"
  std::string_view last = {};   // form "P"
  std::string_view first = {};  // form "P"
  std::string_view address1 = {}, address2 = {}, city = {}, state = {};
  std::int64_t zip = 0, taxNumber = 0, phone = 0, fax = 0;
  char type = 'V';
  char autoCheck = 'N';
  std::string_view accountNo = {};
};
NameRec nameRecord(const NameFields& fields);
std::vector<NameRec> sampleNames();
void createNames(ScriptedEnv& s, const std::vector<NameRec>& names);

// LINK-PARMS for a list: today 12/12/26, the printer type and the request code.
LinkParms listParms(const ScriptedEnv& s, char printer, char request = ' ');

// Runs `entry` with these parameters and answers everything it printed.
std::string runList(ScriptedEnv& s, std::string_view entry, std::vector<Bytes> params);

// The printed lines as plain text, one element per line.
std::vector<std::string> plainLines(std::string_view printed);

}  // namespace qrv::test
