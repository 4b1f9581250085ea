#pragma once
// The transaction list of one period, as lines of text that the screen's browse list and the
// printer both show: every transaction in key order with its debits and credits, voids marked,
// then the totals per account and whether debits equal credits.
//
//   CK 001041 12/05/26 FEED SUPPLY CO
//     05100-000 FEED   322 Feed for cows          100.00
//     01000-000 CHECK      FEED SUPPLY CO                       100.00
//   DP 000005 12/06/26 CREAMERY
//     ...
//   NC 000007 12/08/26 NON-CASH TRANSACTION
//   CK 001042 12/09/26 *** VOIDED ***
//
//   ACCOUNT TOTALS
//     01000-000 CHECK  Farm Checking          400.00
//     ...
//                          TOTALS           600.00        600.00
//   DEBITS EQUAL CREDITS

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "common/period_posting.h"
#include "common/posting.h"
#include "platform/env.h"

namespace qrv {

inline constexpr int kListingWidth = 70;

// Per account: what the period debits and credits it.
struct AccountTotal {
  std::int64_t debits = 0;
  std::int64_t credits = 0;
};

struct TransactionListing {
  std::vector<std::string> lines;
  long transactions = 0;
  long voided = 0;
  long outOfBalance = 0;  // transactions whose own lines do not balance
  std::int64_t debits = 0;
  std::int64_t credits = 0;
  std::map<std::int64_t, AccountTotal> accounts;
  std::uint64_t digest = kEmptyDigest;  // as totalPeriod computes it
  bool found = true;                    // false: the transaction file does not exist
  bool balanced() const { return debits == credits && outOfBalance == 0; }

  // One transaction's lines (and its part in the totals).
  void add(const TransFile& header, const Posting& posting, const PostingChart& chart);
  // The account totals and the balance line at the end.
  void finish(const PostingChart& chart);
};

inline constexpr std::string_view kDebitsEqualCredits = "DEBITS EQUAL CREDITS";
inline constexpr std::string_view kDebitsNotCredits = "*** DEBITS DO NOT EQUAL CREDITS ***";
inline constexpr std::string_view kNoTransactions = "NO TRANSACTIONS IN THIS PERIOD";

// The list of a period of the regular or the adjusting files.
TransactionListing buildTransactionListing(Env& env, TxnFiles files, std::string_view yy,
                                           int period);

// "05100-000".
std::string accountText(std::int64_t account);

}  // namespace qrv
