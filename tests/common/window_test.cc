/*
 * Checks window drawing and the screen save/restore around it, all on an in-memory Screen. windDsp
 * draws a framed window from a WindowRec whose row and column are 1-based, writes the derived
 * frame and bright colours back into the record, and shades a shadow to the right of and below the
 * window. winSavScrn must run before windDsp so that winErasScrn can put back the covered cells,
 * shadow included, from WinSaveTables. Nested windows are erased in the reverse of their save
 * order. windowFrameColor and windowColor are each checked against a table of cases.
 */
#include "common/window.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>

#include "common/frame.h"

namespace qrv {
namespace {

// A screen whose every cell differs, so any restore that is off by a cell shows.
Screen patterned() {
  // Character 'A' + (r*7 + c) % 26 and attribute (r + c) % 128 both change by one between
  // horizontal neighbours, so a restore that is shifted by a cell fails on both.
  Screen screen;
  for (int r = 0; r < Screen::kRows; ++r)
    for (int c = 0; c < Screen::kCols; ++c)
      screen.writeChars(r, c, std::string(1, static_cast<char>('A' + (r * 7 + c) % 26)),
                        static_cast<unsigned char>((r + c) % 128));
  return screen;
}

// A 32 by 8 single-framed window at 1-based row 5, column 10, with a 20-character title. Each test
// changes fields starting from this record.
WindowRec securityChoices() {
  WindowRec w;
  w.winRow = 5;
  w.winCol = 10;
  w.winColor = 65;
  w.winHeight = 8;
  w.winWidth = 32;
  w.winTitle = "[ SECURITY CHOICES ]";
  w.winTitleLen = 20;
  w.winStyle = 'S';
  return w;
}

TEST(WindDsp, TheTitleIsCentredAndItsInnerTextIsBright) {
  Screen screen;
  WindowRec w = securityChoices();
  windDsp(screen, w);
  // winRow 5 and winCol 10 become row 4 and column 9. The title starts at window column (32 - 20)
  // / 2 = 6, which is screen column 9 + 6 - 1 = 14, and its closing bracket falls on window column
  // 25.
  const int row = 4, left = 9;  // 0-based
  // Window column n is screen column left + n - 1.
  EXPECT_EQ(screen.text(row, left + 5, 1), "[");
  EXPECT_EQ(screen.text(row, left + 24, 1), "]");
  EXPECT_EQ(screen.text(row, left + 5, 20), "[ SECURITY CHOICES ]");
  EXPECT_EQ(screen.text(row, left, 5), "\xDA\xC4\xC4\xC4\xC4");
  EXPECT_EQ(screen.text(row, left + 31, 1), "\xBF");
  // Only the 18 cells between the brackets take the bright attribute 79.
  for (int c = left + 6; c < left + 24; ++c) EXPECT_EQ(screen.cell(row, c).attr, 79) << c;
  EXPECT_EQ(screen.cell(row, left + 5).attr, 65);   // "[" keeps the window colour
  EXPECT_EQ(screen.cell(row, left + 24).attr, 65);  // so does "]"
  // windDsp writes the derived colours into the record: frame colour 71 comes from colour 65,
  // matching the windowFrameColor cases.
  EXPECT_EQ(w.winFrameColor, 71);
  EXPECT_EQ(w.winBrightColor, 78);
  EXPECT_EQ(w.winRow, 5);  // the record keeps its 1-based position
}

TEST(WindDsp, NoTitleGivesAnUnbrokenTopBorder) {
  Screen screen;
  WindowRec w = securityChoices();
  w.winTitleLen = 0;
  windDsp(screen, w);
  // With no title, the top row is a corner byte, 30 border bytes and the other corner byte, 32
  // cells in all.
  EXPECT_EQ(screen.text(4, 9, 32), "\xDA" + std::string(30, '\xC4') + "\xBF");
}

TEST(WindDsp, DoubleFrameAndTheInnerArea) {
  Screen screen;
  WindowRec w = securityChoices();
  w.winStyle = 'D';
  w.winTitleLen = 0;
  windDsp(screen, w);
  EXPECT_EQ(screen.text(4, 9, 32), "\xC9" + std::string(30, '\xCD') + "\xBB");
  EXPECT_EQ(screen.text(5, 9, 32), "\xBA" + std::string(30, ' ') + "\xBA");
  EXPECT_EQ(screen.text(11, 9, 32), "\xC8" + std::string(30, '\xCD') + "\xBC");
  EXPECT_EQ(screen.cell(5, 9).attr, 65);   // the border in the window colour
  EXPECT_EQ(screen.cell(5, 10).attr, 71);  // the inside grey on the background
}

TEST(WindDsp, AnotherStyleGivesColouredSpacesWithAShadow) {
  Screen screen = patterned();
  WindowRec w = securityChoices();
  // 'X' is neither 'S' nor 'D', so the whole 32 by 8 area becomes spaces with no frame. The shadow
  // is still drawn, and it is checked at column 41, which is left 9 + width 32.
  w.winStyle = 'X';
  w.winTitleLen = 0;
  windDsp(screen, w);
  for (int r = 4; r <= 11; ++r) EXPECT_EQ(screen.text(r, 9, 32), std::string(32, ' ')) << r;
  EXPECT_EQ(screen.cell(6, 41).attr, attrs::kShadow);
}

TEST(WindDsp, TheShadowStartsOnTheSecondRowAndChangesOnlyAttributes) {
  Screen before = patterned();
  Screen screen = before;
  WindowRec w = securityChoices();
  windDsp(screen, w);
  // With left 9 and width 32, the right shadow covers columns 41 and 42 on rows 5 to 11. The
  // bottom shadow on row 12 runs from column 11 to 42, two columns right of the frame.
  const int top = 4, left = 9, width = 32, height = 8;
  // Top row: nothing right of the window changes.
  EXPECT_EQ(screen.cell(top, left + width), before.cell(top, left + width));
  // Rows 2 .. height: two shadow cells right of the window, characters kept.
  for (int r = top + 1; r < top + height; ++r)
    for (int c = left + width; c < left + width + 2; ++c) {
      EXPECT_EQ(screen.cell(r, c).attr, attrs::kShadow) << r << "," << c;
      EXPECT_EQ(screen.cell(r, c).ch, before.cell(r, c).ch);
    }
  // The row below: width cells from two columns right of the left border.
  EXPECT_EQ(screen.cell(top + height, left + 1), before.cell(top + height, left + 1));
  for (int c = left + 2; c < left + 2 + width; ++c) {
    EXPECT_EQ(screen.cell(top + height, c).attr, attrs::kShadow) << c;
    EXPECT_EQ(screen.cell(top + height, c).ch, before.cell(top + height, c).ch);
  }
  EXPECT_EQ(screen.cell(top + height, left + 2 + width),
            before.cell(top + height, left + 2 + width));
}

TEST(WindowFrameColor, IsTheBackgroundPlusSeven) {
  struct {
    int color, frame;
  } cases[] = {{65, 71}, {30, 23}, {97, 103}, {128, 135}, {200, 135}, {0, 7}, {16, 23}, {15, 7}};
  for (const auto& c : cases) EXPECT_EQ(windowFrameColor(c.color), c.frame) << c.color;
}

TEST(WindowColor, ZeroAndWhatIsNoAttributeMean65) {
  // A stored value from 1 to 255 is used as it is. Zero, no value, and anything outside 1 to 255,
  // such as 256, 65535 or -3, fall back to 65.
  struct {
    std::optional<std::int64_t> stored;
    int color;
  } cases[] = {{0, 65}, {std::nullopt, 65}, {256, 65},  {65535, 65}, {-3, 65},
               {1, 1},  {30, 30},           {128, 128}, {255, 255}};
  // -999 only labels the no-value case in the failure message.
  for (const auto& c : cases) EXPECT_EQ(windowColor(c.stored), c.color) << c.stored.value_or(-999);
}

TEST(WindDsp, ATitleTooWideForTheWindowIsNotShown) {
  Screen screen;
  WindowRec w = securityChoices();
  w.winWidth = 24;
  w.winTitleLen = 24;  // start (24 - 24) / 2 = 0: no title
  windDsp(screen, w);
  EXPECT_EQ(screen.text(4, 9, 24), "\xDA" + std::string(22, '\xC4') + "\xBF");
}

TEST(WindowSave, EraseRestoresTheWindowAndItsShadow) {
  const Screen before = patterned();
  Screen screen = before;
  WinSaveTables tables;
  WindowRec w = securityChoices();
  // Saving has to come before drawing, because it records the cells that the window and its shadow
  // are about to cover.
  winSavScrn(screen, w, tables);
  windDsp(screen, w);
  EXPECT_NE(screen, before);
  winErasScrn(screen, w, tables);
  EXPECT_EQ(screen, before);
}

TEST(WindowSave, ANarrowWindowOverAWideOneRestoresBoth) {
  const Screen before = patterned();
  Screen screen = before;
  WinSaveTables tables;
  WindowRec entry = securityChoices();
  entry.winWidth = 48;
  WindowRec help = securityChoices();
  help.winRow = 8;
  help.winCol = 30;
  help.winWidth = 24;
  // The help window at row 8, column 30 lies over the 48-wide entry window. Erasing help first
  // must restore the entry window exactly, and erasing entry afterwards must restore the original
  // screen, so the tables hold both saves at once.
  winSavScrn(screen, entry, tables);
  windDsp(screen, entry);
  const Screen withEntry = screen;
  winSavScrn(screen, help, tables);
  windDsp(screen, help);
  winErasScrn(screen, help, tables);
  EXPECT_EQ(screen, withEntry);
  winErasScrn(screen, entry, tables);
  EXPECT_EQ(screen, before);
}

TEST(WindowSave, The74ColumnWindowIsSavedWhole) {
  const Screen before = patterned();
  Screen screen = before;
  WinSaveTables tables;
  // In 0-based terms the frame spans columns 1 to 74 with shadow columns 75 and 76, and rows 8 to
  // 20 with the bottom shadow on row 21. All of it must come back from a single save.
  WindowRec detail = securityChoices();
  detail.winRow = 9;
  detail.winCol = 2;
  detail.winHeight = 13;
  detail.winWidth = 74;
  winSavScrn(screen, detail, tables);
  windDsp(screen, detail);
  winErasScrn(screen, detail, tables);
  EXPECT_EQ(screen, before);
}

TEST(WindowSave, AWindowAtTheScreenEdgeIsClippedNotOverrun) {
  const Screen before = patterned();
  Screen screen = before;
  WinSaveTables tables;
  WindowRec w = securityChoices();
  // Top row 19 with height 6 puts the bottom shadow on row 25, and left 59 with width 32 reaches
  // column 92. Cells past the screen edge must be skipped on save, draw and erase alike.
  w.winRow = 20;
  w.winCol = 60;
  w.winHeight = 6;
  winSavScrn(screen, w, tables);
  windDsp(screen, w);
  winErasScrn(screen, w, tables);
  EXPECT_EQ(screen, before);
}

TEST(WindowSave, EraseWithNothingSavedChangesNothing) {
  const Screen before = patterned();
  Screen screen = before;
  WinSaveTables tables;
  // Erasing a window that was never saved must leave the screen unchanged.
  winErasScrn(screen, securityChoices(), tables);
  EXPECT_EQ(screen, before);
}

}  // namespace
}  // namespace qrv
