#include "common/keybar.h"

namespace qrv {

KeyBar& KeyBar::set(int slot, std::string_view text) {
  if (slot < 1 || slot > kSlots) return *this;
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

}  // namespace qrv
