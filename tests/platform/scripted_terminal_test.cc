/*
 * Tests the terminal that plays back a key script. pollKey returns only keys marked waiting, while
 * readKey takes the next key and ends the run once none are left. Each beep records how many keys
 * had been read before it. A field accepted at position 0 begins where the last display ended.
 */
#include "platform/scripted_terminal.h"

#include <gtest/gtest.h>

#include "platform/field_accept.h"
#include "platform/program_control.h"

namespace qrv {
namespace {

// Once 'a' has been read, the Esc marked waiting becomes visible to pollKey. A poll with nothing
// waiting returns empty rather than ending the run.
TEST(ScriptedTerminal, PollFindsOnlyAKeyMarkedWaiting) {
  Screen screen;
  ScriptedTerminal terminal("a{Waiting}{Esc}b");
  EXPECT_FALSE(terminal.pollKey());  // "a" is not typed yet while the program works
  EXPECT_EQ(terminal.readKey(screen), Key::character('a'));
  EXPECT_EQ(terminal.pollKey(), keys::kEsc);
  EXPECT_FALSE(terminal.pollKey());
  EXPECT_EQ(terminal.readKey(screen), Key::character('b'));
  EXPECT_FALSE(terminal.pollKey());  // no keys left: nothing, and the run goes on
  EXPECT_THROW(terminal.readKey(screen), RunEnded);
}

TEST(ScriptedTerminal, BeepsAreRecordedWithTheKeysReadBeforeThem) {
  Screen screen;
  ScriptedTerminal terminal("ab");
  terminal.beep(2000, 50);
  terminal.readKey(screen);
  terminal.beep(2000, 350);
  ASSERT_EQ(terminal.beeps().size(), 2u);
  EXPECT_EQ(terminal.beeps()[0].keysRead, 0u);
  EXPECT_EQ(terminal.beeps()[1].keysRead, 1u);
  EXPECT_EQ(terminal.beeps()[1].duration, 350);
  EXPECT_EQ(terminal.keysLeft(), 1u);
}

// The field's position is 0, so it starts right after the 7 characters of "Rank: [" on row 4, at
// column 16.
TEST(ScriptedTerminal, AFieldAtZeroFollowsTheLastDisplay) {
  Screen screen;
  ScriptedTerminal terminal("42{Enter}");
  screen.display(510, "Rank: [", attrs::kNormal);
  std::string value;
  acceptField(screen, terminal, FieldPlace{0, 2, AcceptKind::Digits}, value);
  EXPECT_EQ(screen.text(4, 9, 9), "Rank: [42");
}

}  // namespace
}  // namespace qrv
