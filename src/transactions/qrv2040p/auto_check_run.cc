/*
 * Captures, reviews, prints and saves one batch of automatic checks. capture builds a check for
 * each marked payee through checkFor and writes it and its detail lines to the two work files in
 * one unit of work. review lists the checks not yet printed, lets F6 F6 erase one, and hands F7 to
 * printRun. printRun goes through the checks in capture order, and printOne prints each under
 * nextNumber_, asks for confirmation, then saves or voids it. done_ records each key handled, so
 * listed and printRun skip it. capture must run first, because it opens the work files that the
 * other methods read.
 */
#include "transactions/qrv2040p/auto_check_run.h"

#include <utility>

#include "common/browse_list.h"
#include "common/entry.h"
#include "common/entry_rec.h"
#include "common/keybar.h"
#include "common/messages.h"
#include "common/templates.h"
#include "common/window.h"
#include "platform/field_accept.h"
#include "transactions/checks/check_confirmation.h"
#include "transactions/checks/check_printing.h"
#include "transactions/form/entry_form.h"
#include "transactions/form/txn_save.h"

namespace qrv::txn {

namespace {

// Key numbers as keyNumberOf answers them: function key n is n + 1.
constexpr int kF1 = 2;
constexpr int kF6 = 7;
constexpr int kF7 = 8;

// A captured check with its distribution lines (a split check only).
struct Captured {
  AutoCheckTemp rec;
  // Empty for a single-line check. A split check skips template lines of zero amount and numbers
  // the rest from 1.
  std::vector<AutoDetailTemp> details;
};

// A line of a payee's template as the detail record of the captured check `header`.
AutoDetailTemp detailOf(const TransFile& header, int lineNo, const DtlLine& line) {
  // The detail is keyed by the header as captured plus the line number; saveCheck later reads it
  // back by that same key.
  AutoDetailTemp d = AutoDetailTemp::forTransaction(header, lineNo);
  d.setNumber(DTL_ACCT, line.numberOr(LINE_ACCT_NO, 0));
  d.setNumber(DTL_ENTERPRISE, line.numberOr(LINE_ENT_NO, 0));
  d.setText(DTL_DESC, line.text(LINE_DESC));
  d.setNumber(DTL_QUANTITY, line.numberOr(LINE_QUANTITY, 0));
  d.setNumber(DTL_AMOUNT, line.numberOr(LINE_AMOUNT, 0));
  return d;
}

// A detail record back as a line of the form's detail table.
DtlLine lineOf(const AutoDetailTemp& d) {
  // Only the account and enterprise numbers, description, quantity and amount come back; the
  // detail holds no account or enterprise code.
  DtlLine line = DtlLine::blank();
  line.setNumber(LINE_ACCT_NO, d.numberOr(DTL_ACCT, 0));
  line.setNumber(LINE_ENT_NO, d.numberOr(DTL_ENTERPRISE, 0));
  line.setText(LINE_DESC, d.text(DTL_DESC));
  line.setNumber(LINE_QUANTITY, d.numberOr(DTL_QUANTITY, 0));
  line.setNumber(LINE_AMOUNT, d.numberOr(DTL_AMOUNT, 0));
  return line;
}

// The entry record was stored as raw bytes in ACT_ENTRY at capture, and is restored byte for byte
// here.
EntryRec entryOf(const AutoCheckTemp& rec) {
  EntryRec entry;
  const std::string bytes = rec.text(ACT_ENTRY);
  std::copy(bytes.begin(), bytes.end(), entry.data.begin());
  return entry;
}

// The check built for one payee from the name and its template, or nullopt when it fails the
// tests (no payee, no bank account, no amount, no purpose account, details that do not add up).
std::optional<Captured> checkFor(const NameRec& name, const std::vector<DtlLine>& tmpl,
                                 const AutoCheckSetup& setup, std::int64_t number, int period,
                                 std::int64_t date) {
  EntryRec entry = EntryRec::blank();
  entry.setNumber(ENTRY_NUMBER, number);
  entry.setText(ENTRY_BANK_CODE, setup.bankCode);
  entry.setText(ENTRY_NAME, payeeName(name));
  entry.setText(ENTRY_ADDR_1, name.text(NAME_ADDR_1));
  entry.setText(ENTRY_ADDR_2, name.text(NAME_ADDR_2));
  entry.setText(ENTRY_CITY_LINE, cityLine(name));
  entry.setText(ENTRY_PAYEE_ACCT_NO, name.text(NAME_ACCT_NO));
  entry.setText(ENTRY_NAME_TYPE, name.text(NAME_TYPE));
  // Check type '3' also prints the payee's account number as the memo.
  if (setup.checkType == '3') entry.setText(ENTRY_MEMO, name.text(NAME_ACCT_NO));

  // The amount is the sum of the template's lines. An empty template gives 0, which the test below
  // refuses.
  std::int64_t amount = 0;
  for (const DtlLine& line : tmpl) amount += line.numberOr(LINE_AMOUNT, 0);
  entry.setNumber(ENTRY_AMOUNT, amount);
  // Only a one-line template fills the purpose fields. A longer one leaves purpose 0 and goes to
  // detail records.
  const bool single = tmpl.size() == 1;
  std::int64_t purpose = 0, enterprise = 0;
  if (single) {
    const DtlLine& line = tmpl.front();
    purpose = line.numberOr(LINE_ACCT_NO, 0);
    enterprise = line.numberOr(LINE_ENT_NO, 0);
    entry.setText(ENTRY_PURP_CODE, line.text(LINE_ACCT_CODE));
    entry.setText(ENTRY_ENT_CODE, line.text(LINE_ENT_CODE));
    entry.setText(ENTRY_DESC, line.text(LINE_DESC));
  }

  // The number set here is the capture number. printOne replaces it with the print number in the
  // copy it prints.
  TransFile txn = TransFile::blank();
  txn.setNumber(TXN_PERIOD, period);
  txn.setNumber(TXN_BANK_ACCT, setup.bankAccount);
  txn.setText(TXN_TYPE, std::string(1, kTxnCheck));
  txn.setNumber(TXN_NUMBER, number);
  txn.setNumber(TXN_NAME_NO, payeeNumber(name.numberOr(NAME_NO, 0)));
  txn.setNumber(TXN_DATE, date);
  txn.setText(TXN_NAME, entry.text(ENTRY_NAME));
  txn.setNumber(TXN_AMOUNT, amount);
  txn.setNumber(TXN_PURP_ACCT, purpose);
  txn.setNumber(TXN_ENTERPRISE, enterprise);
  txn.setText(TXN_DESC, single ? tmpl.front().text(LINE_DESC) : std::string());
  txn.setText(TXN_VOID, " ");

  // The tests of a check, without a word: a check that fails one is left out.
  if (isBlank(name.text(NAME_TEXT)) || setup.bankAccount == 0) return std::nullopt;
  // The amount must be positive and fit the packed TXN_AMOUNT field.
  if (amount <= 0 || amount > packedLimit(TXN_AMOUNT)) return std::nullopt;
  if (single && purpose == 0) return std::nullopt;

  Captured c;
  c.rec.setTxn(txn);
  c.rec.setText(ACT_SPARE, "");
  c.rec.setText(ACT_ENTRY, std::string(entry.data.begin(), entry.data.end()));
  // Example: lines of 100.00, 0 and 50.00 give details 1 and 2 for a 150.00 check.
  if (!single) {
    std::int64_t total = 0;
    int lineNo = 0;
    for (const DtlLine& line : tmpl) {
      const std::int64_t cents = line.numberOr(LINE_AMOUNT, 0);
      total += cents;
      if (cents != 0) c.details.push_back(detailOf(txn, ++lineNo, line));
    }
    if (total != amount) return std::nullopt;
  }
  return c;
}

// The key that done_ and the list use to tell captured checks apart.
std::string captureKey(const AutoCheckTemp& rec) { return rec.text(TXN_KEY); }

}  // namespace

// The work files are bound to the environment here, but capture is what opens them.
AutoCheckRun::AutoCheckRun(Env& env, LinkParms& parms, AutoCheckSetup setup)
    : env_(env), parms_(parms), setup_(std::move(setup)), checks_(env), details_(env) {}

// Closing the files here is what releases the exclusive hold taken in capture.
AutoCheckRun::~AutoCheckRun() {
  if (checks_.isOpen()) checks_.close();
  if (details_.isOpen()) details_.close();
}

int AutoCheckRun::capture() {
  WinSaveTables tables;
  WindowRec box = titledWindow(10, 24, 3, 32, windowColor(parms_.number(LP_COLOR_2)), "");
  winSavScrn(env_.screen, box, tables);
  windDsp(env_.screen, box);
  env_.screen.display(1125, "CAPTURING AUTOMATIC CHECK INFO",
                      static_cast<unsigned char>(box.winFrameColor));
  env_.terminal.show(env_.screen);

  // The work files: emptied, then held by this run alone until it ends. A second operator's
  // run waits here ("File in use - please wait.") until this one is over.
  for (CheckedFile* file :
       {static_cast<CheckedFile*>(&checks_), static_cast<CheckedFile*>(&details_)}) {
    // Opening for output empties the file. It is then reopened for input-output with the exclusive
    // lock kept.
    file->close();
    (void)file->open(OpenMode::Output, LockMode::Exclusive);
    file->close();
    (void)file->open(OpenMode::InputOutput, LockMode::Exclusive);
  }
  // A fresh capture starts with no check marked as printed.
  done_.clear();

  // The payees first, then every write in one unit of work.
  const int period = openPeriodOnDisk(env_);
  // Every check of the capture carries today's date and the period as it stands on disk.
  const std::int64_t date = todayAsMmddyy(parms_);
  std::vector<Captured> captured;
  // The number advances only for a captured check, so a payee that fails costs none. With first
  // number 101, payees A (passes), B (fails) and C (passes) get 101 and 102.
  std::int64_t number = setup_.firstNumber;
  NameFile names(env_);
  TemplateFile templates(env_);
  (void)names.open(OpenMode::Input);
  NameRec name;
  while (names.readNext(name) != fs::kEndOfFile) {
    if (name.text(NAME_AUTO_CHECK) != "Y") continue;
    const std::vector<DtlLine> tmpl =
        loadTemplate(templates, payeeNumber(name.numberOr(NAME_NO, 0)));
    std::optional<Captured> check = checkFor(name, tmpl, setup_, number, period, date);
    if (!check) continue;
    captured.push_back(std::move(*check));
    ++number;
  }
  names.close();
  {
    // The writes of every captured check fall between the unit's start and its commit.
    UnitOfWork unit(env_.store);
    for (const Captured& c : captured) {
      (void)checks_.write(c.rec);
      for (const AutoDetailTemp& d : c.details) (void)details_.write(d);
    }
    unit.commit();
  }
  winErasScrn(env_.screen, box, tables);
  return static_cast<int>(captured.size());
}

std::vector<AutoCheckTemp> AutoCheckRun::listed() {
  std::vector<AutoCheckTemp> out;
  AutoCheckTemp probe;
  probe.data.fill('\0');
  // With no record found by the name-number key, the list is empty.
  if (checks_.start(probe, AutoCheckFile::kByNameNo) == fs::kNotFound) return out;
  AutoCheckTemp rec;
  while (checks_.readNext(rec) != fs::kEndOfFile)
    if (done_.count(captureKey(rec)) == 0) out.push_back(rec);
  return out;
}

void AutoCheckRun::review() {
  // Each review restarts the print numbering at the first number.
  nextNumber_ = setup_.firstNumber;
  WinSaveTables tables;
  WindowRec window = titledWindow(4, 16, 17, 48, 26, "[ AUTOMATIC CHECKS ]");
  KeyBar bar;
  bar.set(1, caption::kHelp)
      .set(2, caption::kPgUpTop)
      .set(3, caption::kPgDnBottom)
      .set(4, caption::kDelete)
      .set(8, caption::kDoubleArrow)
      .set(9, caption::kPrint)
      .set(10, caption::kEscAbort);
  // The list is rebuilt from the file after a removal or a print run that came back to it.
  while (true) {
    const std::vector<AutoCheckTemp> checks = listed();
    if (checks.empty()) {
      err900(env_, kAutoCheckNotFound);
      return;
    }
    windDsp(env_.screen, window);
    showKeyBar(env_.screen, bar);
    BrowseList list(
        {.firstLine = 5,
         .column = 18,
         .width = 44,
         .normal = static_cast<unsigned char>(window.winFrameColor),
         .highlight = static_cast<unsigned char>(window.winBrightColor),
         .endText = std::string(kNoAutoChecksRemaining)},
        {.pgUpOnFirst = Paging::FirstPage, .pgDnOnLast = Paging::NextPage, .downWraps = true});
    // first maps a row of the screen to its check: the check on row r is checks[first + r].
    std::size_t first = 0;  // the check on row 1
    auto pageAt = [&](std::size_t from) {
      first = from;
      BrowsePage page;
      for (std::size_t i = from; i < checks.size() && page.rows.size() < BrowseList::kRows; ++i) {
        const AutoCheckTemp& c = checks[i];
        page.rows.push_back(padRight(c.text(TXN_NAME), 30) +
                            editedAmount(c.numberOr(TXN_AMOUNT, 0), 14, false));
      }
      // An empty page tells the list its end is reached.
      page.ended = page.rows.empty();
      return page;
    };
    list.show(env_.screen, pageAt(0));
    bool again = false;
    while (!again) {
      const BrowseKey key = list.run(env_, [&](Page p) {
        // Any page request other than Next goes back to the first page.
        if (p == Page::Next) return pageAt(first + BrowseList::kRows);
        return pageAt(0);
      });
      const std::optional<int> number = keyNumberOf(key.key);
      if (number == kF1) {  // the bar offers F1=HELP: the list has none to give
        showNoHelp(env_, NoHelp::WithoutStop);
      } else if (number == kF6 && key.row >= 0) {
        const SavedLine line25 = saveLine25(env_.screen);
        env_.screen.clearRow(24, attrs::kNormal);
        env_.screen.display(2502, kConfirmDeleteLine, attrs::kHighlight);
        std::string answer = " ";
        const int second = acceptField(env_, FieldPlace{.llcc = 2547, .length = 1}, answer);
        restoreLine25(env_.screen, line25);
        if (second == kF6) {
          (void)checks_.erase(checks[first + static_cast<std::size_t>(key.row)]);
          again = true;
        }
      } else if (number == kF7) {
        // printRun answering false means back at the list, rebuilt without the checks it handled.
        if (printRun()) return;
        again = true;
      } else if (number == keynum::kEsc) {
        // Esc ends the review only when the warning is answered with Esc again.
        if (warn890(env_) == keynum::kEsc) return;
      }
    }
  }
}

bool AutoCheckRun::printRun() {
  WinSaveTables tables;
  WindowRec box = titledWindow(8, 24, 3, 32, windowColor(parms_.number(LP_COLOR_2)), "");
  winSavScrn(env_.screen, box, tables);
  windDsp(env_.screen, box);
  env_.screen.display(926, "PROMPT AFTER EVERY CHECK?",
                      static_cast<unsigned char>(box.winFrameColor));
  std::string answer = " ";
  (void)acceptField(env_, FieldPlace{.llcc = 951, .length = 1}, answer);
  winErasScrn(env_.screen, box, tables);
  // Only "Y" or "y" asks for confirmation after every check.
  const bool confirm = answer == "Y" || answer == "y";

  // The checks in the order of capture.
  std::vector<AutoCheckTemp> checks;
  AutoCheckTemp probe;
  probe.data.fill('\0');
  // This reads by the file's primary key, unlike listed, which reads by name number.
  if (checks_.start(probe) != fs::kNotFound) {
    AutoCheckTemp rec;
    while (checks_.readNext(rec) != fs::kEndOfFile)
      if (done_.count(captureKey(rec)) == 0) checks.push_back(rec);
  }
  // Only the first check of the run gets the ' ' flag; later ones get 'N'.
  bool first = true;
  for (const AutoCheckTemp& rec : checks) {
    const Outcome outcome = printOne(rec, first, confirm);
    first = false;
    if (outcome == Outcome::BackToList) return false;
    if (outcome == Outcome::Stop) return true;
  }
  return true;
}

AutoCheckRun::Outcome AutoCheckRun::printOne(const AutoCheckTemp& rec, bool first, bool confirm) {
  // Checks print under consecutive numbers whatever they were captured under. If 101 to 105 were
  // captured and 102 removed, the rest print as 101, 102, 103 and 104.
  const std::int64_t number = nextNumber_;
  TransFile txn = rec.txn();
  txn.setNumber(TXN_NUMBER, number);
  EntryRec entry = entryOf(rec);
  entry.setNumber(ENTRY_NUMBER, number);
  // The split lines are not passed to the print; they are still saved by saveCheck.
  DtlTable blank = DtlTable::blank();  // split checks print from their header alone
  // A print the operator cancelled saves nothing of this check: back at the list.
  if (!printCheck(env_, parms_, setup_.checkType, first ? ' ' : 'N', entry, txn, blank))
    return Outcome::BackToList;
  // The number is used up once the check has printed, even if it is then voided.
  ++nextNumber_;

  CheckAnswer answer = CheckAnswer::Good;
  if (confirm) {
    static const ConfirmationLayout layout = [] {
      ConfirmationLayout l;
      l.row = 8;
      l.question = {{925, "CHECK CONFIRMATION: PRESS KEY"}};
      l.questionAt = 954;
      l.confirmVoid = {925, " PRESS F6 TO CONFIRM VOID    "};
      l.confirmVoidAt = 954;
      l.voidNumberAt = 925;
      l.loadNewForm = {{1025, "LOAD NEW CHECK, PRESS ENTER"}};
      l.loadNewFormAt = 1054;
      l.bar.set(1, caption::kHelp)
          .set(2, "\x11\xD9=CONT")
          .set(9, "F6=VOID")
          .set(10, caption::kEscAbort);
      l.escStops = true;
      l.otherKeysAccept = true;
      return l;
    }();
    answer = confirmPrintedCheck(env_, layout, windowColor(parms_.number(LP_COLOR_2)),
                                 entry.text(ENTRY_NUMBER));
  }
  std::string refused;
  // A void is written with the period on disk and today's date, under the printed number, and the
  // balance is left as it is.
  if (answer == CheckAnswer::Void) {
    refused = saveVoidedCheck(env_, setup_.yy,
                              voidedCheckRecord(openPeriodOnDisk(env_), setup_.bankAccount, number,
                                                todayAsMmddyy(parms_)));
  } else {
    refused = saveCheck(rec, number);
  }
  // The refused check is not added to done_, and Stop ends the whole run here.
  if (!refused.empty()) {
    // Nothing of this check was written: the run stops here.
    if (refused == kCheckAlreadyUsed)
      refused = "CHECK # " + entry.text(ENTRY_NUMBER) + " ALREADY USED";
    notice(env_, refused);
    return Outcome::Stop;
  }
  done_.insert(captureKey(rec));
  // GoodThenStop saves this check and then ends the run.
  return answer == CheckAnswer::GoodThenStop ? Outcome::Stop : Outcome::Next;
}

std::string AutoCheckRun::saveCheck(const AutoCheckTemp& rec, std::int64_t number) {
  const TransFile captured = rec.txn();
  TxnValues v;
  v.type = kTxnCheck;
  v.number = number;
  v.bankAccount = setup_.bankAccount;
  v.nameNumber = captured.numberOr(TXN_NAME_NO, 0);
  v.date = captured.numberOr(TXN_DATE, 0);
  v.name = captured.text(TXN_NAME);
  v.amount = captured.numberOr(TXN_AMOUNT, 0);
  v.quantity = 0;
  v.purposeAccount = captured.numberOr(TXN_PURP_ACCT, 0);
  v.enterprise = captured.numberOr(TXN_ENTERPRISE, 0);
  v.description = captured.text(TXN_DESC);
  // Lines paid into another bank account are booked as they stand, not turned into transfers.
  v.transfers = false;
  // The lines captured for this check, by the key it was captured under.
  for (int lineNo = 1; lineNo <= kDtlLines; ++lineNo) {
    AutoDetailTemp d = AutoDetailTemp::forTransaction(captured, lineNo);
    if (details_.read(d) == fs::kNotFound) break;
    v.lines.setLine(lineNo - 1, lineOf(d));
  }
  // A split whose amount lies on one line after all is saved as that line alone.
  if (v.purposeAccount == 0 && isSingleLine(v.lines)) {
    const DtlLine line = v.lines.line(0);
    v.purposeAccount = line.numberOr(LINE_ACCT_NO, 0);
    v.enterprise = line.numberOr(LINE_ENT_NO, 0);
    v.description = line.text(LINE_DESC);
  }
  // The message is empty when the check was saved; otherwise it says why nothing was written.
  return saveTransaction(env_, setup_.yy, v).message;
}

}  // namespace qrv::txn
