/*
 * Turns a saved transaction into posting lines and folds those lines into changes per master
 * record. postingOf chooses the lines: none for a voided transaction or an unknown type,
 * offset-rule lines for a non-cash one, and for a check or deposit the purpose lines plus one bank
 * line. addToMasters turns each line's debit into a balance change using the account's type. It
 * adds that change to the whole-account key and to an enterprise: the line's own enterprise, or
 * else the auto-allocation shares. PostingChart supplies the types, the allocation flags and the
 * shares, and allocate splits an amount so that its parts add up to it exactly.
 */
#include "common/posting.h"

#include <cstdio>

#include "common/acct_rec.h"

namespace qrv {

namespace {

std::string mainNumberText(std::int64_t account) {
  char buf[8];
  // The main number is the 8-digit code without its last three digits, kept to five and
  // zero-padded: 5100000 / 1000 = 5100, printed as "05100". typeOf calls this only for account >
  // 0.
  std::snprintf(buf, sizeof buf, "%05lld", static_cast<long long>((account / 1000) % 100000));
  return buf;
}

// a * b / c rounded to the nearest, half away from zero (c > 0).
std::int64_t scaledRounded(std::int64_t a, std::int64_t b, std::int64_t c) {
  // The product is formed in 128 bits so that a * b cannot overflow before the division. Example:
  // a=15, b=5000, c=10000 gives (75000 + 5000) / 10000 = 8, and a=-15 gives -8, so 7.5 rounds away
  // from zero both ways.
  const __int128 product = static_cast<__int128>(a) * b;
  const __int128 half = c / 2;
  const __int128 q = product >= 0 ? (product + half) / c : -((-product + half) / c);
  return static_cast<std::int64_t>(q);
}

}  // namespace

char PostingChart::typeOf(std::int64_t account) const {
  // A type stored in the chart counts only when isAccountType accepts it; any other stored type
  // falls through to the number ranges.
  if (auto it = accounts.find(account); it != accounts.end() && isAccountType(it->second.type))
    return it->second.type;
  if (account <= 0) return ' ';
  return typeFromNumber(mainNumberText(account)).value_or(' ');
}

bool PostingChart::autoAllocates(std::int64_t account) const {
  auto it = accounts.find(account);
  return it != accounts.end() && it->second.autoAlloc;
}

std::string PostingChart::abbrevOf(std::int64_t account) const {
  auto it = accounts.find(account);
  return padRight(it == accounts.end() ? "" : it->second.abbrev, 6);
}

std::string PostingChart::descOf(std::int64_t account) const {
  auto it = accounts.find(account);
  return padRight(it == accounts.end() ? "" : it->second.desc, 30);
}

std::vector<AllocationShare> PostingChart::sharesOf(const EntTable& table) {
  std::vector<AllocationShare> shares;
  for (int i = 0; i < kEntEntries; ++i) {
    const EntEntry e = table.entry(i);
    // The table is read up to its first free entry, and entries after that one are never looked
    // at.
    if (e.isFree()) break;
    const std::int64_t number = e.numberOr(ENT_NO, 0);
    const std::int64_t percent = e.numberOr(ENT_ALLOC_PCT, 0);
    // An entry whose number or percent is missing or unreadable reads as 0 here and is skipped.
    if (number > 0 && percent > 0) shares.push_back({number, percent});
  }
  return shares;
}

bool isCreditNormal(char type) { return type == 'L' || type == 'R' || type == 'C'; }

std::int64_t balanceChange(char type, std::int64_t debit) {
  return isCreditNormal(type) ? -debit : debit;
}

std::int64_t nonCashChange(bool takeFrom, char type, std::int64_t amount) {
  const bool debitNormal = type == 'B' || type == 'A' || type == 'E';
  if (takeFrom) return debitNormal ? -amount : amount;
  return isCreditNormal(type) ? -amount : amount;
}

std::vector<std::int64_t> allocate(std::int64_t amount, std::span<const AllocationShare> shares) {
  std::vector<std::int64_t> parts;
  if (shares.empty()) return parts;
  std::int64_t total = 0;
  for (const AllocationShare& s : shares) total += s.percent;
  if (total <= 0) return parts;
  std::int64_t given = 0;
  for (std::size_t i = 0; i + 1 < shares.size(); ++i) {
    parts.push_back(scaledRounded(amount, shares[i].percent, total));
    given += parts.back();
  }
  // The last share takes the remainder, so rounding never loses a cent. Example: 100 over three
  // shares of 3333 gives 338299 / 9999 = 33 for each of the first two, and 100 - 66 = 34 for the
  // last.
  parts.push_back(amount - given);
  return parts;
}

std::int64_t Posting::debits() const {
  std::int64_t sum = 0;
  for (const PostingLine& l : lines)
    if (l.debit > 0) sum += l.debit;
  return sum;
}

std::int64_t Posting::credits() const {
  std::int64_t sum = 0;
  for (const PostingLine& l : lines)
    if (l.debit < 0) sum -= l.debit;
  return sum;
}

Posting postingOf(const TransFile& header, std::span<const TransTbl> details,
                  const PostingChart& chart) {
  Posting posting;
  const char type = header.text(TXN_TYPE)[0];
  // The void check comes before the type check, so a voided transaction is Voided whatever its
  // type.
  if (header.text(TXN_VOID) == "V") {
    posting.kind = PostingKind::Voided;
    return posting;
  }
  if (type != kTxnDeposit && type != kTxnCheck && type != kTxnNonCash) {
    posting.kind = PostingKind::UnknownType;
    return posting;
  }

  if (type == kTxnNonCash) {
    for (const TransTbl& d : details) {
      const std::int64_t account = d.numberOr(DTL_ACCT, 0);
      const std::int64_t lineNo = d.numberOr(DTL_LINE_NO, 0);
      // A take-from line's amount is stored negated: the amount as entered is its negation.
      const bool takeFrom = isTakeFromLine(lineNo);
      const std::int64_t stored = d.numberOr(DTL_AMOUNT, 0);
      // Worked example: a take-from line of 50.00 is stored as -5000 and read back as entered
      // 5000. On an asset account nonCashChange makes it -5000, a credit. An apply-to line of 5000
      // on an expense account stays +5000, so the pair sums to zero.
      const std::int64_t entered = takeFrom ? -stored : stored;
      posting.lines.push_back({.account = account,
                               .enterprise = d.numberOr(DTL_ENTERPRISE, 0),
                               .debit = nonCashChange(takeFrom, chart.typeOf(account), entered),
                               .units = d.numberOr(DTL_QUANTITY, 0),
                               .desc = d.text(DTL_DESC)});
    }
    return posting;
  }

  // A check debits its lines and credits the bank; a deposit the other way round.
  const std::int64_t sign = type == kTxnCheck ? 1 : -1;
  const std::int64_t amount = header.numberOr(TXN_AMOUNT, 0);
  // With no details the header carries the single purpose line and its enterprise and quantity.
  if (details.empty()) {
    posting.lines.push_back({.account = header.numberOr(TXN_PURP_ACCT, 0),
                             .enterprise = header.numberOr(TXN_ENTERPRISE, 0),
                             .debit = sign * amount,
                             .units = header.numberOr(TXN_QUANTITY, 0),
                             .desc = header.text(TXN_DESC)});
  } else {
    for (const TransTbl& d : details)
      posting.lines.push_back({.account = d.numberOr(DTL_ACCT, 0),
                               .enterprise = d.numberOr(DTL_ENTERPRISE, 0),
                               .debit = sign * d.numberOr(DTL_AMOUNT, 0),
                               .units = d.numberOr(DTL_QUANTITY, 0),
                               .desc = d.text(DTL_DESC)});
  }
  // The bank line takes TXN-AMOUNT from the header, not the sum of the details, so the posting
  // balances only when the details add up to that amount. bankSide keeps this line out of
  // auto-allocation, and its description is the header name cut to 18 characters.
  posting.lines.push_back({.account = header.numberOr(TXN_BANK_ACCT, 0),
                           .enterprise = 0,
                           .debit = -sign * amount,
                           .units = 0,
                           .desc = header.text(TXN_NAME).substr(0, 18),
                           .bankSide = true});
  return posting;
}

void addToMasters(const Posting& posting, const PostingChart& chart, MasterChanges& into) {
  for (const PostingLine& l : posting.lines) {
    const std::int64_t change = balanceChange(chart.typeOf(l.account), l.debit);
    // Every line, whether it has an enterprise or is allocated, also goes into the whole-account
    // record, so that record holds the total of the account.
    MasterChange& whole = into[{kWholeAccount, l.account}];
    whole.change += change;
    whole.units += l.units;
    // A line's own enterprise takes precedence: auto-allocation applies only to lines with
    // enterprise 0.
    if (l.enterprise != 0) {
      MasterChange& ent = into[{l.enterprise, l.account}];
      ent.change += change;
      ent.units += l.units;
    } else if (!l.bankSide && chart.autoAllocates(l.account) && !chart.shares.empty()) {
      const std::vector<std::int64_t> amounts = allocate(change, chart.shares);
      // Units are spread by the same shares as the amount but on their own, so each share's units
      // add up to the line's units and each share's amounts add up to the change.
      const std::vector<std::int64_t> units = allocate(l.units, chart.shares);
      for (std::size_t i = 0; i < chart.shares.size(); ++i) {
        MasterChange& ent = into[{chart.shares[i].enterprise, l.account}];
        ent.change += amounts[i];
        ent.units += units[i];
      }
    }
  }
}

}  // namespace qrv
