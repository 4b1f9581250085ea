// `quorvel print-text FILE`: shows what went to the printer as plain text, with the printer
// control codes removed and overprinted lines merged (a form feed shows as the line
// "---- form feed ----"). FILE "-" reads the standard input.
//
//   quorvel print-text demo/LPT1.PRN | less

#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "app/command.h"
#include "print/shared/plain_text.h"

namespace qrv {

namespace {

constexpr const char* kHelp =
    "print-text FILE: show a printer stream (LPT1.PRN) as plain text, control codes removed "
    "and overprinted lines merged; FILE - reads standard input";

int runPrintText(const std::vector<std::string>& args) {
  if (args.size() != 1) {
    std::cerr << "quorvel: print-text needs one FILE (quorvel --help)\n";
    return 2;
  }
  std::string stream;
  if (args[0] == "-") {
    stream.assign(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
  } else {
    std::error_code ec;
    std::ifstream in(args[0], std::ios::binary);
    if (!std::filesystem::is_regular_file(args[0], ec) || !in) {
      std::cerr << "quorvel: cannot read " << args[0] << "\n";
      return 2;
    }
    std::ostringstream bytes;
    bytes << in.rdbuf();
    stream = bytes.str();
  }
  std::cout << printStreamAsText(stream);
  return std::cout ? 0 : 1;
}

}  // namespace

QRV_REGISTER_COMMAND("print-text", kHelp, runPrintText)

}  // namespace qrv
