// `quorvel demo DIR [--password PW] [--today YYMMDD] [--year]`: a ready demo farm to try
// Quorvel on. Prairie View Farm keeps 43 accounts of the agriculture chart (two bank accounts
// with opening balances), six enterprises that share the allocation, 20 names of every type
// (six of them paid by automatic check from their templates), and the files of its fiscal year.
//
// With --year the farm has a past: its fiscal year ends with the current month, the eleven
// months before it are entered and posted (app/demo_year.h), and the current month is the open
// period. Either way the checking account stands at 18,427.15 with check 1040 the last one
// written, and savings at 25,000.00.
//
// The operator is "DEMO USER", rank 1, with the password given, or "DEMO" when none is given:
// the demo's own documented password, printed when the demo is made. A directory that
// already holds a company is never touched.

#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "app/command.h"
#include "app/demo_year.h"
#include "common/acct_rec.h"
#include "common/company_rec.h"
#include "common/data_file_registry.h"
#include "common/ent_rec.h"
#include "common/fiscal_recs.h"
#include "common/name_rec.h"
#include "common/template_rec.h"
#include "platform/clock.h"
#include "platform/printer.h"
#include "platform/private_files.h"
#include "platform/scripted_terminal.h"

namespace qrv {

namespace {

constexpr const char* kDemoHelp =
    "demo DIR [--password PW] [--today YYMMDD] [--year]: make a demo farm company in DIR to try "
    "Quorvel on (operator password DEMO unless given; it is printed); --year adds eleven posted "
    "months of entries";

// The default operator password; runDemo prints it and, when it was not changed, adds a warning
// against keeping real books under it.
constexpr const char* kDemoPassword = "DEMO";

// Every argument or creation error in this command goes through here, so all of them exit with
// status 2.
int fail(const std::string& message) {
  std::cerr << "quorvel demo: " << message << "\n";
  return 2;
}

// One demo account, always with detail 000; its description and type are not held here but looked
// up in the chart by writeAccounts, and autoAlloc becomes the account's Y or N auto-allocation
// flag.
struct DemoAccount {
  int main;
  const char* abbrev;
  const char* units;
  bool autoAlloc;
};

// From the agriculture chart; descriptions and types come from the chart and the ranges.
const DemoAccount kAccounts[] = {
    {1000, "CHECK", "", false},   {1010, "SAVING", "", false},    {1120, "TRANSF", "", false},
    {1200, "AR", "", false},      {1300, "GRAIN", "BU", false},   {1310, "FEEDIN", "TON", false},
    {1600, "MACH", "", false},    {1800, "LAND", "ACRE", false},  {2000, "AP", "", false},
    {2100, "OPLOAN", "", false},  {2200, "FEDWH", "", false},     {2210, "FICA", "", false},
    {2400, "MACHLN", "", false},  {2600, "MORTG", "", false},     {3000, "EQUITY", "", false},
    {3200, "FAMLIV", "", false},  {4010, "WHEAT", "BU", false},   {4020, "CORN", "BU", false},
    {4030, "SOYBN", "BU", false}, {4100, "HAY", "TON", false},    {4220, "FEDCAT", "HEAD", false},
    {4300, "MILK", "CWT", false}, {4650, "GOVPAY", "", false},    {4800, "INTINC", "", false},
    {5000, "SEED", "BAG", false}, {5010, "FERT", "TON", false},   {5020, "CHEM", "GAL", false},
    {5100, "FEED", "TON", false}, {5110, "VET", "", false},       {5200, "FUEL", "GAL", true},
    {5210, "MREPR", "", true},    {5220, "BREPR", "", true},      {5300, "LABOR", "HRS", false},
    {5310, "PAYTAX", "", false},  {5330, "CONTLB", "HRS", false}, {5400, "RENT", "ACRE", false},
    {5500, "ELEC", "KWH", true},  {5510, "PHONE", "", true},      {5600, "INTOP", "", false},
    {5650, "PROPTX", "", false},  {5660, "INSUR", "", true},      {5700, "ACCTG", "", false},
    {5800, "DEPR", "", false},
};

// One enterprise of the table; allocPercent is in hundredths, so WHEAT's 2500 is 25.00 percent,
// and the six values sum to 10000.
struct DemoEnterprise {
  const char* abbrev;
  int number;
  int allocPercent;  // hundredths of a percent
  int acres;
};

// In ascending order of abbreviation; the percents add up to 100.00.
const DemoEnterprise kEnterprises[] = {
    {"BEEF", 312, 1000, 60}, {"CORN", 121, 3000, 400},  {"DAIRY", 322, 1000, 45},
    {"HAY", 141, 500, 80},   {"SOYBN", 161, 2000, 280}, {"WHEAT", 111, 2500, 320},
};

// A template line: the main account number is turned into an eight-digit code with detail 000 by
// writeNames, and a null enterprise leaves the line's enterprise fields blank.
struct DemoLine {
  int account;  // main number, detail 000
  const char* enterprise;
  const char* description;
  std::int64_t amount;  // cents
};

// One demo name: zip and phone are kept as plain numbers, and a null first name makes it a company
// rather than a person.
struct DemoName {
  const char* name;   // company name, or last name of a person
  const char* first;  // nullptr for a company
  char type;
  const char* addr1;
  const char* city;
  const char* state;
  std::int64_t zip;
  std::int64_t phone;
  const char* accountNo;
  std::vector<DemoLine> lines;  // a template makes the name an automatic-check payee
  std::int64_t taxNumber = 0;   // NAME-SSN (made up: the demo's people are not real)
};

// Built once on first call and reused; the order of the list fixes the name numbers, since
// writeNames numbers them 1, 2, 3 and so on in this order.
const std::vector<DemoName>& demoNames() {
  static const std::vector<DemoName> names{
      {"FARMERS COOP ELEVATOR",
       nullptr,
       'V',
       "200 Elevator Road",
       "Millbrook",
       "IA",
       506021140,
       3195550142,
       "MEMBER 10442",
       {}},
      {"VALLEY IMPLEMENT CO",
       nullptr,
       'V',
       "1810 Highway 20 West",
       "Cedar Falls",
       "IA",
       506130000,
       3195550187,
       "PARTS 2231",
       {}},
      {"PRAIRIE POWER COOP",
       nullptr,
       'V',
       "PO Box 77",
       "Millbrook",
       "IA",
       506020077,
       3195550110,
       "METER 88-1203",
       {{5500, nullptr, "Farm electric", 14250}}},
      {"MIDWEST FEED & SUPPLY",
       nullptr,
       'V',
       "55 Depot Street",
       "Millbrook",
       "IA",
       506020000,
       3195550163,
       "",
       {}},
      {"BENTON COUNTY TREASURER",
       nullptr,
       'V',
       "111 E 4th Street",
       "Vinton",
       "IA",
       523490000,
       3195550100,
       "PARCEL 07-22-100",
       {}},
      {"FIRST STATE BANK",
       nullptr,
       'V',
       "300 Main Street",
       "Millbrook",
       "IA",
       506020300,
       3195550120,
       "LOAN 5530-7",
       {{2400, nullptr, "Tractor loan princ", 85000}, {5600, nullptr, "Tractor loan int", 15000}}},
      {"NORTHLAND SEED CO",
       nullptr,
       'V',
       "4400 Industrial Pkwy",
       "Ames",
       "IA",
       500100000,
       5155550190,
       "GROWER 7781",
       {}},
      {"HOMETOWN TELEPHONE",
       nullptr,
       'V',
       "12 Main Street",
       "Millbrook",
       "IA",
       506020012,
       3195550199,
       "319-555-0148",
       {{5510, nullptr, "Phone and internet", 6495}}},
      {"GREEN VALLEY VET CLINIC",
       nullptr,
       'V',
       "920 River Road",
       "Millbrook",
       "IA",
       506020920,
       3195550175,
       "",
       {}},
      {"FARM MUTUAL INSURANCE",
       nullptr,
       'V',
       "PO Box 1500",
       "Des Moines",
       "IA",
       503061500,
       5155550133,
       "POLICY FM-204417",
       {{5660, nullptr, "Farm policy", 31000}}},
      {"ACE FUEL & OIL",
       nullptr,
       'V',
       "Junction 20 and 63",
       "Millbrook",
       "IA",
       506020000,
       3195550156,
       "",
       {}},
      {"SMITHFIELD FEED",
       nullptr,
       'V',
       "8 Mill Lane",
       "Waverly",
       "IA",
       506770000,
       3195550171,
       "",
       {}},
      {"JOHNSON",
       "ERIK",
       'E',
       "2 Prairie View Lane",
       "Millbrook",
       "IA",
       506020000,
       3195550131,
       "",
       {{5300, "BEEF", "Monthly wages", 120000}}},
      {"MARTINEZ", "ROSA", 'E', "417 Oak Street", "Millbrook", "IA", 506020000, 3195550138, "", {}},
      {"OLSEN",
       "PETER",
       'C',
       "RR 1 Box 44",
       "Garrison",
       "IA",
       523290000,
       3195550112,
       "",
       {{5330, "DAIRY", "Milking relief", 40000}},
       900124417},
      {"KOWALSKI",
       "ANNA",
       'C',
       "63 Birch Avenue",
       "Vinton",
       "IA",
       523490000,
       3195550166,
       "",
       {},
       900338051},
      {"HILLSIDE DAIRY",
       nullptr,
       'R',
       "1501 Hillside Road",
       "Waverly",
       "IA",
       506770000,
       3195550181,
       "",
       {}},
      {"RIVERBEND CATTLE CO",
       nullptr,
       'R',
       "7700 River Road",
       "Independence",
       "IA",
       506440000,
       3195550194,
       "",
       {}},
      {"SMITH", "JAMES", 'R', "14 Elm Street", "Millbrook", "IA", 506020000, 3195550128, "", {}},
      {"CEDAR RIDGE ORCHARD",
       nullptr,
       'R',
       "300 Orchard Lane",
       "Cedar Falls",
       "IA",
       506130000,
       3195550152,
       "",
       {}},
  };
  return names;
}

// The figures both demos end the year at.
constexpr DemoYearTarget kDemoBanks{1842715, 1040, 2500000};

// today is YYMMDD. With a past year the fiscal year ends this month and no period is closed yet;
// without one the year ends in December and the last closed period is the month before, so 260315
// gives end month 12 and last period 2, while 260115 gives last period 12.
CompanyRec demoCompany(const std::string& today, bool withYear) {
  CompanyRec rec = blankCompanyRec();
  int yy = std::stoi(today.substr(0, 2));
  int month = std::stoi(today.substr(2, 2));
  rec.setText(CO_PKG_TYPE, "A");
  rec.setText(CO_ACCT_METHOD, "C");
  rec.setText(CO_NAME, "PRAIRIE VIEW FARM");
  rec.setText(CO_ADDR_1, "2 Prairie View Lane");
  rec.setText(CO_CITY, "Millbrook");
  rec.setText(CO_COUNTY, "Benton");
  rec.setText(CO_STATE, "IA");
  rec.setNumber(CO_ZIP, 506020000);
  rec.setNumber(CO_OPER_TYPE, 1);
  rec.setNumber(CO_START_DATE, 3011998);  // 03/01/1998
  rec.setNumber(CO_FY_END_YEAR, yy);
  // With a past year the fiscal year ends with this month, which is its open period 12.
  rec.setNumber(CO_FY_END_MONTH, withYear ? month : 12);
  rec.setNumber(CO_LAST_PERIOD, withYear ? 0 : (month == 1 ? 12 : month - 1));
  rec.setNumber(CO_COLOR_1, 65);
  rec.setNumber(CO_COLOR_2, 65);
  rec.setText(CO_CHECK_TYPE, "1");
  rec.setNumber(CO_BANK_MAIN, 1000);
  rec.setNumber(CO_BANK_DETAIL, 0);
  rec.setNumber(CO_LABOR_MAIN, 5330);
  rec.setNumber(CO_LABOR_DETAIL, 0);
  // The count of demo names, which equals the highest number writeNames gives out.
  rec.setNumber(CO_LAST_VENDOR, static_cast<std::int64_t>(demoNames().size()));
  rec.setNumber(CO_LAST_TXN, 0);
  // Security slot 0 holds the operator DEMO USER at rank 1; the password for the same slot is set
  // separately in runDemo.
  rec.setText(CompanyRec::securityField(SEC_LAST_NAME, 0), "USER");
  rec.setText(CompanyRec::securityField(SEC_FIRST_NAME, 0), "DEMO");
  rec.setText(CompanyRec::securityField(SEC_RANK, 0), "1");
  // The three report heading lines.
  const char* headings[] = {"PRAIRIE VIEW FARM", "2 PRAIRIE VIEW LANE", "MILLBROOK, IA 50602"};
  for (int i = 0; i < 3; ++i) rec.setText(CompanyRec::heading(i), headings[i]);
  return rec;
}

// Writes one record with the file held exclusively, then always closes it. The close status is
// ignored, but a failed open or write throws StoreError, which runDemo catches before removing
// what it made.
void put(DataStore& store, const FileLayout& layout, ConstBytes record) {
  DataFile file(store, layout);
  FileStatus status = file.open(OpenMode::InputOutput, LockMode::Exclusive);
  // The write is tried only after a good open, so status keeps the first failure.
  if (status == fs::kOk) status = file.write(record);
  (void)file.close();
  if (!status.ok())
    throw StoreError("cannot write to " + layout.name + " (status " + std::string(status.str()) +
                     ")");
}

// Linear search of the account table; an unknown main number returns an empty abbreviation, which
// leaves the line's account code blank.
std::string abbrevOf(int mainNo) {
  for (const DemoAccount& a : kAccounts)
    if (a.main == mainNo) return a.abbrev;
  return {};
}

// Linear search by abbreviation; an unknown or unmatched one gives 0.
int enterpriseNumber(const char* abbrev) {
  for (const DemoEnterprise& e : kEnterprises)
    if (std::string_view(e.abbrev) == abbrev) return e.number;
  return 0;
}

// Each account's main number, in the record's own text form, is the key into the chart. An account
// the chart lacks throws, which abandons the whole demo rather than leaving an account without a
// description.
void writeAccounts(DataStore& store, const StdTable& chart) {
  for (const DemoAccount& a : kAccounts) {
    AcctRec rec;
    rec.setNumber(ACCT_MAIN_NO, a.main);
    rec.setNumber(ACCT_DETAIL_NO, 0);
    rec.setText(ACCT_ABBREV, a.abbrev);
    std::string mainNo = rec.text(ACCT_MAIN_NO);
    StdDescription std = standardDescription(chart, mainNo, 'A');
    if (!std.standard) throw StoreError("demo account " + mainNo + " is not in the chart");
    rec.setText(ACCT_DESC, std.desc);
    rec.setText(ACCT_UNITS, a.units);
    rec.setText(ACCT_AUTO_ALLOC, a.autoAlloc ? "Y" : "N");
    rec.setText(ACCT_TYPE, std::string(1, std.type));
    put(store, accountFileLayout(), rec.bytes());
  }
}

// All six enterprises go into one table record, in the order of kEnterprises, which is by
// abbreviation; the file is opened for output and written whole.
void writeEnterprises(DataStore& store) {
  EntTable table = EntTable::blank();
  int i = 0;
  for (const DemoEnterprise& d : kEnterprises) {
    EntEntry e = EntEntry::blank();
    e.setText(ENT_ABBREV, d.abbrev);
    e.setText(ENT_DESC, standardEntName(d.number));
    e.setNumber(ENT_NO, d.number);
    e.setNumber(ENT_ALLOC_PCT, d.allocPercent);
    e.setNumber(ENT_ACRES, d.acres);
    table.setEntry(i++, e);
  }
  DataFile file(store, enterpriseFileLayout());
  FileStatus status = file.open(OpenMode::Output, LockMode::Exclusive);
  if (status == fs::kOk) status = file.write(table.bytes());
  (void)file.close();
  // Any failure to open or write the table abandons the demo.
  if (!(status == fs::kOk)) throw StoreError("cannot write the enterprise table");
}

// Names are written in list order with numbers starting at 1, and each template line is keyed by
// its name's number and a line number starting at 1 for every name.
void writeNames(DataStore& store) {
  std::int64_t number = 0;
  for (const DemoName& d : demoNames()) {
    NameRec rec = newNameRecord(++number);
    // A person's name goes through setPersonName with last and first name; a company keeps its
    // name as one text and is marked with form C.
    if (d.first) {
      setPersonName(rec, d.name, d.first);
    } else {
      rec.setText(NAME_TEXT, d.name);
      rec.setText(NAME_FORM, "C");
    }
    rec.setText(NAME_ADDR_1, d.addr1);
    rec.setText(NAME_CITY, d.city);
    rec.setText(NAME_STATE, d.state);
    rec.setNumber(NAME_ADDR_ZIP, d.zip);
    rec.setNumber(NAME_PHONE, d.phone);
    // Most names have no tax number, so the field is written as 0 for them.
    rec.setNumber(NAME_SSN, d.taxNumber);
    rec.setText(NAME_TYPE, std::string(1, d.type));
    // The automatic-check flag is Y exactly when the name has template lines.
    rec.setText(NAME_AUTO_CHECK, d.lines.empty() ? "N" : "Y");
    rec.setText(NAME_ACCT_NO, d.accountNo);
    put(store, nameFileLayout(), rec.bytes());

    int lineNo = 0;
    for (const DemoLine& l : d.lines) {
      DtlLine line = DtlLine::blank();
      line.setText(LINE_ACCT_CODE, abbrevOf(l.account));
      // The main number times 1000 gives the eight-digit account code with detail 000, so 5500
      // becomes 5500000.
      line.setNumber(LINE_ACCT_NO, static_cast<std::int64_t>(l.account) * 1000);
      if (l.enterprise) {
        line.setText(LINE_ENT_CODE, l.enterprise);
        // The enterprise number comes from the abbreviation, so the line's code and number always
        // agree with the enterprise table.
        line.setNumber(LINE_ENT_NO, enterpriseNumber(l.enterprise));
      }
      line.setText(LINE_DESC, l.description);
      line.setNumber(LINE_AMOUNT, l.amount);
      TmplRec t = TmplRec::forLine(number, ++lineNo);
      t.setLine(line);
      put(store, templateFileLayout(), t.bytes());
    }
  }
}

// The bank accounts' master records with their balances brought forward and last numbers; for
// a demo with a past year, empty, with the last check before the year's first.
void writeBankMasters(DataStore& store, const std::string& yy, std::optional<int> yearEndMonth) {
  // One bank account's starting figures: its eight-digit code, balance in cents and last check
  // number.
  struct Bank {
    std::int64_t account;
    std::int64_t balance;
    std::int64_t lastCheck;
  };
  // Without a past year the masters carry the final balances directly. With one, balances start at
  // 0 and the last check is set back by demoYearChecks for this month, leaving room for the
  // entered year's checks.
  const std::vector<Bank> banks =
      yearEndMonth
          ? std::vector<Bank>{{1000000, 0, kDemoBanks.lastCheck - demoYearChecks(*yearEndMonth)},
                              {1010000, 0, 0}}
          : std::vector<Bank>{{1000000, kDemoBanks.checkingBalance, kDemoBanks.lastCheck},
                              {1010000, kDemoBanks.savingsBalance, 0}};
  for (const Bank& b : banks) {
    // Each master is a whole-account record for the bank's eight-digit code, 1000000 being account
    // 1000 with detail 000.
    AcctMstr m = AcctMstr::create(kWholeAccount, b.account);
    m.setNumber(MST_TEMP_BALANCE, b.balance);
    m.setNumber(MST_LAST_CHECK, b.lastCheck);
    // Written into the master file of this fiscal year, whose name comes from yy.
    put(store, masterFileLayout(masterFileName(yy)), m.bytes());
  }
}

int runDemo(const std::vector<std::string>& args) {
  std::string directory;
  std::string password = kDemoPassword;
  std::string todayOption;
  bool withYear = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Accepts both "--name=value" and "--name value"; the second form advances i past the value. A
    // bare name with nothing after it returns nothing and falls to the unknown-option error below.
    auto value = [&](const std::string& name) -> std::optional<std::string> {
      if (a.rfind(name + "=", 0) == 0) return a.substr(name.size() + 1);
      if (a != name || i + 1 >= args.size()) return std::nullopt;
      return args[++i];
    };
    if (auto v = value("--password")) {
      password = *v;
    } else if (auto v = value("--today")) {
      todayOption = *v;
    } else if (a == "--year") {
      withYear = true;
    } else if (a.rfind("--", 0) == 0) {
      return fail("unknown option or missing value: " + a);
    } else if (directory.empty()) {
      directory = a;
    } else {
      return fail("one directory only (" + a + ")");
    }
  }
  if (directory.empty()) return fail("name the directory: demo DIR");
  // The password has 1 to 4 characters and may not be all spaces.
  if (password.empty() || password.size() > 4 ||
      password.find_first_not_of(' ') == std::string::npos)
    return fail("the password has 1 to 4 characters");
  // Only printable ASCII, codes 32 through 126, is allowed.
  for (char c : password)
    if (static_cast<unsigned char>(c) < 32 || static_cast<unsigned char>(c) > 126)
      return fail("the password may hold only printable characters");
  // --today is checked only when given.
  if (!todayOption.empty() && !validDate(todayOption)) return fail("--today is YYMMDD");

