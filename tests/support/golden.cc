/*
 * Compares a test's output with its golden file under QUORVEL_SOURCE_DIR/tests/print/golden, or
 * overwrites that file when QUORVEL_UPDATE_GOLDEN is exactly "1". On a mismatch it finds the first
 * differing byte and shows a window of both texts around it. In that window, visible() spells out
 * control bytes and high bytes so the message stays printable.
 */
#include "support/golden.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace qrv::test {

namespace {

// QUORVEL_SOURCE_DIR must be defined when this compiles, because it roots every golden path.
std::filesystem::path goldenPath(std::string_view name) {
  return std::filesystem::path(QUORVEL_SOURCE_DIR) / "tests" / "print" / "golden" /
         std::string(name);
}

bool updating() {
  const char* flag = std::getenv("QUORVEL_UPDATE_GOLDEN");
  // Only the exact value "1" turns updating on, so "true", "yes" or "0" all leave the files
  // untouched.
  return flag != nullptr && std::string_view(flag) == "1";
}

}  // namespace

std::string visible(std::string_view bytes) {
  static const char* const kNames[32] = {"NUL", "SOH", "STX", "ETX", "EOT", "ENQ", "ACK", "BEL",
                                         "BS",  "HT",  "LF",  "VT",  "FF",  "CR",  "SO",  "SI",
                                         "DLE", "DC1", "DC2", "DC3", "DC4", "NAK", "SYN", "ETB",
                                         "CAN", "EM",  "SUB", "ESC", "FS",  "GS",  "RS",  "US"};
  std::string out;
  for (char c : bytes) {
    auto u = static_cast<unsigned char>(c);
    // Byte 27 becomes "<ESC>". A line feed becomes "<LF>" followed by a real newline, so the
    // message keeps its line breaks.
    if (u < 32) {
      out += '<';
      out += kNames[u];
      out += '>';
      if (u == '\n') out += '\n';
    } else if (u >= 127) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "<%02X>", u);
      out += hex;
    } else {
      out += c;
    }
  }
  return out;
}

::testing::AssertionResult matchesGolden(std::string_view name, std::string_view actual) {
  const std::filesystem::path path = goldenPath(name);
  // Update mode compares nothing and always passes, even if the write itself fails.
  if (updating()) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(actual.data(), static_cast<std::streamsize>(actual.size()));
    return ::testing::AssertionSuccess() << "wrote " << path;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in)
    return ::testing::AssertionFailure()
           << "no golden file " << path << " (QUORVEL_UPDATE_GOLDEN=1 writes it)";
  std::stringstream buffer;
  buffer << in.rdbuf();
  const std::string expected = buffer.str();
  if (expected == actual) return ::testing::AssertionSuccess();
  std::size_t at = 0;
  while (at < expected.size() && at < actual.size() && expected[at] == actual[at]) ++at;
  // The window starts up to 80 bytes before the difference. For example, a difference at byte 300
  // shows bytes 220 to 459 of each side, and one at byte 50 shows from byte 0.
  const std::size_t from = at < 80 ? 0 : at - 80;
  return ::testing::AssertionFailure()
         << "output differs from " << path << " at byte " << at << " (expected " << expected.size()
         << " bytes, got " << actual.size() << ")\n--- expected from byte " << from << ":\n"
         << visible(std::string_view(expected).substr(from, 240)) << "\n--- actual from byte "
         << from << ":\n"
         << visible(std::string_view(actual).substr(std::min(from, actual.size()), 240));
}

}  // namespace qrv::test
