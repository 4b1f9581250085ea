// The headless driver, `quorvel script`, on small programs of its own.

#include <gtest/gtest.h>

#include <sstream>

#include "app/command.h"
#include "common/company_rec.h"
#include "common/frame.h"
#include "common/messages.h"
#include "common/passwords.h"
#include "platform/env.h"
#include "platform/field_accept.h"
#include "support/temp_dir.h"

namespace qrv {
namespace {

// Shows its first parameter on line 3, accepts a field at 1010 and chains to QRV0000P.
class EchoThenChain : public Program {
 public:
  // The program keeps a reference, so the Env must outlive it.
  explicit EchoThenChain(Env& env) : env_(env) {}
  Transfer run(std::vector<Bytes> params) override {
    showFrame(env_.screen, "SCRIPT TEST", frameDate(env_.clock.today()));
    if (!params.empty())
      env_.screen.display(301, std::string(params[0].begin(), params[0].end()), 7);
    std::string value;
    acceptField(env_, FieldPlace{1010, 5}, value);
    // The beep sits between the two accepts, so the every-key listing reports it after key 2.
    env_.terminal.beep(2000, 50);
    // The second field's Enter leaves the cursor at 11,10, the last cursor position the driver
    // prints.
    acceptField(env_, FieldPlace{1110, 5}, value);
    return Transfer::chain("QRV0000P", {});
  }

 private:
  Env& env_;
};
QRV_REGISTER_PROGRAM("TESTECHO", EchoThenChain)

class FileErrorProgram : public Program {
 public:
  explicit FileErrorProgram(Env& env) : env_(env) {}
  // No value is returned: abort999 ends the run, the driver prints the error on row 25 and reports
  // "file error QRV1010D.DAT 30".
  Transfer run(std::vector<Bytes>) override { abort999(env_, "QRV1010D.DAT", FileStatus("30")); }

 private:
  Env& env_;
};
QRV_REGISTER_PROGRAM("TESTFERR", FileErrorProgram)

// Opens a window that it takes away again when the run unwinds, then waits for a key.
class WindowThenWait : public Program {
 public:
  explicit WindowThenWait(Env& env) : env_(env) {}
  Transfer run(std::vector<Bytes>) override {
    // The guard's destructor blanks the six cells when the run unwinds, including when the keys
    // run out. The test checks the driver still prints what was on screen while the key was
    // awaited.
    struct Shown {
      Screen& screen;
      ~Shown() { screen.display(501, "      ", 7); }
    } shown{env_.screen};
    env_.screen.display(501, "WINDOW", 7);
    std::string value;
    acceptField(env_, FieldPlace{1010, 5}, value);
    return Transfer::chain("QRV0000P", {});
  }

 private:
  Env& env_;
};
QRV_REGISTER_PROGRAM("TESTWIND", WindowThenWait)

// Shows the link parameters it was started with on line 3.
class ShowParms : public Program {
 public:
  explicit ShowParms(Env& env) : env_(env) {}
  Transfer run(std::vector<Bytes> params) override {
    if (!params.empty())
      env_.screen.display(301, std::string(params[0].begin(), params[0].end()), 7);
    return Transfer::chain("QRV0000P", {});
  }

