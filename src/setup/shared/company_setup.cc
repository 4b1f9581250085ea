/*
 * Implements the set-up rules that need no screen, and the report, save and menu chain both set-up
 * programs share. Each check answers on its own without touching files. The nine operation types
 * are one fixed table, looked up by their two-letter code or by stored number, where number n is
 * the entry at index n-1.
 */
#include "setup/shared/company_setup.h"

#include "common/field.h"

namespace qrv::company_setup {

DateCheck checkStartDate(std::string_view typed) {
  // Any character that is neither a digit nor a space fails at once, before any other check, and
  // the date answered is 0.
  for (char c : typed)
    if (c != ' ' && (c < '0' || c > '9')) return {0, kNoDashesInDate};
  // Worked example: "01152020" gives 1152020; month 1152020/1000000%100 = 1, day 115%100 = 15,
  // year 2020.
  const std::int64_t date = valueOfDigits(typed);
  const std::int64_t month = date / 1000000 % 100;
  const std::int64_t day = date / 10000 % 100;
  const std::int64_t year = date % 10000;
  // The day is tested before the month, so "13452020" reports the day, not the month.
  if (day < 1 || day > 31) return {date, kInvalidDay};
  if (month < 1 || month > 12) return {date, kInvalidMonth};
  if (year < 1900) return {date, kInvalidYear};
  // February accepts day 29 whatever the year.
  if (month == 2 && day > 29) return {date, kInvalidDay};
  if ((month == 4 || month == 6 || month == 9 || month == 11) && day > 30)
    return {date, kInvalidDay};
  // An empty message means the date passed.
  return {date, {}};
}

bool validMonth(std::int64_t month) { return month >= 1 && month <= 12; }

bool validCheckType(char type) { return type >= '1' && type <= '9'; }

std::optional<char> accountingMethod(char typed) {
  if (typed == 'C' || typed == 'c') return 'C';
  if (typed == 'A' || typed == 'a') return 'A';
  return std::nullopt;
}

bool validPackageType(char type) {
  return type == 'A' || type == 'B' || type == 'F' || type == 'P';
}

const std::array<std::string_view, 4> kPackageHelp = {"A = Agriculture", "B = Small Business",
                                                      "F = Family", "P = Paramed Examiners"};

// Entries are in number order, 1 to 9; operationByNumber depends on that to index by number minus
// one.
const std::array<OperationType, 9> kOperationTypes = {{
    {1, "PR", "Proprietorship", "PR = Proprietorship", {}},
    {2, "PA", "Partnership", "PA = Partnership (legal)", {}},
    {3, "FA", "Family corporation.", "FA = Family corporation", {}},
    {4, "CL", "Closely held non-family corp.", "CL = Closely held non-family", "     corporation"},
    {5, "PU", "Public corporation", "PU = Public corporation", {}},
    {6, "JO", "Joint venture", "JO = Joint venture (legal)", {}},
    {7, "ES", "Estate, Trust, or Guardianship", "ES = Estate/Trust/Guardianship", {}},
    {8, "CO", "Combination", "CO = Combination", {}},
    {9, "OT", "Other", "OT = Other", {}},
}};

namespace {

// Only the ASCII letters A to Z are lowered; every other character is answered unchanged.
char lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

const OperationType* operationByCode(std::string_view typed) {
  // Text of any length other than two matches no type.
  if (typed.size() != 2) return nullptr;
  for (const OperationType& type : kOperationTypes) {
    // The four letter-case forms: each letter as it stands in the code or in lower case.
    bool first = typed[0] == type.code[0] || typed[0] == lower(type.code[0]);
    bool second = typed[1] == type.code[1] || typed[1] == lower(type.code[1]);
    if (first && second) return &type;
  }
  return nullptr;
}

const OperationType* operationByNumber(std::optional<std::int64_t> number) {
  // nullopt, zero, negatives and numbers above 9 all answer nullptr; 4 answers index 3, "CL".
  if (!number || *number < 1 || *number > static_cast<std::int64_t>(kOperationTypes.size()))
    return nullptr;
  return &kOperationTypes[static_cast<std::size_t>(*number - 1)];
}

bool validRank(char rank) { return rank >= '1' && rank <= '9'; }

void printCompanyReport(Env& env, const LinkParms& parms, const CompanyRec& rec) {
  // Copies are passed, so whatever QRV2910P writes into its arguments never reaches the caller's
  // parms or record.
  LinkParms parmsCopy = parms;
  CompanyRec recCopy = rec;  // the report is given a copy: what it does cannot reach the screen
  env.control.call("QRV2910P", {parmsCopy.bytes(), recCopy.bytes()});
  adoptLinkParms(env, parms);
}

void saveCompanyFields(Env& env, CompanyRec& rec, const std::vector<Field>& fields) {
  // The vector is handed on as a span over its own elements.
  rewriteCompanyFields(env, rec, std::span<const Field>(fields.data(), fields.size()));
}

Transfer backToMenu(const LinkParms& parms) {
  return Transfer::chain("QRV0000P", {ByteVector(parms.data.begin(), parms.data.end())});
}

}  // namespace qrv::company_setup
