#include "common/messages.h"

#include <gtest/gtest.h>

#include "common/keybar.h"
#include "common/link_parms.h"
#include "support/scripted_env.h"

namespace qrv {
namespace {

// The screen as the terminal showed it just before key `number` was read.
struct Shown {
  // Each key read appends a copy of the screen as it was at that moment, so screens[i] is the box
  // that the i-th key answered.
  explicit Shown(ScriptedTerminal& terminal) {
    terminal.onEveryKey(
        [this](const Screen& screen, std::size_t, Key) { screens.push_back(screen); });
  }
  std::vector<Screen> screens;
};

void showBar(Env& env) {
  showKeyBar(env.screen, KeyBar().set(1, caption::kHelp).set(10, caption::kEscAbort));
}

TEST(Err900, AMessageOfTwentyFiveCharactersIsFollowedDirectlyByTheClosingStars) {
  test::ScriptedEnv s("{Enter}");
  Shown shown(s.terminal);
  showBar(s.env);
  const Screen before = s.env.screen;
  err900(s.env, "ACCOUNT NUMBER NOT FOUND!");  // 25 characters
  ASSERT_EQ(shown.screens.size(), 1u);
  const Screen& box = shown.screens[0];
  // A 25-character message fills its slot exactly: the leading " **** ERROR!! ", the message and
  // "****." end at column 43, with the prompt at 46 and the cursor at 70.
  EXPECT_EQ(box.text(24, 0, 44), " **** ERROR!! ACCOUNT NUMBER NOT FOUND!****.");
  EXPECT_EQ(box.text(24, 46, 24), "PRESS ENTER TO CONTINUE.");
  EXPECT_EQ(box.cursorRow(), 24);
  EXPECT_EQ(box.cursorCol(), 70);   // the accept at column 71
  EXPECT_EQ(s.env.screen, before);  // line 25 is put back: the key bar again
  ASSERT_EQ(s.terminal.beeps().size(), 1u);
  // One beep per box; with no link parameters adopted it lasts 50, the shortest length 1 times 50.
  EXPECT_EQ(s.terminal.beeps()[0].frequency, 2000);
  EXPECT_EQ(s.terminal.beeps()[0].duration, 50);
}

TEST(Err900, AShortMessageIsPaddedAndALongOneCut) {
  test::ScriptedEnv s("{Enter}{Enter}");
  Shown shown(s.terminal);
  err900(s.env, "INVALID PASSWORD");
  err900(s.env, "THIS MESSAGE IS LONGER THAN TWENTY-FIVE");
  EXPECT_EQ(shown.screens[0].text(24, 1, 43), "**** ERROR!! INVALID PASSWORD         ****.");
  // Messages are padded or cut to the same 25 characters: INVALID PASSWORD gains nine spaces and
  // the long one stops after "TH".
  EXPECT_EQ(shown.screens[1].text(24, 1, 43), "**** ERROR!! THIS MESSAGE IS LONGER TH****.");
}

TEST(Err900, TheBeepLastsTheBeepLengthTimesFifty) {
  Switches six;
  six.set(6);
  test::ScriptedEnv s("{Enter}{Enter}", "261212", six);
  err900(s.env, "X");
  LinkParms parms;
  parms.setNumber(LP_BEEP_LEN, 3);
  adoptLinkParms(s.env, parms);
  err900(s.env, "X");
  ASSERT_EQ(s.terminal.beeps().size(), 2u);
  // 350 is 7 × 50 before any link parameters are adopted; after adopting a beep length of 3 it is
  // 3 × 50.
  EXPECT_EQ(s.terminal.beeps()[0].duration, 350);
  EXPECT_EQ(s.terminal.beeps()[1].duration, 150);
}

TEST(WarningBoxes, Warn890AndErr902AnswerTheKeyThatEndedThem) {
  test::ScriptedEnv s("{Esc}{Enter}{F5}");
  Shown shown(s.terminal);
  showBar(s.env);
  const Screen before = s.env.screen;
  // Esc answers 1 and Enter 0; the warning's prompt sits two columns further right than err900's,
  // with the cursor at 72.
  EXPECT_EQ(warn890(s.env), 1);
  EXPECT_EQ(warn890(s.env), 0);
  EXPECT_EQ(err902(s.env, "CHECK # ALREADY USED"), 6);
  EXPECT_EQ(shown.screens[0].text(24, 1, 39), "**** WARNING!! PRESS ESC AGAIN TO ABORT");
  EXPECT_EQ(shown.screens[0].text(24, 48, 24), "PRESS ENTER TO CONTINUE.");
  EXPECT_EQ(shown.screens[0].cursorCol(), 72);
  EXPECT_EQ(shown.screens[2].text(24, 1, 45), "**** WARNING!! CHECK # ALREADY USED     ****.");
  EXPECT_EQ(s.env.screen, before);
}

TEST(WarningBoxes, Confirm902AnswersAnyKeyAltF6Included) {
  test::ScriptedEnv s("{Alt-F6}x");
  Shown shown(s.terminal);
  showBar(s.env);
  const Screen before = s.env.screen;
  EXPECT_EQ(confirm902(s.env, "PRESS ALTF6 TO DELETE REC"), keys::kAltF6);
  // confirm902 answers the key itself rather than a code, so any key, a plain character included,
  // ends the box.
  EXPECT_EQ(confirm902(s.env, "PRESS F6 AGAIN TO VOID"), Key::character('x'));
  EXPECT_EQ(shown.screens[0].text(24, 1, 45), "**** WARNING!! PRESS ALTF6 TO DELETE REC****.");
  EXPECT_EQ(shown.screens[0].text(24, 48, 24), "PRESS ANY KEY TO ABORT .");
  EXPECT_EQ(shown.screens[0].cursorCol(), 72);
  EXPECT_EQ(s.terminal.beeps().size(), 2u);
  EXPECT_EQ(s.env.screen, before);
}

TEST(PromptKey, AsksOnLineTwentyFiveAndAnswersTheKeyThenPutsTheLineBack) {
  test::ScriptedEnv s("{F6}{Enter}");
  Shown shown(s.terminal);
  showBar(s.env);
  const Screen before = s.env.screen;
  EXPECT_EQ(promptKey(s.env, "PRESS F-6 TO CONFIRM DELETE LINE SHOWN."), keys::kF6);
  EXPECT_EQ(promptKey(s.env, "PRESS F-6 TO CONFIRM DELETE LINE SHOWN."), keys::kEnter);
  EXPECT_EQ(shown.screens[0].text(24, 0, 41), " PRESS F-6 TO CONFIRM DELETE LINE SHOWN. ");
  // The question is framed by a space on each side from column 0, and the cursor waits at 46.
  EXPECT_EQ(shown.screens[0].cursorCol(), 46);
  EXPECT_EQ(s.env.screen, before);
}

TEST(Abort999, ShowsTheFileErrorAndEndsTheRun) {
  test::ScriptedEnv s("{Enter}{Enter}");
  Shown shown(s.terminal);
  try {
    abort999(s.env, "QRV1010D.DAT", FileStatus("30"));
    FAIL() << "abort999 came back";
  } catch (const RunEnded& ended) {
    EXPECT_NE(ended.exitCode, 0);
    EXPECT_EQ(ended.reason, "file error QRV1010D.DAT 30");
  }
  ASSERT_EQ(shown.screens.size(), 1u);
  EXPECT_EQ(shown.screens[0].text(24, 0, 62),
            " *** FILE QRV1010D.DAT ERROR # 30 *** PRESS ENTER TO CONTINUE.");
  EXPECT_EQ(shown.screens[0].cursorCol(), 62);
  // Two keys were scripted and one is left: abort999 reads a single key before ending the run.
  EXPECT_EQ(s.terminal.keysLeft(), 1u);  // the run ended after one key
}

TEST(Abort999, EndsForTheFileErrorEvenWhenTheKeysRunOut) {
  test::ScriptedEnv s("");
  try {
    abort999(s.env, "QRVTX26D.DAT", FileStatus("94"));
    FAIL();
  } catch (const RunEnded& ended) {
    EXPECT_EQ(ended.reason, "file error QRVTX26D.DAT 94");
  }
}

TEST(FileInUse, TheNoticeIsShownAndLineTwentyFiveComesBack) {
  test::ScriptedEnv s;
  showBar(s.env);
  const Screen before = s.env.screen;
  showFileInUse(s.env);
  EXPECT_EQ(s.terminal.lastShown().text(24, 0, 27), "File in use - please wait. ");
  EXPECT_EQ(s.env.screen, before);
}

}  // namespace
}  // namespace qrv
