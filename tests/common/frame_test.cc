#include "common/frame.h"

#include <gtest/gtest.h>

#include "common/keybar.h"
#include "common/link_parms.h"

namespace qrv {
namespace {

TEST(Frame, LinesOneTwoAndTwentyFour) {
  Screen screen;
  showFrame(screen, "GREEN ACRES FARM AND RANCH COMPANY", "12/31/26");
  // The company name is cut to 30 characters, so the banner's bars fall at columns 30 and 49
  // (counting from 0); the date fills columns 71 to 78 and column 79 stays blank.
  EXPECT_EQ(cp437ToUtf8(screen.text(0)),
            "GREEN ACRES FARM AND RANCH COM│ Q U O R V E L    │                     12/31/26 ");
  EXPECT_EQ(
      cp437ToUtf8(screen.text(1)), "╞" + std::string() + [] {
        std::string s;
        for (int c = 2; c <= 79; ++c) s += (c == 31 || c == 50) ? "╧" : "═";
        return s;
      }() + "╡");
  std::string line24 = "╞";
  for (int c = 2; c <= 33; ++c) line24 += "═";
  // One corner, 32 rules for columns 2 to 33, the 12 characters of the caption at 34 to 45, 34
  // rules for 46 to 79 and the closing corner make the 80 columns.
  line24 += "[ MESSAGES ]";
  for (int c = 46; c <= 79; ++c) line24 += "═";
  line24 += "╡";
  EXPECT_EQ(cp437ToUtf8(screen.text(23)), line24);
  // The banner and " MESSAGES " in the highlight attribute, the brackets and the rest not.
  for (int c = 31; c <= 48; ++c) EXPECT_EQ(screen.cell(0, c).attr, attrs::kHighlight) << c;
  EXPECT_EQ(screen.cell(0, 30).attr, attrs::kNormal);
  EXPECT_EQ(screen.cell(0, 49).attr, attrs::kNormal);
  for (int c = 34; c <= 43; ++c) EXPECT_EQ(screen.cell(23, c).attr, attrs::kHighlight) << c;
  EXPECT_EQ(screen.cell(23, 33).attr, attrs::kNormal);
  EXPECT_EQ(screen.cell(23, 44).attr, attrs::kNormal);
}

TEST(Frame, FromLinkParms) {
  LinkParms parms;
  parms.setText(LP_CO_NAME, "ACME");
  parms.setText(LP_DATE, "260105");
  Screen screen;
  showFrame(screen, parms);
  EXPECT_EQ(screen.text(0, 0, 4), "ACME");
  EXPECT_EQ(screen.text(0, 71, 8), "01/05/26");
}

TEST(FrameDate, FormatsAndSuppressesLeadingZeros) {
  EXPECT_EQ(frameDate("261231"), "12/31/26");
  EXPECT_EQ(frameDate("260105"), "01/05/26");
  EXPECT_EQ(frameDate("26010"), "        ");
  EXPECT_EQ(frameDate("2601x5"), "        ");
  struct {
    const char* date;
    const char* shown;
  } cases[] = {{"01/05/26", " 1/05/26"},
               {"12/31/26", "12/31/26"},
               {"10/01/00", "10/01/00"},
               {"00/00/05", "       5"},
               {"00/00/00", "        "}};
  // Zeros are blanked from the left up to the first nonzero digit, slashes included, so 00/00/05
  // keeps only the 5 and an all-zero date is wholly blank.
  for (const auto& c : cases) EXPECT_EQ(suppressLeadingZeros(c.date), c.shown) << c.date;
}

TEST(KeyBar, TenSlotsOfSevenInTheHighlightAttribute) {
  Screen screen;
  screen.display(2501, "old message", attrs::kNormal);
  KeyBar bar;
  bar.set(1, caption::kHelp)
      .set(7, caption::kArrows)
      .set(9, caption::kEnter)
      .set(10, caption::kEscAbort);
  showKeyBar(screen, bar);
  // Each slot is 7 characters with one blank column after it, so slot n starts at 8 × (n − 1):
  // slot 7 at 48, slot 9 at 64, slot 10 at 72; the message shown earlier is overwritten.
  std::string expected(80, ' ');
  expected.replace(0, 7, "F1=HELP");
  expected.replace(48, 7, "\x18\x19=NXLN");
  expected.replace(64, 7, "\x11\xD9=SELC");
  expected.replace(72, 7, "Esc=ABT");
  EXPECT_EQ(screen.text(24), expected);
  EXPECT_EQ(cp437ToUtf8(caption::kArrows), "↑↓=NXLN");
  EXPECT_EQ(cp437ToUtf8(caption::kEnter), "◄┘=SELC");
  for (int slot = 1; slot <= 10; ++slot)
    for (int i = 0; i < 7; ++i)
      EXPECT_EQ(screen.cell(24, keyBarColumn(slot) - 1 + i).attr, attrs::kHighlight);
  EXPECT_EQ(screen.cell(24, 7).attr, attrs::kNormal);  // between slots
}

TEST(KeyBar, CaptionsAreSevenCharacters) {
  for (std::string_view c :
       {caption::kHelp, caption::kTop, caption::kChange, caption::kF4Blank, caption::kSelect,
        caption::kSearch, caption::kDelete, caption::kPrint, caption::kAdd, caption::kQuickSave,
        caption::kPgDnBottom, caption::kBottom, caption::kPgUpTop, caption::kArrows,
        caption::kEscAbort, caption::kEnter, caption::kDoubleArrow})
    EXPECT_EQ(c.size(), 7u) << c;
  EXPECT_EQ(cp437ToUtf8(caption::kDoubleArrow), "↕=NXTLN");
  KeyBar bar;
  bar.set(2, "F4=ZOOMING").set(11, "nothing");
  EXPECT_EQ(bar.slot(2), "F4=ZOOM");
}

TEST(LinkParms, FieldsAtTheirOffsets) {
  LinkParms parms;
  parms.setText(LP_WRITE_FLAG, "W");
  parms.setText(LP_MENU_MAIN, "2");
  parms.setText(LP_MENU_SUB, "3");
  parms.setText(LP_CO_NAME, "ACME");
  parms.setNumber(LP_NUM_41, 7);
  parms.setText(LP_DATE, "261231");
  parms.setNumber(LP_COLOR_1, 65);
  parms.setNumber(LP_COLOR_2, 0x1234);
  parms.setText(LP_PRINTER, "2");
  parms.setNumber(LP_BEEP_LEN, 5);
  // The 60 bytes in order: flag at 0, menu digits at 2 and 3, name 6 to 40, a three-digit zoned
  // number at 41, date 44 to 49, two 16-bit binary values high byte first at 50 to 53, printer at
  // 54 and the beep length digit at 59.
  std::string bytes(parms.data.begin(), parms.data.end());
  ASSERT_EQ(bytes.size(), 60u);
  EXPECT_EQ(bytes.substr(0, 4), "W 23");
  EXPECT_EQ(bytes.substr(6, 35), "ACME" + std::string(31, ' '));
  EXPECT_EQ(bytes.substr(41, 3), "007");
  EXPECT_EQ(bytes.substr(44, 6), "261231");
  EXPECT_EQ(bytes.substr(50, 4), std::string("\x00\x41\x12\x34", 4));
  EXPECT_EQ(bytes[54], '2');
  EXPECT_EQ(bytes[59], '5');
  EXPECT_EQ(beepLengthOf(parms), 5);
}

TEST(LinkParms, CopiedFromAndToParameterSpans) {
  ByteVector area(64, '*');
  LinkParms parms;
  parms.setText(LP_CO_NAME, "ACME");
  parms.copyTo(area);
  EXPECT_EQ(area[60], '*');  // the four bytes past the record are not touched
  EXPECT_EQ(LinkParms::from(area), parms);
  ByteVector shortArea(10, 'x');
  // From an area shorter than the record, the missing bytes come back as spaces: the ten 'x' bytes
  // fill only the name's first four.
  LinkParms padded = LinkParms::from(shortArea);
  EXPECT_EQ(padded.text(LP_CO_NAME), "xxxx" + std::string(31, ' '));
}

TEST(LinkParms, ABadBeepLengthDigitBeepsTheShortest) {
  LinkParms parms;
  // An unset record is all spaces; both a space and the digit 4 give the shortest length 1, while
  // 7 is kept.
  EXPECT_EQ(beepLengthOf(parms), 1);  // a space
  parms.setNumber(LP_BEEP_LEN, 4);
  EXPECT_EQ(beepLengthOf(parms), 1);
  parms.setNumber(LP_BEEP_LEN, 7);
  EXPECT_EQ(beepLengthOf(parms), 7);
}

}  // namespace
}  // namespace qrv
