/*
 * Builds the test environment from the member declarations in the header. The temporary directory
 * comes first, so the store and the printer can use its path, and the Env comes last, over the
 * members already built. The accessors turn the tests' 1-based lines and columns into the Screen's
 * 0-based ones.
 */
#include "support/scripted_env.h"

#include <fstream>
#include <sstream>

#include "common/field.h"

namespace qrv::test {

// `dir` is not in this list, but it is declared first, so its directory already exists when
// DataStore::open and the printer receive its path.
ScriptedEnv::ScriptedEnv(std::string_view keys, std::string today, Switches switches)
    : store(DataStore::open(dir.path())),
      printer("", dir.path()),
      terminal(keys),
      env(terminal, *store, printer, Clock(std::move(today)), std::move(switches)) {}

LinkParms ScriptedEnv::linkParms() const {
  LinkParms parms;
  parms.setText(LP_MENU_MAIN, "0");
  parms.setText(LP_MENU_SUB, "0");
  parms.setText(LP_RANK, "1");
  parms.setText(LP_CO_NAME, "TEST FARM");
  parms.setNumber(LP_NUM_41, 0);
  parms.setText(LP_DATE, env.clock.today());
  parms.setNumber(LP_COLOR_1, 65);
  parms.setNumber(LP_COLOR_2, 65);
  // Switch 2 on selects printer "2"; otherwise the printer is "1".
  parms.setText(LP_PRINTER, env.switches.on(2) ? "2" : "1");
  parms.setNumber(LP_BEEP_LEN, beepLengthFor(env.switches));
  return parms;
}

// Screen rows are 0-based, so line(1) is row 0.
std::string ScriptedEnv::line(int line) const { return env.screen.text(line - 1); }

std::string ScriptedEnv::utf8Line(int line) const { return cp437ToUtf8(this->line(line)); }

std::string ScriptedEnv::screenText() const {
  std::string text;
  // Each of the Screen::kRows lines ends in a newline, including the last.
  for (int l = 1; l <= Screen::kRows; ++l) text += utf8Line(l) + "\n";
  return text;
}

int ScriptedEnv::attrAt(int line, int column) const {
  return env.screen.cell(line - 1, column - 1).attr;
}

std::string ScriptedEnv::printed() const {
  // When nothing was printed LPT1.PRN does not exist, the stream fails to open, and the answer is
  // empty.
  std::ifstream in(dir.path() / "LPT1.PRN", std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// A Transfer that is neither Chain nor Exit counts as "back". A RunEnded thrown anywhere in the
// run is answered with its reason instead of failing the test.
std::string runUntilEnd(Env& env, const std::string& entry, std::vector<Bytes> params) {
  try {
    auto program = ProgramRegistry::instance().create(entry, env);
    if (!program) return "no program " + entry;
    Transfer t = program->run(std::move(params));
    if (t.kind == Transfer::Kind::Chain) return "chain " + t.entry;
    if (t.kind == Transfer::Kind::Exit) return "exit";
    return "back";
  } catch (const RunEnded& ended) {
    return ended.reason;
  }
}

}  // namespace qrv::test
