/*
 * Shows a period's listing in a browse window until Esc. For a final listing, posting is allowed
 * only after a complete print. runListing loops on the browse's keys: F7 prints and, when a post
 * callback is given, asks at once, while F9 asks only after a complete print. confirmAndPost
 * checks the balance, asks for F9 again, runs the callback with the listing's digest and shows the
 * outcome.
 */
#include "closing/shared/listing_screen.h"

#include "closing/shared/transaction_listing.h"
#include "common/entry.h"
#include "common/messages.h"
#include "print/shared/print_format.h"
#include "print/shared/report_view.h"

namespace qrv {

namespace {
// Key numbers of the function keys (F1 = 2 ... F10 = 11).
constexpr int fkey(int n) { return n + 1; }

// Answers true when it posted, or when posting can no longer be done from this listing.
bool confirmAndPost(Env& env, const TransactionListing& listing, const ListingPost& post,
                    const std::string& postedMessage, bool& posted) {
  if (!listing.balanced()) {
    err900(env, kPeriodNotBalanced);
    return false;
  }
  if (err902(env, kConfirmPost) != fkey(9)) return false;
  const PeriodPosting r = post(listing.digest);
  if (r.outcome == PeriodPosting::Outcome::Posted) {
    err900(env, postedMessage);
    posted = true;
    return true;
  }
  err900(env, r.message);
  // A Changed outcome answers false and keeps the listing on screen. Any other failure answers
  // true, so runListing returns with posted still false.
  return r.outcome != PeriodPosting::Outcome::Changed;
}

}  // namespace

const std::vector<std::string>& listingHeadings() {
  // Built once, on the first call. DEBIT ends at column 56 and CREDIT at column 70, the same
  // columns where the listing lines end their amounts.
  static const std::vector<std::string> headings = {
      LineBuilder(kListingWidth)
          .at(1, "TY NUMBER DATE     NAME")
          .endingAt(56, "DEBIT")
          .endingAt(70, "CREDIT")
          .str(),
      LineBuilder(kListingWidth).at(3, "ACCOUNT   ABBREV ENT DESCRIPTION").str(),
  };
  return headings;
}

bool runListing(Env& env, const LinkParms& parms, int color, const std::string& windowTitle,
                const std::string& printTitle, const TransactionListing& listing,
                const ListingPost& post, const std::string& postedMessage) {
  ReportView screen(env, color, windowTitle, listingHeadings(), listing.lines,
                    std::string(listing.balanced() ? kDebitsEqualCredits : kDebitsNotCredits));
  KeyBar bar = ReportView::keyBar();
  if (post) bar.set(9, "F9=POST");
  // printed holds only the latest F7's result. A print stopped part way sets it back to false, so
  // F9 refuses again.
  bool printed = false, posted = false;
  while (true) {
    showKeyBar(env.screen, bar);
    const Key key = screen.run();
    if (key == keys::kEsc) return posted;
    if (key == keys::kF1) {
      showNoHelp(env, NoHelp::WithoutStop);
    } else if (key == keys::kF7) {
      printed = printReportLines(env, parms, printTitle, listingHeadings(), listing.lines);
      if (post && printed && confirmAndPost(env, listing, post, postedMessage, posted))
        return posted;
    } else if (key == keys::kF9 && post) {
      if (!printed)
        err900(env, kPrintBeforePosting);
      else if (confirmAndPost(env, listing, post, postedMessage, posted))
        return posted;
    }
  }
}

}  // namespace qrv
