// QRV1040P: enterprise maintenance, the menu's Set-up / Enterprise. The operator browses the
// company's enterprises, adds, changes and deletes them and prints the enterprise list:
//
//   ┌[ ENTERPRISE INFORMATION ]────┐      ┌────────[ ENTERPRISE CHOICES ]────────┐
//   │     Ent Code: [CORN  ]       │      │ BEEF   Beef Cows                     │
//   │ Ent Codes Available: 24      │      │ CORN   Grain Corn (Dry Shelled)      │
//   │ Total % Allocated:   100.00  │ ┌──────────[ ENTERPR CHANGE ]──────────────────┐
//   └──────────────────────────────┘ │ Enterpr Abbv: [CORN  ]                      │
//                                    │ Enterprise #: [121]                         │
//                                    │ Enterpr Desc: [Grain Corn (Dry Shelled)     ]
//                                    │      Percent: [040.00]                      │
//
// The program holds the table in memory for its screens. Every add, change and delete is made to
// the table as it then stands on disk and written back whole in one unit of work (see
// setup/shared/enterprise_store.h); the held table and the counters are then taken from what was
// written. Started by the menu with LINK-PARMS; Esc on the main screen hands control back to
// QRV0000P with the same record.

#include <optional>
#include <string>
#include <vector>

#include "common/ent_rec.h"
#include "common/entry.h"
#include "common/frame.h"
#include "common/keybar.h"
#include "common/link_parms.h"
#include "common/messages.h"
#include "common/window.h"
#include "platform/env.h"
#include "platform/field_accept.h"
#include "platform/program_control.h"
#include "setup/shared/account_rules.h"
#include "setup/shared/enterprise_choices.h"
#include "setup/shared/enterprise_rules.h"
#include "setup/shared/enterprise_store.h"

namespace qrv {

namespace {

using enterprises::EditOutcome;
using enterprises::EditResult;

constexpr int kLine25 = 24;
constexpr int kCodeLlcc = 518;

constexpr std::string_view kInfoTitle = "[ ENTERPRISE INFORMATION ]";
constexpr std::string_view kAddTitle = "[ ENTERPRISE ADD ]";
constexpr std::string_view kChangeTitle = "[ ENTERPR CHANGE ]";
constexpr std::string_view kDeletePrompt = "PRESS F-6 TO CONFIRM DELETE OF ENT # SHOWN.";
constexpr std::string_view kInvalidPercent = "INVALID PERCENT";

// The fields of the entry window, in screen order.
enum EntryFieldIndex { kAbbrevField = 0, kNumberField, kDescField, kPctField };

// Key numbers of the function keys (F1 = 2 ... F10 = 11).
constexpr int fkey(int n) { return n + 1; }

std::string threeDigits(std::int64_t n) {
  std::string text = std::to_string(n % 1000);
  return std::string(3 - text.size(), '0') + text;
}

class EnterpriseMaintenance : public Program {
 public:
  explicit EnterpriseMaintenance(Env& env) : env_(env) {}

  Transfer run(std::vector<Bytes> params) override {
    if (params.empty() || params[0].size() < LinkParms::kSize)
      throw RunEnded{1, "QRV1040P started without LINK-PARMS"};
    parms_ = LinkParms::from(params[0]);
    adoptLinkParms(env_, parms_);
    color1_ = windowColor(parms_.number(LP_COLOR_1));

    table_ = enterprises::readTable(env_);
    env_.screen.clear();
    showFrame(env_.screen, parms_);
    showInformationWindow();
    mainScreen();
    return Transfer::chain("QRV0000P", {ByteVector(parms_.data.begin(), parms_.data.end())});
  }

 private:
  // ---- Main screen -----------------------------------------------------------------------------

  void showInformationWindow() {
    WindowRec info = titledWindow(4, 1, 6, 32, color1_, std::string(kInfoTitle));
    windDsp(env_.screen, info);
    frameAttr_ = static_cast<unsigned char>(info.winFrameColor);
    env_.screen.display(507, "Ent Code: [", frameAttr_);
    env_.screen.display(kCodeLlcc, padRight(code_, 6), frameAttr_);
    env_.screen.display(524, "]", frameAttr_);
    showCounters();
  }

