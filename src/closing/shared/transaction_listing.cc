#include "closing/shared/transaction_listing.h"

#include <cstdio>

#include "common/data_files.h"
#include "print/shared/print_format.h"

namespace qrv {

namespace {

constexpr std::string_view kAmountPicture = "ZZZ,ZZZ,ZZ9.99";

std::string typeLabel(char type) {
  switch (type) {
    case kTxnDeposit:
      return "DP";
    case kTxnCheck:
      return "CK";
    case kTxnNonCash:
      return "NC";
    default:
      return "??";
  }
}

std::string dateText(std::optional<std::int64_t> mmddyy) {
  if (!mmddyy) return "**/**/**";
  const std::string d = editNumber(*mmddyy, "999999");
  return d.substr(0, 2) + "/" + d.substr(2, 2) + "/" + d.substr(4, 2);
}

std::string lookup(const std::map<std::int64_t, std::string>& m, std::int64_t key,
                   std::size_t width) {
  auto it = m.find(key);
  return padRight(it == m.end() ? "" : it->second, width).substr(0, width);
}

std::string money(std::int64_t cents) {
  return cents == 0 ? "" : editNumber(cents, kAmountPicture);
}

}  // namespace

std::string accountText(std::int64_t account) {
  const std::string digits = editNumber(account, "99999999");
  return digits.substr(0, 5) + "-" + digits.substr(5, 3);
}

ListingNames readListingNames(Env& env) {
  ListingNames names;
  AccountFile accounts(env);
  (void)accounts.open(OpenMode::Input);
  AcctRec rec;
  while (accounts.readNext(rec) != fs::kEndOfFile) {
    const std::int64_t code = rec.numberOr(ACCT_NO, -1);
    if (code < 0) continue;
    names.accountAbbrev[code] = printableText(rec.text(ACCT_ABBREV));
    names.accountDesc[code] = printableText(rec.text(ACCT_DESC));
  }
  accounts.close();
  return names;
}

void TransactionListing::add(const TransFile& header, const Posting& posting,
                             const ListingNames& names) {
  ++transactions;
  const char type = header.text(TXN_TYPE)[0];
  LineBuilder head(kListingWidth);
  head.at(1, typeLabel(type))
      .at(4, editField(header.number(TXN_NUMBER), "999999"))
      .at(11, dateText(header.number(TXN_DATE)));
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
        .at(13, lookup(names.accountAbbrev, l.account, 6))
        .at(24, printableText(l.desc).substr(0, 18));
    if (l.enterprise != 0) line.at(20, editNumber(l.enterprise, "999"));
    if (l.debit > 0)
      line.endingAt(56, money(l.debit));
    else
      line.endingAt(70, money(-l.debit));
    lines.push_back(line.str());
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

void TransactionListing::finish(const ListingNames& names) {
  if (transactions == 0) lines.push_back(std::string(kNoTransactions));
  lines.push_back("");
  lines.push_back("ACCOUNT TOTALS");
  for (const auto& [account, total] : accounts) {
    lines.push_back(LineBuilder(kListingWidth)
                        .at(3, accountText(account))
                        .at(13, lookup(names.accountAbbrev, account, 6))
                        .at(20, lookup(names.accountDesc, account, 22))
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
  const ListingNames names = readListingNames(env);
  listing.found = forEachTransactionOf(
      env, files, yy, period, [&](const TransFile& header, std::span<const TransTbl> details) {
        listing.digest = digestOf(listing.digest, header, details);
        listing.add(header, postingOf(header, details, chart), names);
      });
  listing.finish(names);
  return listing;
}

}  // namespace qrv
