/*
 * Keeps a 25 x 80 grid of character and attribute bytes and writes into it by 0-based row and
 * column, clipping anything off the grid. display and displayDefinition sit on top of writeChars
 * and add the 1-based LLCC position. They also keep nextRow_/nextCol_, so LLCC 0 continues where
 * the last display ended; clear resets that position. The cursor is kept apart from the cells and
 * is clamped into the grid. The code-page-437 helpers share one lazily built 256-entry table:
 * cp437ToUtf8 reads it forward and unicodeToCp437 searches it backward.
 */
#include "platform/screen.h"

#include <algorithm>

namespace qrv {

Screen::Screen() { clear(); }

// A row off the grid drops the whole write; columns left of 0 are skipped and the rest is cut at
// column 80, so nothing wraps to the next row.
void Screen::writeChars(int row, int col, std::string_view chars, unsigned char attr) {
  if (row < 0 || row >= kRows) return;
  for (std::size_t i = 0; i < chars.size(); ++i) {
    int c = col + static_cast<int>(i);
    if (c < 0) continue;
    if (c >= kCols) break;
    cells_[index(row, c)] = Cell{static_cast<unsigned char>(chars[i]), attr};
  }
}

void Screen::writeAttr(int row, int col, int count, unsigned char attr) {
  if (row < 0 || row >= kRows) return;
  for (int c = std::max(col, 0); c < std::min(col + count, kCols); ++c) cells_[index(row, c)].attr = attr;
}

void Screen::readCells(int row, int col, int count, std::string& chars, std::string& attrs) const {
  // The outputs are first filled with blanks in attribute 7, so positions off the grid read as
  // empty normal cells; a negative count gives two empty strings.
  chars.assign(static_cast<std::size_t>(std::max(count, 0)), ' ');
  attrs.assign(static_cast<std::size_t>(std::max(count, 0)), static_cast<char>(7));
  if (row < 0 || row >= kRows) return;
  for (int i = 0; i < count; ++i) {
    int c = col + i;
    if (c < 0 || c >= kCols) continue;
    chars[static_cast<std::size_t>(i)] = static_cast<char>(cells_[index(row, c)].ch);
    attrs[static_cast<std::size_t>(i)] = static_cast<char>(cells_[index(row, c)].attr);
  }
}

void Screen::writeCells(int row, int col, std::string_view chars, std::string_view attrs) {
  if (row < 0 || row >= kRows) return;
  // Only as many cells as both strings cover are written, so a shorter attrs string shortens the
  // write.
  std::size_t n = std::min(chars.size(), attrs.size());
  for (std::size_t i = 0; i < n; ++i) {
    int c = col + static_cast<int>(i);
    if (c < 0) continue;
    if (c >= kCols) break;
    cells_[index(row, c)] = Cell{static_cast<unsigned char>(chars[i]), static_cast<unsigned char>(attrs[i])};
  }
}

void Screen::display(int llcc, std::string_view text, unsigned char attr) {
  int row = nextRow_, col = nextCol_;
  // LLCC 2508 gives row 24, column 7 (0-based); LLCC 0 keeps the position after the last display.
  if (llcc != 0) {
    row = llcc / 100 - 1;
    col = llcc % 100 - 1;
  }
  writeChars(row, col, text, attr);
  // The next position wraps by whole rows: column 75 plus 10 characters gives end 85, so the next
  // display starts on the following row at column 5. That row may lie past the grid, and
  // writeChars then drops the text.
  int end = col + static_cast<int>(text.size());
  nextRow_ = row + end / kCols;
  nextCol_ = end % kCols;
}

void Screen::displayDefinition(const std::vector<ScreenItem>& items, std::string_view data) {
  std::size_t pos = 0;
  for (const ScreenItem& item : items) {
    // Each field is padded with spaces to its item's length. With data "ABCDE" and lengths 3 and
    // 4, the items show "ABC" and "DE  "; items past the data show blanks.
    std::string field(static_cast<std::size_t>(item.length), ' ');
    if (pos < data.size()) {
      std::size_t n = std::min(data.size() - pos, field.size());
      field.replace(0, n, data.substr(pos, n));
    }
    pos += static_cast<std::size_t>(item.length);
    display(item.llcc, field, item.attr);
  }
}

void Screen::clear(unsigned char attr) {
  cells_.fill(Cell{' ', attr});
  nextRow_ = nextCol_ = 0;
}

void Screen::clearRow(int row, unsigned char attr) { writeChars(row, 0, std::string(kCols, ' '), attr); }

std::string Screen::text(int row, int col, int count) const {
  std::string chars, attrs;
  readCells(row, col, count, chars, attrs);
  return chars;
}

void Screen::setCursor(int row, int col, bool visible) {
  cursorRow_ = std::clamp(row, 0, kRows - 1);
  cursorCol_ = std::clamp(col, 0, kCols - 1);
  cursorVisible_ = visible;
}

std::u32string_view cp437ToUnicode() {
  static const std::u32string table = [] {
    std::u32string t(256, U' ');
    // The first 32 byte values take their code points from low, 32 to 126 map to themselves, 127
    // is set on its own and 128 to 255 come from high.
    static const char32_t low[32] = {0x0020, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,
                                     0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,
                                     0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,
                                     0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC};
    static const char32_t high[128] = {
        0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8,
        0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2,
        0x00FB, 0x00F9, 0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192, 0x00E1,
        0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA, 0x00BF, 0x2310, 0x00AC, 0x00BD,
        0x00BC, 0x00A1, 0x00AB, 0x00BB, 0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562,
        0x2556, 0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510, 0x2514, 0x2534,
        0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F, 0x255A, 0x2554, 0x2569, 0x2566, 0x2560,
        0x2550, 0x256C, 0x2567, 0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,
        0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580, 0x03B1, 0x00DF, 0x0393,
        0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4, 0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6,
        0x03B5, 0x2229, 0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248, 0x00B0,
        0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0};
    for (int i = 0; i < 32; ++i) t[static_cast<std::size_t>(i)] = low[i];
    for (int i = 32; i < 127; ++i) t[static_cast<std::size_t>(i)] = static_cast<char32_t>(i);
    t[127] = 0x2302;
    for (int i = 0; i < 128; ++i) t[static_cast<std::size_t>(128 + i)] = high[i];
    return t;
  }();
  return table;
}

std::string cp437ToUtf8(std::string_view cp437) {
  std::string out;
  out.reserve(cp437.size());
  auto table = cp437ToUnicode();
  for (char c : cp437) {
    char32_t u = table[static_cast<unsigned char>(c)];
    // Every table entry fits in four hex digits, so the one-, two- and three-byte UTF-8 forms
    // cover all of them.
    if (u < 0x80) {
      out += static_cast<char>(u);
    } else if (u < 0x800) {
      out += static_cast<char>(0xC0 | (u >> 6));
      out += static_cast<char>(0x80 | (u & 0x3F));
    } else {
      out += static_cast<char>(0xE0 | (u >> 12));
      out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (u & 0x3F));
    }
  }
  return out;
}

unsigned char unicodeToCp437(char32_t cp) {
  // Printable ASCII maps straight back; any other code point is found by a linear search that
  // returns the first byte whose entry matches.
  if (cp >= 32 && cp < 127) return static_cast<unsigned char>(cp);
  auto table = cp437ToUnicode();
  for (std::size_t i = 0; i < table.size(); ++i)
    if (table[i] == cp) return static_cast<unsigned char>(i);
  return '?';
}

}  // namespace qrv
