#pragma once
// The options every way of running Quorvel shares (the interactive start and `quorvel script`):
//   --data DIR          the company's data directory (default: the current directory)
//   --switch N          turns on start-up switch 2, 4, 5 or 6; repeatable
//   --today YYMMDD      runs as if today were this date (default: the system date)
//   --printer SETTING   where LPT1 output goes: a file, or "|command" (default: LPT1.PRN in DIR)

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/env.h"

namespace qrv {

struct OptionError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct RunOptions {
  std::filesystem::path data = ".";
  Switches switches;
  std::string today;    // empty: the system date
  std::string printer;  // empty: LPT1.PRN in the data directory
};

// The help lines of the shared options.
extern const char* const kRunOptionsHelp;

// If args[i] is one of the shared options (also as --name=value), takes it with its value,
// leaves i on the last argument taken and answers true. A missing or bad value throws
// OptionError with a clear message.
bool takeRunOption(const std::vector<std::string>& args, std::size_t& i, RunOptions& options);

// What a run needs besides the terminal: the data store of --data and the printer. Throws
// OptionError when the data directory does not exist or holds no company (no store is made
// then). Replaces the clear passwords of a company made before passwords were hashed.
struct RunResources {
  std::unique_ptr<DataStore> store;
  std::unique_ptr<Printer> printer;
};
RunResources openRunResources(const RunOptions& options);

// The entry name the interactive start runs: the main menu, QRV0000P.
std::string startEntry();

// The LINK-PARMS the operating system hands the first program: 60 spaces.
std::vector<ByteVector> firstStartParams();

}  // namespace qrv
