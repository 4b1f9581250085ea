/*
 * Runs the program's 80 x 25 Screen on an ncursesw terminal: each draw writes every cell, mapping
 * code page 437 bytes to Unicode and PC attribute bytes to colour pairs, bold, reverse and blink.
 * Keys are read as raw bytes and assembled by one shared KeyDecoder, with a short wait to tell a
 * lone Esc from an escape sequence. The constructor must succeed before any drawing or reading;
 * its signal, terminate and exit hooks all end in restoreTerminal. A key that arrives during pause
 * is held and handed out first by readKey or pollKey.
 */
#include "platform/curses_terminal.h"

#ifndef NCURSES_WIDECHAR
// The wide-character curses calls (cchar_t, setcchar, mvadd_wch) are only declared when this is
// set before the header.
#define NCURSES_WIDECHAR 1
#endif
#include <langinfo.h>
#include <ncursesw/curses.h>
#include <unistd.h>

#include <clocale>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <exception>
#include <string>

namespace qrv {

namespace {

// How long the bytes of one key may be apart. A lone Esc is taken as the Esc key after this.
constexpr int kEscDelayMs = 50;

// The terminal state shared with the signal handlers and the exit hooks.
volatile std::sig_atomic_t cursesActive = 0;
KeyDecoder decoder;
std::deque<Key> heldKeys;  // keys read during pause(), kept for the next read
// A copy of the screen last drawn, repainted after a resize when no screen is given.
Screen lastScreen;
const Screen* shownScreen = nullptr;  // the program's screen, last given to show or readKey
enum class ColourMode { None, Eight, Sixteen };
ColourMode colourMode = ColourMode::None;

// PC colour number (0 black, 1 blue, 2 green, 3 cyan, 4 red, 5 magenta, 6 brown, 7 grey) to the
// curses colour.
constexpr short kCursesColour[8] = {COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN,  COLOR_CYAN,
                                    COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};

// The colour pair of a foreground and background; grey on black is pair 0, the terminal's
// default after assume_default_colors.
short pairOf(int fg, int bg) {
  // The XOR with 7 swaps grey and black in the low bits so grey on black lands on pair 0: fg 7, bg
  // 0 gives 7 ^ 7 = 0, while bright white on blue gives (16 + 15) ^ 7 = 24. Pair numbers stay
  // below 128 here and below 64 in the eight-colour form.
  if (colourMode == ColourMode::Sixteen) return static_cast<short>((bg * 16 + fg) ^ 7);
  return static_cast<short>((bg * 8 + (fg & 7)) ^ 7);
}

void setUpColours() {
  if (!has_colors() || start_color() == ERR) return;
  assume_default_colors(COLOR_WHITE, COLOR_BLACK);
  if (COLORS >= 16 && COLOR_PAIRS >= 128) {
    colourMode = ColourMode::Sixteen;
    for (int bg = 0; bg < 8; ++bg)
      for (int fg = 0; fg < 16; ++fg) {
        short pair = pairOf(fg, bg);
        if (pair == 0) continue;
        // Foregrounds 8-15 are the bright variants, eight curses colours above the base ones.
        init_pair(pair, static_cast<short>(kCursesColour[fg & 7] + (fg >= 8 ? 8 : 0)),
                  kCursesColour[bg]);
      }
  } else if (COLOR_PAIRS >= 64) {
    colourMode = ColourMode::Eight;
    for (int bg = 0; bg < 8; ++bg)
      for (int fg = 0; fg < 8; ++fg) {
        short pair = pairOf(fg, bg);
        if (pair == 0) continue;
        init_pair(pair, kCursesColour[fg], kCursesColour[bg]);
      }
  }
}

void cellAttributes(unsigned char attr, attr_t& attrs, short& pair) {
  // A PC attribute byte holds the foreground in bits 0-3, the background in bits 4-6 and blink in
  // bit 7; 0x1F is bright white on blue.
  int fg = attr & 0x0F, bg = (attr >> 4) & 0x07;
  attrs = A_NORMAL;
  pair = 0;
  if (attr & 0x80) attrs |= A_BLINK;
  switch (colourMode) {
    case ColourMode::Sixteen:
      pair = pairOf(fg, bg);
      break;
    case ColourMode::Eight:
      pair = pairOf(fg, bg);
      if (fg >= 8) attrs |= A_BOLD;
      break;
    case ColourMode::None:
      if (bg != 0) attrs |= A_REVERSE;
      if (fg >= 8) attrs |= A_BOLD;
      break;
  }
}

void onSignal(int signal) {
  restoreTerminal();
  // The default action is restored and the signal raised again, so the process still ends as that
  // signal would end it.
  std::signal(signal, SIG_DFL);
  std::raise(signal);
}

std::terminate_handler previousTerminate = nullptr;

void onTerminate() {
  restoreTerminal();
  if (previousTerminate) previousTerminate();
  std::abort();
}

void installHooks() {
  // The guard keeps the hooks from being installed twice when a second terminal is constructed.
  static bool installed = false;
  if (installed) return;
  installed = true;
  struct sigaction action {};
  action.sa_handler = onSignal;
  sigemptyset(&action.sa_mask);
  for (int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) sigaction(signal, &action, nullptr);
  previousTerminate = std::set_terminate(onTerminate);
  std::atexit(restoreTerminal);
}

bool utf8Locale() {
  const char* codeset = nl_langinfo(CODESET);
  return codeset != nullptr &&
         (std::strcmp(codeset, "UTF-8") == 0 || std::strcmp(codeset, "utf8") == 0);
}

}  // namespace

void restoreTerminal() {
  // The flag is cleared before endwin, so repeated calls from the destructor, a signal and atexit
  // end curses only once.
  if (!cursesActive) return;
  cursesActive = 0;
  curs_set(1);
  endwin();
}

CursesTerminal::CursesTerminal() {
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO))
    throw TerminalError("Quorvel runs in a terminal: standard input and output must be a terminal");
  // The locale must be set before curses starts for the wide-character output to work.
  std::setlocale(LC_ALL, "");
  // Box and shade characters need a UTF-8 locale; take C.UTF-8 when the environment has none.
  if (!utf8Locale()) std::setlocale(LC_CTYPE, "C.UTF-8");
  if (newterm(nullptr, stdout, stdin) == nullptr) {
    const char* term = std::getenv("TERM");
    throw TerminalError(std::string("cannot use the terminal type TERM=") +
                        (term ? term : "(unset)"));
  }
  if (LINES < Screen::kRows || COLS < Screen::kCols) {
    // LINES and COLS are read before endwin; cursesActive is not yet set, so endwin is called here
    // directly before throwing.
    int lines = LINES, cols = COLS;
    endwin();
    throw TerminalError(
        "Quorvel needs a terminal of at least 80 columns by 25 lines; this one is " +
        std::to_string(cols) + " by " + std::to_string(lines));
  }
  cursesActive = 1;
  installHooks();
  cbreak();
  noecho();
  nonl();
  intrflush(stdscr, FALSE);
  keypad(stdscr, FALSE);  // escape sequences are decoded by KeyDecoder, the same for every TERM
  meta(stdscr, TRUE);
  set_escdelay(kEscDelayMs);
  curs_set(0);
  setUpColours();
  decoder = KeyDecoder{};
  heldKeys.clear();
}

