// The list line shared by the void and correct list and the history: its amount and date edits
// and the columns of a line.

#include "transactions/shared/transaction_list.h"

#include <gtest/gtest.h>

namespace qrv::txnlist {
namespace {

TEST(ListLine, AmountEditTable) {
  struct Case {
    std::int64_t cents;
    const char* shown;
  };
  const Case cases[] = {
      /* 1 */ {25000, "      250.00"},
      /* 2 */ {123456, "    1,234.56"},
      /* 3 */ {-10000, "     -100.00"},
      /* 4 */ {0, "         .00"},  // leading zeros are spaces, the integer zero too
      /* 5 */ {5, "         .05"},
      /* 6 */ {-5, "        -.05"},
      /* 7 */ {99999999, "  999,999.99"},
      /* 8 */ {123456789, " 1234,567.89"},  // one comma only: seven integer digits
      /* 9 */ {-999999999, "-9999,999.99"},
      /* 10 */ {1234567890, " 2345,678.90"},  // ten million and more lose the high digits
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE("case " + std::to_string(++n));
    EXPECT_EQ(listAmount(c.cents), c.shown);
  }
}

TEST(ListLine, ColumnsOfALine) {
  const std::string line = listLine(labelOf(kTxnCheck), 1234567, listDate(31527),
                                    "A NAME LONGER THAN TWENTY-NINE X", -10000);
  EXPECT_EQ(line.size(), 60u);
  EXPECT_EQ(line, "CK 234567 03/15/27 A NAME LONGER THAN TWENTY-NIN     -100.00");
  EXPECT_EQ(listLine(labelOf('7'), 12, listDate(120126), "X", 0).substr(0, 19),
            "   000012 12/01/26 ");
  EXPECT_EQ(labelOf(kTxnDeposit), "DP");
  EXPECT_EQ(labelOf(kTxnNonCash), "NC");
}

}  // namespace
}  // namespace qrv::txnlist
