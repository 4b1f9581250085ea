// The check writers in the real executable under tmux, on the demo company: a single check
// printed, voided as spoiled, printed again and saved; the automatic checks captured, printed
// and saved. What went to the printer file reads right through `quorvel print-text`.
// Skipped without tmux.

#include <gtest/gtest.h>

#include <string>

#include "support/temp_dir.h"
#include "support/tmux_session.h"

namespace qrv {
namespace {

using test::runCommand;
using test::shellQuoted;
using test::TmuxSession;

// Counts occurrences, including overlapping ones, because each search resumes one character past
// the previous match.
std::size_t count(const std::string& text, const std::string& what) {
  std::size_t n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

class ChecksEndToEnd : public ::testing::Test {
 protected:
  // Each test gets a fresh demo company in its own temporary directory. Today is fixed at 261212,
  // so printed dates read 12/12/26.
  void SetUp() override {
    if (!test::tmuxInstalled()) GTEST_SKIP() << "tmux is not installed";
    data_ = (dir_.path() / "farm").string();
    runCommand(binary_ + " demo " + shellQuoted(data_) + " --today 261212 >/dev/null 2>&1");
    ASSERT_TRUE(std::filesystem::exists(data_)) << "quorvel demo made no company";
  }

  // Quorvel on the demo company, at the Transactions pull-down.
  std::unique_ptr<TmuxSession> start(const std::string& name) {
    const std::string script = test::quorvelRun(binary_, data_);
    auto session = std::make_unique<TmuxSession>(name, "sh -c " + shellQuoted(script));
    // Logs in with the demo password, then Right moves from the first pull-down to the one that
    // lists Automatic Check.
    EXPECT_TRUE(session->waitFor("Enter security password", 10)) << session->pane();
    session->send("DEMO Enter");
    EXPECT_TRUE(session->waitFor("MAIN MENU", 5)) << session->pane();
    session->send("Right");
    EXPECT_TRUE(session->waitFor("Automatic Check")) << session->pane();
    return session;
  }

  // Printer output goes to LPT1.PRN inside the data directory, and print-text turns it into
  // readable text, including form feed markers.
  std::string printed() {
    return runCommand(binary_ + " print-text " + shellQuoted(data_ + "/LPT1.PRN"));
  }
  // Dumps a data file by name as field=value text, which the tests then search.
  std::string dump(const std::string& file) {
    return runCommand(binary_ + " dump --data " + shellQuoted(data_) + " " + file);
  }

  const std::string binary_ = QUORVEL_BINARY;
  test::TempDir dir_;
  std::string data_;
};

TEST_F(ChecksEndToEnd, SingleCheckPrintedVoidedReprintedAndSaved) {
  auto session = start("single");
  session->send("Down Down Enter");  // Single Check
  // The demo's next check number is 1041.
  ASSERT_TRUE(session->waitFor("Check No.: [0001041]")) << session->pane();
  session->send("Enter");
  session->send("PRAIRIE Enter");
  ASSERT_TRUE(session->waitFor("PRAIRIE POWER COOP")) << session->pane();
  session->send("Enter");  // chosen: the address and the template fill the form
  ASSERT_TRUE(session->waitFor("PO Box 77")) << session->pane();
  session->send("F7");
  ASSERT_TRUE(session->waitFor("LOAD CHECK INTO PRINTER")) << session->pane();
  session->send("Enter");
  ASSERT_TRUE(session->waitFor("CHECK CONFIRMATION")) << session->pane();
  // Pressing F6 twice voids the check just printed, and the next form then offers 1042.
  session->send("F6");
  ASSERT_TRUE(session->waitFor("PRESS F6 TO CONFIRM VOID")) << session->pane();
  session->send("F6");
  ASSERT_TRUE(session->waitFor("VOID CHECK #0001041")) << session->pane();
  session->send("Enter");
  ASSERT_TRUE(session->waitFor("Check No.: [0001042]")) << session->pane();
  session->send("F7");
  ASSERT_TRUE(session->waitFor("LOAD CHECK INTO PRINTER")) << session->pane();
  session->send("Enter");
  ASSERT_TRUE(session->waitFor("CHECK CONFIRMATION")) << session->pane();
  session->send("Enter");
  ASSERT_TRUE(session->waitFor("Check No.: [0001043]")) << session->pane();
  session->send("Escape Escape");
  ASSERT_TRUE(session->waitFor("MAIN MENU")) << session->pane();

  // The check was printed twice, once spoiled and once again, so the amount in words and the date
  // each appear twice.
  const std::string text = printed();
  EXPECT_EQ(count(text, "**ONE HUNDRED FORTY TWO AND 50/100 DOLLARS***"), 2u) << text;
  EXPECT_EQ(count(text, "Date: 12/12/26"), 2u);
  const std::string txns = dump("QRVTX27D.DAT");
  // Check 1041 is kept as a void with payee number 0, and the reprint, 1042, keeps the chosen
  // payee, number 3.
  EXPECT_NE(txns.find("TXN-NUMBER=1041 TXN-NAME-NO=0"), std::string::npos) << txns;
  EXPECT_NE(txns.find("TXN-VOID=\"V\""), std::string::npos) << txns;
  EXPECT_NE(txns.find("TXN-NUMBER=1042 TXN-NAME-NO=3"), std::string::npos) << txns;
}

TEST_F(ChecksEndToEnd, AutomaticChecksCapturedPrintedAndSaved) {
  auto session = start("auto");
  session->send("Down Down Down Enter");  // Automatic Check
  // F10 gathers the automatic checks into a list, which must include PETER OLSEN.
  ASSERT_TRUE(session->waitFor("F10=CHK")) << session->pane();
  session->send("F10");
  ASSERT_TRUE(session->waitFor("[ AUTOMATIC CHECKS ]")) << session->pane();
  EXPECT_NE(session->pane().find("PETER OLSEN"), std::string::npos) << session->pane();
  session->send("F7");
  ASSERT_TRUE(session->waitFor("PROMPT AFTER EVERY CHECK?")) << session->pane();
  session->send("Enter");
  ASSERT_TRUE(session->waitFor("LOAD CHECK INTO PRINTER")) << session->pane();
  session->send("Enter");
  ASSERT_TRUE(session->waitFor("MAIN MENU", 10)) << session->pane();

  const std::string text = printed();
  // The test expects six form feeds in the printer file, six type 2 transactions, and one
  // transaction numbered 1046.
  EXPECT_EQ(count(text, "---- form feed ----"), 6u) << text;
  EXPECT_NE(text.find("PETER OLSEN"), std::string::npos);
  const std::string txns = dump("QRVTX27D.DAT");
  EXPECT_EQ(count(txns, "TXN-TYPE=\"2\""), 6u) << txns;
  EXPECT_NE(txns.find("TXN-NUMBER=1046"), std::string::npos) << txns;
}

}  // namespace
}  // namespace qrv
