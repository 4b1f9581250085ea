#pragma once
// Golden files of the print and report tests: the exact bytes a list sends to the printer, kept
// under tests/print/golden/ and compared byte for byte.
//
// To regenerate them after a deliberate change of the printed output:
//   QUORVEL_UPDATE_GOLDEN=1 build/tests/quorvel_print_tests
// then read the changes by eye before committing them, for example
//   git diff --stat tests/print/golden
//   build/src/app/quorvel print-text tests/print/golden/account_list_by_number_dot.prn

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace qrv::test {

// Compares `actual` with the golden file `name` (a file name under tests/print/golden/). With
// QUORVEL_UPDATE_GOLDEN=1 in the environment the file is written instead and the check passes.
::testing::AssertionResult matchesGolden(std::string_view name, std::string_view actual);

// Bytes made readable for a failure message: control bytes as <ESC>, <SI>, <CR>, <LF> ...
std::string visible(std::string_view bytes);

}  // namespace qrv::test
