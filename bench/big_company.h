#pragma once
// The big company the benchmarks share: a company with its files, the fiscal year "27" (ending
// 12/26, period 11 posted), `names` names of type "V" and `checks` checks on the checking account
// spread over the twelve periods, each dated in its period's month and paid to names in turn.
//
// bigCompany() (100,000 names, 1,000,000 checks) is built once into /tmp/quorvel-bench-big-2
// (about a minute) and reused by later runs; delete the directory to build it again.

#include <filesystem>
#include <memory>

#include "platform/env.h"
#include "platform/file_handler.h"
#include "platform/printer.h"
#include "platform/scripted_terminal.h"

namespace qrv {

// A fresh directory under /tmp.
std::filesystem::path benchTempDir();

struct BenchCompany {
  std::filesystem::path dir;
  std::unique_ptr<DataStore> store;
  Printer printer;
  ScriptedTerminal terminal;
  Env env;

  explicit BenchCompany(std::filesystem::path where);
  void build(int names, int checks);
};

BenchCompany& bigCompany();

}  // namespace qrv
