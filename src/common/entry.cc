/*
 * Runs data entry screens. EntryScreen::run moves through a vector of EntryField: it accepts each
 * field, turns the key into a Nav through accept940, accept945 and the screen's options, and
 * checks the field when leaving it. A check refused while going back is recorded in unchecked_,
 * and recheck runs it again before a quick save or the final Enter returns. move finds the next
 * field that is not skipped, unless options.route picks one. The pick-list helpers open a
 * PickWindow, which saves the screen under it and restores it on destruction, and let the user
 * choose by moving a bar or by typing a code.
 */
#include "common/entry.h"

#include <algorithm>

#include "common/messages.h"
#include "platform/keys.h"

namespace qrv {

namespace {

// Key numbers the navigation codes are made of.
constexpr int kF1 = 2;
constexpr int kF2 = 3;
constexpr int kF5 = 6;
constexpr int kF8 = 9;
constexpr int kF9 = 10;
constexpr int kF10 = 11;

// Same, Abort, Search and Add leave the field unchecked. Previous runs the check only to note a
// failure.
bool checksOnLeaving(Nav nav) {
  return nav == Nav::Next || nav == Nav::First || nav == Nav::Last || nav == Nav::QuickSave ||
         nav == Nav::Previous;
}

}  // namespace

void showNoHelp(Env& env, NoHelp wording) {
  err900(env, wording == NoHelp::WithStop ? kNoHelpTextStop : kNoHelpText);
}

// keyNumber is in-out: after Esc it holds the key pressed at the warning. F1 with no help, or with
// help that answers false, shows the no-help message. Every key not listed, Enter included, means
// Next.
Nav accept940(Env& env, int& keyNumber, NoHelp wording, const std::function<bool()>& help) {
  switch (keyNumber) {
    case kF1:
      if (!help || !help()) showNoHelp(env, wording);
      return Nav::Same;
    case kF2:
      return Nav::First;
    case kF10:
      return Nav::Last;
    case kF9:
      return Nav::QuickSave;
    case keynum::kBackOut:
      return Nav::Previous;
    case keynum::kEsc:
      keyNumber = warn890(env);
      // Abort only when Esc is pressed again at the warning; any other key keeps the cursor on the
      // field.
      return keyNumber == keynum::kEsc ? Nav::Abort : Nav::Same;
    default:
      return Nav::Next;
  }
}

// accept940 maps F5 to Next, so with search enabled F5 overrides that choice.
Nav accept945(int keyNumber, Nav nav) { return keyNumber == kF5 ? Nav::Search : nav; }

int warn905(Env& env) { return warn890(env); }

EntryScreen::EntryScreen(Env& env, std::vector<EntryField>& fields, EntryOptions options)
    : env_(env), fields_(fields), options_(std::move(options)) {}

bool EntryScreen::skipped(int field) const {
  const EntryField& f = fields_[static_cast<std::size_t>(field)];
  return f.skip && f.skip();
}

// Gives nullopt only for Next, First or Last when no usable field lies that way. Next from the
// last usable field is how run detects Enter on the last field.
std::optional<int> EntryScreen::move(int field, Nav nav) const {
  const int count = static_cast<int>(fields_.size());
  auto forwardFrom = [&](int from) -> std::optional<int> {
    for (int i = from; i < count; ++i)
      if (!skipped(i)) return i;
    return std::nullopt;
  };
  auto backwardFrom = [&](int from) -> std::optional<int> {
    for (int i = from; i >= 0; --i)
      if (!skipped(i)) return i;
    return std::nullopt;
  };
  switch (nav) {
    case Nav::Next:
      return forwardFrom(field + 1);
    case Nav::First:
      return forwardFrom(0);
    case Nav::Last:
      return backwardFrom(count - 1);
    case Nav::Previous:
      // Before the first field there is nowhere to go back to: the field stays.
      if (auto p = backwardFrom(field - 1)) return p;
      return field;
    default:
      return field;
  }
}

EntryStop EntryScreen::run(int startField) {
  const int count = static_cast<int>(fields_.size());
  if (count == 0) return EntryStop{Nav::Next, 0, keynum::kEnter};
  // startField is clamped into range. If it and every later field are skipped, the last usable
  // field is used instead: with 6 fields and start 5 skipped, field 4.
  const int first = std::clamp(startField, 0, count - 1);
  std::optional<int> at = move(first - 1, Nav::Next);  // `first` itself unless it is skipped
  if (!at) at = move(first, Nav::Last);
  // When every field is skipped, nothing is accepted and the screen ends as if Enter was pressed
  // on the start field.
  if (!at) return EntryStop{Nav::Next, first, keynum::kEnter};

  while (true) {
    const int field = *at;
    EntryField& f = fields_[static_cast<std::size_t>(field)];
    // enter runs each time the cursor lands on the field, including after a refused check.
    if (f.enter) f.enter();
    int keyNumber = acceptField(env_, f.place, f.value);
    Nav nav = accept940(env_, keyNumber, options_.noHelp, f.help);
    // Each later step overrides the earlier ones: search, then F8 for add, and extraKey last,
    // which sees the Nav already chosen.
    if (options_.search) nav = accept945(keyNumber, nav);
    if (options_.add && keyNumber == kF8) nav = Nav::Add;
    if (options_.extraKey) nav = options_.extraKey(keyNumber, field, nav);

    if (checksOnLeaving(nav) && f.check) {
      std::optional<std::string> message = f.check(f, nav);
      if (message && nav == Nav::Previous) {
        // Going back is never refused: the field keeps its value and is checked again before
        // the screen saves.
        unchecked_.insert(field);
      } else if (message) {
        // An empty message refuses without showing anything.
        if (!message->empty()) err900(env_, *message);
        continue;  // the same field again
      } else {
        // A passing check clears a refusal recorded earlier while going back.
        unchecked_.erase(field);
      }
    }
    // Before a quick save, fields left unchecked are checked again, and a refused one becomes the
    // current field.
    if (nav == Nav::QuickSave) {
      if (std::optional<int> refused = recheck()) {
        at = refused;
        continue;
      }
    }
    switch (nav) {
      case Nav::Same:
        continue;
      case Nav::QuickSave:
      case Nav::Abort:
      case Nav::Search:
      case Nav::Add:
        return EntryStop{nav, field, keyNumber};
      default:
        break;
    }
    // route may send the cursor elsewhere; when it gives nullopt, the ordinary move is used.
    std::optional<int> next = options_.route ? options_.route(field, nav) : std::nullopt;
    if (!next) next = move(field, nav);
    if (!next) {  // Enter on the last field
      if (std::optional<int> refused = recheck()) {
        at = refused;
        continue;
      }
      return EntryStop{Nav::Next, field, keyNumber};
    }
    at = next;
  }
}

// Fields come out of the set in ascending order and each is removed before its check. A refused
// field is checked again when the cursor leaves it. Fields that are now skipped are dropped
// without a check.
std::optional<int> EntryScreen::recheck() {
  while (!unchecked_.empty()) {
    const int field = *unchecked_.begin();
    unchecked_.erase(unchecked_.begin());
    EntryField& f = fields_[static_cast<std::size_t>(field)];
    if (skipped(field) || !f.check) continue;
    if (std::optional<std::string> message = f.check(f, Nav::QuickSave)) {
      if (!message->empty()) err900(env_, *message);
      return field;
    }
  }
  return std::nullopt;
}

// NoEcho fields are never displayed. Other values are padded or cut to the field's length, so
// leftover characters of a longer earlier value are overwritten.
void EntryScreen::showFields(unsigned char attr) const {
  for (const EntryField& f : fields_) {
    if (f.place.kind == AcceptKind::NoEcho) continue;
    std::string text = f.value;
    text.resize(static_cast<std::size_t>(f.place.length), ' ');
    env_.screen.display(f.place.llcc, text, attr);
  }
}

// --- Pick lists --------------------------------------------------------------------------------

PickWindow::PickWindow(Env& env, WinSaveTables& tables, const PickList& list)
    : env_(env), tables_(tables) {
  // A height of 0 or less sizes the window to the number of choices plus 2.
  window_ = titledWindow(list.row, list.column,
                         list.height > 0 ? list.height : static_cast<int>(list.choices.size()) + 2,
                         list.width, list.color, list.title, list.style);
  // The screen under the window is saved before the window is drawn, so close can restore it.
  winSavScrn(env_.screen, window_, tables_);
  windDsp(env_.screen, window_);
  open_ = true;
  // Choice text longer than the window width less 4 is cut, and choices that do not fit in the
  // window's height are not shown.
  const int inner = window_.winWidth - 4;
  for (std::size_t i = 0; i < list.choices.size(); ++i) {
    int line = lineOf(static_cast<int>(i));
    if (line >= window_.winRow + window_.winHeight - 1) break;  // no room left in the window
    std::string text = list.choices[i].line.substr(0, static_cast<std::size_t>(inner));
    env_.screen.display(line * 100 + columnOf(), text,
                        static_cast<unsigned char>(window_.winFrameColor));
  }
}

// Closing in the destructor erases the window on every return from the pick functions.
PickWindow::~PickWindow() { close(); }

void PickWindow::close() {
  if (!open_) return;
  winErasScrn(env_.screen, window_, tables_);
  open_ = false;
}

std::optional<int> pickWithBar(Env& env, WinSaveTables& tables, const PickList& list, int start) {
  const int count = static_cast<int>(list.choices.size());
  if (count == 0) return std::nullopt;
  PickWindow window(env, tables, list);
  // A bar width of 0 or less defaults to the window width less 2.
  const int barWidth = list.barWidth > 0 ? list.barWidth : list.width - 2;
  const int barColumn = list.column;  // 0-based: one column right of the left border
  const auto normal = static_cast<unsigned char>(window.window().winFrameColor);
  int at = (start >= 0 && start < count) ? start : 0;
  while (true) {
    const int row = window.lineOf(at) - 1;
    env.screen.writeAttr(row, barColumn, barWidth, list.barAttr);
    // The bar is drawn just before the key is read and cleared right after, so only one row is
    // highlighted at a time.
    Key key = env.terminal.readKey(env.screen);
    env.screen.writeAttr(row, barColumn, barWidth, normal);
    if (key == keys::kEnter) return at;
    if (key == keys::kEsc) return std::nullopt;
    // Down always wraps from the last choice to the first. Up wraps from the first to the last
    // only with upWraps: with 5 choices at 0, Up gives 4; otherwise it stays at 0.
    if (key == keys::kDown) at = (at + 1) % count;
    if (key == keys::kUp && (list.upWraps || at > 0)) at = (at + count - 1) % count;
    if (key == keys::kF1 && list.help) list.help();
  }
}

std::optional<int> pickByTyping(Env& env, WinSaveTables& tables, const PickList& list,
                                const FieldPlace& field, std::string& value) {
  PickWindow window(env, tables, list);
  while (true) {
    int keyNumber = acceptField(env, field, value);
    if (keyNumber == keynum::kEsc) return std::nullopt;
    // Trailing spaces are dropped before comparing with the codes, and an all-space value becomes
    // empty. A value with no matching code beeps, and the field is accepted again with the value
    // kept.
    std::string typed = value.substr(0, value.find_last_not_of(' ') + 1);
    for (std::size_t i = 0; i < list.choices.size(); ++i) {
      if (list.choices[i].code == typed) return static_cast<int>(i);
    }
    beep9987(env);
  }
}

}  // namespace qrv