  void showCounters() {
    const enterprises::EntCounters c = enterprises::countEntries(table_);
    counters_ = c;
    std::string available = std::to_string(c.available);
    if (available.size() < 2) available.insert(0, 1, ' ');
    env_.screen.display(603, "Ent Codes Available: " + available, frameAttr_);
    env_.screen.display(703, "Total % Allocated: " + enterprises::totalPctText(c.totalPct),
                        frameAttr_);
  }

  // The "Ent Code" prompt; returns when the operator leaves the program (Esc).
  void mainScreen() {
    showKeyBar(env_.screen, maintenanceMainKeyBar());
    while (true) {
      code_ = padRight(code_, 6);
      const int key =
          acceptField(env_, FieldPlace{.llcc = kCodeLlcc, .length = 6, .upperCase = true}, code_);
      env_.screen.display(kCodeLlcc, code_, frameAttr_);
      if (key == keynum::kEsc) return;
      if (key == fkey(1)) {
        showNoHelp(env_, NoHelp::WithoutStop);
      } else if (key == fkey(7)) {
        print();
      } else if (key == fkey(8)) {
        if (limitReached()) continue;
        addOrChange(enterprises::noEnterprise(), true);
        backToMain();
      } else if (key == fkey(5) || (key == keynum::kEnter && !isBlank(code_))) {
        browse();
        backToMain();
      }
    }
  }

  void backToMain() {
    code_.assign(6, ' ');
    env_.screen.display(kCodeLlcc, code_, frameAttr_);
    showCounters();
    showKeyBar(env_.screen, maintenanceMainKeyBar());
  }

  bool limitReached() {
    if (counters_.available > 0) return false;
    err900(env_, enterprises::resultMessage(EditResult::LimitReached));
    return true;
  }

  // ---- Browse list -----------------------------------------------------------------------------

  // The choices window from slot 1; returns to the main screen after a save or on Esc.
  void browse() {
    WinSaveTables tables;
    enterprises::ChoicesWindow list(env_, tables, color1_);
    list.showTable(table_);
    showKeyBar(env_.screen, maintenanceListKeyBar());
    while (true) {
      const enterprises::ChoicesWindow::Choice choice = list.run();
      const Key key = choice.key;
      bool saved = false;
      if (key == keys::kEsc) return;
      if ((key == keys::kEnter || key == keys::kF3) && choice.index >= 0) {
        saved = addOrChange(table_.entry(choice.index), false);
      } else if (key == keys::kF6 && choice.index >= 0) {
        remove(table_.entry(choice.index));
        list.showTable(table_);
        showKeyBar(env_.screen, maintenanceListKeyBar());
        continue;
      } else if (key == keys::kF7) {
        print();
      } else if (key == keys::kF8) {
        if (!limitReached()) saved = addOrChange(enterprises::noEnterprise(), true);
      } else if (key == keys::kF1 || key == keys::kF10) {
        showNoHelp(env_, NoHelp::WithoutStop);
      } else {
        continue;
      }
      if (saved) return;  // the window closes and the main screen shows again
      // The entry window is gone; the rows show the table as it now stands.
      list.showTable(table_, list.pageStart(), list.highlightRow());
      showKeyBar(env_.screen, maintenanceListKeyBar());
    }
  }

  // ---- Entry window ----------------------------------------------------------------------------

  WindowRec entryWindowRec(bool adding) const {
    const std::string_view title = adding ? kAddTitle : kChangeTitle;
    return titledWindow(5, 30, 6, 48, color1_, std::string(title));
  }

  // Saves the screen under the entry window and draws it with its labels and `entry`.
  WindowRec openEntryWindow(const EntEntry& entry, bool adding) {
    WindowRec window = entryWindowRec(adding);
    winSavScrn(env_.screen, window, entryTables_);
    windDsp(env_.screen, window);
    const auto attr = static_cast<unsigned char>(window.winFrameColor);
    env_.screen.display(631, "Enterpr Abbv: [", attr);
    env_.screen.display(652, "]", attr);
    env_.screen.display(731, "Enterprise #: [", attr);
    env_.screen.display(749, "]", attr);
    env_.screen.display(831, "Enterpr Desc: [", attr);
    env_.screen.display(876, "]", attr);
    env_.screen.display(936, "Percent: [", attr);
    env_.screen.display(952, "]", attr);
    env_.screen.display(646, entry.text(ENT_ABBREV), attr);
    env_.screen.display(746, threeDigits(entry.numberOr(ENT_NO, 0)), attr);
    env_.screen.display(846, entry.text(ENT_DESC), attr);
    env_.screen.display(946, enterprises::pctFieldText(entry.numberOr(ENT_ALLOC_PCT, 0)), attr);
    return window;
  }

