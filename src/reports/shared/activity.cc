/*
 * Builds the account register and the vendor activity from the fiscal year's transaction, detail,
 * master and name files, and turns each into 70-column report lines and CSV text. accountRegister
 * takes its opening balance from the bank account's master record, reads each period's
 * transactions in two passes, sorts that period's rows, then runs the balance over all rows.
 * vendorActivity reads the names asked for, then scans the transaction headers once in name-number
 * order, gathering consecutive headers into one group per wanted name. The heading, title, line
 * and CSV functions only format the built structs, so their column positions must agree with one
 * another.
 */
#include "reports/shared/activity.h"

#include <algorithm>
#include <map>
#include <optional>
#include <span>

#include "common/company_rec.h"
#include "common/data_files.h"
#include "common/fiscal_recs.h"
#include "common/messages.h"
#include "common/name_rec.h"
#include "common/period_posting.h"
#include "common/posting.h"
#include "print/shared/print_format.h"
#include "reports/shared/report_text.h"
#include "transactions/form/entry_form.h"
#include "transactions/shared/transaction_list.h"

namespace qrv {

namespace {

// Every line is built this wide; headings and rows share the same column positions (47, 58, 69,
// 70), so changing one means changing both.
constexpr std::size_t kWidth = 70;
constexpr std::string_view kVoided = "*** VOIDED ***";

std::string twoDigits(int n) { return editNumber(n, "99"); }

// periodRange(1, 3) gives "PERIODS 01-03" and periodRange(4, 4) gives "PERIOD 04".
std::string periodRange(int from, int to) {
  return from == to ? "PERIOD " + twoDigits(from)
                    : "PERIODS " + twoDigits(from) + "-" + twoDigits(to);
}

std::string textOf(std::string_view bytes) { return trimRight(printableText(bytes)); }

// The memo of a check or deposit: its own description, or that of its first detail.
std::string memoOf(const TransFile& header, std::span<const TransTbl> details) {
  std::string memo = textOf(header.text(TXN_DESC));
  // The break comes first, so a header with its own description never looks at the details;
  // otherwise the first non-empty detail description wins.
  for (const TransTbl& d : details) {
    if (!memo.empty()) break;
    memo = textOf(d.text(DTL_DESC));
  }
  return memo;
}

std::string accountDescription(Env& env, std::int64_t account) {
  AccountFile accounts(env);
  // A missing account file gives an empty description, not an error, so the title simply shows no
  // name.
  if (accounts.open(OpenMode::Input) == fs::kMissing) return {};
  AcctRec rec;
  rec.setNumber(ACCT_NO, account);
  const bool found = accounts.read(rec) != fs::kNotFound;
  accounts.close();
  return found ? textOf(rec.text(ACCT_DESC)) : std::string{};
}

// The posted balance of (999, account) at the end of `group`; 0 without a record.
std::int64_t postedBalance(Env& env, std::string_view yy, std::int64_t account, int group) {
  MasterFile masters(env, yy);
  if (masters.open(OpenMode::Input) == fs::kMissing) return 0;
  AcctMstr rec = AcctMstr::create(kWholeAccount, account);
  const bool found = masters.read(rec) != fs::kNotFound;
  masters.close();
  if (!found) return 0;
  // The slot read is `group` of MST_AMOUNT, each kMstGroupSize wide; a range starting at period 1
  // reads group 0. A slot that is not numeric aborts through abort999.
  const std::optional<std::int64_t> amount = rec.number(MST_AMOUNT.at(group, kMstGroupSize));
  if (!amount) abort999(env, masters.name(), fs::kStoreFailed);
  return *amount;
}

std::string money(std::int64_t cents) { return editedAmount(cents); }

}  // namespace

// ---- Account activity ----

Register accountRegister(Env& env, const RegisterOptions& options) {
  const CompanyRec company = readCompany(env);
  const std::string yy = fiscalYearOf(env, company);
  Register reg;
  // Out-of-range periods are pulled in, not rejected: from 0 becomes 1, and from 5 with to 2 gives
  // to 5, a one-period range.
  reg.from = std::clamp(options.from, 1, 12);
  reg.to = std::clamp(options.to, reg.from, 12);
  // The default bank code is the company's main account times 1000 plus its detail, e.g. main
  // 10000 and detail 0 give 10000000.
  reg.bank = options.bank
                 ? options.bank
                 : company.numberOr(CO_BANK_MAIN, 0) * 1000 + company.numberOr(CO_BANK_DETAIL, 0);
  reg.bankName = accountDescription(env, reg.bank);
  // The opening balance is the posted balance at the end of the period before `from`.
  reg.opening = postedBalance(env, yy, reg.bank, reg.from - 1);
  const PostingChart chart = readPostingChart(env);

  auto add = [&](int period, const TransFile& header, std::span<const TransTbl> details) {
    const char type = header.text(TXN_TYPE)[0];
    const Posting posting = postingOf(header, details, chart);
    // `change` sums the debits of the posting lines on the bank account. A check or deposit always
    // makes a row, even with no such line; a non-cash transaction makes one only when a line hits
    // the bank.
    std::int64_t change = 0;
    bool touches = type != kTxnNonCash;
    for (const PostingLine& line : posting.lines) {
      if (line.account != reg.bank) continue;
      change += line.debit;
      touches = true;
    }
    if (!touches) return;
    RegisterRow row;
    row.period = period;
    row.date = header.numberOr(TXN_DATE, 0);
    row.type = type;
    row.number = header.numberOr(TXN_NUMBER, 0);
    row.voided = posting.kind == PostingKind::Voided;
    if (row.voided) {
      row.memo = std::string(kVoided);
    } else if (type == kTxnNonCash) {
      // A non-cash row takes its memo from the first detail on the bank account with a non-empty
      // description.
      for (const TransTbl& d : details)
        if (d.numberOr(DTL_ACCT, 0) == reg.bank && row.memo.empty())
          row.memo = textOf(d.text(DTL_DESC));
    } else {
      row.payee = textOf(header.text(TXN_NAME));
      row.memo = memoOf(header, details);
    }
    (change >= 0 ? row.in : row.out) = change >= 0 ? change : -change;
    reg.rows.push_back(std::move(row));
  };

  // The loop stops after the first period whose transaction file is missing, leaving `found` false
  // but keeping the rows already gathered.
  for (int p = reg.from; p <= reg.to && reg.found; ++p) {
    const std::size_t first = reg.rows.size();
    reg.found = forEachTransactionOf(
        env, TxnFiles::Regular, yy, p, reg.bank,
        [&](const TransFile& h, std::span<const TransTbl> d) { add(p, h, d); });
    // The second pass reads the period's transactions again without the bank filter and keeps only
    // non-cash ones; `add` then drops those with no line on the bank account.
    if (reg.found)
      forEachTransactionOf(env, TxnFiles::Regular, yy, p, 0,
                           [&](const TransFile& h, std::span<const TransTbl> d) {
                             if (h.text(TXN_TYPE)[0] == kTxnNonCash) add(p, h, d);
                           });
    // Only this period's rows, from `first` on, are sorted, so periods stay in order; the stable
    // sort keeps read order for equal date, number and type.
    std::stable_sort(reg.rows.begin() + static_cast<std::ptrdiff_t>(first), reg.rows.end(),
                     [](const RegisterRow& a, const RegisterRow& b) {
                       const std::int64_t da = sortableDate(a.date), db = sortableDate(b.date);
                       if (da != db) return da < db;
                       if (a.number != b.number) return a.number < b.number;
                       return a.type < b.type;
                     });
  }
  // The running balance is taken after sorting: opening 1000.00, a row in 250.00, then one out
  // 100.00 give 1250.00 and 1150.00.
  std::int64_t balance = reg.opening;
  for (RegisterRow& row : reg.rows) {
    balance += row.in - row.out;
    row.balance = balance;
    reg.totalIn += row.in;
    reg.totalOut += row.out;
  }
  return reg;
}

std::vector<std::string> registerHeadings() {
  return {LineBuilder(kWidth)
              .at(1, "DATE")
              .at(10, "TY")
              .at(13, "NUMBER")
              .at(20, "PAYEE / MEMO")
              .endingAt(47, "IN")
              .endingAt(58, "OUT")
              .endingAt(69, "BALANCE")
              .str()};
}

std::string registerTitle(const Register& reg) {
  return "ACCOUNT ACTIVITY " + accountCodeText(reg.bank) + " " + reg.bankName + " - " +
         periodRange(reg.from, reg.to);
}

namespace {

// The balance ends at column 69 with its sign in column 70.
LineBuilder& balanceAt(LineBuilder& line, std::int64_t cents) {
  // The balance is printed without its sign; a negative one gets a trailing "-" in column 70, so
  // -4500 cents shows as 45.00 followed by "-".
  line.endingAt(69, money(cents < 0 ? -cents : cents));
  if (cents < 0) line.at(70, "-");
  return line;
}

}  // namespace

std::vector<std::string> registerLines(const Register& reg) {
  std::vector<std::string> lines;
  LineBuilder opening(kWidth);
  opening.at(20, "OPENING BALANCE");
  lines.push_back(balanceAt(opening, reg.opening).str());
  for (const RegisterRow& row : reg.rows) {
    LineBuilder line(kWidth);
    line.at(1, dateText(row.date))
        .at(10, std::string(txnlist::labelOf(row.type)))
        .at(13, editNumber(row.number, "999999"))
        .at(20, row.payee.empty() ? row.memo.substr(0, 17) : row.payee.substr(0, 17));
    if (row.voided) {
      // A voided row always shows 0.00 in the IN column and nothing under OUT.
      line.endingAt(47, "0.00");
    } else {
      if (row.in) line.endingAt(47, money(row.in));
      if (row.out) line.endingAt(58, money(row.out));
    }
    lines.push_back(balanceAt(line, row.balance).str());
    // When the payee took the first line, the memo (up to 30 characters) gets a line of its own
    // under it.
    if (!row.payee.empty() && !row.memo.empty())
      lines.push_back(LineBuilder(kWidth).at(22, row.memo.substr(0, 30)).str());
  }
  lines.push_back(std::string(kWidth, ' '));
  LineBuilder totals(kWidth);
  totals.at(20, "TOTALS").endingAt(47, money(reg.totalIn)).endingAt(58, money(reg.totalOut));
  lines.push_back(totals.str());
  LineBuilder closing(kWidth);
  closing.at(20, "CLOSING BALANCE");
  lines.push_back(balanceAt(closing, reg.closing()).str());
  return lines;
}

std::string registerCsv(const Register& reg) {
  std::string out = csvLine(
      {"date", "period", "type", "number", "payee", "memo", "in", "out", "balance", "voided"});
  // The opening and totals rows put their label in the memo column so every CSV row has the same
  // ten fields.
  out += csvLine({"", "", "", "", "", "OPENING BALANCE", "", "", amountText(reg.opening), ""});
  for (const RegisterRow& r : reg.rows)
    out +=
        csvLine({isoDate(r.date), std::to_string(r.period), std::string(txnlist::labelOf(r.type)),
                 std::to_string(r.number), csvText(r.payee), csvText(r.memo), amountText(r.in),
                 amountText(r.out), amountText(r.balance), r.voided ? "V" : ""});
  // The totals row carries the closing balance in the balance column.
  out += csvLine({"", "", "", "", "", "TOTALS", amountText(reg.totalIn), amountText(reg.totalOut),
                  amountText(reg.closing()), ""});
  return out;
}

// ---- Vendor activity ----

namespace {

struct NameInfo {
  std::int64_t number = 0;
  std::string text;
  char type = ' ';
};

// One name is read by its key, or the whole file in order; either way names of another type are
// dropped when a type is given. A missing name file gives no names and so no groups.
std::vector<NameInfo> namesFor(Env& env, const VendorOptions& options) {
  std::vector<NameInfo> out;
  NameFile names(env);
  if (names.open(OpenMode::Input) == fs::kMissing) return out;
  NameRec rec;
  auto take = [&] {
    const char type = rec.text(NAME_TYPE)[0];
    if (options.type != ' ' && type != options.type) return;
    out.push_back({rec.numberOr(NAME_NO, 0), textOf(txn::payeeName(rec)), type});
  };
  if (options.name) {
    rec.setNumber(NAME_NO, options.name);
    if (names.read(rec) != fs::kNotFound) take();
  } else {
    while (names.readNext(rec) != fs::kEndOfFile) take();
  }
  names.close();
  return out;
}

}  // namespace

VendorActivity vendorActivity(Env& env, const VendorOptions& options) {
  const CompanyRec company = readCompany(env);
  const std::string yy = fiscalYearOf(env, company);
  VendorActivity act;
  act.from = std::clamp(options.from, 1, 12);
  act.to = std::clamp(options.to, act.from, 12);
  const std::vector<NameInfo> names = namesFor(env, options);

  TransactionFile headers(env, transFileName(yy));
  // Without the header file nothing can be read, so `found` is false; a missing detail file only
  // skips the memo lookup.
  if (headers.open(OpenMode::Input) == fs::kMissing) {
    act.found = false;
    return act;
  }
  DetailFile details(env, detailFileName(yy));
  const bool haveDetails = details.open(OpenMode::Input) != fs::kMissing;

  // The rows of one transaction header, when it is a check or deposit of the range.
  auto rowOf = [&](const TransFile& h, VendorGroup& group) {
    const char type = h.text(TXN_TYPE)[0];
    if (type != kTxnCheck && type != kTxnDeposit) return;
    // Unlike the register, the vendor activity leaves voided transactions out entirely.
    if (h.text(TXN_VOID) == "V") return;
    const std::optional<std::int64_t> period = h.number(TXN_PERIOD);
    const std::optional<std::int64_t> amount = h.number(TXN_AMOUNT);
    // A header whose period or amount is not numeric aborts the run.
    if (!period || !amount) abort999(env, headers.name(), fs::kStoreFailed);
    if (*period < act.from || *period > act.to) return;
    VendorRow row{
        static_cast<int>(*period),    h.numberOr(TXN_DATE, 0),  type,   h.numberOr(TXN_NUMBER, 0),
        h.numberOr(TXN_BANK_ACCT, 0), textOf(h.text(TXN_DESC)), *amount};
    // A split transaction (no purpose account) keeps its description on its first detail.
    if (row.memo.empty() && haveDetails && h.numberOr(TXN_PURP_ACCT, 0) == 0) {
      // The lookup reads detail 1 of this transaction.
      TransTbl first = TransTbl::forTransaction(h, 1);
      if (details.read(first) != fs::kNotFound) row.memo = textOf(first.text(DTL_DESC));
    }
    (type == kTxnCheck ? group.checks : group.deposits) += row.amount;
    group.rows.push_back(std::move(row));
  };
  // A name with no rows in the range is dropped; the others are sorted by period, date and number
  // before their totals join the grand totals.
  auto finish = [&act](VendorGroup&& group) {
    if (group.rows.empty()) return;
    std::stable_sort(group.rows.begin(), group.rows.end(),
                     [](const VendorRow& a, const VendorRow& b) {
                       if (a.period != b.period) return a.period < b.period;
                       const std::int64_t da = sortableDate(a.date), db = sortableDate(b.date);
                       if (da != db) return da < db;
                       return a.number < b.number;
                     });
    act.checks += group.checks;
    act.deposits += group.deposits;
    act.names.push_back(std::move(group));
  };

  // The transactions in the order of their name numbers, read once from the first name asked
  // for: every name's transactions follow one another.
  std::map<std::int64_t, const NameInfo*> wanted;  // by the payee number transactions keep
  // Transactions keep a payee number derived from the name number, so the map is keyed by that;
  // being ordered, its first and last keys bound the scan.
  for (const NameInfo& name : names) wanted.emplace(payeeNumber(name.number), &name);
  if (!wanted.empty()) {
    TransFile key = TransFile::blank();
    key.setNumber(TXN_NAME_NO, wanted.begin()->first);
    const std::int64_t last = wanted.rbegin()->first;
    // The scan starts at the smallest wanted payee number and stops past the largest; headers of
    // unwanted numbers in between are read but build no group.
    if (headers.start(key, TransactionFile::kByNameNo) != fs::kNotFound) {
      TransFile h;
      std::int64_t current = -1;
      std::optional<VendorGroup> group;
      while (headers.readNext(h) != fs::kEndOfFile) {
        const std::int64_t number = h.numberOr(TXN_NAME_NO, 0);
        if (number > last) break;
        // A new payee number closes the group before it, which relies on the by-name-number order
        // keeping each name's transactions together.
        if (number != current) {
          if (group) finish(std::move(*group));
          group.reset();
          current = number;
          auto it = wanted.find(number);
          if (it != wanted.end())
            group = VendorGroup{it->second->number, it->second->text, it->second->type, {}, 0, 0};
        }
        if (group) rowOf(h, *group);
      }
      // The last group has no following number to close it, so it is finished here.
      if (group) finish(std::move(*group));
    }
  }
  headers.close();
  details.close();
  return act;
}

std::vector<std::string> vendorHeadings() {
  return {LineBuilder(kWidth)
              .at(3, "DATE")
              .at(12, "TY")
              .at(15, "NUMBER")
              .at(22, "BANK")
              .at(32, "MEMO")
              .endingAt(58, "CHECKS")
              .endingAt(70, "DEPOSITS")
              .str()};
}

std::string vendorTitle(const VendorActivity& act, const VendorOptions& options) {
  std::string who =
      options.type == ' ' ? "ALL NAMES" : std::string("NAMES OF TYPE ") + options.type;
  // For a single name the title uses its text, or "ONE NAME" when that name had no activity.
  if (options.name) who = act.names.empty() ? std::string("ONE NAME") : act.names.front().nameText;
  return "VENDOR ACTIVITY - " + who + " - " + periodRange(act.from, act.to);
}

std::vector<std::string> vendorLines(const VendorActivity& act) {
  std::vector<std::string> lines;
  auto amounts = [](LineBuilder& line, std::int64_t checks, std::int64_t deposits) {
    line.endingAt(58, money(checks)).endingAt(70, money(deposits));
  };
  for (const VendorGroup& g : act.names) {
    lines.push_back(LineBuilder(kWidth)
                        .at(1, editNumber(g.name, "99999"))
                        .at(7, g.nameText)
                        .at(38, std::string("TYPE ") + g.nameType)
                        .str());
    for (const VendorRow& r : g.rows) {
      LineBuilder line(kWidth);
      line.at(3, dateText(r.date))
          .at(12, std::string(txnlist::labelOf(r.type)))
          .at(15, editNumber(r.number, "999999"))
          .at(22, accountCodeText(r.bank))
          .at(32, r.memo.substr(0, 14));
      // Each row's amount goes under CHECKS or DEPOSITS by its type; only the name's total line
      // fills both.
      line.endingAt(r.type == kTxnCheck ? 58 : 70, money(r.amount));
      lines.push_back(line.str());
    }
    LineBuilder total(kWidth);
    total.at(3, "TOTAL " + g.nameText.substr(0, 30));
    amounts(total, g.checks, g.deposits);
    lines.push_back(total.str());
    lines.push_back(std::string(kWidth, ' '));
  }
  // With no groups a NO ACTIVITY line appears, and the grand total still follows with zero
  // amounts.
  if (act.names.empty()) lines.push_back(LineBuilder(kWidth).at(3, "NO ACTIVITY").str());
  LineBuilder grand(kWidth);
  grand.at(3, "GRAND TOTAL");
  amounts(grand, act.checks, act.deposits);
  lines.push_back(grand.str());
  return lines;
}

std::string vendorCsv(const VendorActivity& act) {
  std::string out = csvLine({"name_no", "name", "date", "period", "type", "number", "bank", "memo",
                             "checks", "deposits"});
  for (const VendorGroup& g : act.names) {
    for (const VendorRow& r : g.rows)
      out += csvLine({std::to_string(g.name), csvText(g.nameText), isoDate(r.date),
                      std::to_string(r.period), std::string(txnlist::labelOf(r.type)),
                      std::to_string(r.number), accountCodeText(r.bank), csvText(r.memo),
                      amountText(r.type == kTxnCheck ? r.amount : 0),
                      amountText(r.type == kTxnCheck ? 0 : r.amount)});
    // Each name ends with a total row whose name field starts with "TOTAL".
    out += csvLine({std::to_string(g.name), csvText("TOTAL " + g.nameText), "", "", "", "", "", "",
                    amountText(g.checks), amountText(g.deposits)});
  }
  out += csvLine({"", "GRAND TOTAL", "", "", "", "", "", "", amountText(act.checks),
                  amountText(act.deposits)});
  return out;
}

}  // namespace qrv
