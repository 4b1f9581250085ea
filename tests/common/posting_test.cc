// What a transaction posts: the debits and credits of checks, deposits and non-cash lines, the
// offset rule, the auto allocation, and the master records a posting touches.

#include "common/posting.h"

#include <gtest/gtest.h>

namespace qrv {
namespace {

constexpr std::int64_t kBank = 1000000;    // 01000-000
constexpr std::int64_t kLoan = 2100000;    // 02100-000
constexpr std::int64_t kMilk = 4300000;    // 04300-000
constexpr std::int64_t kFeed = 5100000;    // 05100-000
// The only auto-allocated account in the chart, so only its lines without an enterprise are spread
// over the shares.
constexpr std::int64_t kFuel = 5200000;    // 05200-000, auto allocation
constexpr std::int64_t kAssets = 1600000;  // 01600-000

PostingChart chart() {
  PostingChart c;
  c.accounts[kBank] = {.type = 'B', .autoAlloc = false};
  c.accounts[kLoan] = {.type = 'L', .autoAlloc = false};
  c.accounts[kMilk] = {.type = 'R', .autoAlloc = false};
  c.accounts[kFeed] = {.type = 'E', .autoAlloc = false};
  c.accounts[kFuel] = {.type = 'E', .autoAlloc = true};
  c.accounts[kAssets] = {.type = 'A', .autoAlloc = false};
  // Three enterprise shares of 3333 each; they sum to 9999, and the allocation gives the last
  // share the remainder.
  c.shares = {{121, 3333}, {322, 3333}, {111, 3333}};
  return c;
}

TransFile header(char type, std::int64_t amount, std::int64_t purpose = 0, std::int64_t ent = 0) {
  TransFile t = TransFile::blank();
  t.setNumber(TXN_PERIOD, 3);
  // A non-cash header carries no bank account, so its posting comes only from its detail lines.
  t.setNumber(TXN_BANK_ACCT, type == kTxnNonCash ? 0 : kBank);
  t.setText(TXN_TYPE, std::string(1, type));
  t.setNumber(TXN_NUMBER, 1041);
  t.setText(TXN_NAME, "FEED MILL");
  t.setNumber(TXN_AMOUNT, amount);
  t.setNumber(TXN_PURP_ACCT, purpose);
  t.setNumber(TXN_ENTERPRISE, ent);
  return t;
}

TransTbl detail(const TransFile& h, int lineNo, std::int64_t account, std::int64_t amount,
                std::int64_t ent = 0, std::int64_t quantity = 0) {
  TransTbl d = TransTbl::forTransaction(h, lineNo);
  d.setNumber(DTL_ACCT, account);
  d.setNumber(DTL_ENTERPRISE, ent);
  d.setNumber(DTL_AMOUNT, amount);
  d.setNumber(DTL_QUANTITY, quantity);
  return d;
}

struct Expected {
  std::int64_t account, enterprise, debit;
};

// Lines are compared in order, so this also checks that the bank line comes after the purpose or
// detail lines.
void expectLines(const Posting& p, const std::vector<Expected>& want) {
  ASSERT_EQ(p.lines.size(), want.size());
  for (std::size_t i = 0; i < want.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(p.lines[i].account, want[i].account);
    EXPECT_EQ(p.lines[i].enterprise, want[i].enterprise);
    EXPECT_EQ(p.lines[i].debit, want[i].debit);
  }
}

TEST(Posting, ChecksAndDepositsDebitAndCreditTheirBankAndLines) {
  const PostingChart c = chart();
  {
    SCOPED_TRACE("single-line check");
    Posting p = postingOf(header(kTxnCheck, 10000, kFeed, 322), {}, c);
    // A single-line check posts the header's purpose account and enterprise as a debit of 10000
    // and credits the bank the same.
    expectLines(p, {{kFeed, 322, 10000}, {kBank, 0, -10000}});
    EXPECT_TRUE(p.balanced());
  }
  {
    SCOPED_TRACE("split deposit");
    TransFile h = header(kTxnDeposit, 50000);
    std::vector<TransTbl> d = {detail(h, 1, kMilk, 30000, 322), detail(h, 2, kLoan, 20000)};
    Posting p = postingOf(h, d, c);
    // Deposit lines are credits (negative) and the bank takes their total, 30000 + 20000, as a
    // debit.
    expectLines(p, {{kMilk, 322, -30000}, {kLoan, 0, -20000}, {kBank, 0, 50000}});
    EXPECT_EQ(p.debits(), 50000);
    EXPECT_EQ(p.credits(), 50000);
  }
  {
    SCOPED_TRACE("check whose details do not make its amount: posted as stored, not balanced");
    TransFile h = header(kTxnCheck, 10000);
    std::vector<TransTbl> d = {detail(h, 1, kFeed, 9000)};
    // The detail total 9000 differs from the header's 10000; the posting is made as stored and
    // reports itself unbalanced.
    EXPECT_FALSE(postingOf(h, d, c).balanced());
  }
}

TEST(Posting, VoidedAndUnknownTransactionsPostNothing) {
  const PostingChart c = chart();
  // A voided split check keeps its detail records; they must not post.
  TransFile h = header(kTxnCheck, 0);
  h.setText(TXN_VOID, "V");
  // The voided check's amount is 0, yet its details total 10000; the Voided kind must win so that
  // none of them post.
  std::vector<TransTbl> d = {detail(h, 1, kFeed, 6000), detail(h, 2, kFuel, 4000)};
  Posting voided = postingOf(h, d, c);
  EXPECT_EQ(voided.kind, PostingKind::Voided);
  EXPECT_TRUE(voided.lines.empty());

  // A type character the posting does not recognise gives UnknownType and no lines, even with a
  // purpose account set.
  Posting other = postingOf(header('7', 10000, kFeed), {}, c);
  EXPECT_EQ(other.kind, PostingKind::UnknownType);
  EXPECT_TRUE(other.lines.empty());
}

TEST(Posting, OffsetRuleOfNonCashLines) {
  struct Case {
    bool takeFrom;
    char type;
    std::int64_t amount, change;
  } cases[] = {
      {true, 'B', 10000, -10000},
      {true, 'A', 10000, -10000},
      {true, 'E', 10000, -10000},
      {true, 'L', 10000, 10000},
      {true, 'R', 10000, 10000},
      {true, 'C', 10000, 10000},
      {false, 'B', 10000, 10000},
      {false, 'A', 10000, 10000},
      {false, 'E', 10000, 10000},
      {false, 'L', 10000, -10000},
      {false, 'R', 10000, -10000},
      {false, 'C', 10000, -10000},
      // A line without account has no type: its amount counts as entered on both sides.
      {true, ' ', 5000, 5000},
      {false, ' ', 5000, 5000},
      {true, 'B', -2500, 2500},
  };
  // Taking from lowers B, A and E accounts and raises L, R and C, applying to does the opposite,
  // and a negative amount flips the sign again: -2500 taken from B gives +2500.
  for (const Case& k : cases) {
    SCOPED_TRACE(std::string(k.takeFrom ? "from " : "to ") + k.type);
    EXPECT_EQ(nonCashChange(k.takeFrom, k.type, k.amount), k.change);
  }
}

TEST(Posting, NonCashLinesPostTheirChangesAndALoanBalances) {
  // A loan of 1,000.00 booked against the bank: taken from nothing, applied to the loan (a
  // liability, credited) and to the bank (debited).
  TransFile h = header(kTxnNonCash, 0);
  // 25.00 of feed re-classed as an asset: the take-from amount is stored negated.
  std::vector<TransTbl> d = {detail(h, 20, kLoan, 100000), detail(h, 21, kBank, 100000),
                             detail(h, 10, kFeed, -2500), detail(h, 22, kAssets, 2500)};
  Posting p = postingOf(h, d, chart());
  // The four posted amounts, -100000 + 100000 - 2500 + 2500, sum to zero, so the posting is
  // balanced.
  expectLines(p, {{kLoan, 0, -100000}, {kBank, 0, 100000}, {kFeed, 0, -2500}, {kAssets, 0, 2500}});
  EXPECT_TRUE(p.balanced());
}

TEST(Posting, AllocationSpreadsTheWholeAmountWithTheRemainderLast) {
  struct Case {
    std::int64_t amount;
    std::vector<AllocationShare> shares;
    std::vector<std::int64_t> parts;
  } cases[] = {
      {10000, {{1, 3333}, {2, 3333}, {3, 3333}}, {3333, 3333, 3334}},
      {-10000, {{1, 3333}, {2, 3333}, {3, 3334}}, {-3333, -3333, -3334}},
      {1, {{1, 3333}, {2, 3333}, {3, 3334}}, {0, 0, 1}},
      {101, {{1, 5000}, {2, 2500}, {3, 2500}}, {51, 25, 25}},
      // Percents that do not make 100 % still spread the whole amount.
      {10000, {{1, 2500}, {2, 2500}}, {5000, 5000}},
      {10000, {}, {}},
  };
  // The expected parts follow each share relative to the shares' total, with the last share taking
  // what is left: 10000 at 3333 of 9999 gives 3333, 3333, then 10000 − 6666 = 3334; 101 at 5000 of
  // 10000 rounds 50.5 up to 51, 25.25 down to 25, leaving 25; two 2500 shares give 5000 each; no
  // shares give no parts.
  for (const Case& k : cases) {
    SCOPED_TRACE(k.amount);
    EXPECT_EQ(allocate(k.amount, k.shares), k.parts);
  }
}

TEST(Posting, MastersTakeEachLineWholeAndByEnterprise) {
  const PostingChart c = chart();
  MasterChanges m;
  // A check of 100.00 for fuel without enterprise (auto allocated), 40.00 of feed for the dairy.
  TransFile h = header(kTxnCheck, 14000);
  std::vector<TransTbl> d = {detail(h, 1, kFuel, 10000, 0, 5000), detail(h, 2, kFeed, 4000, 322)};
  addToMasters(postingOf(h, d, c), c, m);
  // A deposit of 500.00 of milk: revenue is kept as a credit balance.
  addToMasters(postingOf(header(kTxnDeposit, 50000, kMilk), {}, c), c, m);

  auto change = [&](std::int64_t ent, std::int64_t acct) { return m[{ent, acct}].change; };
  // Enterprise 999 takes every line whole; the fuel line without an enterprise is also spread over
  // 121, 322 and 111 as allocate spreads 10000.
  EXPECT_EQ(change(999, kFuel), 10000);
  EXPECT_EQ(change(121, kFuel), 3333);
  EXPECT_EQ(change(322, kFuel), 3333);
  EXPECT_EQ(change(111, kFuel), 3334);
  // The 5000 units are spread the same way: 1667 and 1667 by rounding, then 5000 − 3334 = 1666
  // last.
  EXPECT_EQ((m[{111, kFuel}].units), 1666) << "units are spread as the amount is";
  EXPECT_EQ(change(999, kFeed), 4000);
  EXPECT_EQ(change(322, kFeed), 4000);
  EXPECT_FALSE(m.contains({121, kFeed})) << "a line with its enterprise is not allocated";
  // The bank is credited 14000 by the check and debited 50000 by the deposit, and it is not spread
  // over the enterprises.
  EXPECT_EQ(change(999, kBank), 50000 - 14000);
  EXPECT_FALSE(m.contains({121, kBank}));
  // The milk deposit posts a credit of 50000, and a revenue account keeps it as a positive change,
  // as balanceChange('R', -500) gives 500 below.
  EXPECT_EQ(change(999, kMilk), 50000);
}

TEST(Posting, TypesComeFromTheChartThenFromTheRanges) {
  PostingChart c = chart();
  EXPECT_EQ(c.typeOf(kLoan), 'L');
  EXPECT_EQ(c.typeOf(4990000), 'R') << "an account not in the chart takes its range's type";
  // Account 0 has no type, and balanceChange leaves the amount of a blank type as it is.
  EXPECT_EQ(c.typeOf(0), ' ');
  EXPECT_EQ(balanceChange('R', -500), 500);
  EXPECT_EQ(balanceChange('E', 500), 500);
  EXPECT_EQ(balanceChange(' ', 500), 500);
}

}  // namespace
}  // namespace qrv
