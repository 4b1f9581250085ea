#pragma once
// The browse list: up to 15 rows in a window with a moving highlight bar, paged through a file
// the program reads. The list draws the rows and moves the bar; the program supplies the rows a
// page at a time and acts on every key the list does not handle itself.
//
//   BrowseList list({.firstLine = 5, .column = 40, .width = 36,
//                    .normal = normalAttr, .highlight = barAttr,
//                    .endText = "NO ACCT #  REMAINING"},
//                   {.downOnLast = Paging::NextPage});
//   list.show(readPage(Page::First));               // rows of the first page
//   while (true) {
//     BrowseKey k = list.run(env, [&](Page p) { return readPage(p); });
//     if (k.key == keys::kEnter) return chosen(list.row());   // the program's key of that row
//     if (k.key == keys::kEsc) return nothing();
//     ...                                                     // F3, F6, F8, F1 ...
//   }
//
// The list itself handles (and never returns):
//   Up     row - 1;  on row 1: `upOnFirst`
//   Down   row + 1;  on row 15: `downOnLast`;  on the last filled row of a short page: nothing
//          (with `downWraps`: on the last filled row, row 15 or not, back to row 1)
//   PgUp   row 1;    on row 1: `pgUpOnFirst`
//   PgDn   the last filled row;  on row 15: `pgDnOnLast`
// where a paging rule is Nothing (the bar stays), NextPage, PreviousPage or FirstPage: the list
// asks the program for that page (the program keeps its own place in the file), shows it and
// highlights row 1 (a reader that has no such page answers a page marked `none`, and the list
// stays as it was). A page of fewer than 15 rows that `ended` shows `endText` on the row after
// its last one (on row 1 when the page is empty); an empty page has no row to choose, row() is
// then -1. Every other key comes back to the program, with the highlight where it was.

#include <functional>
#include <string>
#include <vector>

#include "platform/env.h"
#include "platform/keys.h"

namespace qrv {

enum class Paging { Nothing, NextPage, PreviousPage, FirstPage };

// Which page the list asks the program for.
enum class Page { First, Next, Previous };

struct BrowsePage {
  std::vector<std::string> rows = {};  // at most 15, as shown (cut or padded to the width)
  bool ended = false;                  // the file ended after these rows: show the end text
  bool none = false;                   // there is no such page: the list stays as it was
};

struct BrowseLayout {
  int firstLine = 5;  // line (1-based) of row 1
  int column = 40;    // column (1-based) of the rows
  int width = 36;     // cells of a row and of the highlight bar
  unsigned char normal = attrs::kNormal;
  unsigned char highlight = attrs::kReverse;
  std::string endText = {};  // "NO ACCT #  REMAINING"; empty: nothing shown
};

struct BrowseRules {
  Paging upOnFirst = Paging::Nothing;
  Paging downOnLast = Paging::NextPage;
  Paging pgUpOnFirst = Paging::Nothing;
  Paging pgDnOnLast = Paging::Nothing;
  // Down on the last filled row (row 15 included) goes back to row 1; `downOnLast` is then
  // not used.
  bool downWraps = false;
};

struct BrowseKey {
  Key key;
  int row = -1;  // the highlighted row (0-based) when the key was pressed; -1 on an empty page
};

class BrowseList {
 public:
  static constexpr int kRows = 15;
  using PageReader = std::function<BrowsePage(Page page)>;

  BrowseList(BrowseLayout layout, BrowseRules rules = {});

  // Shows `page` and highlights row `highlightRow` (0-based; clamped to the filled rows).
  void show(Screen& screen, BrowsePage page, int highlightRow = 0);
  // Reads keys until one the list does not handle; pages through `reader` as the rules say.
  BrowseKey run(Env& env, const PageReader& reader);

  int row() const { return filled() == 0 ? -1 : row_; }
  int filled() const { return static_cast<int>(page_.rows.size()); }
  const BrowsePage& page() const { return page_; }
  // Moves the highlight to `row` (0-based, clamped to the filled rows) and redraws the bar.
  void highlight(Screen& screen, int row);

 private:
  void draw(Screen& screen) const;
  void paint(Screen& screen, int row, unsigned char attr) const;
  // Acts on a paging rule; answers whether a new page was shown.
  bool page(Env& env, const PageReader& reader, Paging rule);

  BrowseLayout layout_;
  BrowseRules rules_;
  BrowsePage page_;
  int row_ = 0;
};

}  // namespace qrv
