#pragma once
// The function-key bar on line 25: ten slots of seven characters at columns 1, 9, 17, ..., 73,
// each in the highlight attribute (attrs::kHighlight, bright white on black, so a blank slot
// shows as nothing). A program fills the slots it wants with captions and shows the bar.
//
//   KeyBar bar;
//   bar.set(1, caption::kHelp).set(7, caption::kArrows).set(9, caption::kEnter)
//      .set(10, caption::kEscAbort);
//   showKeyBar(env.screen, bar);

#include <array>
#include <string>
#include <string_view>

#include "platform/screen.h"

namespace qrv {

// The captions, seven characters each (code page 437).
namespace caption {
inline constexpr std::string_view kHelp = "F1=HELP";
inline constexpr std::string_view kTop = "F2=TOP ";
inline constexpr std::string_view kChange = "F3=CHNG";
inline constexpr std::string_view kF4Blank = "F4=    ";
inline constexpr std::string_view kSelect = "F5=SEL ";
inline constexpr std::string_view kSearch = "F5=SRCH";
inline constexpr std::string_view kDelete = "F6=DEL ";
inline constexpr std::string_view kPrint = "F7=PRNT";
inline constexpr std::string_view kAdd = "F8=ADD ";
inline constexpr std::string_view kQuickSave = "F9=QSAV";
inline constexpr std::string_view kPgDnBottom = "PDN=BOT";
inline constexpr std::string_view kBottom = "F10=BOT";
inline constexpr std::string_view kPgUpTop = "PUP=TOP";
inline constexpr std::string_view kArrows = "\x18\x19=NXLN";  // up and down arrow
inline constexpr std::string_view kEscAbort = "Esc=ABT";
inline constexpr std::string_view kEnter = "\x11\xD9=SELC";     // left arrow and corner
inline constexpr std::string_view kDoubleArrow = "\x12=NXTLN";  // up-down arrow
inline constexpr std::string_view kBlank = "       ";
}  // namespace caption

class KeyBar {
 public:
  static constexpr int kSlots = 10;
  static constexpr int kCaptionLength = 7;
  KeyBar() { clear(); }
  // Puts `text` (cut or padded to seven characters) in slot 1..10; other slot numbers are
  // ignored.
  KeyBar& set(int slot, std::string_view text);
  KeyBar& clear();
  const std::string& slot(int slot) const { return slots_.at(static_cast<std::size_t>(slot - 1)); }

 private:
  std::array<std::string, kSlots> slots_;
};

// The column (1-based) of slot 1..10.
constexpr int keyBarColumn(int slot) { return 1 + (slot - 1) * 8; }

// Clears line 25 and shows the ten slots.
void showKeyBar(Screen& screen, const KeyBar& bar);

// Line 25 as it stands, to be put back after a prompt or window of one's own has used it.
struct SavedLine {
  std::string chars, attrs;
};
SavedLine saveLine25(const Screen& screen);
void restoreLine25(Screen& screen, const SavedLine& line);

// The bars several programs show alike.
// The main screen of a maintenance program: F1=HELP F5=SRCH F7=PRNT F8=ADD Esc=ABT.
KeyBar maintenanceMainKeyBar();
// A maintenance browse list (accounts, enterprises): F1=HELP PUP=TOP F3=CHNG PDN=BOT arrows
// F6=DEL F7=PRNT F8=ADD Enter.
KeyBar maintenanceListKeyBar();
// A maintenance entry window: F1=HELP F2=TOP, F5=SRCH only when `search`, F9=QSAV, the up-down
// arrow, F10=BOT, Esc=ABT.
KeyBar maintenanceEntryKeyBar(bool search);
// The pick list of the standard enterprises: F1=HELP PUP=TOP PDN=BOT, arrows in slot 7, Enter.
KeyBar standardEnterpriseKeyBar();

}  // namespace qrv
