/*
 * Draws framed windows in single or double box characters with a centred, highlighted title and a
 * drop shadow, and saves and restores the screen cells beneath them. windDsp first derives the
 * frame and bright colours into the record, then draws. winSavScrn copies the window's rectangle
 * plus shadow into the save table picked by width, and winErasScrn writes that same table back.
 * Save and erase must therefore get the same position and width, and a second window of the same
 * width class replaces the first one's saved cells.
 */
#include "common/window.h"

#include <algorithm>

#include "common/frame.h"

namespace qrv {

namespace {

struct FrameChars {
  char topLeft, topRight, bottomLeft, bottomRight, horizontal, vertical;
};

FrameChars frameChars(char style) {
  using namespace cp437;
  if (style == 'S')
    return {kSingleTopLeft,     kSingleTopRight,   kSingleBottomLeft,
            kSingleBottomRight, kSingleHorizontal, kSingleVertical};
  if (style == 'D')
    return {kDoubleTopLeft,     kDoubleTopRight,   kDoubleBottomLeft,
            kDoubleBottomRight, kDoubleHorizontal, kDoubleVertical};
  // Any other style draws the border cells as spaces, so the window still fills its whole
  // rectangle.
  return {' ', ' ', ' ', ' ', ' ', ' '};
}

// Keeps the low byte only: 135 + 8 = 143 passes unchanged, 263 would become 7.
unsigned char attrOf(int value) { return static_cast<unsigned char>(value & 0xFF); }

// A border line of `width` cells: the two ends and the fill between them.
std::string borderLine(int width, char left, char fill, char right) {
  // Width 1 gives just the left character; zero or less gives an empty string.
  if (width <= 0) return {};
  std::string line(static_cast<std::size_t>(width), fill);
  line.front() = left;
  if (width > 1) line.back() = right;
  return line;
}

}  // namespace

int windowColor(std::optional<std::int64_t> stored) {
  // No value, 0, negatives and anything above 255 all give 65; 30 gives 30.
  if (!stored || *stored <= 0 || *stored > 255) return kDefaultWindowColor;
  return static_cast<int>(*stored);
}

int windowFrameColor(int winColor) {
  // WIN-WHITE: less 1 until one of 0, 16, ..., 128 is reached.
  int background = winColor;
  // Example: 65 gives 65 - 65 % 16 = 64, plus 7 = 71; 200 is held to 128, giving 135; 0 or less
  // gives 7.
  if (background >= 128)
    background = 128;
  else if (background <= 0)
    background = 0;
  else
    background -= background % 16;
  return background + 7;
}

void windDsp(Screen& screen, WindowRec& window) {
  const int row = window.winRow - 1;
  const int col = window.winCol - 1;
  const int width = window.winWidth;
  const int height = window.winHeight;
  window.winFrameColor = windowFrameColor(window.winColor);
  window.winBrightColor = window.winFrameColor + 7;
  const unsigned char color = attrOf(window.winColor);
  const FrameChars f = frameChars(window.winStyle);

  // Top line, with the title centred in it.
  std::string top = borderLine(width, f.topLeft, f.horizontal, f.topRight);
  int titleStart = 0;  // 1-based position in the top line; 0 = no title
  if (window.winTitleLen != 0) {
    // 1-based start of the title in the top line: width 32 and title length 20 give (32 - 20) / 2
    // = 6. A title as wide as the window or wider (start 0 or less) is not drawn.
    int start = (width - window.winTitleLen) / 2;
    if (start > 0 && start <= 74) {
      titleStart = start;
      std::string title = window.winTitle;
      title.resize(50, ' ');
      // The title is padded to 50 and cut at its first double space, and the count is held so that
      // its last character falls no further right than position 74 (start + count - 1 <= 74).
      std::size_t pair = title.find("  ");
      int own = pair == std::string::npos ? 50 : static_cast<int>(pair);
      int count = std::min(own, 75 - start);
      std::string line = top;
      line.resize(static_cast<std::size_t>(std::max(width, start - 1 + count)), ' ');
      line.replace(static_cast<std::size_t>(start - 1), static_cast<std::size_t>(count),
                   title.substr(0, static_cast<std::size_t>(count)));
      // The line is cut back to the window width, so a title running past the right border is cut
      // there.
      top = line.substr(0, static_cast<std::size_t>(std::max(width, 0)));
    }
  }
  screen.writeChars(row, col, top, color);
  // The highlight starts at col + titleStart, one cell right of the title's first character, and
  // covers winTitleLen - 2 cells, so in "[ X ]" both brackets keep the window colour.
  if (titleStart != 0)
    screen.writeAttr(row, col + titleStart, window.winTitleLen - 2,
                     attrOf(window.winFrameColor + 8));

  // Middle lines, each with its shadow on the right.
  const std::string middle = borderLine(width, f.vertical, ' ', f.vertical);
  for (int r = 1; r < height - 1; ++r) {
    screen.writeChars(row + r, col, middle, color);
    // The inner cells get the frame colour while the borders keep winColor; the two cells right of
    // the window take the shadow.
    screen.writeAttr(row + r, col + 1, width - 2, attrOf(window.winFrameColor));
    screen.writeAttr(row + r, col + width, 2, attrs::kShadow);
  }

  // Bottom line, its shadow on the right and the shadow row below.
  if (height >= 2) {
    screen.writeChars(row + height - 1, col,
                      borderLine(width, f.bottomLeft, f.horizontal, f.bottomRight), color);
    screen.writeAttr(row + height - 1, col + width, 2, attrs::kShadow);
  }
  // The shadow row lies below the bottom border, shifted two columns right and as wide as the
  // window; it falls inside the extra two rows and columns that winSavScrn saves.
  screen.writeAttr(row + height, col + 2, width, attrs::kShadow);
}

WinSaveTables::Table& WinSaveTables::tableFor(int winWidth) {
  // Widths up to 40 use the narrow table (42 cells = 40 + 2 shadow), 41-64 the wide one (66), 65
  // and up the extra-wide one (76).
  if (winWidth < 41) return narrow_;
  if (winWidth <= 64) return wide_;
  return extraWide_;
}

const WinSaveTables::Table& WinSaveTables::tableFor(int winWidth) const {
  // Reuses the non-const selection, which only picks a member and changes nothing.
  return const_cast<WinSaveTables*>(this)->tableFor(winWidth);
}

void WinSaveTables::clear() {
  for (Table* t : {&narrow_, &wide_, &extraWide_}) {
    t->chars.clear();
    t->attrs.clear();
  }
}

void winSavScrn(const Screen& screen, const WindowRec& window, WinSaveTables& tables) {
  WinSaveTables::Table& table = tables.tableFor(window.winWidth);
  const int row = window.winRow - 1, col = window.winCol - 1;
  const int height = window.winHeight + 2;
  // Cells are held to the table's row size, so columns past it are neither saved nor restored.
  const int cells = std::clamp(window.winWidth + 2, 0, table.cells);
  // assign drops any earlier save in this table before the new rows are read.
  table.chars.assign(static_cast<std::size_t>(std::clamp(height, 0, Screen::kRows)), {});
  table.attrs.assign(table.chars.size(), {});
  for (std::size_t r = 0; r < table.chars.size(); ++r)
    screen.readCells(row + static_cast<int>(r), col, cells, table.chars[r], table.attrs[r]);
}

void winErasScrn(Screen& screen, const WindowRec& window, const WinSaveTables& tables) {
  const WinSaveTables::Table& table = tables.tableFor(window.winWidth);
  const int row = window.winRow - 1, col = window.winCol - 1;
  // Bounded by the rows actually saved, so a table never saved or cleared writes nothing.
  const int height = std::min(window.winHeight + 2, static_cast<int>(table.chars.size()));
  const int cells = std::clamp(window.winWidth + 2, 0, table.cells);
  for (int r = 0; r < height; ++r) {
    const std::string& chars = table.chars[static_cast<std::size_t>(r)];
    const std::string& attrs = table.attrs[static_cast<std::size_t>(r)];
    std::size_t n = std::min(static_cast<std::size_t>(cells), chars.size());
    screen.writeCells(row + r, col, std::string_view(chars).substr(0, n),
                      std::string_view(attrs).substr(0, n));
  }
}

}  // namespace qrv
