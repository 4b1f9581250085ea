#pragma once
// Field entry: the key that ended an accept becomes a navigation code (940-ACCEPT, 945-ACCEPT),
// and one engine runs an entry screen's declared fields by those codes.
//
//   Key number (accept)   NAV-CODE (Nav)
//   00 Enter              00 Next        go on to the next field
//   02 F1                 01 Same        help window, or "NO HELP ON THIS SCREEN"; same field
//   03 F2                 02 First       first field of the screen
//   11 F10                03 Last        last field of the screen
//   10 F9                 04 QuickSave   validate and save the whole screen now
//   99 back out (Up)      05 Previous    previous field
//   01 Esc, Esc           06 Abort       the Esc warning, then Esc again (any other key: Same)
//   06 F5 (945-ACCEPT)    07 Search
//   09 F8 (`add`)         08 Add         on screens that offer it
//
// An entry screen declares its fields and hooks and lets the engine run them:
//
//   std::vector<EntryField> fields = {
//       {.place = {.llcc = 606, .length = 30}, .check = checkName},
//       {.place = {.llcc = 706, .length = 1, .upperCase = true},
//        .help = [&] { return showTypeHelp(); }},
//       {.place = {.llcc = 806, .length = 5, .kind = AcceptKind::Digits},
//        .skip = [&] { return !adding; }},
//   };
//   EntryScreen screen(env, fields, {.noHelp = NoHelp::WithStop, .search = true});
//   for (int at = 0;;) {
//     EntryStop stop = screen.run(at);
//     if (stop.nav == Nav::Abort) return;                 // Esc, Esc: nothing is saved
//     if (stop.nav == Nav::Search) { search(stop.field); at = stop.field; continue; }
//     if (saved(fields)) return;                          // QuickSave or Enter on the last field
//     at = fieldToFix;
//   }
//
// Each accept shows the field's `value` at its position and leaves the edited text there. The
// engine moves by the codes and returns when the screen must act: quick save, Enter on the last
// field, abort, search or add. A screen moves its record into the values before run() and takes
// them back afterwards.

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "common/window.h"
#include "platform/env.h"
#include "platform/field_accept.h"

namespace qrv {

// NAV-CODE.
enum class Nav : int {
  Next = 0,
  Same = 1,
  First = 2,
  Last = 3,
  QuickSave = 4,
  Previous = 5,
  Abort = 6,
  Search = 7,
  Add = 8,
};

// The two wordings of the no-help message; each program uses the one its screens have always
// shown: with the full stop in company and system set-up and in the programs that write,
// deposit, correct or move money; without it in the menu, the look-up windows, the account,
// enterprise, name and balance set-up, the void/correct list and the history.
enum class NoHelp { WithoutStop, WithStop };
inline constexpr std::string_view kNoHelpText = "NO HELP ON THIS SCREEN";
inline constexpr std::string_view kNoHelpTextStop = "NO HELP ON THIS SCREEN.";

// Shows the no-help message in the error box (900-ERR-1) and waits for Enter.
void showNoHelp(Env& env, NoHelp wording);

// 940-ACCEPT. `keyNumber` is the key number the accept reported; after the Esc warning it holds
// the key that answered the warning. `help` shows the current field's help window and answers
// true; an empty function (or one answering false) means the field has no help, and the no-help
// message is shown instead. Keys without a code of their own give Next.
Nav accept940(Env& env, int& keyNumber, NoHelp wording, const std::function<bool()>& help = {});

// 945-ACCEPT, after accept940 on screens that offer a search: F5 gives Search.
Nav accept945(int keyNumber, Nav nav);

// 905-WARN-1: the transaction programs' name for the Esc warning (890-WARN-1); answers the key
// number of the key that answered it (1 = Esc again).
int warn905(Env& env);

// One field of an entry screen.
struct EntryField {
  FieldPlace place = {};   // where, how long, which kind of accept
  std::string value = {};  // the field's text; shown before the accept, edited by it

