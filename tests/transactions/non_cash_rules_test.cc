// The offset rule of a non-cash transaction: the signs by account type and side, and the two
// refusals.

#include <gtest/gtest.h>

#include "transactions/non_cash_fixture.h"
#include "transactions/qrv2050p/non_cash.h"

namespace qrv::noncash {
namespace {

using test::line;

// One row of the table-driven test: a label for SCOPED_TRACE, the take-from and apply-to lines in
// the order they fill the table from slot 0, and the verdict checkOffset must give.
struct OffsetCase {
  const char* what;
  std::vector<Line> takeFrom;
  std::vector<Line> applyTo;
  Offset expected;
};

// Builds a full table with the given lines in the first slots and blank lines after them, as a
// form with unused rows would hold. std::copy has no bound, so a case must not list more lines
// than a Table has slots.
Table tableOf(const std::vector<Line>& lines) {
  Table table = blankTable();
  std::copy(lines.begin(), lines.end(), table.begin());
  return table;
}

TEST(NonCashOffset, SignsByAccountTypeAndSide) {
  // Each case is one verdict to keep. For example, 100.00 taken from checking and 100.00 applied
  // to feed offsets, while 100.00 against 99.99 does not. Amounts that are all zero, or 50.00 and
  // -50.00 with nothing on the other side, give NoAccountsDefined instead.
  const OffsetCase cases[] = {
      {"bank to expense",
       {line(test::kChecking, 'B', 10000)},
       {line(test::kFeed, 'E', 10000)},
       Offset::Offsets},
      {"a loan applied to a liability and a bank",
       {},
       {line(test::kLoan, 'L', 10000), line(test::kChecking, 'B', 10000)},
       Offset::Offsets},
      {"from a liability to a bank",
       {line(test::kLoan, 'L', 10000)},
       {line(test::kChecking, 'B', 10000)},
       Offset::DoNotOffset},
      {"bank to bank",
       {line(test::kChecking, 'B', 2500)},
       {line(test::kSavings, 'B', 2500)},
       Offset::Offsets},
      {"re-classing one expense to another",
       {line(test::kFeed, 'E', 700)},
       {line(test::kFeed, 'E', 700)},
       Offset::Offsets},
      {"asset bought with a loan",
       {line(test::kLoan, 'L', 5000)},
       {line(test::kTractor, 'A', 5000)},
       Offset::DoNotOffset},
      {"asset bought with a loan, the loan applied",
       {},
       {line(test::kTractor, 'A', 5000), line(test::kLoan, 'L', 5000)},
       Offset::Offsets},
      {"revenue moved to capital",
       {line(test::kCrops, 'R', 300)},
       {line(test::kEquity, 'C', 300)},
       Offset::Offsets},
      {"revenue taken from, expense applied to",
       {line(test::kCrops, 'R', 300)},
       {line(test::kFeed, 'E', 300)},
       Offset::DoNotOffset},
      {"all amounts zero with accounts filled",
       {line(test::kChecking, 'B', 0)},
       {line(test::kFeed, 'E', 0)},
       Offset::NoAccountsDefined},
      {"50.00 and -50.00 on one side, nothing on the other",
       {line(test::kChecking, 'B', 5000), line(test::kFeed, 'E', -5000)},
       {},
       Offset::NoAccountsDefined},
      {"a line without an account counts as it stands on both sides",
       {line(0, ' ', 100)},
       {line(0, ' ', -100)},
       Offset::Offsets},
      {"one cent off",
       {line(test::kChecking, 'B', 10000)},
       {line(test::kFeed, 'E', 9999)},
       Offset::DoNotOffset},
  };
  for (const OffsetCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Both sides are rebuilt through tableOf for each case, so no case sees lines left over from
    // another.
    EXPECT_EQ(checkOffset(tableOf(c.takeFrom), tableOf(c.applyTo)), c.expected);
  }
}

}  // namespace
}  // namespace qrv::noncash