 private:
  Env& env_;
};
QRV_REGISTER_PROGRAM("TESTPARM", ShowParms)

struct Output {
  // Output holds the command's return value, raw standard output, and that output split into
  // lines.
  int code;
  std::string text;
  std::vector<std::string> lines;
};

Output script(std::vector<std::string> args) {
  const Command* command = CommandRegistry::instance().find("script");
  EXPECT_NE(command, nullptr);
  // Standard error is captured too, so refusal messages do not reach the test log. It is collected
  // and discarded.
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  int code = command->run(args);
  Output out{code, testing::internal::GetCapturedStdout(), {}};
  testing::internal::GetCapturedStderr();
  std::istringstream in(out.text);
  // Splitting with getline drops the final newline, so a screen of 25 rows plus the cursor and
  // ended lines gives 27 entries.
  for (std::string line; std::getline(in, line);) out.lines.push_back(line);
  return out;
}

class ScriptDriver : public testing::Test {
 protected:
  // A company to run in: its record, blank.
  ScriptDriver() {
    auto store = DataStore::open(dir.path());
    DataFile file(*store, companyFileLayout());
    EXPECT_EQ(file.open(OpenMode::Output, LockMode::Exclusive), fs::kOk);
    file.setRelativeKey(1);
    EXPECT_EQ(file.write(blankCompanyRec().bytes()), fs::kOk);
    EXPECT_EQ(file.close(), fs::kOk);
  }
  test::TempDir dir;
  std::vector<std::string> base(const std::string& program) {
    // A fixed --today of 260105 makes the frame date 01/05/26 and the date in the link parameters
    // predictable.
    return {"--data", dir.str(), "--today", "260105", "--program", program};
  }
};

TEST_F(ScriptDriver, PrintsTheScreenAndHowTheRunEnded) {
  auto args = base("TESTECHO");
  args.insert(args.end(), {"--params", "4142437B", "--keys", "hello{Enter}{Enter}"});
  Output out = script(args);
  EXPECT_EQ(out.code, 0);
  // There are 25 screen rows, then "cursor: ROW,COL", then "ended: ...".
  ASSERT_EQ(out.lines.size(), 27u) << out.text;
  EXPECT_EQ(out.lines[0],
            "SCRIPT TEST                   │ Q U O R V E L    │                     01/05/26");
  EXPECT_EQ(out.lines[2], "ABC{");
  EXPECT_EQ(out.lines[9], "         hello");
  EXPECT_EQ(out.lines[25], "cursor: 11,10");  // the last accept, at 1110, took its Enter there
  EXPECT_EQ(out.lines[26], "ended: chain QRV0000P");
}

TEST_F(ScriptDriver, KeysRunningOutAreReported) {
  auto args = base("TESTECHO");
  args.insert(args.end(), {"--keys", "hel"});
  Output out = script(args);
  EXPECT_EQ(out.lines.back(), "ended: keys ran out");
  EXPECT_EQ(out.lines[9], "         hel");
  // With no Enter the field stays open, so the cursor sits at column 13, three letters after
  // column 10.
  EXPECT_EQ(out.lines[25], "cursor: 10,13") << "the field waits after the third letter";
}

TEST_F(ScriptDriver, KeysRunningOutShowTheScreenTheProgramWaitedOn) {
  // What the operator saw while the key was awaited, not what unwinding the run left.
  auto args = base("TESTWIND");
  args.insert(args.end(), {"--keys", "ab"});
  Output out = script(args);
  ASSERT_EQ(out.lines.size(), 27u) << out.text;
  // Index 4 is row 5, where position 501 put "WINDOW" before the run was unwound.
  EXPECT_EQ(out.lines[4], "WINDOW");
  EXPECT_EQ(out.lines[9], "         ab");
  EXPECT_EQ(out.lines.back(), "ended: keys ran out");
}

TEST_F(ScriptDriver, AFileErrorEndsTheRunAndIsReported) {
  auto args = base("TESTFERR");
  args.insert(args.end(), {"--keys", "{Enter}"});
  Output out = script(args);
  ASSERT_EQ(out.lines.size(), 27u);
  // Index 24 is row 25, the message line the file error uses.
  EXPECT_EQ(out.lines[24], " *** FILE QRV1010D.DAT ERROR # 30 *** PRESS ENTER TO CONTINUE.");
  EXPECT_EQ(out.lines[26], "ended: file error QRV1010D.DAT 30");
}

TEST_F(ScriptDriver, EveryKeyShowsEachScreenBeforeItsKeyAndListsTheBeeps) {
  auto args = base("TESTECHO");
  args.insert(args.end(), {"--keys", "a{Enter}{Esc}", "--every-key", "--attrs"});
  Output out = script(args);
  std::vector<std::string> markers;
  for (const std::string& line : out.lines)
    if (line.rfind("---", 0) == 0 || line.rfind("beep", 0) == 0 || line.rfind("ended", 0) == 0)
      markers.push_back(line);
  // Each key gets a marker, the screen and an attrs block, and the state after the last key gets
  // "--- end". Beeps follow all screens, tagged with the key they came after.
  EXPECT_EQ(markers, (std::vector<std::string>{"--- key 1: {a}", "--- attrs", "--- key 2: {Enter}",
                                               "--- attrs", "--- key 3: {Esc}", "--- attrs",
                                               "--- end", "--- attrs", "beep 2000 50 (after key 2)",
                                               "ended: chain QRV0000P"}));
  // Before key 2 the field at 1010 shows "a" in the input attribute.
  auto key2 = std::find(out.lines.begin(), out.lines.end(), "--- key 2: {Enter}");
  ASSERT_NE(key2, out.lines.end());
  EXPECT_EQ(*(key2 + 10), "         a");
  EXPECT_EQ(*(key2 + 26), "cursor: 10,11");  // after the screen, before its attributes
  // From the key 2 marker: skip the marker, 25 rows, the cursor line and the "--- attrs" line,
  // then 9 more to reach row 10. Each attrs row is two hex digits per column, 160 for 80 columns,
  // so column 10 starts at character 18 and the five-wide field takes 10 characters.
  const std::string& attrRow = *(key2 + 1 + 25 + 1 + 1 + 9);
  ASSERT_EQ(attrRow.size(), 160u);
  EXPECT_EQ(attrRow.substr(18, 10), "7070707070");
}

TEST_F(ScriptDriver, BadArgumentsAreRefusedWithAClearMessage) {
  // Exit code 2 marks a refused command line: no --keys, an unknown key name, odd-length hex, an
  // unknown --switch, month 13, or a missing folder.
  EXPECT_EQ(script({"--data", dir.str()}).code, 2);                      // no --keys
  EXPECT_EQ(script({"--data", dir.str(), "--keys", "{Nope}"}).code, 2);  // unknown key
  EXPECT_EQ(script({"--data", dir.str(), "--params", "4", "--keys", ""}).code, 2);
  EXPECT_EQ(script({"--data", dir.str(), "--switch", "3", "--keys", ""}).code, 2);
  EXPECT_EQ(script({"--data", dir.str(), "--today", "261340", "--keys", ""}).code, 2);
  EXPECT_EQ(script({"--data", (dir.path() / "missing").string(), "--keys", ""}).code, 2);
}

TEST_F(ScriptDriver, AProgramStartedOnItsOwnGetsTheDateAndCompanyTheMenuWouldHandOn) {
  // Without the date a check written through the driver was saved as of no day.
  auto args = base("TESTPARM");
  args.insert(args.end(), {"--keys", ""});
  std::string parms = script(args).lines[2];
  ASSERT_GE(parms.size(), 50u);
  EXPECT_EQ(parms.substr(44, 6), "260105");
  EXPECT_EQ(parms.substr(6, 35).find_first_not_of(' '), std::string::npos) << "no name yet";

  {
    auto store = DataStore::open(dir.path());
    CompanyRec rec = blankCompanyRec();
    rec.setText(CO_NAME, "GREEN ACRES");
    DataFile file(*store, companyFileLayout());
    ASSERT_EQ(file.open(OpenMode::InputOutput), fs::kOk);
    file.setRelativeKey(1);
    // Record 1 is rewritten in place with only the name set, so the second run must pick the name
    // up from the company file.
    ASSERT_EQ(file.rewrite(rec.bytes()), fs::kOk);
    ASSERT_EQ(file.close(), fs::kOk);
  }
  parms = script(args).lines[2];
  ASSERT_GE(parms.size(), 50u);
  EXPECT_EQ(parms.substr(6, 11), "GREEN ACRES");
  EXPECT_EQ(parms.substr(44, 6), "260105");
  EXPECT_EQ(parms.substr(4, 1), " ") << "no rank without the password";

  // Parameters given on the command line are passed as they are.
  args.insert(args.end(), {"--params", "41"});
  EXPECT_EQ(script(args).lines[2], "A");
}

TEST_F(ScriptDriver, ACompanyWithClearPasswordsHasThemHashedWhenOpened) {
  {
    auto store = DataStore::open(dir.path());
    CompanyRec rec = blankCompanyRec();
    // A clear password is put straight into SEC-PASSWORD(1), as a company saved before hashing
    // would hold it.
    rec.setText(CompanyRec::securityField(SEC_PASSWORD, 1), "OLD1");
    DataFile file(*store, companyFileLayout());
    ASSERT_EQ(file.open(OpenMode::InputOutput), fs::kOk);
    file.setRelativeKey(1);
    ASSERT_EQ(file.rewrite(rec.bytes()), fs::kOk);
    ASSERT_EQ(file.close(), fs::kOk);
  }
  auto args = base("TESTECHO");
  args.insert(args.end(), {"--keys", "a{Enter}{Enter}"});
  ASSERT_EQ(script(args).code, 0);
  auto store = DataStore::open(dir.path());
  DataFile file(*store, companyFileLayout());
  ASSERT_EQ(file.open(OpenMode::Input), fs::kOk);
  CompanyRec rec;
  file.setRelativeKey(1);
  ASSERT_EQ(file.read(rec.bytes()), fs::kOk);
  // After one run the field holds only the mark and the password file exists, so opening the
  // company converted it.
  EXPECT_EQ(rec.text(CompanyRec::securityField(SEC_PASSWORD, 1)), kPasswordMark);
  EXPECT_TRUE(store->exists(std::string(kPasswordFileName)));
}

TEST(ScriptWithoutCompany, IsRefusedAndMakesNoStore) {
  // A folder with no company, and one whose creation was cut short (a store, no company record).
  test::TempDir empty;
  test::TempDir leftover;
  // The store returned here is a temporary, closed at once, leaving a store with no company
  // record.
  DataStore::open(leftover.path());
  for (const test::TempDir* dir : {&empty, &leftover}) {
    Output out = script({"--data", dir->str(), "--program", "TESTECHO", "--keys", "a{Enter}"});
    EXPECT_EQ(out.code, 2);
    // Refusal comes before any screen is drawn, so nothing is printed on standard output.
    EXPECT_TRUE(out.lines.empty()) << out.text;
  }
  // Only the empty folder is checked: the refused run must not create a store there.
  EXPECT_FALSE(DataStore::existsIn(empty.path()));
}

TEST_F(ScriptDriver, AnUnknownProgramEndsTheRun) {
  auto args = base("QRV9999P");
  args.insert(args.end(), {"--keys", ""});
  // An unregistered program name does not fail the command; the run ends and says which name was
  // missing.
  EXPECT_EQ(script(args).lines.back(), "ended: no program QRV9999P");
}

}  // namespace
}  // namespace qrv
