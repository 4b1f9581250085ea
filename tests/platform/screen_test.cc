/*
 * Tests the text screen grid, which has 25 rows of 80 columns. It covers positions given as line
 * and column counted from 1, displays that continue after the last one, and definition lists that
 * share out one data string. It also covers clipping of writes that fall outside the grid, copying
 * cells between screens, and the code page 437 to Unicode tables.
 */
#include "platform/screen.h"

#include <gtest/gtest.h>

namespace qrv {
namespace {

TEST(ScreenDisplay, LlccIsOneBasedAndZeroContinuesAfterTheLastDisplay) {
  Screen screen;
  screen.display(2502, "ABC", 7);
  screen.display(0, "DE", 15);
  EXPECT_EQ(screen.text(24, 1, 5), "ABCDE");
  EXPECT_EQ(screen.cell(24, 4).attr, 15);
  EXPECT_EQ(screen.text(24, 0, 1), " ");
}

// 179 puts "XY" in the last two cells of row 0, so the next display at 0 wraps to row 1, column 0.
TEST(ScreenDisplay, AContinuedDisplayWrapsToTheNextLine) {
  Screen screen;
  screen.display(179, "XY", 7);
  screen.display(0, "Z", 7);
  EXPECT_EQ(screen.text(0, 78, 2), "XY");
  EXPECT_EQ(screen.text(1, 0, 1), "Z");
}

// Each item is position, length and attribute. Three characters go to row 2 from column 0, the
// next two follow at column 3, and the four at row 4, column 9 get "FG" plus two spaces of
// padding.
TEST(ScreenDisplay, ADefinitionTakesItsDataInTurnAndPadsWhatIsMissing) {
  Screen screen;
  std::vector<ScreenItem> items = {{301, 3, 7}, {0, 2, 15}, {510, 4, 0x70}};
  screen.displayDefinition(items, "ABCDEFG");
  EXPECT_EQ(screen.text(2, 0, 5), "ABCDE");
  EXPECT_EQ(screen.cell(2, 3).attr, 15);
  EXPECT_EQ(screen.text(4, 9, 4), "FG  ");
  EXPECT_EQ(screen.cell(4, 12).attr, 0x70);
}

// Any part of a write outside rows 0 to 24 or columns 0 to 79 is dropped. Cells that were never
// written read back as a space with attribute 7.
TEST(ScreenCells, WritesOutsideTheGridAreClipped) {
  Screen screen;
  screen.writeChars(-1, 0, "X", 7);
  screen.writeChars(25, 0, "X", 7);
  screen.writeAttr(3, 78, 10, 0x4F);
  screen.writeChars(0, 77, "12345", 7);
  screen.writeChars(1, -2, "abc", 7);
  EXPECT_EQ(screen.text(0, 77, 3), "123");
  EXPECT_EQ(screen.text(1, 0, 1), "c");
  EXPECT_EQ(screen.cell(3, 79).attr, 0x4F);
  std::string chars, attrs;
  screen.readCells(24, 78, 4, chars, attrs);
  EXPECT_EQ(chars, "    ");
  EXPECT_EQ(attrs, std::string(4, '\x07'));
}

TEST(ScreenCells, ReadCellsAndWriteCellsRoundTrip) {
  Screen screen;
  screen.writeChars(5, 10, "\xC9\xCD\xBB", 0x41);
  std::string chars, attrs;
  screen.readCells(5, 10, 3, chars, attrs);
  Screen other;
  other.writeCells(5, 10, chars, attrs);
  EXPECT_EQ(other, screen);
}

TEST(Cp437, BoxAndShadeCharactersBecomeUnicode) {
  EXPECT_EQ(cp437ToUtf8("\xC9\xCD\xBB\xB0\xB3 A"), "╔═╗░│ A");
  EXPECT_EQ(unicodeToCp437(U'╡'), 0xB5);
  EXPECT_EQ(unicodeToCp437(U'\u4E00'), '?');
  for (int c = 1; c < 256; ++c)
    EXPECT_EQ(unicodeToCp437(cp437ToUnicode()[static_cast<std::size_t>(c)]), c == 255 ? 255 : c)
        << c;
}

}  // namespace
}  // namespace qrv
