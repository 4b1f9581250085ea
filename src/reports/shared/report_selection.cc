/*
 * Starts a report program and runs its selection window. startReport takes LINK-PARMS from the
 * first parameter, adopts them and draws the frame. runSelection then lays out one labelled,
 * bracketed field per SelectionField in a window whose height follows the field count. It runs the
 * entry screen and checks every field again before answering the values. periodCheck and
 * yesNoCheck are checks that callers attach to SelectionFields. The screen under the window is
 * saved first and restored both when the operator aborts and when the values are answered.
 */
#include "reports/shared/report_selection.h"

#include "common/frame.h"
#include "common/keybar.h"
#include "common/messages.h"
#include "common/window.h"
#include "platform/program_control.h"

namespace qrv {

LinkParms startReport(Env& env, const std::vector<Bytes>& params, const std::string& entry) {
  if (params.empty() || params[0].size() < LinkParms::kSize)
    throw RunEnded{1, entry + " started without LINK-PARMS"};
  LinkParms parms = LinkParms::from(params[0]);
  adoptLinkParms(env, parms);
  env.screen.clear();
  showFrame(env.screen, parms);
  return parms;
}

std::optional<std::vector<std::string>> runSelection(Env& env, const LinkParms& parms,
                                                     const std::string& title,
                                                     std::vector<SelectionField> selection) {
  // Height is the field count plus 4, so three fields give a window 7 lines high and 48 columns
  // wide.
  WindowRec window = titledWindow(5, 2, static_cast<int>(selection.size()) + 4, 48,
                                  windowColor(parms.number(LP_COLOR_1)), title);
  WinSaveTables tables;
  // The screen under the window is saved before the window is drawn so that winErasScrn can put it
  // back.
  winSavScrn(env.screen, window, tables);
  windDsp(env.screen, window);
  const auto attr = static_cast<unsigned char>(window.winFrameColor);
  std::vector<EntryField> fields;
  for (std::size_t i = 0; i < selection.size(); ++i) {
    const SelectionField& s = selection[i];
    const int line = 7 + static_cast<int>(i);
    env.screen.display(line * 100 + 5, s.label, attr);
    env.screen.display(line * 100 + 18,
                       "[" + std::string(static_cast<std::size_t>(s.length), ' ') + "]", attr);
    EntryField f{
        .place = {.llcc = line * 100 + 19, .length = s.length, .kind = s.kind, .upperCase = true},
        .value = padRight(s.value, static_cast<std::size_t>(s.length))};
    // Wraps the value-only check in the entry engine's signature; the navigation key that reached
    // the check is ignored.
    if (s.check) {
      auto check = s.check;
      f.check = [check](EntryField& field, Nav) { return check(field.value); };
    }
    fields.push_back(std::move(f));
  }
  KeyBar bar;
  bar.set(1, caption::kHelp)
      .set(7, caption::kDoubleArrow)
      .set(9, "F9=SHOW")
      .set(10, caption::kEscAbort);
  showKeyBar(env.screen, bar);
  EntryScreen screen(env, fields, {.noHelp = NoHelp::WithoutStop});
  screen.showFields(attr);
  // at is the field where the entry run resumes; it starts at the first field.
  for (int at = 0;;) {
    const EntryStop stop = screen.run(at);
    if (stop.nav == Nav::Abort) {
      winErasScrn(env.screen, window, tables);
      return std::nullopt;
    }
    // Every field is checked again before the report (F9 may come from any field).
    at = -1;
    // The scan stops at the first failing field, shows its message, and the entry run resumes on
    // that field.
    for (std::size_t i = 0; i < fields.size() && at < 0; ++i) {
      if (!fields[i].check) continue;
      if (std::optional<std::string> message = fields[i].check(fields[i], Nav::QuickSave)) {
        err900(env, *message);
        at = static_cast<int>(i);
      }
    }
    // Leaves only when every check passes.
    if (at < 0) break;
  }
  winErasScrn(env.screen, window, tables);
  std::vector<std::string> values;
  // Values come back in the order of the selection fields.
  for (const EntryField& f : fields) values.push_back(f.value);
  return values;
}

std::function<std::optional<std::string>(std::string&)> periodCheck(int low) {
  return [low](std::string& value) -> std::optional<std::string> {
    // The digits are read as a number, so with low 1 "00" and "13" are rejected and "01" to "12"
    // pass.
    const std::int64_t p = valueOfDigits(value);
    if (p < low || p > 12) return std::string("INVALID PERIOD");
    return std::nullopt;
  };
}

std::optional<std::string> yesNoCheck(std::string& value) {
  // The comparison is exact, so only a one-character "Y" or "N" passes.
  if (value == "Y" || value == "N") return std::nullopt;
  return std::string("ENTER Y OR N");
}

}  // namespace qrv
