// Void/correct and the history in the real executable under tmux, on the demo company with a
// deposit and a check of the open period: the deposit voided from the menu's Void/Correct (its
// bank balance lowered), the check's date corrected, then both found in History by date and
// the check opened there view-only. Skipped without tmux.

#include <gtest/gtest.h>

#include <string>

#include "common/data_files.h"
#include "common/fiscal_recs.h"
#include "support/temp_dir.h"
#include "support/tmux_session.h"

namespace qrv {
namespace {

using test::runCommand;
using test::shellQuoted;
using test::TmuxSession;

// Both rows in SetUp are booked to this bank account; its running balance is the MST-TEMP-BALANCE
// the test reads back from the master dump.
constexpr std::int64_t kChecking = 1000000;  // the demo's "CHECK", balance 18,427.15

// Builds one transaction row of the open period on the checking account; `amount` is in cents, so
// 25000 is the 250.00 that the void later takes off the balance.
TransFile header(char type, std::int64_t number, std::int64_t amount, std::int64_t nameNo,
                 const char* name, std::int64_t account) {
  TransFile t = TransFile::blank();
  t.setNumber(TXN_PERIOD, 12);  // the demo's open period
  t.setNumber(TXN_BANK_ACCT, kChecking);
  t.setText(TXN_TYPE, std::string(1, type));
  t.setNumber(TXN_NUMBER, number);
  t.setNumber(TXN_NAME_NO, nameNo);
  // Read as month, day, year: 121026 lists as 12/10/26, and the corrected 121126 lists as
  // 12/11/26.
  t.setNumber(TXN_DATE, 121026);
  t.setText(TXN_NAME, name);
  t.setNumber(TXN_AMOUNT, amount);
  t.setNumber(TXN_PURP_ACCT, account);
  t.setText(TXN_DESC, "DEMO LINE");
  return t;
}

// Each test gets a fresh demo company in its own temporary directory. A deposit and a check are
// written straight into the year's transaction file before the program is started.
class VoidHistoryEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!test::tmuxInstalled()) GTEST_SKIP() << "tmux is not installed";
    data_ = (dir_.path() / "farm").string();
    // The demo's own output is discarded, so the existence check below is the only sign that it
    // worked.
    runCommand(binary_ + " demo " + shellQuoted(data_) + " --today 261212 >/dev/null 2>&1");
    ASSERT_TRUE(std::filesystem::exists(data_)) << "quorvel demo made no company";
    auto store = DataStore::open(data_);
    DataFile file(*store, transFileLayout(transFileName("27")));
    // The rows must be written and the file closed before the program opens it under tmux, or the
    // lists would not show them.
    ASSERT_EQ(file.open(OpenMode::InputOutput), fs::kOk);
    ASSERT_TRUE(
        file.write(header(kTxnDeposit, 7, 25000, 1, "FARMERS COOP ELEVATOR", 4020000).bytes())
            .ok());
    ASSERT_TRUE(
        file.write(header(kTxnCheck, 1041, 10000, 2, "VALLEY IMPLEMENT CO", 5000000).bytes()).ok());
    ASSERT_EQ(file.close(), fs::kOk);
  }

  // Starts the program in a tmux session named `name` and logs in with the demo password. It uses
  // EXPECT, not ASSERT, because gtest's ASSERT macros only work in functions that return void.
  std::unique_ptr<TmuxSession> start(const std::string& name) {
    const std::string script = test::quorvelRun(binary_, data_);
    auto session = std::make_unique<TmuxSession>(name, "sh -c " + shellQuoted(script));
    EXPECT_TRUE(session->waitFor("Enter security password", 10)) << session->pane();
    session->send("DEMO Enter");
    EXPECT_TRUE(session->waitFor("MAIN MENU", 5)) << session->pane();
    return session;
  }
  // Returns the text printed by the program's `dump` command, which the tests search for
  // `FIELD=value` pairs.
  std::string dump(const std::string& file) {
    return runCommand(binary_ + " dump --data " + shellQuoted(data_) + " " + file);
  }

  const std::string binary_ = QUORVEL_BINARY;
  test::TempDir dir_;
  std::string data_;
};

TEST_F(VoidHistoryEndToEnd, VoidACorrectAndFindBothInTheHistory) {
  auto session = start("void");
  // T opens the transactions pull-down and V its Void/Correct item.
  session->send("T V Enter");
  ASSERT_TRUE(session->waitFor("[ TYPE CHOICES ]")) << session->pane();
  session->send("Enter");  // ALL TXNS
  ASSERT_TRUE(session->waitFor("DP 000007 12/10/26 FARMERS COOP ELEVATOR")) << session->pane();
  ASSERT_TRUE(session->waitFor("CK 001041 12/10/26 VALLEY IMPLEMENT CO")) << session->pane();
  // The deposit is the first row and so is highlighted; one F6 only asks for a second press to
  // confirm.
  session->send("F6");
  ASSERT_TRUE(session->waitFor("PRESS F6 AGAIN TO VOID")) << session->pane();
  session->send("F6");
  // The voided row stays in the list with its number and date, but its name is replaced.
  ASSERT_TRUE(session->waitFor("DP 000007 12/10/26 VOIDED TRANSACTION")) << session->pane();
  // 18,427.15 minus the 250.00 deposit gives 18,177.15.
  EXPECT_NE(
      dump("QRVMS27D.DAT").find("MST-MAIN-ACCT=1000 MST-SUB-ACCT=0 MST-TEMP-BALANCE=18177.15"),
      std::string::npos);

  // Enter on a check opens its correction form instead of voiding it.
  session->send("Down Enter");  // the check, to its correction
  ASSERT_TRUE(session->waitFor("Check No.: [0001041]")) << session->pane();
  ASSERT_TRUE(session->waitFor("VALLEY IMPLEMENT CO")) << session->pane();
  session->send("121126 F7");
  ASSERT_TRUE(session->waitFor("CHECK IS SAVED")) << session->pane();
  session->send("Enter");
  ASSERT_TRUE(session->waitFor("[ TYPE CHOICES ]")) << session->pane();  // back in the list
  session->send("Escape");
  ASSERT_TRUE(session->waitFor("MAIN MENU")) << session->pane();
  const std::string transactions = dump("QRVTX27D.DAT");
  EXPECT_NE(transactions.find("TXN-DATE=121126"), std::string::npos) << transactions;
  // The date correction leaves the balance exactly where the void put it.
  EXPECT_NE(dump("QRVMS27D.DAT").find("MST-TEMP-BALANCE=18177.15"), std::string::npos);

  // T H opens History for the year shown.
  session->send("T H Enter");
  ASSERT_TRUE(session->waitFor("History Year: [27]")) << session->pane();
  session->send("Enter F5");  // month 00 and F5: the whole year
  ASSERT_TRUE(session->waitFor("DP 000007 12/10/26 VOIDED TRANSACTION")) << session->pane();
  // The voided deposit keeps its date, while the check now shows the corrected one.
  ASSERT_TRUE(session->waitFor("CK 001041 12/11/26 VALLEY IMPLEMENT CO")) << session->pane();
  session->send("Down Enter");
  // Opened from History, the check is only shown, and any key closes it.
  ASSERT_TRUE(session->waitFor("**** NO CHANGES ALLOWED ****")) << session->pane();
  session->send("x");
  ASSERT_TRUE(session->waitFor("History Year: [27]")) << session->pane();
  session->send("Escape");
  ASSERT_TRUE(session->waitFor("MAIN MENU")) << session->pane();
}

}  // namespace
}  // namespace qrv
