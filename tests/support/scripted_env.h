#pragma once
// ScriptedEnv: the environment a program test runs in, built in one line.
//   dir       a fresh temporary data directory, removed with everything in it afterwards
//   store     the DataStore of that directory (empty: the test creates the files it needs)
//   printer   prints to LPT1.PRN in that directory; printed() reads back the bytes
//   terminal  a ScriptedTerminal with the given keys (more with terminal.addKeys)
//   env       an Env over all of them, today fixed (default 12/12/26), the given switches
//
//   test::ScriptedEnv s("ACME{Enter}{Esc}{Esc}");
//   auto parms = s.linkParms();
//   s.env.control.call("QRV1035P", {parms.bytes(), ...});
//   EXPECT_EQ(s.line(25).substr(0, 7), "F1=HELP");

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "common/link_parms.h"
#include "platform/env.h"
#include "platform/scripted_terminal.h"
#include "support/temp_dir.h"

namespace qrv::test {

class ScriptedEnv {
 public:
  explicit ScriptedEnv(std::string_view keys = {}, std::string today = "261212",
                       Switches switches = Switches{});
  ScriptedEnv(const ScriptedEnv&) = delete;
  ScriptedEnv& operator=(const ScriptedEnv&) = delete;

  TempDir dir;
  std::unique_ptr<DataStore> store;
  Printer printer;
  ScriptedTerminal terminal;
  Env env;

  // LINK-PARMS as the menu fills them: company "TEST FARM", today, colours 65 and 65, dot-matrix
  // printer, rank 1, beep length from the switches, menu position 0 0.
  LinkParms linkParms() const;

  // A screen line (1-based) as code-page-437 bytes, and as UTF-8.
  std::string line(int line) const;
  std::string utf8Line(int line) const;
  // The whole screen as 25 UTF-8 lines, for failure messages.
  std::string screenText() const;
  // The attribute of the cell at LLCC (1-based line and column).
  int attrAt(int line, int column) const;
  // Everything printed so far (the bytes of LPT1.PRN; empty when nothing was printed).
  std::string printed() const;
};

// Runs the program `entry` on `env` until it returns, chains or the run ends (the keys ran out,
// a file error): answers "back", "chain <entry>", "exit", or the reason the run ended.
std::string runUntilEnd(Env& env, const std::string& entry, std::vector<Bytes> params);

}  // namespace qrv::test
