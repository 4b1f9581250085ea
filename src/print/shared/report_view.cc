/*
 * ReportView opens a titled window over the saved screen and draws up to two heading rows and a
 * footer in the frame colour. It feeds a BrowseList with pages of kRows lines taken from lines_,
 * starting at first_. The browse callback moves first_ by whole pages and answers none at either
 * end. browseReport loops over the key bar and the view until Esc. printReportLines builds a
 * ReportLayout and runs ReportPage through the lines.
 */
#include "print/shared/report_view.h"

#include "common/entry.h"
#include "print/shared/print_format.h"
#include "print/shared/report_page.h"

namespace qrv {

namespace {
constexpr int kRows = BrowseList::kRows;
}

ReportView::ReportView(Env& env, int color, std::string title, std::vector<std::string> headings,
                       const std::vector<std::string>& lines, std::string footer)
    : env_(env),
      window_(titledWindow(3, 3, 20, 74, color, std::move(title))),
      lines_(lines),
      list_(BrowseLayout{.firstLine = 6,
                         .column = 5,
                         .width = kReportViewWidth,
                         .normal = static_cast<unsigned char>(window_.winColor),
                         .highlight = attrs::kReverse},
            BrowseRules{.upOnFirst = Paging::PreviousPage,
                        .downOnLast = Paging::NextPage,
                        .pgUpOnFirst = Paging::FirstPage,
                        .pgDnOnLast = Paging::NextPage}) {
  winSavScrn(env_.screen, window_, tables_);
  windDsp(env_.screen, window_);
  const auto attr = static_cast<unsigned char>(window_.winFrameColor);
  // Headings beyond two are not drawn; each is padded and cut to 70 so it matches the list width.
  for (std::size_t i = 0; i < headings.size() && i < 2; ++i)
    env_.screen.display(static_cast<int>(405 + 100 * i),
                        padRight(headings[i], kReportViewWidth).substr(0, kReportViewWidth), attr);
  env_.screen.display(2105, padRight(footer, kReportViewWidth).substr(0, kReportViewWidth), attr);
  list_.show(env_.screen, pageAt(0));
}

ReportView::~ReportView() { winErasScrn(env_.screen, window_, tables_); }

BrowsePage ReportView::pageAt(std::size_t first) const {
  BrowsePage page;
  for (std::size_t i = first; i < lines_.size() && page.rows.size() < kRows; ++i)
    page.rows.push_back(lines_[i]);
  // With 20 lines and 15 rows: from 0, 15 >= 20 is false; from 15, rows 15 to 19 show and the page
  // is the last.
  page.ended = first + kRows >= lines_.size();
  return page;
}

Key ReportView::run() {
  BrowseKey k = list_.run(env_, [&](Page p) {
    std::size_t first = first_;
    if (p == Page::First) {
      first = 0;
    } else if (p == Page::Next) {
      // With 30 lines and first_ at 15, 30 >= 30, so there is no next page and first_ stays.
      if (first_ + kRows >= lines_.size()) return BrowsePage{.none = true};
      first = first_ + kRows;
    } else {
      if (first_ == 0) return BrowsePage{.none = true};
      // From first_ 10, PgUp goes to 0 rather than below it.
      first = first_ >= kRows ? first_ - kRows : 0;
    }
    first_ = first;
    return pageAt(first);
  });
  return k.key;
}

KeyBar ReportView::keyBar() {
  KeyBar bar;
  bar.set(1, caption::kHelp)
      .set(2, caption::kPgUpTop)
      .set(4, caption::kPgDnBottom)
      .set(5, caption::kArrows)
      .set(7, caption::kPrint)
      .set(10, caption::kEscAbort);
  return bar;
}

bool printReportLines(Env& env, const LinkParms& parms, const std::string& title,
                      const std::vector<std::string>& headings,
                      const std::vector<std::string>& lines) {
  bool wide = false;
  // Trailing spaces do not count, so only text past column 80 switches to compressed print.
  for (const std::string& l : lines) wide = wide || trimRight(l).size() > 80;
  const PrintMode mode = wide ? PrintMode::Compressed : PrintMode::Normal;
  ReportLayout layout;
  // Trimming after printableText also drops the spaces that replaced trailing control bytes in the
  // company name.
  layout.titles = {trimRight(printableText(parms.text(LP_CO_NAME))), title};
  for (const std::string& heading : headings) layout.columnHeadings.push_back({mode, heading});
  layout.pageLimit = 55;
  ReportPage report(env, reportSettings(parms.bytes()), layout);
  bool complete = report.begin();
  for (std::size_t i = 0; complete && i < lines.size(); ++i)
    complete = report.line(mode, lines[i]) && report.newPageIfFull();
  report.finish();
  // Esc pressed on an end record sets interrupted() without clearing complete, so it is checked
  // here too.
  return complete && !report.interrupted();
}

void browseReport(Env& env, const LinkParms& parms, int color, const std::string& windowTitle,
                  const std::string& printTitle, const std::vector<std::string>& headings,
                  const std::vector<std::string>& lines, const std::string& footer,
                  const std::vector<std::string>* printed) {
  ReportView view(env, color, windowTitle, headings, lines, footer);
  while (true) {
    showKeyBar(env.screen, ReportView::keyBar());
    const Key key = view.run();
    if (key == keys::kEsc) return;
    if (key == keys::kF1) showNoHelp(env, NoHelp::WithoutStop);
    // The print result is not used; the view stays open after printing, whether or not it
    // completed.
    if (key == keys::kF7)
      printReportLines(env, parms, printTitle, headings, printed ? *printed : lines);
  }
}

}  // namespace qrv
