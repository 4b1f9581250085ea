// What one key costs on the screen side: decoding a terminal's bytes, a field accept, a window
// opened and closed, the frame and key bar drawn, and the screen text a terminal dump makes.

#include <benchmark/benchmark.h>

#include "common/frame.h"
#include "common/keybar.h"
#include "common/window.h"
#include "platform/field_accept.h"
#include "platform/keys.h"
#include "platform/scripted_terminal.h"

namespace qrv {
namespace {

// A fresh decoder is built on every pass, so each iteration pays for its construction and starts
// with no bytes left from the previous pass.
void BM_DecodeKeys(benchmark::State& state) {
  const std::string bytes = "ACME FARM\r\x1b[15;2~\x1bOP\x1b[A\x1b[B\x1b[17;3~\xc3\xa9";
  for (auto _ : state) {
    KeyDecoder decoder;
    decoder.feed(bytes);
    int n = 0;
    while (decoder.next()) ++n;
    // Passing the count to DoNotOptimize keeps the compiler from dropping the loop that drains the
    // decoder.
    benchmark::DoNotOptimize(n);
  }
  state.SetItemsProcessed(state.iterations() * 17);
}
BENCHMARK(BM_DecodeKeys);

void BM_AcceptTenCharacterField(benchmark::State& state) {
  Screen screen;
  for (auto _ : state) {
    // The scripted terminal is made inside the loop so that each accept starts with the whole
    // script of keys again.
    ScriptedTerminal terminal("ACME FARMS{Enter}");
    std::string value;
    // The field sits at llcc 1010 with a length of 30, so the ten typed characters fit with room
    // to spare.
    benchmark::DoNotOptimize(acceptField(screen, terminal, FieldPlace{1010, 30}, value));
  }
}
BENCHMARK(BM_AcceptTenCharacterField);

void BM_WindowOpenAndClose(benchmark::State& state) {
  Screen screen;
  WinSaveTables tables;
  WindowRec w;
  w.winRow = 4;
  w.winCol = 38;
  w.winHeight = 17;
  w.winWidth = 40;
  w.winTitle = "[ ACCT # CHOICES ]";
  // The title length is given by hand and matches the 18 characters of the title above.
  w.winTitleLen = 18;
  for (auto _ : state) {
    // The three calls share one set of save tables and run in open-and-close order, so each pass
    // saves the area, draws the window over it, then erases it with what was saved.
    winSavScrn(screen, w, tables);
    windDsp(screen, w);
    winErasScrn(screen, w, tables);
  }
}
BENCHMARK(BM_WindowOpenAndClose);

void BM_FrameAndKeyBar(benchmark::State& state) {
  Screen screen;
  KeyBar bar;
  // The key bar is built once, outside the loop, so only the drawing is timed.
  bar.set(1, caption::kHelp)
      .set(7, caption::kArrows)
      .set(9, caption::kEnter)
      .set(10, caption::kEscAbort);
  for (auto _ : state) {
    showFrame(screen, "PRAIRIE VIEW FARM", "12/12/26");
    showKeyBar(screen, bar);
  }
}
BENCHMARK(BM_FrameAndKeyBar);

void BM_ScreenAsUtf8(benchmark::State& state) {
  Screen screen;
  // The frame is drawn once before the loop, so only the conversion of the rows to UTF-8 is timed.
  showFrame(screen, "PRAIRIE VIEW FARM", "12/12/26");
  for (auto _ : state) {
    std::size_t bytes = 0;
    for (int r = 0; r < Screen::kRows; ++r) bytes += cp437ToUtf8(screen.text(r)).size();
    benchmark::DoNotOptimize(bytes);
  }
}
BENCHMARK(BM_ScreenAsUtf8);

}  // namespace
}  // namespace qrv