  void showEntryKeys(bool adding) {
    const bool search = adding && parms_.text(LP_PKG_TYPE) == "A";
    showKeyBar(env_.screen, maintenanceEntryKeyBar(search));
  }

  // The entry window in add or change mode on `start`; true when the entry was saved.
  bool addOrChange(const EntEntry& start, bool adding) {
    const WindowRec window = openEntryWindow(start, adding);
    const auto attr = static_cast<unsigned char>(window.winFrameColor);
    showEntryKeys(adding);

    const std::string originalAbbrev = start.text(ENT_ABBREV);
    std::int64_t previousNumber = start.numberOr(ENT_NO, 0);
    std::string previousDesc = start.text(ENT_DESC);

    std::vector<EntryField> fields(4);
    fields[kAbbrevField].place = FieldPlace{.llcc = 646, .length = 6, .upperCase = true};
    fields[kAbbrevField].value = start.text(ENT_ABBREV);
    fields[kNumberField].place = FieldPlace{.llcc = 746, .length = 3, .kind = AcceptKind::Digits};
    fields[kNumberField].value = threeDigits(previousNumber);
    fields[kDescField].place = FieldPlace{.llcc = 846, .length = 30};
    fields[kDescField].value = previousDesc;
    fields[kPctField].place =
        FieldPlace{.llcc = 946, .length = 6, .kind = AcceptKind::Amount, .integerDigits = 3};
    fields[kPctField].value = enterprises::pctFieldText(start.numberOr(ENT_ALLOC_PCT, 0));

    // "F5=SRCH" only on the fields where F5 searches.
    for (int i = 0; i < static_cast<int>(fields.size()); ++i) {
      const bool search = i == kAbbrevField || i == kNumberField;
      fields[static_cast<std::size_t>(i)].enter = [this, adding, search] {
        showEntryKeys(adding && search);
      };
    }

    // Abbreviation and number are open only while adding.
    fields[kAbbrevField].skip = [adding] { return !adding; };
    fields[kNumberField].skip = [adding] { return !adding; };

    fields[kAbbrevField].check = [&](EntryField& f, Nav) -> std::optional<std::string> {
      if (isBlank(f.value))
        return std::string(enterprises::resultMessage(EditResult::AbbrevRequired));
      if (f.value != originalAbbrev && enterprises::findAbbrev(table_, f.value))
        return std::string(enterprises::resultMessage(EditResult::AbbrevExists));
      return std::nullopt;
    };
    fields[kNumberField].check = [&](EntryField& f, Nav) -> std::optional<std::string> {
      const std::int64_t number = valueOfDigits(f.value);
      f.value = threeDigits(number);
      env_.screen.display(746, f.value, attr);
      if (number == 0) return std::string(enterprises::resultMessage(EditResult::NumberRequired));
      if (number != previousNumber) {
        if (enterprises::findNumber(table_, number))
          return std::string(enterprises::resultMessage(EditResult::NumberExists));
        previousNumber = number;
        previousDesc = standardEntName(static_cast<int>(number));
        fields[kDescField].value = previousDesc;
        env_.screen.display(846, previousDesc, attr);
      }
      return std::nullopt;
    };
    fields[kDescField].check = [&](EntryField& f, Nav) -> std::optional<std::string> {
      if (f.value != previousDesc && !accounts::descriptionInRange(f.value)) {
        // Refused: the previous description comes back, with a beep, and the field again.
        f.value = previousDesc;
        beep9987(env_);
        return std::string();
      }
      previousDesc = f.value;
      return std::nullopt;
    };
    fields[kPctField].check = [&](EntryField& f, Nav) -> std::optional<std::string> {
      const std::optional<std::int64_t> pct = parseAmount(f.value, 3);
      if (!pct || *pct < 0) return std::string(kInvalidPercent);
      f.value = enterprises::pctFieldText(*pct);
      env_.screen.display(946, f.value, attr);
      return std::nullopt;
    };

    EntryOptions options;
    options.noHelp = NoHelp::WithoutStop;
    options.search = true;  // F5 that offers nothing leaves the operator on the field
    EntryScreen screen(env_, fields, options);
    int at = adding ? kAbbrevField : kDescField;
    bool saved = false;
    while (true) {
      const EntryStop stop = screen.run(at);
      at = stop.field;
      if (stop.nav == Nav::Abort) break;  // Esc, Esc: nothing is written
      if (stop.nav == Nav::Search) {
        if (adding && parms_.text(LP_PKG_TYPE) == "A" &&
            (stop.field == kAbbrevField || stop.field == kNumberField)) {
          if (std::optional<int> number = standardSearch()) {
            previousNumber = *number;
            previousDesc = standardEntName(*number);
            fields[kNumberField].value = threeDigits(*number);
            fields[kDescField].value = previousDesc;
          }
          screen.showFields(attr);
          showEntryKeys(adding);
        }
        continue;
      }
      if (stop.nav != Nav::QuickSave) {
        at = kAbbrevField;  // Enter on the last field: back to the first
        continue;
      }
      EntEntry work = start;
      work.setText(ENT_ABBREV, fields[kAbbrevField].value);
      work.setNumber(ENT_NO, valueOfDigits(fields[kNumberField].value));
      work.setText(ENT_DESC, fields[kDescField].value);
      work.setNumber(ENT_ALLOC_PCT, parseAmount(fields[kPctField].value, 3).value_or(0));
      const EditOutcome outcome = enterprises::updateTable(
          env_,
          [&](EntTable& table) {
            return adding ? enterprises::addEntry(table, work)
                          : enterprises::changeEntry(table, work);
          },
          table_);
      if (outcome.result == EditResult::Done) {
        saved = true;
        break;
      }
      err900(env_, enterprises::resultMessage(outcome.result));
      if (outcome.result == EditResult::AbbrevRequired ||
          outcome.result == EditResult::AbbrevExists) {
        at = kAbbrevField;
      } else if (outcome.result == EditResult::NumberRequired ||
                 outcome.result == EditResult::NumberExists) {
        at = kNumberField;
      } else {
        break;  // no slot left, or the entry is gone: nothing to save into
      }
    }
    winErasScrn(env_.screen, window, entryTables_);
    showCounters();
    return saved;
  }

