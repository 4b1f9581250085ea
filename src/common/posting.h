#pragma once
// What a saved transaction does to the books, as a pure function: its debits and credits per
// account and enterprise. The period posting, the transaction list and the reports all take
// their figures from here, so they can never disagree.
//
//   check 100.00 from 01000-000 to feed 05100-000 (enterprise 322):
//     05100-000  ent 322  debit  100.00
//     01000-000           credit 100.00
//   deposit: the bank is debited with the amount, each line credited with its amount
//   non-cash: each line's debit is its signed change under the offset rule (nonCashChange)
//   voided: nothing
//
// A debit is a positive amount, a credit a negative one, so a transaction that balances sums
// to zero. An account's balance is kept in its normal direction: bank, asset and expense
// accounts add debits; liability, revenue and capital accounts add credits (balanceChange).

#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "common/ent_rec.h"
#include "common/fiscal_recs.h"

namespace qrv {

// What posting needs to know of one account.
struct PostingAccount {
  char type = ' ';          // "B" "A" "L" "C" "R" "E"; space when unknown
  bool autoAlloc = false;   // ACCT-AUTO-ALLOC "Y": a line without enterprise is spread
  std::string abbrev = {};  // ACCT-ABBREV, 6 characters, to show beside the number
  std::string desc = {};    // ACCT-DESC, 30 characters
};

// One enterprise's share of the auto allocation.
struct AllocationShare {
  std::int64_t enterprise = 0;  // ENT-NO
  std::int64_t percent = 0;     // ENT-ALLOC-PCT in hundredths of a percent (33.33 % is 3333)
};

// The chart as posting sees it: the accounts by 8-digit code and the allocation shares in
// the order of the enterprise table.
struct PostingChart {
  std::map<std::int64_t, PostingAccount> accounts;
  std::vector<AllocationShare> shares;  // only enterprises with a percent above zero

  // The account's type: from the chart, else from the standard ranges of its main number,
  // else space (account 0, or a number outside every range).
  char typeOf(std::int64_t account) const;
  bool autoAllocates(std::int64_t account) const;
  // The account's abbreviation (6) and description (30); spaces for an account not in the chart.
  std::string abbrevOf(std::int64_t account) const;
  std::string descOf(std::int64_t account) const;
  // The shares of the enterprise table (entries with a number and a percent above zero).
  static std::vector<AllocationShare> sharesOf(const EntTable& table);
};

// The change a debit makes to a balance kept in the account's normal direction: the debit for
// "B", "A", "E" and an unknown type, its negation for "L", "R", "C".
std::int64_t balanceChange(char type, std::int64_t debit);
bool isCreditNormal(char type);

// The offset rule of a non-cash line: the amount as entered, negated on the take-from side
// for "B", "A", "E" and on the apply-to side for "L", "R", "C". The result is the line's debit;
// the changes of a transaction that offsets sum to zero.
std::int64_t nonCashChange(bool takeFrom, char type, std::int64_t amount);
// Non-cash detail lines "10"-"19" take from, "20"-"29" apply to. A take-from line's
// DTL-AMOUNT holds the amount entered negated, so that for every line whose account has a type
// the stored amount is the change of the account's balance in its normal direction (what the
// running balance of a bank account on the line was moved by).
inline bool isTakeFromLine(std::int64_t lineNo) { return lineNo >= 10 && lineNo <= 19; }

// `amount` spread over `shares` by their percents (relative to the shares' total, so a table
// whose percents do not make 100.00 still spreads the whole amount): each share rounded to the
// cent, half away from zero, and the last share takes what is left so the parts sum to
// `amount`. Empty when there are no shares.
std::vector<std::int64_t> allocate(std::int64_t amount, std::span<const AllocationShare> shares);

// One line of a transaction as posted.
struct PostingLine {
  std::int64_t account = 0;     // 8-digit code
  std::int64_t enterprise = 0;  // 0 = none
  std::int64_t debit = 0;       // cents, negative for a credit
  std::int64_t units = 0;       // quantity with 2 decimals, on the line's account only
  std::string desc;             // 18 characters
  bool bankSide = false;        // the bank account's side of a check or deposit
};

enum class PostingKind {
  Posts,       // a check, deposit or non-cash transaction that is not voided
  Voided,      // TXN-VOID "V": posts nothing
  UnknownType  // another TXN-TYPE: posts nothing
};

struct Posting {
  PostingKind kind = PostingKind::Posts;
  std::vector<PostingLine> lines;
  std::int64_t debits() const;   // sum of the positive amounts
  std::int64_t credits() const;  // sum of the negative amounts, as a positive number
  bool balanced() const { return debits() == credits(); }
};

// The posting of a transaction header and its detail records (those whose key begins with
// the header's key; any order). A check or deposit without details posts its single line from
// the header (TXN-PURP-ACCT, TXN-ENTERPRISE, TXN-AMOUNT, TXN-QUANTITY).
Posting postingOf(const TransFile& header, std::span<const TransTbl> details,
                  const PostingChart& chart);

// The key of a master record: enterprise (999 for the account as a whole) and account.
struct MasterKey {
  std::int64_t enterprise = kWholeAccount;
  std::int64_t account = 0;
  friend auto operator<=>(const MasterKey&, const MasterKey&) = default;
};
// What a posting adds to one master record: the balance change (normal direction) and units.
struct MasterChange {
  std::int64_t change = 0;
  std::int64_t units = 0;
};
using MasterChanges = std::map<MasterKey, MasterChange>;

// Adds a posting to the master records it touches: every line to (999, account); a line with
// an enterprise also to (enterprise, account); a line without one on an account that
// auto-allocates, to each enterprise by `allocate`. Units follow the amounts the same way.
void addToMasters(const Posting& posting, const PostingChart& chart, MasterChanges& into);

}  // namespace qrv
