#pragma once
// The 25 x 80 text screen: one code-page-437 character byte and one attribute byte per cell
// (attribute = background x 16 + foreground, 128 the blink bit). Every program draws here;
// a Terminal shows it. Low-level cell operations take 0-based row and column; the display
// operations take a position LLCC counted from 1, where 0 means "right after the last one".
// Writes that fall outside the grid are clipped, never undefined.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qrv {

// Attributes the whole system shares. "Highlight" is high intensity, as a screen definition's
// HIGHLIGHT means: bright white on black. Input fields are shown in reverse video while they are
// accepted.
namespace attrs {
inline constexpr unsigned char kNormal = 7;      // grey on black
inline constexpr unsigned char kHighlight = 15;  // bright white on black
inline constexpr unsigned char kReverse = 0x70;  // black on grey
inline constexpr unsigned char kInput = 0x70;    // a field while it is accepted
inline constexpr unsigned char kShadow = 7;      // window shadow
}  // namespace attrs

struct Cell {
  unsigned char ch = ' ';
  unsigned char attr = 7;
  friend bool operator==(const Cell&, const Cell&) = default;
};

// One item of a screen definition: where, how long and in which attribute. Its data is taken in
// turn from the definition's data area.
struct ScreenItem {
  int llcc = 0;  // 0 = right after the previous item
  int length = 0;
  unsigned char attr = 7;
};

class Screen {
 public:
  static constexpr int kRows = 25;
  static constexpr int kCols = 80;

  Screen();

  // Low-level cell services (0-based).
  void writeChars(int row, int col, std::string_view chars, unsigned char attr);
  void writeAttr(int row, int col, int count, unsigned char attr);
  void readCells(int row, int col, int count, std::string& chars, std::string& attrs) const;
  void writeCells(int row, int col, std::string_view chars, std::string_view attrs);

  // Display a literal or field at LLCC (1-based; 0 continues after the last display).
  void display(int llcc, std::string_view text, unsigned char attr);
  // Display a screen definition: each item takes its `length` bytes in turn from `data`
  // (missing data shows as spaces).
  void displayDefinition(const std::vector<ScreenItem>& items, std::string_view data);

  void clear(unsigned char attr = 7);
  void clearRow(int row, unsigned char attr = 7);

  const Cell& cell(int row, int col) const { return cells_[index(row, col)]; }
  // The characters of a row (or part of it) as code-page-437 bytes.
  std::string text(int row, int col = 0, int count = kCols) const;

  // Cursor (0-based), shown by the terminal while a field is accepted.
  void setCursor(int row, int col, bool visible = true);
  int cursorRow() const { return cursorRow_; }
  int cursorCol() const { return cursorCol_; }
  bool cursorVisible() const { return cursorVisible_; }

  // Position after the last display, as LLCC 0 uses it.
  int nextRow() const { return nextRow_; }
  int nextCol() const { return nextCol_; }

  friend bool operator==(const Screen& a, const Screen& b) { return a.cells_ == b.cells_; }

 private:
  static int index(int row, int col) { return row * kCols + col; }
  std::array<Cell, kRows * kCols> cells_;
  int cursorRow_ = 0, cursorCol_ = 0;
  bool cursorVisible_ = false;
  int nextRow_ = 0, nextCol_ = 0;
};

// Code page 437 to Unicode, for terminals and the text dumps of the headless driver.
std::u32string_view cp437ToUnicode();
std::string cp437ToUtf8(std::string_view cp437);
// Unicode code point back to a code-page-437 byte; '?' when there is none.
unsigned char unicodeToCp437(char32_t cp);

}  // namespace qrv
