#pragma once
// Framed, shadowed windows: the window record, WIND-DSP (draw), WIN-SAV-SCRN (save the cells a
// window will cover, shadow included) and WIN-ERAS-SCRN (put them back).
//
//   WindowRec w = titledWindow(5, 24, 16, 32, 65, "[ SECURITY CHOICES ]");
//   winSavScrn(env.screen, w, saveTables_);
//   windDsp(env.screen, w);
//   ... the window's content ...
//   winErasScrn(env.screen, w, saveTables_);
//
// Row and column stay 1-based in the record: the steps work on 0-based copies, so one record
// serves save, draw and erase alike. WIND-DSP sets winFrameColor and winBrightColor.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/screen.h"

namespace qrv {

// WINDOW-REC.
struct WindowRec {
  int winRow = 1;          // top row, 1-based (the row of the top border)
  int winCol = 1;          // left column, 1-based (the column of the left border)
  int winColor = 65;       // attribute of the window
  int winFrameColor = 0;   // set by windDsp: background of winColor + 7
  int winBrightColor = 0;  // set by windDsp: winFrameColor + 7
  int winHeight = 3;       // rows including both borders
  int winWidth = 24;       // columns including both borders: 24, 32, 40, 48, 64 or 74
  std::string winTitle;    // normally in brackets: "[ SECURITY CHOICES ]"
  int winTitleLen = 0;     // length of the title to centre; 0 = no title
  char winStyle = 'S';     // 'S' single frame, 'D' double frame, anything else: no frame
};

// A window record at row/col (1-based) of height x width in color, with its title centred on
// the top border (winTitleLen is the title's length; an empty title gives an untitled window).
inline WindowRec titledWindow(int row, int col, int height, int width, int color, std::string title,
                              char style = 'S') {
  const int titleLen = static_cast<int>(title.size());
  return WindowRec{.winRow = row,
                   .winCol = col,
                   .winColor = color,
                   .winHeight = height,
                   .winWidth = width,
                   .winTitle = std::move(title),
                   .winTitleLen = titleLen,
                   .winStyle = style};
}

// The attribute a window is drawn in from a stored window colour (CO-COLOR-1 and CO-COLOR-2 of
// the company record, LP-COLOR-1 and LP-COLOR-2 of LINK-PARMS): 0, what a record holds before a
// colour was ever chosen, means 65; so do bytes that do not read and a value that is no screen
// attribute (above 255). Every program that draws with the window colours takes them through it.
inline constexpr int kDefaultWindowColor = 65;
int windowColor(std::optional<std::int64_t> stored);

// The grey-on-background colour of a window colour: its background part (the colour less 1
// until it is one of 0, 16, ..., 128) + 7. 65 gives 71, 30 gives 23, 128 and more give 135.
int windowFrameColor(int winColor);

// WIND-DSP: draws the window (frame, title, inner area, shadow). Does not save what is under it.
void windDsp(Screen& screen, WindowRec& window);

// WIN-SAVE-TABLE: a program's save tables. A window narrower than 41 columns is saved in the
// narrow table (42 cells a row), one of 41 to 64 columns in the wide table (66 cells), one wider
// than 64 (the 74-column detail windows) in the extra-wide table (76 cells). Each table holds
// one window at a time, so a narrow window may be opened over a wide one and both restored.
class WinSaveTables {
 public:
  static constexpr int kRows = 22;
  void clear();

 private:
  friend void winSavScrn(const Screen&, const WindowRec&, WinSaveTables&);
  friend void winErasScrn(Screen&, const WindowRec&, const WinSaveTables&);
  struct Table {
    int cells = 0;                   // cells a row
    std::vector<std::string> chars;  // one entry a saved row
    std::vector<std::string> attrs;
  };
  Table& tableFor(int winWidth);
  const Table& tableFor(int winWidth) const;
  Table narrow_{42, {}, {}};
  Table wide_{66, {}, {}};
  Table extraWide_{76, {}, {}};
};

// WIN-SAV-SCRN: saves the window's rectangle enlarged by two rows down and two columns right.
void winSavScrn(const Screen& screen, const WindowRec& window, WinSaveTables& tables);
// WIN-ERAS-SCRN: writes the saved rows back at the window's rectangle (window and shadow go).
// A table with nothing saved writes nothing.
void winErasScrn(Screen& screen, const WindowRec& window, const WinSaveTables& tables);

}  // namespace qrv