CursesTerminal::~CursesTerminal() {
  shownScreen = nullptr;
  restoreTerminal();
}

bool CursesTerminal::tooSmall() const { return LINES < Screen::kRows || COLS < Screen::kCols; }

void CursesTerminal::showTooSmall() {
  erase();
  mvaddstr(0, 0, "Please make the terminal at least 80 x 25.");
  refresh();
}

void CursesTerminal::draw(const Screen& screen) {
  if (&screen != &lastScreen) lastScreen = screen;
  // While the terminal is under 80 x 25 only the notice is shown, but the screen copy above is
  // still kept for the repaint after the next resize.
  if (tooSmall()) {
    showTooSmall();
    return;
  }
  auto table = cp437ToUnicode();
  for (int r = 0; r < Screen::kRows; ++r) {
    for (int c = 0; c < Screen::kCols; ++c) {
      const Cell& cell = screen.cell(r, c);
      wchar_t text[2] = {static_cast<wchar_t>(table[cell.ch]), L'\0'};
      attr_t attrs;
      short pair;
      cellAttributes(cell.attr, attrs, pair);
      cchar_t cc;
      setcchar(&cc, text, attrs, pair, nullptr);
      mvadd_wch(r, c, &cc);  // the last cell answers ERR (the cursor cannot move on); it is drawn
    }
  }
  if (screen.cursorVisible()) {
    curs_set(1);
    move(screen.cursorRow(), screen.cursorCol());
  } else {
    curs_set(0);
  }
  refresh();
}

void CursesTerminal::attach(const Screen& screen) { shownScreen = &screen; }

void CursesTerminal::show(const Screen& screen) {
  shownScreen = &screen;
  draw(screen);
}

std::optional<Key> CursesTerminal::nextKey(int timeoutMs, const Screen* screen) {
  for (;;) {
    if (std::optional<Key> key = decoder.next()) return key;
    bool pending = decoder.pending();
    // A partly decoded sequence waits only the Esc delay; when nothing follows, the decoder is
    // flushed, so a lone Esc counts as the Esc key.
    timeout(pending ? kEscDelayMs : timeoutMs);
    int ch = getch();
    if (ch == ERR) {
      if (pending) {
        decoder.flush();
        continue;
      }
      if (timeoutMs >= 0) return std::nullopt;
      continue;  // interrupted: wait again
    }
    if (ch == KEY_RESIZE) {
      draw(screen != nullptr ? *screen : lastScreen);
      continue;
    }
    // Curses codes other than KEY_RESIZE and values outside a byte are dropped; only raw bytes
    // reach the decoder.
    if (ch < 0 || ch > 255) continue;
    decoder.feed(static_cast<unsigned char>(ch));
  }
}

Key CursesTerminal::readKey(const Screen& screen) {
  shownScreen = &screen;
  draw(screen);
  if (!heldKeys.empty()) {
    Key key = heldKeys.front();
    heldKeys.pop_front();
    return key;
  }
  for (;;) {
    std::optional<Key> key = nextKey(-1, &screen);
    // Keys typed while the terminal is too small are discarded and the wait goes on.
    if (key && !tooSmall()) return *key;
  }
}

std::optional<Key> CursesTerminal::pollKey() {
  if (!heldKeys.empty()) {
    Key key = heldKeys.front();
    heldKeys.pop_front();
    return key;
  }
  return nextKey(0, nullptr);
}

// Frequency and duration are ignored; the terminal's own bell sounds.
void CursesTerminal::beep(int, int) { ::beep(); }

void CursesTerminal::pause(std::chrono::milliseconds duration) {
  if (shownScreen != nullptr) draw(*shownScreen);
  // A key pressed during the pause ends it early and is kept for the next readKey or pollKey.
  if (std::optional<Key> key = nextKey(static_cast<int>(duration.count()), nullptr))
    heldKeys.push_back(*key);
}

}  // namespace qrv
