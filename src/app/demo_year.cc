/*
 * Builds a demo farm's past fiscal year by replaying a fixed plan of checks, deposits and loan
 * entries through the same save and posting steps the transaction programs use. monthPlan gives
 * each calendar month's entries. writeDemoYear maps fiscal periods 1 to 11 onto calendar months
 * and sorts each month's entries by day. It saves each entry as a check, deposit or non-cash loan
 * draw, voids spoiled checks, and then posts that period before starting the next. Once all eleven
 * periods are posted, opening balances are written into the account masters so the bank accounts
 * end at the target and the opening balance sheet balances. demoYearChecks walks the same periods
 * and plan, so the check numbers it counts are exactly those writeDemoYear hands out.
 */
#include "app/demo_year.h"

#include <array>
#include <string>
#include <vector>

#include "common/company_rec.h"
#include "common/data_files.h"
#include "common/fiscal_recs.h"
#include "common/name_rec.h"
#include "common/period_posting.h"
#include "common/template_rec.h"
#include "transactions/form/entry_form.h"
#include "transactions/form/txn_save.h"
#include "transactions/qrv2050p/non_cash.h"
#include "transactions/qrv2060p/take_out.h"

namespace qrv {

namespace {

// Full account numbers are the main number times 1000 plus a detail number, so 1000000 is main
// 1000 detail 000. A plan line with main 1000 or 1010 therefore names these bank accounts.
constexpr std::int64_t kChecking = 1000000;
constexpr std::int64_t kSavings = 1010000;

// Enterprises of the demo.
constexpr int kWheat = 111, kCorn = 121, kHay = 141, kSoy = 161, kBeef = 312, kDairy = 322;

// Names of the demo by number.
constexpr int kElevator = 1, kImplement = 2, kPower = 3, kFeedSupply = 4, kCounty = 5, kBank = 6,
              kSeed = 7, kPhone = 8, kVet = 9, kInsurance = 10, kFuel = 11, kSmithfield = 12,
              kJohnson = 13, kOlsen = 15, kKowalski = 16, kHillside = 17, kRiverbend = 18,
              kOrchard = 20;

// One distribution line of a planned entry. Amounts are in cents and quantities in hundredths, so
// 521000 on the January corn sale is 5210.00 units.
struct PlanLine {
  int main = 0;  // main account number, detail 000
  int enterprise = 0;
  const char* desc = "";
  std::int64_t amount = 0;    // cents
  std::int64_t quantity = 0;  // hundredths
};

// Check and SpoiledCheck both draw from the check-number counter and Deposit draws from its own
// counter. LoanDraw takes no number and goes through the non-cash save instead.
enum class Kind { Check, Deposit, LoanDraw, SpoiledCheck };

// lines must hold at least one line, because valuesOf copies the header purpose, enterprise,
// description and quantity from lines.front(); a nonzero name must exist in the name file.
struct PlanEntry {
  int day = 1;
  Kind kind = Kind::Check;
  int name = 0;            // NAME-NO, 0 for none
  const char* payee = "";  // when there is no name
  std::vector<PlanLine> lines;
};

// Twelve monthly figures in cents, January first.
using Monthly = std::array<std::int64_t, 12>;
// Indexed by month - 1, so kElectric[0] is January's 14250 cents.
constexpr Monthly kElectric = {14250, 13870, 12990, 11820, 12460, 16975,
                               19840, 18730, 14410, 12980, 13660, 15120};
constexpr Monthly kFeed = {185000, 179040, 162075, 124020, 88015,  64090,
                           61055,  65030,  90040,  118010, 152025, 176050};
constexpr Monthly kDiesel = {31025, 28540, 54012,  98075,  112030, 76045,
                             69010, 82055, 135020, 148065, 62030,  34015};
constexpr Monthly kMilk = {612040, 587015, 634080, 661025, 697560, 688010,
                           642035, 619070, 601045, 623090, 648020, 655065};
constexpr Monthly kMilkCwt = {31200, 30000, 32400, 33800, 35600, 35100,
                              32800, 31600, 30700, 31800, 33100, 33400};

// What happens in calendar month `month` (1-12).
std::vector<PlanEntry> monthPlan(int month) {
  // month must be 1 to 12 so that m stays inside the twelve-entry Monthly arrays used below.
  const auto m = static_cast<std::size_t>(month - 1);
  // The entries every month has, whose amounts are either fixed or taken from the Monthly arrays
  // for this month.
  std::vector<PlanEntry> plan{
      {1, Kind::Check, kPower, "", {{5500, 0, "Farm electric", kElectric[m]}}},
      {1, Kind::Check, kPhone, "", {{5510, 0, "Phone and internet", 6495}}},
      {5,
       Kind::Check,
       kBank,
       "",
       {{2400, 0, "Tractor loan princ", 85000}, {5600, 0, "Tractor loan int", 15000}}},
      {10, Kind::Check, kInsurance, "", {{5660, 0, "Farm policy", 31000}}},
      {12, Kind::Deposit, kHillside, "", {{4300, kDairy, "Milk check", kMilk[m], kMilkCwt[m]}}},
      {15, Kind::Check, kJohnson, "", {{5300, kBeef, "Monthly wages", 120000, 17200}}},
      {15, Kind::Check, kOlsen, "", {{5330, kDairy, "Milking relief", 40000, 6000}}},
      {20, Kind::Check, kFeedSupply, "", {{5100, kDairy, "Dairy ration", kFeed[m]}}},
      {22, Kind::Check, kFuel, "", {{5200, 0, "Diesel", kDiesel[m]}}},
      {28, Kind::Check, 0, "PRAIRIE VIEW FARM", {{3200, 0, "Family living", 300000}}},
  };
  // Month-specific entries are appended after the recurring ones. Order here matters only for
  // entries on the same day, because writeDemoYear stable-sorts by day.
  auto add = [&plan](PlanEntry e) { plan.push_back(std::move(e)); };
  switch (month) {
    case 1:
      add({18, Kind::Deposit, kElevator, "", {{4020, kCorn, "Corn sale", 2431875, 521000}}});
      break;
    case 2:
      add({14, Kind::Check, kVet, "", {{5110, kDairy, "Herd check", 48600}}});
      add({21, Kind::Deposit, kElevator, "", {{4030, kSoy, "Soybean sale", 1264000, 108000}}});
      break;
    case 3:
      add({8,
           Kind::Check,
           kSeed,
           "",
           {{5000, kCorn, "Seed corn", 1425000, 5000},
            {5000, kSoy, "Soybean seed", 638000, 11000}}});
      // This entry is dated day 1 but added last, so the day sort moves it to the front of March's
      // checks.
      add({24, Kind::Deposit, kRiverbend, "", {{4220, kBeef, "Fed cattle 14 hd", 1846000, 1400}}});
      add({28, Kind::Check, kCounty, "", {{5650, 0, "Property tax 1st", 231500}}});
      add({1,
           Kind::Check,
           0,
           "HALVERSON LAND TRUST",
           {{5400, kCorn, "Cash rent spring", 2800000, 20000}}});
      break;
    case 4:
      // The draw credits operating loan 2100 and debits checking 1000 by the same 2500000 cents.
      // The loan is repaid by 1500000 in November and 1000000 in December.
      add({2,
           Kind::LoanDraw,
           0,
           "",
           {{2100, 0, "Operating loan", 2500000}, {1000, 0, "Loan draw", 2500000}}});
      add({12, Kind::Check, kElevator, "", {{5010, kCorn, "Fertilizer", 987000, 4800}}});
      break;
    case 5:
      add({18,
           Kind::Check,
           kElevator,
           "",
           {{5020, kCorn, "Herbicide corn", 214000, 8600},
            {5020, kSoy, "Herbicide soybeans", 168550, 6400}}});
      break;
    case 6:
      add({9, Kind::Check, kImplement, "", {{5210, 0, "Planter repair", 128437}}});
      add({26, Kind::Check, kImplement, "", {{1600, 0, "Used baler", 1850000}}});
      add({30, Kind::Deposit, 0, "USDA FSA", {{4650, 0, "Program payment", 341200}}});
      break;
    case 7:
      // A check payable to the farm itself whose line account is savings 1010, so money moves from
      // checking to savings.
      add({1, Kind::Check, 0, "PRAIRIE VIEW FARM", {{1010, 0, "To savings", 500000}}});
      add({22, Kind::Deposit, kOrchard, "", {{4100, kHay, "Hay 40 ton", 286000, 4000}}});
      break;
    case 8:
      add({3, Kind::Check, kVet, "", {{5110, kBeef, "Vaccinations", 36250}}});
      add({16, Kind::Deposit, kElevator, "", {{4010, kWheat, "Wheat sale", 1587240, 292000}}});
      break;
    case 9:
      // The spoiled check takes a number and is voided after saving; the next day's check to the
      // same name is the replacement, for 74320 cents rather than 73420.
      add({14, Kind::SpoiledCheck, kSmithfield, "", {{5100, kBeef, "Cattle feed", 73420}}});
      add({15, Kind::Check, kSmithfield, "", {{5100, kBeef, "Cattle feed", 74320}}});
      add({28, Kind::Check, kCounty, "", {{5650, 0, "Property tax 2nd", 231500}}});
      break;
    case 10:
      add({6, Kind::Check, kKowalski, "", {{5330, kCorn, "Custom combining", 275000, 38000}}});
      add({20, Kind::Deposit, kRiverbend, "", {{4220, kBeef, "Fed cattle 16 hd", 2123550, 1600}}});
      add({28, Kind::Deposit, kElevator, "", {{4020, kCorn, "Corn sale", 3120560, 668000}}});
      add({30,
           Kind::Check,
           0,
           "HALVERSON LAND TRUST",
           {{5400, kSoy, "Cash rent fall", 2800000, 20000}}});
      break;
    case 11:
      add({10,
           Kind::Check,
           kBank,
           "",
           {{2100, 0, "Op loan principal", 1500000}, {5600, 0, "Op loan interest", 61240}}});
      add({14, Kind::Deposit, kElevator, "", {{4030, kSoy, "Soybean sale", 1743025, 146000}}});
      add({20,
           Kind::Check,
           kBank,
           "",
           {{2600, 0, "Mortgage principal", 1200000}, {5600, 0, "Mortgage interest", 1450000}}});
      break;
    case 12:
      add({8, Kind::Check, kBank, "", {{2100, 0, "Op loan payoff", 1000000}}});
      break;
    default:
      break;
  }
  return plan;
}

// The calendar month of fiscal period p.
int monthOfPeriod(int fyEndMonth, int period) { return (fyEndMonth + period - 1) % 12 + 1; }

// True for both check kinds, which is why spoiled checks are saved as type check and counted by
// demoYearChecks.
bool writesCheck(Kind kind) { return kind == Kind::Check || kind == Kind::SpoiledCheck; }

// The payee text comes from the plan's literal payee when no name is given, otherwise from the
// name record found by NAME_NO and formatted by txn::payeeName.
std::string payeeOf(Env& env, const PlanEntry& e) {
  if (e.name == 0) return e.payee;
  NameFile names(env);
  NameRec rec;
  rec.setNumber(NAME_NO, e.name);
  // A missing name file or name record stops the whole demo year with StoreError.
  if (names.open(OpenMode::Input) == fs::kMissing || names.read(rec) == fs::kNotFound)
    throw StoreError("demo name " + std::to_string(e.name) + " is missing");
  names.close();
  return txn::payeeName(rec);
}

// Never returns: every refusal becomes a StoreError naming what was refused.
void refused(const std::string& what, const std::string& message) {
  throw StoreError("the demo year's " + what + " was refused: " + message);
}

// Builds the save request: v.amount is the sum of the lines. For example, March's seed check is
// 1425000 + 638000 = 2063000 cents, with line accounts 5000000 for both.
txn::TxnValues valuesOf(Env& env, const PlanEntry& e, std::int64_t number, std::int64_t date) {
  txn::TxnValues v;
  v.type = writesCheck(e.kind) ? kTxnCheck : kTxnDeposit;
  v.number = number;
  // Every entry is drawn on checking; savings is only ever reached as a line account.
  v.bankAccount = kChecking;
  v.nameNumber = e.name;
  v.date = date;
  v.name = payeeOf(env, e);
  for (std::size_t i = 0; i < e.lines.size(); ++i) {
    const PlanLine& l = e.lines[i];
    v.amount += l.amount;
    DtlLine line = DtlLine::blank();
    line.setNumber(LINE_ACCT_NO, static_cast<std::int64_t>(l.main) * 1000);
    line.setNumber(LINE_ENT_NO, l.enterprise);
    line.setText(LINE_DESC, l.desc);
    line.setNumber(LINE_QUANTITY, l.quantity);
    line.setNumber(LINE_AMOUNT, l.amount);
    v.lines.setLine(static_cast<int>(i), line);
  }
  const PlanLine& first = e.lines.front();
  v.purposeAccount = static_cast<std::int64_t>(first.main) * 1000;
  v.enterprise = first.enterprise;
  v.description = first.desc;
  v.quantity = first.quantity;
  return v;
}

void loanDraw(Env& env, std::string_view yy, const PlanEntry& e, std::int64_t date) {
  noncash::Table takeFrom = noncash::blankTable();
  noncash::Table applyTo = noncash::blankTable();
  for (std::size_t i = 0; i < e.lines.size(); ++i) {
    noncash::Line& l = applyTo[i];
    l.account = static_cast<std::int64_t>(e.lines[i].main) * 1000;
    l.description = e.lines[i].desc;
    l.amount = e.lines[i].amount;
    // Main numbers 2000 to 2999 are tagged 'L' and everything else 'B', so April's 2100 line is
    // 'L' and its 1000 line is 'B'.
    l.type = e.lines[i].main >= 2000 && e.lines[i].main < 3000 ? 'L' : 'B';
  }
  // takeFrom stays blank, so both lines of the draw are in applyTo.
  const noncash::SaveResult r =
      noncash::saveNonCash(env, noncash::fiscalYearBooks(), yy, date, takeFrom, applyTo);
  if (r.outcome != noncash::SaveResult::Outcome::Saved) refused("loan draw", r.message);
}

// Adds `change` to every group of (999, account) and, for a bank account, to its running
// balance: a balance brought forward into the year.
void bringForward(Env& env, std::string_view yy, std::int64_t account, std::int64_t change,
                  bool bank) {
  MasterFile masters(env, yy);
  if (masters.open(OpenMode::InputOutput) == fs::kMissing) throw StoreError("no master file");
  AcctMstr rec = AcctMstr::create(kWholeAccount, account);
  // When no record exists, rec is rebuilt from create and later written as new rather than
  // rewritten.
  const bool exists = masters.read(rec) != fs::kNotFound;
  if (!exists) rec = AcctMstr::create(kWholeAccount, account);
  // The change goes into group 0 and into every period group, so an opening balance of 100 raises
  // LAST-YEAR and each MONTH-p by 100.
  for (int g = 0; g < kMstGroups; ++g) {
    const Field f = MST_AMOUNT.at(g, kMstGroupSize);
    rec.setNumber(f, rec.numberOr(f, 0) + change);
  }
  if (bank) rec.setNumber(MST_TEMP_BALANCE, rec.numberOr(MST_TEMP_BALANCE, 0) + change);
  const FileStatus st = exists ? masters.rewrite(rec) : masters.write(rec);
  masters.close();
  if (!st.ok()) throw StoreError("cannot write the opening balance of the demo year");
}

std::int64_t runningBalance(Env& env, std::string_view yy, std::int64_t account) {
  MasterFile masters(env, yy);
  AcctMstr rec = AcctMstr::create(kWholeAccount, account);
  // A missing file or account reads as a balance of 0.
  if (masters.open(OpenMode::Input) == fs::kMissing || masters.read(rec) == fs::kNotFound) return 0;
  masters.close();
  return rec.numberOr(MST_TEMP_BALANCE, 0);
}

}  // namespace

// Counts Check and SpoiledCheck entries over periods 1 to 11. With fyEndMonth 12 that is 9
// recurring checks × 11 months + 17 month-specific checks = 116; December's payoff falls in period
// 12 and is not counted.
int demoYearChecks(int fyEndMonth) {
  int checks = 0;
  for (int p = 1; p <= 11; ++p)
    for (const PlanEntry& e : monthPlan(monthOfPeriod(fyEndMonth, p)))
      if (writesCheck(e.kind)) ++checks;
  return checks;
}

void writeDemoYear(Env& env, std::string_view yy, int fyEndMonth, int fyEndYear,
                   const DemoYearTarget& target) {
  // Starts one count below the end and pre-increments. With lastCheck 5000 and 116 checks the
  // first check is 4885 and the last is 5000. Deposits number from 1.
  std::int64_t check = target.lastCheck - demoYearChecks(fyEndMonth);
  std::int64_t deposit = 0;
  for (int p = 1; p <= 11; ++p) {
    // For fyEndMonth 6, period 1 is July and period 11 is May, so June, period 12, stays empty.
    const int month = monthOfPeriod(fyEndMonth, p);
    // Months after the fiscal-year-end month belong to the previous calendar year. For fyEndMonth
    // 6 and fyEndYear 2024, July gives 23 and March gives 24.
    const int year = (month > fyEndMonth ? fyEndYear - 1 : fyEndYear) % 100;
    std::vector<PlanEntry> plan = monthPlan(month);
    // Stable, so entries on the same day keep their plan order.
    std::stable_sort(plan.begin(), plan.end(),
                     [](const PlanEntry& a, const PlanEntry& b) { return a.day < b.day; });
    for (const PlanEntry& e : plan) {
      // MMDDYY as a number: March 8 of year 24 gives (300 + 8) × 100 + 24 = 30824.
      const std::int64_t date = (month * 100 + e.day) * 100 + year;
      if (e.kind == Kind::LoanDraw) {
        loanDraw(env, yy, e, date);
        continue;
      }
      const std::int64_t number = writesCheck(e.kind) ? ++check : ++deposit;
      const txn::TxnValues values = valuesOf(env, e, number, date);
      const txn::SaveResult saved = txn::saveTransaction(env, yy, values);
      // Any non-empty message from the save is treated as a refusal.
      if (!saved.message.empty()) refused("check " + std::to_string(number), saved.message);
      // A spoiled check is first saved normally, then found by the key of its transaction record
      // in the period the save chose, and voided.
      if (e.kind == Kind::SpoiledCheck) {
        TransFile key = txn::transactionRecord(values, saved.period);
        const voiding::Outcome out =
            voiding::takeOut(env, {transFileName(yy), detailFileName(yy), std::string(yy)},
                             key.text(TXN_KEY), voiding::Action::Void);
        if (!out.done) refused("void", out.messages.empty() ? "" : out.messages.front());
      }
    }
    // Each period is posted before the next period's entries are saved, so every save lands in the
    // open period.
    const PeriodPosting posted = postOpenPeriod(env, p);
    if (posted.outcome != PeriodPosting::Outcome::Posted)
      throw StoreError("the demo year's period " + std::to_string(p) +
                       " was not posted: " + posted.message);
  }

  // The balances the year opened with: the banks so that they end where the demo says, the
  // farm's land and machinery with their loans, and owner equity for the difference.
  const std::int64_t checkingOpening = target.checkingBalance - runningBalance(env, yy, kChecking);
  const std::int64_t savingsOpening = target.savingsBalance - runningBalance(env, yy, kSavings);
  struct Opening {
    std::int64_t account;
    std::int64_t amount;
    bool bank;
  };
  // Fixed opening asset and loan balances in cents, for machinery 1600, land 1800, machinery loan
  // 2400 and mortgage 2600.
  const std::int64_t machinery = 18500000, land = 48000000, machineLoan = 4000000,
                     mortgage = 25000000;
  // Equity is assets minus loans. With both bank openings at 0 it would be 18500000 + 48000000 -
  // 4000000 - 25000000 = 37500000.
  const std::int64_t equity =
      checkingOpening + savingsOpening + machinery + land - machineLoan - mortgage;
  for (const Opening& o :
       {Opening{kChecking, checkingOpening, true}, Opening{kSavings, savingsOpening, true},
        Opening{1600000, machinery, false}, Opening{1800000, land, false},
        Opening{2400000, machineLoan, false}, Opening{2600000, mortgage, false},
        Opening{3000000, equity, false}}) {
    // Each opening balance is written and committed in its own unit of work.
    UnitOfWork unit(env.store);
    bringForward(env, yy, o.account, o.amount, o.bank);
    unit.commit();
  }
}

}  // namespace qrv
