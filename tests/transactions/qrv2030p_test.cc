// The single check QRV2030P, driven by keys on the scripted terminal: printing through the
// company's check form, the confirmation, the save and the void; the void as one unit of work
// against a killed process and a second process on the same bank account.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "common/data_files.h"
#include "platform/program_control.h"
#include "print/shared/plain_text.h"
#include "transactions/checks/check_printing.h"
#include "transactions/form/txn_save.h"
#include "txn_fixture.h"

namespace qrv {
namespace {

using test::form::kChecking;
using test::form::kCoop;
using test::form::kFuel;
using test::form::TxnCompany;

// From the check number (where the form starts) to F7: CO-OP SUPPLY, 125.50, purpose FUEL.
constexpr std::string_view kFillForm =
    "{Enter}CO-OP{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}125.50{Enter}FUEL{Enter}{Enter}{F7}";
// The loading prompt: Enter prints.
constexpr std::string_view kPrint = "{Enter}";

// Joins the key scripts in order, so a test reads as the form fill, the loading prompt and then
// the answer at the confirmation window.
std::string keys(std::initializer_list<std::string_view> parts) {
  std::string all;
  for (std::string_view p : parts) all += p;
  return all;
}

// The account starts with a last check of 40 and a temporary balance of 100000 cents. The Enter at
// the confirmation saves one check, which takes 41. The balance drops by the 125.50 typed in
// kFillForm: 100000 - 12550 = 87450.
TEST(SingleCheck, PrintedAndConfirmedIsSavedAndTheNextNumberProposed) {
  TxnCompany c(keys({kFillForm, kPrint, "{Enter}"}));
  c.putMaster(kChecking, 100000, 40);
  c.run("QRV2030P");
  const std::vector<TransFile> txns = c.transactions();
  // Streaming the screen text makes a failure show where the program stopped, not only the wrong
  // count.
  ASSERT_EQ(txns.size(), 1u) << c.s.screenText();
  EXPECT_EQ(txns[0].text(TXN_TYPE), "2");
  EXPECT_EQ(txns[0].number(TXN_NUMBER), 41);
  EXPECT_EQ(txns[0].number(TXN_DATE), 121226);  // today, 12/12/26, as MMDDYY
  EXPECT_EQ(txns[0].number(TXN_NAME_NO), kCoop);
  EXPECT_EQ(txns[0].number(TXN_AMOUNT), 12550);
  EXPECT_EQ(txns[0].number(TXN_PURP_ACCT), kFuel);
  EXPECT_EQ(txns[0].text(TXN_VOID), " ");
  EXPECT_EQ(c.master(kChecking).number(MST_TEMP_BALANCE), 100000 - 12550);
  EXPECT_EQ(c.master(kChecking).number(MST_LAST_CHECK), 41);
  EXPECT_EQ(c.s.line(6).substr(6, 20), "Check No.: [0000042]");
  EXPECT_EQ(c.s.line(11).substr(9, 30), std::string(30, ' ')) << "the payee is gone";
  // What went to the printer reads as the check.
  const std::string text = printStreamAsText(c.s.printed());
  EXPECT_NE(text.find("**ONE HUNDRED TWENTY FIVE AND 50/100 DOLLARS***"), std::string::npos)
      << text;
  EXPECT_NE(text.find("CO-OP SUPPLY"), std::string::npos);
  // sawOnLine25 looks through every message shown on the bottom line during the run, not only the
  // last one. That lets both the key label and the loading prompt be checked after the program has
  // ended.
  EXPECT_TRUE(c.sawOnLine25("F7=PRNT"));
  EXPECT_TRUE(c.sawOnLine25(" LOAD CHECK INTO PRINTER."));
}

// F1 is pressed inside the confirmation window, then Enter and Down. The window's text and key
// labels must show while no transaction record exists yet.
TEST(SingleCheck, TheConfirmationWindowAndItsKeys) {
  TxnCompany c(keys({kFillForm, kPrint, "{F1}{Enter}{Down}"}));
  c.run("QRV2030P");
  EXPECT_TRUE(c.sawOnLine25("NO HELP ON THIS SCREEN."));
  EXPECT_EQ(c.s.line(13).substr(10, 20), "CHECK CONFIRMATION: ");
  EXPECT_EQ(c.s.line(14).substr(9, 21), "PRESS APPROPRIATE KEY");
  EXPECT_EQ(c.s.line(25).substr(0, 7), "F1=HELP");
  // The key label is compared as the raw bytes the screen holds.
  EXPECT_EQ(c.s.line(25).substr(8, 7), "\x11\xD9=CONT");
  EXPECT_EQ(c.s.line(25).substr(72, 7), "F6=VOID");
  EXPECT_TRUE(c.transactions().empty()) << "nothing is written before the answer";
}

// The first F6 asks and the second F6 confirms the void; the test at F6ThenAnotherKey shows that
// one F6 alone does not void. The void record keeps number 41 but has zero amount, quantity and
// payee and a blank name. Its date and period 12 are still filled. The last check moves to 41
// while the balance stays at 100000.
TEST(SingleCheck, VoidWritesTheOldNumberWithTheBalanceKeptAndTheFormKeepsTheCheck) {
  TxnCompany c(keys({kFillForm, kPrint, "{F6}{F6}{Enter}"}));
  c.putMaster(kChecking, 100000, 40);
  c.run("QRV2030P");
  const std::vector<TransFile> txns = c.transactions();
  ASSERT_EQ(txns.size(), 1u) << c.s.screenText();
  EXPECT_EQ(txns[0].number(TXN_NUMBER), 41);
  EXPECT_EQ(txns[0].text(TXN_VOID), "V");
  EXPECT_EQ(txns[0].number(TXN_AMOUNT), 0);
  EXPECT_EQ(txns[0].number(TXN_QUANTITY), 0);
  EXPECT_EQ(txns[0].number(TXN_NAME_NO), 0);
  EXPECT_EQ(txns[0].number(TXN_DATE), 121226);
  EXPECT_EQ(txns[0].number(TXN_PERIOD), 12);
  EXPECT_TRUE(isBlank(txns[0].text(TXN_NAME)));
  EXPECT_EQ(c.master(kChecking).number(MST_TEMP_BALANCE), 100000);
  EXPECT_EQ(c.master(kChecking).number(MST_LAST_CHECK), 41);
  EXPECT_TRUE(c.sawOnLine25("F6=VOID"));
  // The form keeps the check and shows the next number.
  EXPECT_EQ(c.s.line(6).substr(6, 20), "Check No.: [0000042]");
  EXPECT_EQ(c.s.line(11).substr(9, 12), "CO-OP SUPPLY");
  EXPECT_EQ(c.s.line(11).substr(60, 14), "        125.50");
}

// The second F7 prints the kept check again. This gives a void 41 and a real check 42 of 12550,
// and only the real check lowers the balance.
TEST(SingleCheck, AVoidedCheckIsPrintedAgainByF7InTheSameRun) {
  TxnCompany c(keys({kFillForm, kPrint, "{F6}{F6}{Enter}{F7}", kPrint, "{Enter}"}));
  c.putMaster(kChecking, 100000, 40);
  c.run("QRV2030P");
  const std::vector<TransFile> txns = c.transactions();
  ASSERT_EQ(txns.size(), 2u) << c.s.screenText();
  EXPECT_EQ(txns[0].number(TXN_NUMBER), 41);
  EXPECT_EQ(txns[0].text(TXN_VOID), "V");
  EXPECT_EQ(txns[1].number(TXN_NUMBER), 42);
  EXPECT_EQ(txns[1].number(TXN_AMOUNT), 12550);
  EXPECT_EQ(c.master(kChecking).number(MST_TEMP_BALANCE), 100000 - 12550);
  EXPECT_EQ(c.master(kChecking).number(MST_LAST_CHECK), 42);
  // Two checks went to the printer.
  const std::string text = printStreamAsText(c.s.printed());
  // find and rfind giving different positions shows that the text holds at least two form feeds,
  // one for each check printed.
  EXPECT_NE(text.find("form feed"), text.rfind("form feed"));
}

// A single F6 followed by Enter is not taken as a void. The window comes back and the transaction
// file stays empty.
TEST(SingleCheck, F6ThenAnotherKeyAsksAgainAndWritesNothing) {
  TxnCompany c(keys({kFillForm, kPrint, "{F6}{Enter}"}));
  c.run("QRV2030P");
  EXPECT_EQ(c.s.line(13).substr(10, 20), "CHECK CONFIRMATION: ") << "the question again";
  EXPECT_TRUE(c.sawOnLine25("F6=VOID"));
  EXPECT_TRUE(c.transactions().empty());
}

// Esc at the loading prompt, before anything is printed, leaves the last check at 40. The form
// still proposes 41 with the payee kept, no confirmation window appears and the printer receives
// nothing.
TEST(SingleCheck, EscAtTheLoadingPromptLeavesTheFormAsItWasAndWritesNothing) {
  TxnCompany c(keys({kFillForm, "{Esc}"}));
  c.putMaster(kChecking, 100000, 40);
  c.run("QRV2030P");
  EXPECT_TRUE(c.transactions().empty());
  EXPECT_EQ(c.master(kChecking).number(MST_LAST_CHECK), 40);
  EXPECT_EQ(c.s.line(6).substr(6, 20), "Check No.: [0000041]");
  EXPECT_EQ(c.s.line(11).substr(9, 12), "CO-OP SUPPLY");
  EXPECT_EQ(c.s.line(13).find("CHECK CONFIRMATION"), std::string::npos);
  EXPECT_EQ(printStreamAsText(c.s.printed()), "");
}

TEST(SingleCheck, ACheckTypeThatNamesNoFormPrintsNothingAndSavesNothing) {
  // Each of these check types, blank, "0" and "A", must give the set-up message. A fresh
  // TxnCompany for each type keeps the runs from sharing files.
  for (std::string_view type : {" ", "0", "A"}) {
    TxnCompany c(keys({kFillForm, "{Enter}"}));
    CompanyRec co = c.company();
    co.setText(CO_CHECK_TYPE, type);
    c.setCompany(co);
    c.run("QRV2030P");
    EXPECT_TRUE(c.sawOnLine25("NO CHECK FORM (SYSTEM SET-UP)")) << "type '" << type << "'";
    EXPECT_TRUE(c.transactions().empty());
    // The raw printer stream is compared with empty, so not even control bytes may have been sent.
    EXPECT_EQ(c.s.printed(), "");
    EXPECT_EQ(c.s.line(13).find("CHECK CONFIRMATION"), std::string::npos);
  }
}

// Stands in for a check form installed apart from this system: records how it was called.
std::size_t calledWith = 0;
// run only records the count and returns Transfer::back, handing control straight back to the
// caller without printing anything.
class RecordingCheckForm : public Program {
 public:
  explicit RecordingCheckForm(Env&) {}
  Transfer run(std::vector<Bytes> params) override {
    calledWith = params.size();
    return Transfer::back();
  }
};

// Registering QRV2033P puts RecordingCheckForm in place of that program for this process. Type 3
// must reach it with three parameters. Type 2 then runs on a separate company d through the
// loading prompt and the real print.
TEST(SingleCheck, CheckType3IsCalledWithThreeParametersAndType2WithFour) {
  ProgramRegistry::instance().add(
      "QRV2033P", [](Env& env) { return std::make_unique<RecordingCheckForm>(env); });
  TxnCompany c(keys({kFillForm, "{Enter}"}));
  CompanyRec co = c.company();
  co.setText(CO_CHECK_TYPE, "3");
  c.setCompany(co);
  c.run("QRV2030P");
  EXPECT_EQ(calledWith, 3u);
  // The type 3 keys hold no loading-prompt step. After F7, the single Enter answers the
  // confirmation, and one check is saved.
  ASSERT_EQ(c.transactions().size(), 1u) << "the form printed and was confirmed";

  TxnCompany d(keys({kFillForm, kPrint, "{Enter}"}));
  co = d.company();
  co.setText(CO_CHECK_TYPE, "2");
  d.setCompany(co);
  d.run("QRV2030P");
  ASSERT_EQ(d.transactions().size(), 1u);
  // Format 2: the amount in words on line 10 of the form, from column 7.
  const std::string text = printStreamAsText(d.s.printed());
  // The loop skips nine newlines so that line10 indexes the start of the tenth text line. If a
  // newline is missing, find gives npos, and npos + 1 wraps to 0.
  std::size_t line10 = 0;
  for (int n = 1; n < 10; ++n) line10 = text.find('\n', line10) + 1;
  // Six spaces and then the start of the star-padded words: the amount in words begins in column
  // 7.
  EXPECT_EQ(text.substr(line10, 10), "      **ON") << text;
}

// ---- The void as one unit of work ----

struct ChildEnv {
  // A forked child needs its own DataStore, printer and terminal on the fixture's directory.
  // Members are built in declaration order, so env is constructed last from the finished store,
  // printer and default terminal.
  explicit ChildEnv(const std::filesystem::path& dir)
      : store(DataStore::open(dir)), printer("", dir), env(terminal, *store, printer) {}
  std::unique_ptr<DataStore> store;
  Printer printer;
  ScriptedTerminal terminal;
  Env env;
};

// The child voids numbers 1, 2, 3 and so on until it is killed, exiting with 3 if a save returns a
// message. After 300 ms the parent kills it. The number of void records must equal the last check,
// so a record and its master update either both landed or neither did. Voids never change the
// balance, which stays at 50000.
TEST(VoidedCheckSave, AProcessKilledWhileVoidingLeavesEachVoidWithItsNumberOrNeither) {
  TxnCompany c;
  c.putMaster(kChecking, 50000, 0);
  const std::filesystem::path dir = c.s.dir.path();
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ChildEnv e(dir);
    // Numbers start at 1 against a last check of 0, so after n saves the last check is n.
    for (std::int64_t n = 1;; ++n)
      if (!txn::saveVoidedCheck(e.env, "27", txn::voidedCheckRecord(12, kChecking, n, 121226))
               .empty())
        _exit(3);
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  // SIGKILL cannot be caught, so the child stops wherever it is, possibly in the middle of a save,
  // with no cleanup.
  kill(child, SIGKILL);
  waitpid(child, nullptr, 0);
  const std::vector<TransFile> txns = c.transactions();
  ASSERT_FALSE(txns.empty());
  // Every void record has its number as the last check, and no last check lacks its record.
  EXPECT_EQ(c.master(kChecking).number(MST_LAST_CHECK), static_cast<std::int64_t>(txns.size()));
  EXPECT_EQ(c.master(kChecking).number(MST_TEMP_BALANCE), 50000);
}

// Child 0 voids 1000..1149 while child 1 saves 2000..2149 as checks of 100 cents each, both on the
// same account through separate stores. The expected balance is 50000 - 150 * 100 = 35000. It is
// missed if one process's master update overwrites the other's.
TEST(VoidedCheckSave, TwoProcessesVoidingAndSavingOnOneBankAccountKeepTheExactBalance) {
  TxnCompany c;
  c.putMaster(kChecking, 50000, 0);
  const std::filesystem::path dir = c.s.dir.path();
  constexpr int kEach = 150;
  pid_t children[2];
  for (int p = 0; p < 2; ++p) {
    children[p] = fork();
    ASSERT_GE(children[p], 0);
    if (children[p] == 0) {
      ChildEnv e(dir);
      for (int i = 0; i < kEach; ++i) {
        // One process voids its numbers, the other saves checks of 1.00 beside it.
        const std::int64_t number = 1000 * (p + 1) + i;
        if (p == 0) {
          if (!txn::saveVoidedCheck(e.env, "27",
                                    txn::voidedCheckRecord(12, kChecking, number, 121226))
                   .empty())
            _exit(3);
        } else {
          txn::TxnValues check;
          check.number = number;
          check.bankAccount = kChecking;
          check.date = 121226;
          check.amount = 100;
          check.purposeAccount = kFuel;
          // saveTransaction reports failure in its message field. Exit code 4 tells this failure
          // apart from a failed void's 3.
          if (!txn::saveTransaction(e.env, "27", check).message.empty()) _exit(4);
        }
      }
      // _exit skips gtest teardown and atexit handlers in the child, so only the parent reports
      // results.
      _exit(0);
    }
  }
  for (pid_t child : children) {
    int status = 0;
    waitpid(child, &status, 0);
    // A child that failed a save (status 3 or 4) or was ended by a signal fails here.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  EXPECT_EQ(c.transactions().size(), 2u * kEach);
  EXPECT_EQ(c.master(kChecking).number(MST_TEMP_BALANCE), 50000 - kEach * 100);
}

// With a last check of 7 and a check already holding number 8, saveVoidedCheck returns the
// message. It writes no void record and leaves the last check at 7.
TEST(VoidedCheckSave, ANumberAlreadyUsedWritesNothing) {
  TxnCompany c;
  c.putMaster(kChecking, 50000, 7);
  c.putTransaction(test::form::txnRecord(12, kChecking, '2', 8, 100));
  EXPECT_EQ(txn::saveVoidedCheck(c.s.env, "27", txn::voidedCheckRecord(12, kChecking, 8, 121226)),
            "CHECK # ALREADY USED");
  EXPECT_EQ(c.transactions().size(), 1u);
  EXPECT_EQ(c.master(kChecking).number(MST_LAST_CHECK), 7);
}

}  // namespace
}  // namespace qrv
