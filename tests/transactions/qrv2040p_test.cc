// The automatic checks QRV2040P, driven by keys on the scripted terminal: the capture from the
// payees and their templates, the review list, the print run with and without confirmation, the
// mends (details by the captured key, a cancelled print, a number already used), two operators
// and the work files, and a run killed in the middle.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "common/data_files.h"
#include "common/entry_rec.h"
#include "common/file_steps.h"
#include "common/templates.h"
#include "print/shared/plain_text.h"
#include "txn_fixture.h"

namespace qrv {
namespace {

using test::form::kChecking;
using test::form::kFuel;
using test::form::kSeed;
using test::form::kWheat;
using test::form::TxnCompany;

// Builds one template line on a blank DtlLine; the description stays empty unless one is given.
DtlLine line(std::string_view code, std::int64_t account, std::int64_t cents,
             std::string_view desc = "") {
  DtlLine l = DtlLine::blank();
  l.setText(LINE_ACCT_CODE, code);
  l.setNumber(LINE_ACCT_NO, account);
  l.setNumber(LINE_AMOUNT, cents);
  l.setText(LINE_DESC, desc);
  return l;
}

// A payee marked (or not) for automatic checks, with its template.
void payee(TxnCompany& c, std::int64_t number, std::string_view name, bool autoCheck,
           const std::vector<DtlLine>& tmpl) {
  // Adds the payee or replaces an existing record with the same number, so calling payee twice for
  // one number leaves one record. The read goes into the copy old, so rec stays as built for the
  // write. Statuses are discarded here as set-up.
  NameRec rec = newNameRecord(number);
  rec.setText(NAME_TEXT, name);
  rec.setText(NAME_FORM, "C");
  rec.setText(NAME_TYPE, "V");
  rec.setText(NAME_ADDR_1, "RR 1");
  rec.setText(NAME_AUTO_CHECK, autoCheck ? "Y" : "N");
  NameFile names(c.s.env);
  (void)names.open(OpenMode::InputOutput);
  NameRec old = rec;
  if (names.read(old) == fs::kNotFound)
    (void)names.write(rec);
  else
    (void)names.rewrite(rec);
  names.close();
  // An empty template memorizes nothing, leaving the payee with no template, which is the case the
  // capture passes over.
  if (!tmpl.empty()) {
    TemplateFile templates(c.s.env);
    memorizeTemplate(templates, number, tmpl);
  }
}

// Reads the captured checks from the auto-check work file in file order until readNext stops
// succeeding. The EXPECT makes a missing work file a failure instead of an empty list.
std::vector<AutoCheckTemp> workChecks(TxnCompany& c) {
  std::vector<AutoCheckTemp> all;
  DataFile file(*c.s.store, autoCheckFileLayout());
  EXPECT_EQ(file.open(OpenMode::Input), fs::kOk);
  AutoCheckTemp rec;
  while (file.readNext(rec.bytes()).ok()) all.push_back(rec);
  (void)file.close();
  return all;
}

// Keeps the saved detail lines whose DTL_NUMBER matches the given check number.
std::vector<TransTbl> detailsOf(TxnCompany& c, std::int64_t number) {
  std::vector<TransTbl> out;
  for (const TransTbl& d : c.details())
    if (d.number(DTL_NUMBER) == number) out.push_back(d);
  return out;
}

// Start (the cursor waits on the check number 0000041), F10 captures, F7 prints.
constexpr std::string_view kCapture = "{F10}";
constexpr std::string_view kPrintAll = "{F7}{Enter}{Enter}";         // no confirmation; load
constexpr std::string_view kPrintConfirmed = "{F7}Y{Enter}{Enter}";  // confirmation; load

// Three payees: a one-line template, a two-line template and none.
void threePayees(TxnCompany& c) {
  payee(c, 10, "ALPHA FEED", true, {line("FUEL", kFuel, 12000, "DIESEL")});
  payee(c, 11, "BETA SEED", true,
        {line("FUEL", kFuel, 3000, "GAS"), line("SEED", kSeed, 7050, "CORN")});
  payee(c, 12, "GAMMA CO", true, {});
  payee(c, 13, "DELTA INC", false, {line("FUEL", kFuel, 5000)});
}

// Captured checks take 41 and 42 in name-number order from a last check of 40. A one-line template
// puts its purpose account and description on the check itself. A split check instead carries the
// sum 10050, purpose 0 and a blank description, and its lines go to the detail work file under the
// check's TXN_KEY.
TEST(AutomaticChecks, CaptureOneCheckPerMarkedPayeeWithATemplateNumberedFromTheForm) {
  TxnCompany c(kCapture);
  c.putMaster(kChecking, 100000, 40);
  threePayees(c);
  c.run("QRV2040P");
  const std::vector<AutoCheckTemp> captured = workChecks(c);
  ASSERT_EQ(captured.size(), 2u) << c.s.screenText();
  const TransFile single = captured[0].txn();
  EXPECT_EQ(single.number(TXN_NUMBER), 41);
  EXPECT_EQ(single.number(TXN_NAME_NO), 10);
  EXPECT_EQ(trimRight(single.text(TXN_NAME)), "ALPHA FEED");
  EXPECT_EQ(single.number(TXN_AMOUNT), 12000);
  EXPECT_EQ(single.number(TXN_PURP_ACCT), kFuel);
  EXPECT_EQ(trimRight(single.text(TXN_DESC)), "DIESEL");
  EXPECT_EQ(single.number(TXN_DATE), 121226);
  const TransFile split = captured[1].txn();
  EXPECT_EQ(split.number(TXN_NUMBER), 42);
  EXPECT_EQ(split.number(TXN_AMOUNT), 10050);
  EXPECT_EQ(split.number(TXN_PURP_ACCT), 0);
  EXPECT_TRUE(isBlank(split.text(TXN_DESC)));
  // The check's ENTRY-REC beside it: the payee block and, for the single check, the purpose.
  EntryRec entry;
  // The ACT_ENTRY bytes are copied into EntryRec's data so that its fields can be read by name.
  const std::string bytes = captured[0].text(ACT_ENTRY);
  std::copy(bytes.begin(), bytes.end(), entry.data.begin());
  EXPECT_EQ(trimRight(entry.text(ENTRY_ADDR_1)), "RR 1");
  EXPECT_EQ(trimRight(entry.text(ENTRY_PURP_CODE)), "FUEL");
  EXPECT_EQ(entry.number(ENTRY_AMOUNT), 12000);
  // The split check's lines in the detail work file, under its key.
  DataFile details(*c.s.store, autoDetailFileLayout());
  ASSERT_EQ(details.open(OpenMode::Input), fs::kOk);
  AutoDetailTemp d;
  std::vector<std::int64_t> amounts;
  while (details.readNext(d.bytes()).ok()) {
    EXPECT_EQ(d.text(DTL_TXN_KEY), split.text(TXN_KEY));
    amounts.push_back(d.numberOr(DTL_AMOUNT, 0));
  }
  (void)details.close();
  // The split check's lines come back in template order.
  EXPECT_EQ(amounts, (std::vector<std::int64_t>{3000, 7050}));
  EXPECT_TRUE(c.sawOnLine25("F10=CHK"));
  // The review list, in name-number order.
  EXPECT_NE(c.s.line(4).find("[ AUTOMATIC CHECKS ]"), std::string::npos);
  // 12000 cents shows as 120.00, right-aligned at the end of a 44-column slice that starts with
  // the name.
  EXPECT_EQ(c.s.line(5).substr(17, 44), "ALPHA FEED                            120.00");
  EXPECT_EQ(c.s.line(6).substr(17, 44), "BETA SEED                             100.50");
  EXPECT_EQ(c.s.line(25).substr(64, 7), "F7=PRNT");
  EXPECT_TRUE(c.transactions().empty()) << "nothing is saved before the print run";
}

// run returns the transfer the program ended with; the chain to QRV0000P is the normal end. Check
// 41, a single-line check, has no detail lines, while 42 has two. The balance is 100000 - 12000 -
// 10050 = 77950.
TEST(AutomaticChecks, PrintingWithoutConfirmationSavesEveryCheckWithItsDetails) {
  TxnCompany c(std::string(kCapture) + std::string(kPrintAll));
  c.putMaster(kChecking, 100000, 40);
  threePayees(c);
  EXPECT_EQ(c.run("QRV2040P"), "chain QRV0000P");
  const std::vector<TransFile> txns = c.transactions();
  ASSERT_EQ(txns.size(), 2u) << c.s.screenText();
  EXPECT_EQ(txns[0].number(TXN_NUMBER), 41);
  EXPECT_EQ(txns[0].number(TXN_PURP_ACCT), kFuel);
  EXPECT_TRUE(detailsOf(c, 41).empty());
  EXPECT_EQ(txns[1].number(TXN_NUMBER), 42);
  ASSERT_EQ(detailsOf(c, 42).size(), 2u);
  EXPECT_EQ(detailsOf(c, 42)[1].number(DTL_ACCT), kSeed);
  EXPECT_EQ(c.master(kChecking).number(MST_TEMP_BALANCE), 100000 - 12000 - 10050);
  EXPECT_EQ(c.master(kChecking).number(MST_LAST_CHECK), 42);
  // Two checks on paper; the operator was asked to load the form once.
  const std::string text = printStreamAsText(c.s.printed());
  EXPECT_NE(text.find("ONE HUNDRED TWENTY AND NO/100"), std::string::npos);
  EXPECT_NE(text.find("ONE HUNDRED AND 50/100"), std::string::npos);
  // Counts loading prompts across every bottom-line message. There is one for the whole run, not
  // one per check.
  int prompts = 0;
  for (const std::string& l : c.line25)
    if (l.find(" LOAD CHECK INTO PRINTER.") != std::string::npos) ++prompts;
  EXPECT_EQ(prompts, 1);
}

// F6 twice on the first row removes ALPHA. BETA then takes 41 and GAMMA 42, so numbers are given
// at print time, not kept from the capture. From a balance of 0 it falls to -(3000 + 4000 + 500 +
// 6000) = -13500.
TEST(AutomaticChecks, RemovingTheFirstCheckSavesTheOthersWithTheFirstNumbersAndTheirOwnLines) {
  TxnCompany c(std::string(kCapture) + "{F6}{F6}" + std::string(kPrintAll));
  c.putMaster(kChecking, 0, 40);
  payee(c, 10, "ALPHA FEED", true,
        {line("FUEL", kFuel, 1000, "A1"), line("SEED", kSeed, 2000, "A2")});
  payee(c, 11, "BETA SEED", true,
        {line("FUEL", kFuel, 3000, "B1"), line("SEED", kSeed, 4000, "B2"),
         line("WHEAT", kWheat, 500, "B3")});
  payee(c, 12, "GAMMA CO", true, {line("SEED", kSeed, 6000, "G1")});
  c.run("QRV2040P");
  const std::vector<TransFile> txns = c.transactions();
  ASSERT_EQ(txns.size(), 2u) << c.s.screenText();
  EXPECT_EQ(trimRight(txns[0].text(TXN_NAME)), "BETA SEED");
  EXPECT_EQ(txns[0].number(TXN_NUMBER), 41);
  EXPECT_EQ(trimRight(txns[1].text(TXN_NAME)), "GAMMA CO");
  EXPECT_EQ(txns[1].number(TXN_NUMBER), 42);
  const std::vector<TransTbl> beta = detailsOf(c, 41);
  ASSERT_EQ(beta.size(), 3u) << "BETA's own three lines, not ALPHA's two";
  EXPECT_EQ(trimRight(beta[0].text(DTL_DESC)), "B1");
  EXPECT_EQ(trimRight(beta[2].text(DTL_DESC)), "B3");
  EXPECT_TRUE(detailsOf(c, 42).empty());
  EXPECT_EQ(c.master(kChecking).number(MST_TEMP_BALANCE), -(7500 + 6000));
  EXPECT_TRUE(c.sawOnLine25("PRESS F-6 TO CONFIRM DELETE LINE SHOWN."));
  // Two checks are still in the work file after printing, so the print run does not empty it. Only
  // the removal took ALPHA out.
  EXPECT_EQ(workChecks(c).size(), 2u) << "the removed check left the work file";
}

// With confirmation (Y), the first check prints and its window offers F6=VOID. Esc there saves 41
// and ends the run before BETA.
TEST(AutomaticChecks, WithConfirmationEscSavesTheCurrentCheckAndStops) {
  TxnCompany c(std::string(kCapture) + std::string(kPrintConfirmed) + "{Esc}");
  c.putMaster(kChecking, 100000, 40);
  threePayees(c);
  EXPECT_EQ(c.run("QRV2040P"), "chain QRV0000P");
  const std::vector<TransFile> txns = c.transactions();
  ASSERT_EQ(txns.size(), 1u);
  EXPECT_EQ(txns[0].number(TXN_NUMBER), 41);
  EXPECT_TRUE(c.sawOnLine25("F6=VOID"));
  EXPECT_EQ(c.master(kChecking).number(MST_LAST_CHECK), 41);
}

// Voiding the first printed check writes void 41 with zero amount. BETA takes 42 and ALPHA is not
// printed again, so only 10050 leaves the balance.
TEST(AutomaticChecks, AVoidedCheckMovesTheNumberOnAndTheNextCheckTakesTheFollowingOne) {
  TxnCompany c(std::string(kCapture) + std::string(kPrintConfirmed) + "{F6}{F6}{Enter}{Enter}");
  c.putMaster(kChecking, 100000, 40);
  threePayees(c);
  EXPECT_EQ(c.run("QRV2040P"), "chain QRV0000P");
  const std::vector<TransFile> txns = c.transactions();
  ASSERT_EQ(txns.size(), 2u) << c.s.screenText();
  EXPECT_EQ(txns[0].number(TXN_NUMBER), 41);
  EXPECT_EQ(txns[0].text(TXN_VOID), "V");
  EXPECT_EQ(txns[0].number(TXN_AMOUNT), 0);
  EXPECT_EQ(txns[1].number(TXN_NUMBER), 42);
  EXPECT_EQ(trimRight(txns[1].text(TXN_NAME)), "BETA SEED") << "the voided check is not redone";
  EXPECT_EQ(c.master(kChecking).number(MST_TEMP_BALANCE), 100000 - 10050);
  EXPECT_EQ(c.master(kChecking).number(MST_LAST_CHECK), 42);
}

// Esc at the loading prompt returns to the list. The keys then run out, so run reports that
// instead of a chain, and nothing is saved.
TEST(AutomaticChecks, EscAtTheLoadingPromptSavesNothingAndGoesBackToTheList) {
  TxnCompany c(std::string(kCapture) + "{F7}{Enter}{Esc}");
  c.putMaster(kChecking, 100000, 40);
  threePayees(c);
  EXPECT_EQ(c.run("QRV2040P"), "keys ran out");
  EXPECT_TRUE(c.transactions().empty());
  EXPECT_EQ(c.master(kChecking).number(MST_LAST_CHECK), 40);
  EXPECT_EQ(c.s.line(5).substr(17, 10), "ALPHA FEED") << "the list again";
}

// After Esc the list returns and kPrintAll prints again from 41, so the cancelled print used up no
// numbers.
TEST(AutomaticChecks, AfterACancelledPrintTheNextRunStartsAtTheSameNumber) {
  TxnCompany c(std::string(kCapture) + "{F7}{Enter}{Esc}" + std::string(kPrintAll));
  c.putMaster(kChecking, 100000, 40);
  threePayees(c);
  c.run("QRV2040P");
  const std::vector<TransFile> txns = c.transactions();
  ASSERT_EQ(txns.size(), 2u);
  EXPECT_EQ(txns[0].number(TXN_NUMBER), 41);
  EXPECT_EQ(txns[1].number(TXN_NUMBER), 42);
}

// Number 42 already holds a record of 999. ALPHA saves as 41, and BETA would need 42, so the run
// stops and names the number; the last Enter acknowledges the message. Only 1000 leaves the
// balance, because the 999 record was put in directly.
TEST(AutomaticChecks, ANumberAlreadyUsedStopsTheRunAndSaysWhichOne) {
  TxnCompany c(std::string(kCapture) + std::string(kPrintAll) + "{Enter}");
  c.putMaster(kChecking, 100000, 40);
  c.putTransaction(test::form::txnRecord(12, kChecking, '2', 42, 999));
  payee(c, 10, "ALPHA FEED", true, {line("FUEL", kFuel, 1000)});
  payee(c, 11, "BETA SEED", true, {line("FUEL", kFuel, 2000)});
  payee(c, 12, "GAMMA CO", true, {line("FUEL", kFuel, 3000)});
  EXPECT_EQ(c.run("QRV2040P"), "chain QRV0000P");
  EXPECT_TRUE(c.sawOnLine25("CHECK # 0000042 ALREADY USED"));
  const std::vector<TransFile> txns = c.transactions();
  ASSERT_EQ(txns.size(), 2u) << "ALPHA's check and the one that was there";
  EXPECT_EQ(txns[0].number(TXN_AMOUNT), 1000);
  EXPECT_EQ(txns[1].number(TXN_AMOUNT), 999);
  EXPECT_EQ(c.master(kChecking).number(MST_TEMP_BALANCE), 100000 - 1000);
}

TEST(AutomaticChecks, TheProposedNumberIsTestedWhenTheAccountIsChosenWithoutStoppingTheRun) {
  // The first Enter accepts the account on the form. Its proposed 41 is already used, so the first
  // bottom-line message warns, yet the capture still runs and still numbers from 41.
  TxnCompany c(std::string("{Enter}") + std::string(kCapture));
  c.putMaster(kChecking, 100000, 40);
  c.putTransaction(test::form::txnRecord(12, kChecking, '2', 41, 999));
  threePayees(c);
  c.run("QRV2040P");
  ASSERT_FALSE(c.line25.empty());
  EXPECT_NE(c.line25.front().find("CHECK # ALREADY USED"), std::string::npos);
  EXPECT_EQ(workChecks(c).size(), 2u) << "the capture still runs";
  EXPECT_EQ(workChecks(c).front().txn().number(TXN_NUMBER), 41);
}

// Both the capture finding no payee with a template and the removal of the only captured check end
// with the message and a chain to QRV0000P.
TEST(AutomaticChecks, AnEmptyListEndsTheProgramWithAutoCheckNotFound) {
  {  // nothing captured
    TxnCompany c(std::string(kCapture) + "{Enter}");
    payee(c, 12, "GAMMA CO", true, {});
    EXPECT_EQ(c.run("QRV2040P"), "chain QRV0000P");
    EXPECT_TRUE(c.sawOnLine25("AUTO CHECK NOT FOUND"));
    EXPECT_TRUE(workChecks(c).empty());
  }
  {  // the only check removed
    TxnCompany c(std::string(kCapture) + "{F6}{F6}{Enter}");
    payee(c, 10, "ALPHA FEED", true, {line("FUEL", kFuel, 1000)});
    EXPECT_EQ(c.run("QRV2040P"), "chain QRV0000P");
    EXPECT_TRUE(c.sawOnLine25("AUTO CHECK NOT FOUND"));
    EXPECT_TRUE(c.transactions().empty());
  }
}

TEST(AutomaticChecks, PagingAFullPageDownAndBackAndTheBarWrapping) {
  std::vector<std::string> pages;
  TxnCompany c(std::string(kCapture) + "{PgDn}{PgDn}{PgUp}{PgDn}{Down}{Down}");
  for (int n = 0; n < 15; ++n)
    payee(c, 20 + n, "PAYEE " + std::to_string(20 + n), true, {line("FUEL", kFuel, 100 + n)});
  c.s.terminal.onEveryKey(
      [&](const Screen& screen, std::size_t, Key) { pages.push_back(screen.text(4)); });
  c.run("QRV2040P");
  ASSERT_EQ(pages.size(), 7u);
  // After PgDn on row 15: an empty page; PgUp on its row 1: the first page again.
  EXPECT_EQ(pages[3].substr(17, 24), "NO AUTO CHECKS REMAINING");
  EXPECT_EQ(pages[4].substr(17, 8), "PAYEE 20");
  // PgDn to row 15, then Down goes back to row 1 and Down again to row 2.
  constexpr int kFrame = 23, kBright = 30;  // window colour 26
  EXPECT_EQ(c.s.attrAt(5, 18), kFrame);
  EXPECT_EQ(c.s.attrAt(6, 18), kBright);
  EXPECT_EQ(c.s.attrAt(19, 18), kFrame);
}

TEST(AutomaticChecks, ASecondOperatorWaitsUntilTheFirstRunHasEnded) {
  TxnCompany c{kCapture};
  threePayees(c);
  // Another operator's run holds the work files.
  auto holder = std::make_unique<DataFile>(*c.s.store, autoCheckFileLayout());
  // holder opens the auto-check work file exclusively, as another operator's run would.
  ASSERT_EQ(holder->open(OpenMode::Output, LockMode::Exclusive), fs::kOk);
  int waits = 0;
  std::string shown;
  // The pause hook runs each time the program waits for the file. It keeps the waiting message,
  // and on the third wait it closes holder, so the capture can then go ahead.
  setFileWaitPause([&] {
    shown = c.s.terminal.lastShown().text(24);
    if (++waits == 3) holder.reset();  // the first run ends
  });
  c.run("QRV2040P");
  // Clearing the hook keeps later tests from calling a lambda that refers to this test's locals.
  setFileWaitPause({});
  EXPECT_EQ(waits, 3);
  EXPECT_EQ(shown.substr(0, 26), "File in use - please wait.");
  EXPECT_EQ(workChecks(c).size(), 2u);
}

// ---- A print run killed in the middle ----

TEST(AutomaticChecksProcesses, ARunKilledWhilePrintingLeavesWholeChecksAndTheirBalanceOnly) {
  // There are 120 payees with two lines each, 1000 + n and 500. The child captures and prints
  // everything without confirmation, while the parent polls every 10 ms for up to 400 rounds until
  // 5 checks exist, then kills the child.
  TxnCompany c;
  c.putMaster(kChecking, 0, 0);
  constexpr int kPayees = 120;
  for (int n = 0; n < kPayees; ++n)
    payee(c, 100 + n, "PAYEE " + std::to_string(n), true,
          {line("FUEL", kFuel, 1000 + n), line("SEED", kSeed, 500)});
  const std::filesystem::path dir = c.s.dir.path();
  // The link parameters are taken before the fork, so the child starts QRV2040P with the same
  // parameters the fixture would pass.
  const LinkParms parms = c.s.linkParms();
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    auto store = DataStore::open(dir);
    Printer printer("", dir);
    ScriptedTerminal terminal(std::string(kCapture) + std::string(kPrintAll));
    Env env(terminal, *store, printer, Clock("261212"));
    LinkParms p = parms;
    (void)test::runUntilEnd(env, "QRV2040P", {p.bytes()});
    _exit(0);
  }
  // Kill it once some checks are saved (or it has ended).
  for (int i = 0; i < 400 && c.transactions().size() < 5; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  kill(child, SIGKILL);
  waitpid(child, nullptr, 0);
  const std::vector<TransFile> txns = c.transactions();
  ASSERT_FALSE(txns.empty());
  // The test relies on the kill landing mid-run; if all 120 checks were saved first, this fails.
  EXPECT_LT(txns.size(), static_cast<std::size_t>(kPayees)) << "killed before the end";
  std::int64_t total = 0, last = 0;
  for (const TransFile& t : txns) {
    const std::int64_t number = t.numberOr(TXN_NUMBER, 0);
    // Each saved check must have both of its detail lines, so no check is saved without its lines.
    EXPECT_EQ(detailsOf(c, number).size(), 2u) << "check " << number;
    total += t.numberOr(TXN_AMOUNT, 0);
    last = std::max(last, number);
  }
  EXPECT_EQ(c.details().size(), 2 * txns.size());
  // The balance started at 0, so it must be exactly minus the sum of the saved amounts. A check
  // saved without its balance update, or the reverse, breaks this.
  EXPECT_EQ(c.master(kChecking).number(MST_TEMP_BALANCE), -total);
  EXPECT_EQ(c.master(kChecking).number(MST_LAST_CHECK), last);
}

}  // namespace
}  // namespace qrv