  std::filesystem::path dir(directory);
  std::error_code ec;
  // A directory that already holds a company is refused before anything is created or changed.
  if (DataStore::existsIn(dir))
    return fail(dir.string() + " already holds a company; nothing was changed");

  std::string today = Clock(todayOption).today();
  InitContext context{demoCompany(today, withYear), today, {}};
  context.passwords.set(context.company, 0, password);
  // month is the current month from the YYMMDD date; with --year it becomes the fiscal year's end
  // month.
  const int month = std::stoi(today.substr(2, 2));
  // The fiscal-year suffix names the year's transaction, detail and master files.
  std::string yy = *fiscalYearSuffix(context.company.text(CO_FY_END_YEAR));

  // Recorded before the directory is made, so the cleanup below removes the directory only if this
  // run created it.
  bool madeDirectory = !std::filesystem::exists(dir, ec);
  if (!createPrivateDirectory(dir)) return fail("cannot make the directory " + dir.string());
  try {
    auto store = DataStore::open(dir);
    // All writes happen inside one unit of work, committed only at the end; an exception before
    // then skips the commit.
    UnitOfWork unit(*store);
    // Every registered data file is created first, which provides the standard chart file read
    // next.
    for (const DataFileEntry* entry : DataFileRegistry::instance().creators())
      entry->create(*store, context);
    StdTable chart;
    {
      // The standard file with layout '1' is read for the agriculture chart, whose descriptions
      // and types writeAccounts needs.
      DataFile file(*store, stdFileLayout('1'));
      if (!(file.open(OpenMode::Input) == fs::kOk) || !(file.readNext(chart.bytes()) == fs::kOk))
        throw StoreError("cannot read the agriculture chart");
      (void)file.close();
    }
    writeAccounts(*store, chart);
    writeEnterprises(*store);
    writeNames(*store);
    // Only a demo with a past year passes its month, which changes what the bank masters start
    // with.
    writeBankMasters(*store, yy, withYear ? std::optional<int>(month) : std::nullopt);
    if (withYear) {
      // The year through the programs' own save and posting steps, in this same unit.
      ScriptedTerminal terminal;
      Printer printer("", dir);
      Env env(terminal, *store, printer, Clock(todayOption));
      // The year goes through the programs' own save and posting steps, with the calendar year
      // taken as 2000 plus the two-digit year of today.
      writeDemoYear(env, yy, month, 2000 + std::stoi(today.substr(0, 2)), kDemoBanks);
    }
    unit.commit();
  } catch (const std::exception& e) {
    // On any failure the store is removed, and the directory too when this run made it; the
    // error_code overload reports failure through ec instead of throwing.
    DataStore::removeFrom(dir);
    if (madeDirectory) std::filesystem::remove(dir, ec);
    return fail(std::string("could not make the demo: ") + e.what());
  }
  // The password is echoed so the operator can sign in, with the warning added only when the
  // default is in use.
  std::cout << "Created the demo farm \"PRAIRIE VIEW FARM\" in " << dir.string() << "\n"
            << "Operator DEMO USER, rank 1, password: " << password << "\n"
            << (password == kDemoPassword
                    ? "(DEMO is the demo's own password; keep no real books under it.)\n"
                    : "")
            << (withYear ? "Eleven months of the year are entered and posted; this month is "
                           "open.\n"
                         : "")
            << "Fiscal-year files: " << transFileName(yy) << ", " << detailFileName(yy) << ", "
            << masterFileName(yy) << "\n"
            << "Start it with: quorvel --data " << dir.string() << "\n";
  return 0;
}

}  // namespace

}  // namespace qrv

QRV_REGISTER_COMMAND("demo", qrv::kDemoHelp, qrv::runDemo)
