// QRV2061P and QRV2062P, the deposit and check corrections, on the scripted terminal: the
// view-only hand-over from the history, the fields a correction may change, the save that
// rewrites header and details in place (dropping the details no longer used), its refusals,
// and the return to the program that started them.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "common/file_steps.h"
#include "platform/scripted_terminal.h"
#include "transactions/corrections/correction_save.h"
#include "transactions/fiscal_fixture.h"
#include "transactions/qrv2060p/take_out.h"

namespace qrv::test {
namespace {

// Runs a correction as the void and correct list starts it (the year as two zero bytes), or as
// the history does (LP-REQUEST "7" and the year).
std::string correct(FiscalCompany& c, const std::string& entry, const TransFile& t,
                    std::string_view historyYear = {}) {
  // The LINK-PARMS are rebuilt on each call and kept in the fixture, next to c.transfer, for the
  // test to inspect.
  c.parms = c.s.linkParms();
  // The void and correct list passes the year as two zero bytes.
  ByteVector year(2, '\0');
  if (!historyYear.empty()) {
    // A history hand-over is marked by LP-REQUEST "7" together with a real year.
    c.parms.setText(LP_REQUEST, "7");
    year.assign(historyYear.begin(), historyYear.end());
  }
  const std::string key = t.text(TXN_KEY);
  ByteVector keyBytes(key.begin(), key.end());
  std::vector<Bytes> params{
      c.parms.bytes(), {keyBytes.data(), keyBytes.size()}, {year.data(), year.size()}};
  try {
    auto program = ProgramRegistry::instance().create(entry, c.s.env);
    c.transfer = program->run(std::move(params));
    // Only a chain is told apart here, so an exit also answers "back".
    return c.transfer.kind == Transfer::Kind::Chain ? "chain " + c.transfer.entry : "back";
  } catch (const RunEnded& ended) {
    return ended.reason;
  }
}

// Screens are captured each time a key is read. screens[0] is therefore the form at F4, screens[1]
// is the detail window at Esc, and screens[2] is the form again at "x".
TEST(Corrections, FromTheHistoryNothingCanBeEnteredAndF4ShowsTheDetail) {
  FiscalCompany c("{F4}{Esc}x");
  // The transaction and its details are written to the "26" files, so the program must read the
  // year it was handed.
  c.yearFiles("26");  // an earlier year than the company's: the history passed it
  c.name(101, "FARM SUPPLY");
  TransFile t = FiscalCompany::header(4, kChecking, kTxnCheck, 1041, 25000, "FARM SUPPLY");
  t.setNumber(TXN_NAME_NO, 101);
  c.write(t, "26");
  c.details(t, {{1, kFeed, 15000, "FEED"}, {2, kLoan, 10000, "LOAN"}}, "26");
  EXPECT_EQ(correct(c, "QRV2062P", t, "26"), "chain QRV2070P");
  const Screen& shown = c.screens.at(0);
  EXPECT_NE(shown.text(24).find("**** NO CHANGES ALLOWED ****"), std::string::npos);
  // Screen row 24 is the bottom line, and 28 characters is the banner's whole length.
  EXPECT_EQ(shown.text(24, 24, 28), "**** NO CHANGES ALLOWED ****");
  // Check number 1041 is shown padded with zeros to seven digits.
  EXPECT_EQ(shown.text(5, 18, 7), "0001041");
  EXPECT_NE(shown.text(15).find("FARM SUPPLY"), std::string::npos);
  // The header amount of 25000 cents is shown as 250.00.
  EXPECT_NE(shown.text(10).find("250.00"), std::string::npos);
  // F4: the detail window with the two lines, nothing entered.
  const Screen& detail = c.screens.at(1);
  EXPECT_NE(detail.text(8).find("[ CHECK DETAIL ]"), std::string::npos);
  EXPECT_EQ(detail.text(10, 5, 6), "FEED  ");
  EXPECT_EQ(detail.text(11, 5, 6), "LOAN  ");
  EXPECT_NE(detail.text(10).find("150.00"), std::string::npos);
  EXPECT_NE(c.screens.at(2).text(24).find("NO CHANGES ALLOWED"), std::string::npos);
  // The first parameter of the chain is the LINK-PARMS handed on.
  EXPECT_EQ(c.transfer.params[0][1], ' ') << "LP-REQUEST is set back";
}

TEST(Corrections, ADateAloneChangesTheDateAndKeepsKeyAmountAndBalance) {
  // The first Enter answers the period warning, 041627 is the new date, F7 saves, and the last
  // Enter acknowledges the saved message.
  FiscalCompany c("{Enter}041627{F7}{Enter}");  // the period warning first
  c.balance(kChecking, 100000);
  c.name(101, "GRAIN ELEVATOR CO-OP", 'R');
  TransFile t =
      FiscalCompany::header(4, kChecking, kTxnDeposit, 104, 25000, "GRAIN ELEVATOR CO-OP");
  t.setNumber(TXN_NAME_NO, 101);
  t.setNumber(TXN_PURP_ACCT, kCrops);
  t.setText(TXN_DESC, "CORN");
  t.setNumber(TXN_QUANTITY, 150000);
  c.write(t);
  EXPECT_EQ(correct(c, "QRV2061P", t), "chain QRV2060P");
  EXPECT_NE(c.screens.back().text(10).find("DEPOSIT IS SAVED"), std::string::npos);
  std::optional<TransFile> saved = c.find(t);
  ASSERT_TRUE(saved);
  // The typed 041627 is stored as the number 41627, without its leading zero.
  EXPECT_EQ(saved->number(TXN_DATE), 41627);
  TransFile expected = t;
  expected.setNumber(TXN_DATE, 41627);
  for (Field f : {TXN_KEY, TXN_NAME, TXN_DESC, TXN_VOID})
    EXPECT_EQ(saved->text(f), expected.text(f));
  for (Field f : {TXN_NAME_NO, TXN_AMOUNT, TXN_PURP_ACCT, TXN_ENTERPRISE, TXN_QUANTITY})
    EXPECT_EQ(saved->number(f), expected.number(f));
  // The amount is unchanged, so the bank's running balance must not move.
  EXPECT_EQ(c.balanceOf(kChecking), 100000);
  // The deposit had no details, and a date-only change must not create any.
  EXPECT_TRUE(c.detailsOf(t).empty());
}

TEST(Corrections, DetailsThatNoLongerAddUpAreRefusedAndNothingIsWritten) {
  // Date, name, then F4 on the purpose code; line 1's amount becomes 50.00.
  FiscalCompany c(
      "{Enter}{Enter}{Enter}{F4}{Enter}{Enter}{Enter}{Enter}50{Enter}{Esc}{F7}{Enter}{Esc}{Esc}");
  c.name(101, "GRAIN ELEVATOR CO-OP", 'R');
  TransFile t = FiscalCompany::header(4, kChecking, kTxnDeposit, 104, 25000, "GRAIN ELEVATOR");
  t.setNumber(TXN_NAME_NO, 101);
  c.write(t);
  c.details(t, {{1, kCrops, 15000, "CORN"}, {2, kCrops, 10000, "BEANS"}});
  EXPECT_EQ(correct(c, "QRV2061P", t), "chain QRV2060P");
  bool refused = false;
  // Every captured screen is searched, because the key on which the refusal message is read
  // depends on how the form flows.
  for (const Screen& screen : c.screens)
    refused = refused || screen.text(24).find("CHK DETAIL NOT = CHK AMT") != std::string::npos;
  EXPECT_TRUE(refused);
  const std::vector<TransTbl> details = c.detailsOf(t);
  ASSERT_EQ(details.size(), 2u);
  EXPECT_EQ(details[0].number(DTL_AMOUNT), 15000);
}

TEST(Corrections, ACorrectionThatDropsTwoOfFourLinesLeavesTwoOnDisk) {
  // F4 on the purpose code; line 1 becomes 200.00, lines 3 and 4 become 0.
  FiscalCompany c(
      "{Enter}{Enter}{Enter}{F4}"
      "{Enter}{Enter}{Enter}{Enter}200{Enter}"
      "{Enter}{Enter}{Enter}{Enter}{Enter}"
      "{Enter}{Enter}{Enter}{Enter}0{Enter}"
      "{Enter}{Enter}{Enter}{Enter}0{Enter}"
      "{Esc}{F7}{Enter}");
  c.balance(kChecking, 100000);
  c.name(101, "GRAIN ELEVATOR CO-OP", 'R');
  TransFile t = FiscalCompany::header(4, kChecking, kTxnDeposit, 104, 25000, "GRAIN ELEVATOR");
  t.setNumber(TXN_NAME_NO, 101);
  c.write(t);
  c.details(t, {{1, kCrops, 10000, "CORN"},
                {2, kCrops, 5000, "BEANS"},
                {3, kCrops, 5000, "OATS"},
                {4, kCrops, 5000, "HAY"}});
  EXPECT_EQ(correct(c, "QRV2061P", t), "chain QRV2060P");
  const std::vector<TransTbl> details = c.detailsOf(t);
  ASSERT_EQ(details.size(), 2u);
  EXPECT_EQ(details[0].text(DTL_LINE_NO), "01");
  EXPECT_EQ(details[0].number(DTL_AMOUNT), 20000);
  EXPECT_EQ(details[1].text(DTL_LINE_NO), "02");
  EXPECT_EQ(details[1].text(DTL_DESC).substr(0, 5), "BEANS");
  EXPECT_EQ(c.find(t)->number(TXN_AMOUNT), 25000);
  EXPECT_EQ(c.balanceOf(kChecking), 100000);
}

TEST(Corrections, ANewPayeeRewritesNameAndNumberAndF9StoresItsTemplate) {
  // JONES finds name 102 among the names, F9 stores the check as a template, and F7 saves the
  // correction.
  FiscalCompany c("{Enter}{Enter}JONES{Enter}{Enter}{F9}{Enter}{F7}{Enter}");
  c.balance(kChecking, 100000);
  c.name(101, "FARM SUPPLY");
  c.name(102, "JONES SUPPLY");
  TransFile t = c.check(1041, 25000, "FARM SUPPLY");
  EXPECT_EQ(correct(c, "QRV2062P", t), "chain QRV2060P");
  std::optional<TransFile> saved = c.find(t);
  ASSERT_TRUE(saved);
  EXPECT_EQ(trimRight(saved->text(TXN_NAME)), "JONES SUPPLY");
  EXPECT_EQ(saved->number(TXN_NAME_NO), 102);
  EXPECT_EQ(saved->number(TXN_AMOUNT), 25000) << "the template does not bring its amount";
  // The purpose account set by check() survives the change of payee.
  EXPECT_EQ(saved->number(TXN_PURP_ACCT), kFeed);
  EXPECT_EQ(c.balanceOf(kChecking), 100000);
  bool stored = false;
  for (const Screen& screen : c.screens)
    stored = stored || screen.text(24).find("CHECK TEMPLATE SAVED") != std::string::npos;
  EXPECT_TRUE(stored);
  // The first record in the template file must be the one F9 stored, for payee 102.
  DataFile templates(*c.s.store, templateFileLayout());
  ASSERT_EQ(templates.open(OpenMode::Input), fs::kOk);
  TmplRec rec;
  ASSERT_TRUE(templates.readNext(rec.bytes()).ok());
  EXPECT_EQ(rec.number(TPL_NAME_NO), 102);
  (void)templates.close();
}

TEST(Corrections, AKeyThatFindsNothingSaysSoAndGoesBack) {
  FiscalCompany c("{Enter}{Enter}");
  // This header is never written, so the lookup by its key finds nothing.
  TransFile gone = FiscalCompany::header(4, kChecking, kTxnCheck, 1041, 100, "DELETED");
  EXPECT_EQ(correct(c, "QRV2062P", gone), "chain QRV2060P");
  EXPECT_NE(c.screens.at(1).text(24).find("NO TRANSACTION FOUND"), std::string::npos);
}

TEST(Corrections, EscEscLeavesWithoutSaving) {
  FiscalCompany c("{Enter}041627{Esc}{Esc}");
  TransFile t = c.check(1041, 25000, "FARM SUPPLY");
  EXPECT_EQ(correct(c, "QRV2062P", t), "chain QRV2060P");
  // Esc Esc abandons the form, and the date keeps the header default of 41527.
  EXPECT_EQ(c.find(t)->number(TXN_DATE), 41527);
}

TEST(Corrections, AProcessKilledInTheMiddleOfARewriteLeavesTheTransactionAsItWas) {
  // This process holds the detail file exclusively, so the child's rewrite must wait for it. The
  // wait hook writes a byte to the pipe, so the parent kills the child only once it is waiting,
  // midway through the rewrite.
  FiscalCompany c;
  TransFile t = c.check(1041, 25000, "FARM SUPPLY");
  c.details(t, {{1, kFeed, 10000}, {2, kFeed, 5000}, {3, kFeed, 10000}});
  const std::filesystem::path dir = c.s.dir.path();
  txn::TxnValues values;
  values.type = kTxnCheck;
  values.date = 41627;
  values.name = "NEW PAYEE";
  // The new lines add up to 200.00 + 50.00 = 250.00, which equals the header amount.
  values.lines.setNumber(DtlTable::field(LINE_ACCT_NO, 0), kFeed);
  values.lines.setNumber(DtlTable::field(LINE_AMOUNT, 0), 20000);
  values.lines.setNumber(DtlTable::field(LINE_ACCT_NO, 1), kFeed);
  values.lines.setNumber(DtlTable::field(LINE_AMOUNT, 1), 5000);

  // This process holds the detail file, so the rewrite waits for it with the header already
  // rewritten inside its unit; it is killed there.
  auto held = std::make_unique<DataFile>(*c.s.store, detailFileLayout(detailFileName("27")));
  ASSERT_EQ(held->open(OpenMode::InputOutput, LockMode::Exclusive), fs::kOk);
  int waiting[2];
  ASSERT_EQ(pipe(waiting), 0);
  const std::string key = t.text(TXN_KEY);
  pid_t child = inChild(dir, [&](Env& env) {
    setFileWaitPause([&] {
      (void)!::write(waiting[1], "w", 1);
      usleep(10000);
    });
    (void)txn::rewriteTransaction(env, "27", key, values);
    return 0;
  });
  char note = 0;
  // Blocks until the child is waiting, so SIGKILL lands inside the rewrite and not before it
  // starts.
  ASSERT_EQ(::read(waiting[0], &note, 1), 1);
  kill(child, SIGKILL);
  waitpid(child, nullptr, 0);
  // Releases the lock so the reads below can open the detail file.
  held.reset();
  EXPECT_EQ(c.find(t)->number(TXN_DATE), 41527);
  EXPECT_EQ(trimRight(c.find(t)->text(TXN_NAME)), "FARM SUPPLY");
  EXPECT_EQ(c.detailsOf(t).size(), 3u);

  // Not killed: header and details rewritten whole, the third detail gone.
  EXPECT_EQ(txn::rewriteTransaction(c.s.env, "27", key, values), "");
  EXPECT_EQ(c.find(t)->number(TXN_DATE), 41627);
  // The amount stays 25000 because the new lines still sum to 250.00.
  EXPECT_EQ(c.find(t)->number(TXN_AMOUNT), 25000);
  EXPECT_EQ(c.detailsOf(t).size(), 2u);
}

TEST(Corrections, ACorrectionBesideVoidsOnTheSameBankLeavesTheBalanceExact) {
  FiscalCompany c;
  TransFile corrected = c.check(1000, 25000, "FARM SUPPLY");
  std::vector<std::string> voided;
  std::int64_t total = 0;
  // The voided checks are 1.00 to 20.00, so total = 100 × (1 + … + 20) = 21000 cents.
  for (int n = 1; n <= 20; ++n) {
    voided.push_back(c.check(1000 + n, 100 * n).text(TXN_KEY));
    total += 100 * n;
  }
  // The balance is set after the checks because check() never touches the master file.
  c.balance(kChecking, 100000);
  const std::filesystem::path dir = c.s.dir.path();
  txn::TxnValues values;
  values.date = 41627;
  values.name = "NEW PAYEE";
  values.purposeAccount = kLoan;
  values.lines.setNumber(DtlTable::field(LINE_ACCT_NO, 0), kLoan);
  values.lines.setNumber(DtlTable::field(LINE_AMOUNT, 0), 25000);
  const voiding::Files files{transFileName("27"), detailFileName("27"), "27"};
  // Two children run at once: one rewrites the same check 20 times while the other voids the 20
  // checks on the same bank.
  pid_t correcting = inChild(dir, [&](Env& env) {
    for (int i = 0; i < 20; ++i)
      if (!txn::rewriteTransaction(env, "27", corrected.text(TXN_KEY), values).empty()) return 1;
    return 0;
  });
  pid_t voiding = inChild(dir, [&](Env& env) {
    for (const std::string& key : voided)
      if (!voiding::takeOut(env, files, key, voiding::Action::Void).done) return 1;
    return 0;
  });
  for (pid_t pid : {correcting, voiding}) {
    int status = 0;
    waitpid(pid, &status, 0);
    // A child exits with 0 only when every one of its operations succeeded.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  // Each void adds its check back, giving 100000 + 21000 = 121000, and the same-amount correction
  // adds nothing. Any lost update to the shared balance record shows here.
  EXPECT_EQ(c.balanceOf(kChecking), 100000 + total);
  EXPECT_EQ(c.find(corrected)->number(TXN_PURP_ACCT), kLoan);
  EXPECT_EQ(c.find(corrected)->number(TXN_AMOUNT), 25000);
}

}  // namespace
}  // namespace qrv::test
