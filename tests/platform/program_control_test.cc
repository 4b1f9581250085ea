/*
 * Tests program control using three programs registered under entry names. A call builds a new
 * program object each time and passes parameters that write through to the caller's bytes. A chain
 * hands the next program copies instead. The file also checks unknown entry names, beep length
 * from switches, and the fixed-date clock with date validation.
 */
#include "platform/program_control.h"

#include <gtest/gtest.h>

#include "platform/env.h"
#include "platform/scripted_terminal.h"
#include "support/scripted_env.h"

namespace qrv {
namespace {

// Global so that it counts across separate objects; the test resets it before making its calls.
int constructed = 0;

// Counts its runs in its own member: a fresh object for every call starts at zero again.
class CountingCallee : public Program {
 public:
  explicit CountingCallee(Env&) { ++constructed; }
  Transfer run(std::vector<Bytes> params) override {
    ++runs_;
    // The write lands in the test's parms vector. Because runs_ starts at 0 in every new object,
    // both calls write '1'.
    params.at(0)[0] = static_cast<char>('0' + runs_);  // changes the caller's bytes
    return Transfer::back();
  }

 private:
  int runs_ = 0;
};
QRV_REGISTER_PROGRAM("TESTCALL", CountingCallee)

// Chains to TESTSEC2 with its parameter plus "1"; TESTSEC2 exits with the parameter's length.
class ChainFirst : public Program {
 public:
  explicit ChainFirst(Env&) {}
  Transfer run(std::vector<Bytes> params) override {
    ByteVector next(params.at(0).begin(), params.at(0).end());
    next.push_back('1');
    // This write comes after next was copied, so an exit code of 99 from TESTSEC2 would mean the
    // chain shared the caller's bytes.
    params.at(0)[0] = 'X';  // by content: the next program never sees this
    return Transfer::chain("TESTSEC2", {next});
  }
};
QRV_REGISTER_PROGRAM("TESTSEC1", ChainFirst)

class ChainSecond : public Program {
 public:
  explicit ChainSecond(Env&) {}
  Transfer run(std::vector<Bytes> params) override {
    if (params.at(0)[0] == 'X') return Transfer::exit(99);
    return Transfer::exit(static_cast<int>(params.at(0).size()));
  }
};
QRV_REGISTER_PROGRAM("TESTSEC2", ChainSecond)

TEST(ProgramControl, ACallRunsAFreshObjectWithParametersByReference) {
  test::ScriptedEnv s;
  ByteVector parms(60, ' ');
  constructed = 0;
  s.env.control.call("TESTCALL", {Bytes(parms)});
  s.env.control.call("TESTCALL", {Bytes(parms)});
  EXPECT_EQ(constructed, 2);
  EXPECT_EQ(parms[0], '1');  // the second call started afresh
}

TEST(ProgramControl, AChainRunsTheNextProgramWithItsParametersByContent) {
  test::ScriptedEnv s;
  // "ab" plus the appended '1' is three bytes, so TESTSEC2 exits with 3.
  EXPECT_EQ(s.env.control.runChain("TESTSEC1", {ByteVector{'a', 'b'}}), 3);
}

// The call must throw RunEnded with a nonzero code and a reason naming the entry; FAIL catches the
// case where call returns normally.
TEST(ProgramControl, AnUnknownEntryNameEndsTheRun) {
  test::ScriptedEnv s;
  try {
    s.env.control.call("QRV9999P", {});
    FAIL();
  } catch (const RunEnded& ended) {
    EXPECT_NE(ended.exitCode, 0);
    EXPECT_EQ(ended.reason, "no program QRV9999P");
  }
  EXPECT_THROW(s.env.control.runChain("NOSUCH", {}), RunEnded);
}

// With no switch on the length is 1; switch 4 gives 3, switch 5 gives 5, and 4 with 6 gives 7.
// Only the highest switch that is on counts.
TEST(Switches, TheHighestSwitchOnGivesTheBeepLength) {
  Switches none, four, fourAndSix, five;
  four.set(4);
  fourAndSix.set(4);
  fourAndSix.set(6);
  five.set(5);
  EXPECT_EQ(beepLengthFor(none), 1);
  EXPECT_EQ(beepLengthFor(four), 3);
  EXPECT_EQ(beepLengthFor(five), 5);
  EXPECT_EQ(beepLengthFor(fourAndSix), 7);
}

// The two-digit year 81 maps to 2081 and 86 maps to 1986. validDate rejects Feb 29 in a non-leap
// year, month 13, short strings and non-digits.
TEST(Clock, AFixedDateAndItsValidation) {
  EXPECT_EQ(Clock("260105").today(), "260105");
  EXPECT_EQ(Clock("810105").year(), 2081);
  EXPECT_EQ(Clock("860105").year(), 1986);
  EXPECT_EQ(Clock().today().size(), 6u);
  EXPECT_TRUE(validDate("240229"));
  EXPECT_FALSE(validDate("230229"));
  EXPECT_FALSE(validDate("261301"));
  EXPECT_FALSE(validDate("2601"));
  EXPECT_FALSE(validDate("26010a"));
}

}  // namespace
}  // namespace qrv