  // The field's check after an accept that moves on (Next, First, Last, QuickSave, Previous):
  // nullopt to accept, or the message to show (900-ERR-1); the field is then accepted again.
  // An empty message accepts the field again without one (a check that put back the previous
  // value and beeped). It may change `value` (to reformat it or put back the previous value).
  // Going back (Previous) is never held by a refusal: the message is not shown, the field keeps
  // the value the check left, and its check runs again (with QuickSave) before a quick save or
  // Enter on the last field leaves run(); a refusal then shows its message and accepts the
  // field again.
  std::function<std::optional<std::string>(EntryField& field, Nav nav)> check = {};
  // F1 on this field: shows the help window and answers true; empty: the no-help message.
  std::function<bool()> help = {};
  // Answers true when the field is passed over now (moving forwards or backwards alike).
  std::function<bool()> skip = {};
  // Called just before each accept of the field (a screen whose key bar differs by field).
  std::function<void()> enter = {};
};

struct EntryOptions {
  NoHelp noHelp = NoHelp::WithoutStop;
  bool search = false;  // F5 searches (945-ACCEPT)
  bool add = false;     // F8 adds (NAV-CODE 08)
  // Keys the screen handles itself, after 940/945-ACCEPT: called with the key number, the field
  // and the code the common steps gave; answers the code to act on. F7 that prints and stays
  // answers Same; F8 that adds answers Add.
  std::function<Nav(int keyNumber, int field, Nav nav)> extraKey = {};
  // Where a navigation code leads from a field, on a screen with its own rule (a table of lines
  // whose Up on a line's first field goes to the first field of the line above): the field to
  // go to, or nullopt for the engine's own move. Asked after the field's check, for every code
  // that moves (Next, First, Last, Previous); the field answered is entered even when skipped.
  std::function<std::optional<int>(int field, Nav nav)> route = {};
};

// Why run() returned, and on which field.
struct EntryStop {
  Nav nav = Nav::Next;  // QuickSave, Abort, Search, Add; Next after Enter on the last field
  int field = 0;        // the field the key was pressed on
  int keyNumber = 0;    // the key number after 940-ACCEPT
};

class EntryScreen {
 public:
  EntryScreen(Env& env, std::vector<EntryField>& fields, EntryOptions options = {});

  // Accepts fields from `startField` (the first one not skipped, going forwards) and moves by the
  // navigation codes until the screen must act (EntryStop). A screen whose fields are all
  // skipped stops at once with Next.
  EntryStop run(int startField = 0);

  // Shows every field's value at its position in `attr` (a screen redraws its fields after a
  // window closed over them or a record was read).
  void showFields(unsigned char attr = attrs::kNormal) const;

 private:
  bool skipped(int field) const;
  // The field to go to from `field` by `nav`; nullopt past the last field (Next) only.
  std::optional<int> move(int field, Nav nav) const;
  // Checks again the fields left backwards with a refused value; the first still refused.
  std::optional<int> recheck();

  Env& env_;
  std::vector<EntryField>& fields_;
  EntryOptions options_;
  std::set<int> unchecked_;  // fields left backwards whose check refused their value
};

// Pick lists: a choice or help window with a title in brackets and one line per choice.
//
//   PickList types{.row = 5, .column = 50, .height = 8, .width = 24,
//                  .title = "[ ACCT TYPE HELP ]", .color = lp.numberOr(LP_COLOR_2),
//                  .choices = {{"B", "B - BANK"}, {"A", "A - ASSET"}, ...}};
//   std::optional<int> chosen = pickWithBar(env, tables, types);      // Up, Down, Enter; Esc
//   std::optional<int> typed = pickByTyping(env, tables, types, field);  // the code typed
struct PickChoice {
  std::string code;  // what the operator types, or what the choice stands for
  std::string line;  // as shown in the window: the code followed by its description
};

struct PickList {
  int row = 5;      // top border, 1-based
  int column = 40;  // left border, 1-based
  int height = 0;   // rows including both borders; 0: one row per choice plus the borders
  int width = 32;
  std::string title = {};  // "[ SECURITY CHOICES ]"; the window's title length is its length
  int color = 65;          // LP-COLOR-1 or LP-COLOR-2
  char style = 'S';
  std::vector<PickChoice> choices = {};
  int barWidth = 0;  // highlight bar cells; 0: the window's inner width less 2
  unsigned char barAttr = attrs::kReverse;
  bool upWraps = true;              // pickWithBar: Up on the first choice goes to the last
  std::function<void()> help = {};  // pickWithBar: F1 calls it (the bar stays); empty: ignored
};

// The window of a pick list, open while the object lives: saves the screen under it, draws the
// window and the choice lines; close() or the destructor puts the screen back.
class PickWindow {
 public:
  PickWindow(Env& env, WinSaveTables& tables, const PickList& list);
  ~PickWindow();
  PickWindow(const PickWindow&) = delete;
  PickWindow& operator=(const PickWindow&) = delete;
  void close();
  // Line (1-based) and column (1-based) of choice `index`'s text.
  int lineOf(int index) const { return window_.winRow + 1 + index; }
  int columnOf() const { return window_.winCol + 2; }
  const WindowRec& window() const { return window_; }

 private:
  Env& env_;
  WinSaveTables& tables_;
  WindowRec window_;
  bool open_ = false;
};

// A highlight bar over the choice lines: Up and Down move it (wrapping round; Up stops at the
// first choice unless `upWraps`), F1 calls the list's `help`, Enter takes the highlighted choice,
// Esc takes none. The window closes before the answer comes back.
std::optional<int> pickWithBar(Env& env, WinSaveTables& tables, const PickList& list,
                               int start = 0);

// The operator types the code of a choice into `field` (usually the field that asked for the
// list) while the list is shown: a code that is no choice's beeps and is asked again, Esc takes
// none. The window closes before the answer comes back; `field` keeps what was typed.
std::optional<int> pickByTyping(Env& env, WinSaveTables& tables, const PickList& list,
                                const FieldPlace& field, std::string& value);

}  // namespace qrv
