/*
 * Shows a paged, highlighted list over `count` rows whose text comes from a callback, with
 * BrowseList moving the bar and asking for pages. show saves the screen under the window the first
 * time, stores the count and the callback, and draws the page. run gives BrowseList a pager that
 * uses previousPage and nextPage and updates pageStart_. close puts the saved screen back once.
 * The destructor skips that when an exception raised after construction is in flight.
 */
#include "setup/shared/enterprise_choices.h"

#include <algorithm>
#include <exception>

#include "setup/shared/enterprise_rules.h"

namespace qrv::enterprises {

namespace {

// Rows a page, as BrowseList shows them.
constexpr int kPageRows = BrowseList::kRows;
constexpr std::string_view kTitle = "[ ENTERPRISE CHOICES ]";

WindowRec choicesWindow(int color) {
  return titledWindow(4, 38, 17, 40, color, std::string(kTitle));
}

BrowseLayout choicesLayout(int color) {
  return BrowseLayout{.firstLine = 5,
                      .column = 40,
                      .width = kRowWidth,
                      .normal = static_cast<unsigned char>(windowFrameColor(color)),
                      .highlight = attrs::kReverse,
                      .endText = {}};
}

BrowseRules choicesRules() {
  // Up on the first row does nothing; Down or PgDn on the last row and PgUp on the first ask the
  // pager for another page.
  return BrowseRules{.upOnFirst = Paging::Nothing,
                     .downOnLast = Paging::NextPage,
                     .pgUpOnFirst = Paging::PreviousPage,
                     .pgDnOnLast = Paging::NextPage};
}

}  // namespace

ChoicesWindow::ChoicesWindow(Env& env, WinSaveTables& tables, int color)
    : env_(env),
      tables_(tables),
      window_(choicesWindow(color)),
      list_(choicesLayout(color), choicesRules()),
      uncaught_(std::uncaught_exceptions()) {}

ChoicesWindow::~ChoicesWindow() {
  // A run that ends while the window is open (keys ran out, a file error) leaves the screen as
  // it stood, so the driver and the error show what the operator saw.
  if (std::uncaught_exceptions() > uncaught_) return;
  close();
}

void ChoicesWindow::show(int count, RowText rowText, std::string_view emptyText, int pageStart,
                         int highlight) {
  if (!open_) {
    winSavScrn(env_.screen, window_, tables_);
    open_ = true;
  }
  windDsp(env_.screen, window_);
  count_ = count;
  rowText_ = std::move(rowText);
  // The start is clamped to the last page's first row. With 40 rows, (40-1)/15*15 = 30, so a start
  // of 45 becomes 30; with no rows it is 0.
  pageStart_ = count == 0 ? 0 : std::clamp(pageStart, 0, (count - 1) / kPageRows * kPageRows);
  list_.show(env_.screen, page(pageStart_), highlight);
  // With no rows the empty text stands on row 1.
  if (count == 0) {
    env_.screen.display(5 * 100 + 40, emptyText,
                        static_cast<unsigned char>(windowFrameColor(window_.winColor)));
  }
}

void ChoicesWindow::showTable(const EntTable& table, int pageStart, int highlight) {
  // The lambda holds its own copy of the table, so the rows keep showing the table as it was when
  // passed here.
  show(
      table.usedCount(), [table](int index) { return browseRowText(table.entry(index)); },
      kNoEnterprisesDefined, pageStart, highlight);
}

BrowsePage ChoicesWindow::page(int start) const {
  BrowsePage p;
  // A page stops at the last row: page(30) of 40 rows holds 10.
  for (int i = start; i < count_ && i < start + kPageRows; ++i) p.rows.push_back(rowText_(i));
  return p;
}

ChoicesWindow::Choice ChoicesWindow::run() {
  BrowseKey key = list_.run(env_, [this](Page which) {
    int start = pageStart_;
    if (which == Page::Next) start = nextPage(pageStart_, count_);
    if (which == Page::Previous) start = previousPage(pageStart_);
    if (which == Page::First) start = 0;
    // When the start would not move (Next on the last page, Previous or First on the first),
    // pageStart_ is kept and a page marked none is answered.
    if (start == pageStart_) return BrowsePage{.rows = {}, .ended = false, .none = true};
    pageStart_ = start;
    return page(start);
  });
  // The index counts over all rows: bar on row 2 of the page starting at 15 gives 17.
  return Choice{key.key, key.row < 0 ? -1 : pageStart_ + key.row};
}

void ChoicesWindow::close() {
  // A second close does nothing, so the saved screen is put back only once.
  if (!open_) return;
  winErasScrn(env_.screen, window_, tables_);
  open_ = false;
}

}  // namespace qrv::enterprises
