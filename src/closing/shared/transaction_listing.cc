/*
 * Builds a period's transaction listing as text lines. buildTransactionListing reads the posting
 * chart and walks each transaction of the period, folding it into a running digest. For each
 * transaction, add() writes the header and posting lines and sums debits, credits and per-account
 * totals. finish() must run once, after the last add(); it appends the account totals, grand
 * totals, counts and the balance line.
 */
#include "closing/shared/transaction_listing.h"

#include <cstdio>

#include "print/shared/print_format.h"
#include "transactions/shared/transaction_list.h"

namespace qrv {

namespace {

constexpr std::string_view kAmountPicture = "ZZZ,ZZZ,ZZ9.99";

std::string dateText(std::optional<std::int64_t> mmddyy) {
  if (!mmddyy) return "**/**/**";
  // The six edited digits are split as MM/DD/YY, so 120526 shows as 12/05/26. A missing date shows
  // as asterisks.
  const std::string d = editNumber(*mmddyy, "999999");
  return d.substr(0, 2) + "/" + d.substr(2, 2) + "/" + d.substr(4, 2);
}

std::string money(std::int64_t cents) {
  // Zero prints as blank, so a line shows only its debit or its credit.
  return cents == 0 ? "" : editNumber(cents, kAmountPicture);
}

}  // namespace

std::string accountText(std::int64_t account) {
  const std::string digits = editNumber(account, "99999999");
  // Example: 5100000 edits to 05100000 and shows as 05100-000.
  return digits.substr(0, 5) + "-" + digits.substr(5, 3);
}

void TransactionListing::add(const TransFile& header, const Posting& posting,
                             const PostingChart& chart) {
  ++transactions;
  const char type = header.text(TXN_TYPE)[0];
  LineBuilder head(kListingWidth);
  head.at(1, txnlist::labelOf(type))
      .at(4, editField(header.number(TXN_NUMBER), "999999"))
      .at(11, dateText(header.number(TXN_DATE)));
  // A void keeps only its header line with the marker. It adds nothing to the totals or to the
  // balance check, though it still counts as a transaction.
  if (posting.kind == PostingKind::Voided) {
    ++voided;
    lines.push_back(head.at(20, "*** VOIDED ***").str());
    return;
  }
  if (type == kTxnNonCash)
    head.at(20, "NON-CASH TRANSACTION");
  else
    head.at(20, printableText(header.text(TXN_NAME)));
  if (posting.kind == PostingKind::UnknownType) head.at(51, "*** NOT POSTED ***");
  lines.push_back(head.str());

  for (const PostingLine& l : posting.lines) {
    LineBuilder line(kListingWidth);
    line.at(3, accountText(l.account))
        .at(13, printableText(chart.abbrevOf(l.account)))
        .at(24, printableText(l.desc).substr(0, 18));
    if (l.enterprise != 0) line.at(20, editNumber(l.enterprise, "999"));
    // A positive amount is a debit ending at column 56. Anything else is a credit, shown negated
    // at column 70: -10000 cents shows as 100.00.
    if (l.debit > 0)
      line.endingAt(56, money(l.debit));
    else
      line.endingAt(70, money(-l.debit));
    lines.push_back(line.str());
    // operator[] creates a zero total the first time an account appears, and the map keeps ACCOUNT
    // TOTALS in ascending account order.
    AccountTotal& total = accounts[l.account];
    if (l.debit > 0)
      total.debits += l.debit;
    else
      total.credits -= l.debit;
  }
  debits += posting.debits();
  credits += posting.credits();
  if (!posting.balanced()) {
    ++outOfBalance;
    lines.push_back(LineBuilder(kListingWidth).at(3, "*** TRANSACTION NOT IN BALANCE ***").str());
  }
}

void TransactionListing::finish(const PostingChart& chart) {
  // An empty period still gets the totals section, with zero totals and counts.
  if (transactions == 0) lines.push_back(std::string(kNoTransactions));
  lines.push_back("");
  lines.push_back("ACCOUNT TOTALS");
  for (const auto& [account, total] : accounts) {
    lines.push_back(LineBuilder(kListingWidth)
                        .at(3, accountText(account))
                        .at(13, printableText(chart.abbrevOf(account)))
                        .at(20, printableText(chart.descOf(account)).substr(0, 22))
                        .endingAt(56, money(total.debits))
                        .endingAt(70, money(total.credits))
                        .str());
  }
  lines.push_back(LineBuilder(kListingWidth)
                      .at(33, "TOTALS")
                      .endingAt(56, editNumber(debits, kAmountPicture))
                      .endingAt(70, editNumber(credits, kAmountPicture))
                      .str());
  char counts[64];
  std::snprintf(counts, sizeof counts, "TRANSACTIONS: %ld   VOIDED: %ld", transactions, voided);
  lines.push_back(counts);
  lines.push_back(std::string(balanced() ? kDebitsEqualCredits : kDebitsNotCredits));
}

TransactionListing buildTransactionListing(Env& env, TxnFiles files, std::string_view yy,
                                           int period) {
  TransactionListing listing;
  const PostingChart chart = readPostingChart(env);
  listing.found = forEachTransactionOf(
      env, files, yy, period, [&](const TransFile& header, std::span<const TransTbl> details) {
        // The digest takes in every transaction in the order read, voids included. A final listing
        // hands it to the post callback.
        listing.digest = digestOf(listing.digest, header, details);
        listing.add(header, postingOf(header, details, chart), chart);
      });
  listing.finish(chart);
  return listing;
}

}  // namespace qrv
