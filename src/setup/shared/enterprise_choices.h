#pragma once
// The choices window of enterprise maintenance and the enterprise look-up window:
// "[ ENTERPRISE CHOICES ]" at line 4, column 38, 17 lines by 40 columns, its rows on lines 5 to
// 19 from column 40 under a highlight bar, 15 a page:
//
//   ┌────────[ ENTERPRISE CHOICES ]────────┐
//   │ BEEF   Beef Cows                     │
//   │ CORN   Grain Corn (Dry Shelled)      │   (or "NO ENTERPRISES DEFINED")
//
// Up and Down move the bar (Down on row 15 shows the next page); PgUp highlights row 1, or on
// row 1 goes back a page (to the first page when the page shown starts at slot 16 or before);
// PgDn highlights the last filled row, or on row 15 shows the next page. Every other key goes
// back to the program. The same window lists the standard enterprises in maintenance.

#include <functional>
#include <string>
#include <string_view>

#include "common/browse_list.h"
#include "common/ent_rec.h"
#include "common/link_parms.h"
#include "common/window.h"
#include "platform/env.h"

namespace qrv::enterprises {

class ChoicesWindow {
 public:
  // The text of row `index` (0-based over all the rows, not only the page shown).
  using RowText = std::function<std::string(int index)>;

  // `tables`: where the screen under the window is saved (a window opened over another one at
  // the same place needs tables of its own). `color`: LP-COLOR-1.
  ChoicesWindow(Env& env, WinSaveTables& tables, int color);
  // Closes the window, unless the run is ending (an exception on its way).
  ~ChoicesWindow();
  ChoicesWindow(const ChoicesWindow&) = delete;
  ChoicesWindow& operator=(const ChoicesWindow&) = delete;

  // Saves the screen under the window (the first time), draws it and shows the page that starts
  // at row `pageStart` of `count` rows, highlighting `highlight` (0-based on the page). With no
  // rows the window shows `emptyText`.
  void show(int count, RowText rowText, std::string_view emptyText, int pageStart = 0,
            int highlight = 0);
  // The rows of the used entries of `table`, slot 1 first ("NO ENTERPRISES DEFINED" when slot 1
  // is free).
  void showTable(const EntTable& table, int pageStart = 0, int highlight = 0);

  struct Choice {
    Key key;
    int index = -1;  // the highlighted row over all rows; -1 when there is none
  };
  // Reads keys, paging and moving the bar, until one the list does not handle.
  Choice run();

  int pageStart() const { return pageStart_; }
  int highlightRow() const { return list_.row(); }
  bool isOpen() const { return open_; }
  // Puts back the screen that was under the window.
  void close();

 private:
  BrowsePage page(int start) const;

  Env& env_;
  WinSaveTables& tables_;
  WindowRec window_;
  BrowseList list_;
  int count_ = 0;
  RowText rowText_;
  int pageStart_ = 0;
  bool open_ = false;
  int uncaught_ = 0;
};

}  // namespace qrv::enterprises
