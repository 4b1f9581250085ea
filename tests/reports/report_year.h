#pragma once
// The small year of the report tests, worked out by hand: two posted periods and an open one
// with checks, a split check, deposits, a transfer to savings, a non-cash loan and a void, and
// three names (a vendor, a contractor with a tax number, a customer).

#include <cstdint>
#include <string_view>

#include "support/books.h"

namespace qrv::test {

inline constexpr std::int64_t kCoop = 7;    // a vendor
inline constexpr std::int64_t kOlsen = 15;  // a contractor
inline constexpr std::int64_t kHill = 17;   // a customer

// Rewrites a transaction written by Books with a date, name number and payee.
void rewrite(Books& b, TransFile t, std::int64_t date, std::int64_t name, std::string_view payee,
             std::string_view yy = {});
void addName(ScriptedEnv& s, std::int64_t number, std::string_view text, char type, char form = 'C',
             std::int64_t ssn = 0);

// The year by hand. Checking opens at 1,000.00.
//   period 1: 01/05 DP 1 HILLSIDE milk 500.00         in  500.00   1,500.00
//             01/10 CK 101 COOP split feed+fuel       out 250.00   1,250.00
//   period 2: 02/02 CK 102 OLSEN contract 700.00      out 700.00     550.00
//             02/03 CK 103 to savings 300.00          out 300.00     250.00
//             02/20 NC 7 loan 2,000.00 into checking  in 2,000.00  2,250.00
//   period 3 (open):
//             03/01 CK 104 COOP feed (voided)         0.00         2,250.00
//             03/04 DP 2 HILLSIDE milk 80.00          in   80.00   2,330.00
//             03/04 CK 105 OLSEN contract 150.00      out 150.00   2,180.00
struct Year {
  explicit Year(std::string_view keys = {});
  ScriptedEnv s;
  Books b{s, 0};
  void post(int period);
};

}  // namespace qrv::test
