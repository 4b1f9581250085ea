#include "common/keybar.h"

namespace qrv {

KeyBar& KeyBar::set(int slot, std::string_view text) {
  if (slot < 1 || slot > kSlots) return *this;
  // Cutting and then padding keeps every slot exactly seven characters, so a caption never runs
  // into the next column.
  std::string caption(text.substr(0, kCaptionLength));
  caption.resize(kCaptionLength, ' ');
  slots_[static_cast<std::size_t>(slot - 1)] = caption;
  return *this;
}

KeyBar& KeyBar::clear() {
  slots_.fill(std::string(caption::kBlank));
  return *this;
}

void showKeyBar(Screen& screen, const KeyBar& bar) {
  screen.clearRow(24, attrs::kNormal);
  for (int slot = 1; slot <= KeyBar::kSlots; ++slot)
    screen.writeChars(24, keyBarColumn(slot) - 1, bar.slot(slot), attrs::kHighlight);
}

SavedLine saveLine25(const Screen& screen) {
  SavedLine line;
  // Reads all Screen::kCols cells of row 24 with their attributes, so restoreLine25 puts back the
  // colours as well as the text.
  screen.readCells(24, 0, Screen::kCols, line.chars, line.attrs);
  return line;
}

void restoreLine25(Screen& screen, const SavedLine& line) {
  screen.writeCells(24, 0, line.chars, line.attrs);
}

KeyBar maintenanceMainKeyBar() {
  KeyBar bar;
  bar.set(1, caption::kHelp)
      .set(5, caption::kSearch)
      .set(7, caption::kPrint)
      .set(8, caption::kAdd)
      .set(10, caption::kEscAbort);
  return bar;
}

KeyBar maintenanceListKeyBar() {
  KeyBar bar;
  bar.set(1, caption::kHelp)
      .set(2, caption::kPgUpTop)
      .set(3, caption::kChange)
      .set(4, caption::kPgDnBottom)
      .set(5, caption::kArrows)
      .set(6, caption::kDelete)
      .set(7, caption::kPrint)
      .set(8, caption::kAdd)
      .set(9, caption::kEnter);
  return bar;
}

KeyBar maintenanceEntryKeyBar(bool search) {
  KeyBar bar;
  bar.set(1, caption::kHelp)
      .set(2, caption::kTop)
      .set(5, search ? caption::kSearch : caption::kBlank)
      .set(7, caption::kQuickSave)
      .set(8, caption::kDoubleArrow)
      .set(9, caption::kBottom)
      .set(10, caption::kEscAbort);
  return bar;
}

KeyBar standardEnterpriseKeyBar() {
  KeyBar bar;
  bar.set(1, caption::kHelp)
      .set(2, caption::kPgUpTop)
      .set(3, caption::kPgDnBottom)
      .set(7, caption::kArrows)
      .set(9, caption::kEnter);
  return bar;
}

}  // namespace qrv
