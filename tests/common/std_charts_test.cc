// The delivered standard charts and the chart reader.

#include "common/std_charts.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "common/acct_rec.h"

namespace qrv {
namespace {

// Zero-pads to five digits, e.g. 1000 gives "01000", so range bounds compare as equal-length
// strings, where text order matches number order.
std::string five(std::int64_t n) {
  std::string s = std::to_string(n);
  return std::string(5 - s.size(), '0') + s;
}

TEST(StandardCharts, EachDeliveredChartIsAValidTable) {
  for (char variant : {'1', '2', '3'}) {
    SCOPED_TRACE(std::string("variant ") + variant);
    auto parsed = parseStdChart(stdChartText(variant));
    ASSERT_TRUE(std::holds_alternative<StdTable>(parsed)) << std::get<std::string>(parsed);
    const StdTable& table = std::get<StdTable>(parsed);
    std::set<int> ranges;
    bool transfer = false;
    int used = 0;
    for (int i = 0; i < kStdEntries; ++i) {
      std::int64_t n = table.mainNo(i);
      // A main number of 0 marks an unused entry.
      if (n == 0) continue;
      ++used;
      for (std::size_t r = 0; r < kStdRanges.size(); ++r)
        if (kStdRanges[r].low <= five(n) && five(n) <= kStdRanges[r].high)
          ranges.insert(static_cast<int>(r));
      // Table entries hold main numbers only, so each is multiplied by 1000 before the comparison
      // with kTransferAccount.
      if (n * 1000 == kTransferAccount) transfer = true;
    }
    EXPECT_GE(used, 40);
    // ranges holds the index of each standard range that has at least one account; all 10 must
    // appear.
    EXPECT_EQ(ranges.size(), 10u) << "every standard range has an account";
    EXPECT_TRUE(transfer) << "01120 carries money between bank accounts";
    StdDescription transferDesc = standardDescription(table, "01120", ' ');
    EXPECT_TRUE(transferDesc.standard);
    EXPECT_EQ(transferDesc.type, 'A');
    EXPECT_EQ(standardDescription(table, "01000", ' ').type, 'B');
  }
  // Only variants 1 to 3 exist; any other gives empty text.
  EXPECT_TRUE(stdChartText('4').empty());
}

TEST(StandardCharts, ReaderRefusesBadLines) {
  struct Case {
    const char* text;
    const char* message;
  };
  const Case cases[] = {
      {"01000 Checking\n01000 Again\n", "chart line 2: account numbers must ascend"},
      {"1000 Checking\n", "chart line 1: expected \"NNNNN Description\""},
      {"01X00 Checking\n", "chart line 1: the account number is not five digits"},
      {"01000 1234567890123456789012345678901\n",
       "chart line 1: the description is longer than 30 characters"},
      {"# comment\n\n00000 Nothing\n", "chart line 3: account 00000 is not allowed"},
  };
  for (const Case& c : cases) {
    auto parsed = parseStdChart(c.text);
    ASSERT_TRUE(std::holds_alternative<std::string>(parsed)) << c.text;
    EXPECT_EQ(std::get<std::string>(parsed), c.message);
  }
  std::string tooMany;
  for (int i = 1; i <= 151; ++i) tooMany += five(1000 + i) + " Account\n";
  auto parsed = parseStdChart(tooMany);
  ASSERT_TRUE(std::holds_alternative<std::string>(parsed));
  EXPECT_EQ(std::get<std::string>(parsed), "chart line 151: more than 150 accounts");
}

TEST(StandardCharts, ReaderKeepsOrderAndBlanksTheRest) {
  // A CRLF ending and trailing spaces are accepted. The description is padded to 30, and unused
  // entries stay zero and blank through index 149.
  auto parsed = parseStdChart("01000 Checking\r\n05000 Seed   \n");
  ASSERT_TRUE(std::holds_alternative<StdTable>(parsed));
  const StdTable& t = std::get<StdTable>(parsed);
  EXPECT_EQ(t.mainNo(0), 1000);
  EXPECT_EQ(t.desc(1), padRight("Seed", 30));
  EXPECT_EQ(t.mainNo(2), 0);
  EXPECT_EQ(t.desc(149), std::string(30, ' '));
}

}  // namespace
}  // namespace qrv