  // F5 on the abbreviation or number field: the standard enterprises in the choices window.
  // Answers the number chosen with Enter; nothing on Esc.
  std::optional<int> standardSearch() {
    WinSaveTables tables;  // the browse list's window may be open under the entry window
    enterprises::ChoicesWindow list(env_, tables, color1_);
    list.show(static_cast<int>(kStdEnterprises.size()),
              [](int index) { return enterprises::standardRowText(index); }, {});
    showKeyBar(env_.screen, standardEnterpriseKeyBar());
    while (true) {
      const enterprises::ChoicesWindow::Choice choice = list.run();
      if (choice.key == keys::kEsc) return std::nullopt;
      if (choice.key == keys::kEnter && choice.index >= 0)
        return kStdEnterprises[static_cast<std::size_t>(choice.index)].number;
      if (choice.key == keys::kF1 || choice.key == keys::kF10)
        showNoHelp(env_, NoHelp::WithoutStop);
    }
  }

  // ---- Delete ----------------------------------------------------------------------------------

  // F6 in the list: the entry window shows the enterprise; F6 again deletes it.
  void remove(const EntEntry& entry) {
    const WindowRec window = openEntryWindow(entry, false);
    if (promptKey(env_, kDeletePrompt) == keys::kF6) {
      const std::string abbrev = entry.text(ENT_ABBREV);
      const EditOutcome outcome = enterprises::updateTable(
          env_, [&](EntTable& table) { return enterprises::deleteEntry(table, abbrev); }, table_);
      if (outcome.result != EditResult::Done)
        err900(env_, enterprises::resultMessage(outcome.result));
    }
    winErasScrn(env_.screen, window, entryTables_);
    showCounters();
  }

  // ---- Print -----------------------------------------------------------------------------------

  // F7: the enterprise list of the table as held. A message the list leaves on line 25 (a
  // printer error) stays there for the operator to read.
  void print() {
    LinkParms parms = parms_;
    EntTable table = table_;
    env_.control.call("QRV2940P", {parms.bytes(), table.bytes()});
  }

  Env& env_;
  LinkParms parms_;
  EntTable table_ = EntTable::blank();
  enterprises::EntCounters counters_;
  std::string code_ = std::string(6, ' ');
  int color1_ = 65;
  unsigned char frameAttr_ = attrs::kNormal;
  WinSaveTables entryTables_;
};

}  // namespace

QRV_REGISTER_PROGRAM("QRV1040P", EnterpriseMaintenance)

}  // namespace qrv
