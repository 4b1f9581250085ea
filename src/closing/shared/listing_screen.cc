#include "closing/shared/listing_screen.h"

#include "closing/shared/transaction_listing.h"
#include "print/shared/print_format.h"

namespace qrv {

namespace {
constexpr int kRows = BrowseList::kRows;
}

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

}  // namespace qrv
