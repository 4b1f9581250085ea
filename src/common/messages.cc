/*
 * Shows the line-25 messages, warnings and file errors, beeping and waiting for a key. Line25
 * saves the row in its constructor and rewrites it in its destructor, so each box puts the row
 * back however it returns. abort999 saves nothing, waits for a key, and then always throws
 * RunEnded. promptKey saves the row with SavedLine and restores it explicitly.
 */
#include "common/messages.h"

#include <algorithm>
#include <string>

#include "common/field.h"
#include "common/keybar.h"
#include "platform/field_accept.h"

namespace qrv {

namespace {

constexpr int kMessageRow = 24;  // line 25

// MSG-TEXT: 25 characters, padded with spaces; longer texts are cut.
std::string msgText(std::string_view message) { return padRight(message.substr(0, 25), 25); }

// What line 25 showed before a message; puts it back when the message is done.
class Line25 {
 public:
  explicit Line25(Screen& screen) : screen_(screen) {
    screen_.readCells(kMessageRow, 0, Screen::kCols, chars_, attrs_);
  }
  ~Line25() { screen_.writeCells(kMessageRow, 0, chars_, attrs_); }
  Line25(const Line25&) = delete;
  Line25& operator=(const Line25&) = delete;

 private:
  Screen& screen_;
  std::string chars_, attrs_;
};

// Line 25 cleared with a message box's two texts, and the beep.
void showBox(Env& env, const std::string& text, int secondLlcc, std::string_view second) {
  env.screen.clearRow(kMessageRow, attrs::kNormal);
  env.screen.display(2502, text, attrs::kHighlight);
  env.screen.display(secondLlcc, second, attrs::kHighlight);
  beep9987(env);
}

// Shows a message box on line 25, beeps and waits for one key; answers its key number.
int messageBox(Env& env, const std::string& text, int pressEnterLlcc, int acceptLlcc) {
  Line25 saved(env.screen);
  showBox(env, text, pressEnterLlcc, "PRESS ENTER TO CONTINUE.");
  std::string answer = " ";
  // Returns acceptField's result on a one-character field; err902 and warn890 pass it on, while
  // err900 and notice discard it.
  return acceptField(env, FieldPlace{acceptLlcc, 1}, answer);
}

}  // namespace

void err900(Env& env, std::string_view message) {
  messageBox(env, "**** ERROR!! " + msgText(message) + "****.", 2547, 2571);
}

void notice(Env& env, std::string_view text) {
  // Cut to at most 44 characters, with no prefix or padding.
  messageBox(env, std::string(text.substr(0, std::min<std::size_t>(text.size(), 44))), 2547, 2571);
}

int err902(Env& env, std::string_view message) {
  return messageBox(env, "**** WARNING!! " + msgText(message) + "****.", 2549, 2573);
}

Key confirm902(Env& env, std::string_view message) {
  Line25 saved(env.screen);
  // Any key ends this wait, and the key itself comes back instead of an accepted field.
  showBox(env, "**** WARNING!! " + msgText(message) + "****.", 2549, "PRESS ANY KEY TO ABORT .");
  env.screen.setCursor(24, 72);
  return env.terminal.readKey(env.screen);
}

int warn890(Env& env) {
  return messageBox(env, "**** WARNING!! PRESS ESC AGAIN TO ABORT", 2549, 2573);
}

void abort999(Env& env, std::string_view fileName, FileStatus status) {
  std::string name = padRight(fileName.substr(0, 12), 12);
  std::string code(status.str());
  env.screen.clearRow(kMessageRow, attrs::kNormal);
  env.screen.display(2502, "*** FILE " + name + " ERROR #", attrs::kHighlight);
  env.screen.display(2532, code + " *** PRESS ENTER TO CONTINUE.", attrs::kHighlight);
  beep9987(env);
  // Built before the wait, so the same RunEnded is thrown whether the wait returns or throws
  // RunEnded itself.
  RunEnded ended{1, "file error " + trimRight(fileName) + " " + code};
  try {
    std::string answer = " ";
    acceptField(env, FieldPlace{2563, 1}, answer);
  } catch (const RunEnded&) {
    // However the wait ends, the run ends for the file error.
  }
  throw ended;
}

void showFileInUse(Env& env) {
  Line25 saved(env.screen);
  env.screen.clearRow(kMessageRow, attrs::kNormal);
  env.screen.display(2501, "File in use - please wait. ", attrs::kHighlight);
  // The terminal is shown here because the open loop pauses right after; the row is put back in
  // the screen when Line25 goes out of scope.
  env.terminal.show(env.screen);
}

// The second argument is the digit times 50, so digit 3 gives 150.
void beep9987(Env& env, int beepLengthDigit) { env.terminal.beep(2000, beepLengthDigit * 50); }

void beep9987(Env& env) { beep9987(env, env.beepLength); }

Key promptKey(Env& env, std::string_view text) {
  // Saved before the row is cleared and restored only after the key is read, so the prompt never
  // outlasts the call.
  const SavedLine line25 = saveLine25(env.screen);
  env.screen.clearRow(24, attrs::kNormal);
  env.screen.display(2502, text, attrs::kHighlight);
  env.screen.setCursor(24, 46);
  const Key key = env.terminal.readKey(env.screen);
  env.screen.setCursor(24, 46, false);
  restoreLine25(env.screen, line25);
  return key;
}

}  // namespace qrv
