#include "closing/shared/listing_screen.h"

#include "closing/shared/listing_print.h"
#include "closing/shared/transaction_listing.h"
#include "common/entry.h"
#include "common/messages.h"
#include "print/shared/print_format.h"

namespace qrv {

namespace {
constexpr int kRows = BrowseList::kRows;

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
  return r.outcome != PeriodPosting::Outcome::Changed;
}

}  // namespace

const std::vector<std::string>& listingHeadings() {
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

ListingScreen::ListingScreen(Env& env, int color, std::string title,
                             const std::vector<std::string>& lines, std::string footer)
    : env_(env),
      window_(titledWindow(3, 3, 20, 74, color, std::move(title))),
      lines_(lines),
      list_(BrowseLayout{.firstLine = 6,
                         .column = 5,
                         .width = kListingWidth,
                         .normal = static_cast<unsigned char>(window_.winColor),
                         .highlight = attrs::kReverse},
            BrowseRules{.upOnFirst = Paging::PreviousPage,
                        .downOnLast = Paging::NextPage,
                        .pgUpOnFirst = Paging::FirstPage,
                        .pgDnOnLast = Paging::NextPage}) {
  winSavScrn(env_.screen, window_, tables_);
  windDsp(env_.screen, window_);
  const auto attr = static_cast<unsigned char>(window_.winFrameColor);
  env_.screen.display(405, listingHeadings()[0], attr);
  env_.screen.display(505, listingHeadings()[1], attr);
  env_.screen.display(2105, padRight(footer, kListingWidth), attr);
  list_.show(env_.screen, pageAt(0));
}

ListingScreen::~ListingScreen() { winErasScrn(env_.screen, window_, tables_); }

BrowsePage ListingScreen::pageAt(std::size_t first) const {
  BrowsePage page;
  for (std::size_t i = first; i < lines_.size() && page.rows.size() < kRows; ++i)
    page.rows.push_back(lines_[i]);
  page.ended = first + kRows >= lines_.size();
  return page;
}

Key ListingScreen::run() {
  BrowseKey k = list_.run(env_, [&](Page p) {
    std::size_t first = first_;
    if (p == Page::First) {
      first = 0;
    } else if (p == Page::Next) {
      if (first_ + kRows >= lines_.size()) return BrowsePage{.none = true};
      first = first_ + kRows;
    } else {
      if (first_ == 0) return BrowsePage{.none = true};
      first = first_ >= kRows ? first_ - kRows : 0;
    }
    first_ = first;
    return pageAt(first);
  });
  return k.key;
}

KeyBar ListingScreen::keyBar() {
  KeyBar bar;
  bar.set(1, caption::kHelp)
      .set(2, caption::kPgUpTop)
      .set(4, caption::kPgDnBottom)
      .set(5, caption::kArrows)
      .set(7, caption::kPrint)
      .set(10, caption::kEscAbort);
  return bar;
}

bool runListing(Env& env, const LinkParms& parms, int color, const std::string& windowTitle,
                const std::string& printTitle, const TransactionListing& listing,
                const ListingPost& post, const std::string& postedMessage) {
  ListingScreen screen(env, color, windowTitle, listing.lines,
                       std::string(listing.balanced() ? kDebitsEqualCredits : kDebitsNotCredits));
  KeyBar bar = ListingScreen::keyBar();
  if (post) bar.set(9, "F9=POST");
  bool printed = false, posted = false;
  while (true) {
    showKeyBar(env.screen, bar);
    const Key key = screen.run();
    if (key == keys::kEsc) return posted;
    if (key == keys::kF1) {
      showNoHelp(env, NoHelp::WithoutStop);
    } else if (key == keys::kF7) {
      printed = printListing(env, parms, printTitle, listing.lines);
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
