/*
 * Keeps one page of rows and the highlighted row, draws them into a fixed window and moves the bar
 * in answer to keys. show stores a page, cut to 15 rows, and redraws it. run loops on keys: it
 * moves the bar through highlight, or asks the reader for another page through page, and returns
 * any other key. Moving the bar repaints only attributes, never text.
 */
#include "common/browse_list.h"

#include <algorithm>

namespace qrv {

BrowseList::BrowseList(BrowseLayout layout, BrowseRules rules)
    : layout_(std::move(layout)), rules_(rules) {}

void BrowseList::show(Screen& screen, BrowsePage page, int highlightRow) {
  if (page.rows.size() > static_cast<std::size_t>(kRows)) page.rows.resize(kRows);
  page_ = std::move(page);
  // On an empty page filled() - 1 is -1, so max keeps the clamp range at 0 to 0; row_ becomes 0
  // while row() still answers -1.
  row_ = std::clamp(highlightRow, 0, std::max(filled() - 1, 0));
  draw(screen);
}

void BrowseList::draw(Screen& screen) const {
  const auto width = static_cast<std::size_t>(layout_.width);
  for (int r = 0; r < kRows; ++r) {
    std::string text;
    if (r < filled()) {
      text = page_.rows[static_cast<std::size_t>(r)];
    } else if (r == filled() && page_.ended) {
      text = layout_.endText;
    }
    // Padding every line to the width blanks whatever a longer earlier page left in that row.
    text.resize(width, ' ');
    screen.writeChars(layout_.firstLine - 1 + r, layout_.column - 1, text, layout_.normal);
  }
  if (filled() > 0) paint(screen, row_, layout_.highlight);
}

void BrowseList::paint(Screen& screen, int row, unsigned char attr) const {
  screen.writeAttr(layout_.firstLine - 1 + row, layout_.column - 1, layout_.width, attr);
}

void BrowseList::highlight(Screen& screen, int row) {
  if (filled() == 0) return;
  paint(screen, row_, layout_.normal);
  row_ = std::clamp(row, 0, filled() - 1);
  paint(screen, row_, layout_.highlight);
}

bool BrowseList::page(Env& env, const PageReader& reader, Paging rule) {
  if (rule == Paging::Nothing || !reader) return false;
  Page which = rule == Paging::NextPage       ? Page::Next
               : rule == Paging::PreviousPage ? Page::Previous
                                              : Page::First;
  BrowsePage next = reader(which);
  if (next.none) return false;
  show(env.screen, std::move(next), 0);
  return true;
}

BrowseKey BrowseList::run(Env& env, const PageReader& reader) {
  const int last = kRows - 1;
  while (true) {
    Key key = env.terminal.readKey(env.screen);
    if (key == keys::kUp) {
      if (row_ == 0)
        page(env, reader, rules_.upOnFirst);
      else
        highlight(env.screen, row_ - 1);
    } else if (key == keys::kDown) {
      // downWraps is tested first. Without it, Down on the last filled row of a short page calls
      // highlight with row_ + 1, and the clamp keeps the bar where it is.
      if (rules_.downWraps && row_ >= filled() - 1)
        highlight(env.screen, 0);
      else if (row_ == last)
        page(env, reader, rules_.downOnLast);
      else
        highlight(env.screen, row_ + 1);
    } else if (key == keys::kPgUp) {
      if (row_ == 0)
        page(env, reader, rules_.pgUpOnFirst);
      else
        highlight(env.screen, 0);
    } else if (key == keys::kPgDn) {
      if (row_ == last)
        page(env, reader, rules_.pgDnOnLast);
      else
        highlight(env.screen, filled() - 1);
    } else {
      return BrowseKey{key, row()};
    }
  }
}

}  // namespace qrv
