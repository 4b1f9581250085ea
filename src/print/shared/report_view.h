#pragma once
// A report's lines on screen and on paper. On screen: a window of 74 columns over lines 3 to 22
// with two lines of column headings, the lines in a browse list of 15 rows (Up, Down, PgUp and
// PgDn move through them; a line wider than 70 columns shows its first 70), and a footer line
// under the list. On paper: the same headings and lines through the page machinery of the lists
// (report_page.h), the company name and a title in bold, 55 lines a page.

#include <string>
#include <vector>

#include "common/browse_list.h"
#include "common/keybar.h"
#include "common/link_parms.h"
#include "common/window.h"
#include "platform/env.h"

namespace qrv {

inline constexpr int kReportViewWidth = 70;

class ReportView {
 public:
  ReportView(Env& env, int color, std::string title, std::vector<std::string> headings,
             const std::vector<std::string>& lines, std::string footer);
  ~ReportView();
  ReportView(const ReportView&) = delete;
  ReportView& operator=(const ReportView&) = delete;

  // Moves through the lines until a key the list does not handle; answers that key.
  Key run();

  // F1=HELP PUP=TOP PDN=BOT arrows F7=PRNT Esc=ABT.
  static KeyBar keyBar();

 private:
  BrowsePage pageAt(std::size_t first) const;

  Env& env_;
  WinSaveTables tables_;
  WindowRec window_;
  const std::vector<std::string>& lines_;
  BrowseList list_;
  std::size_t first_ = 0;  // index of the line shown on row 1
};

// Prints the lines under `headings` (normal print, or compressed when a line is wider than 80
// columns). Answers true when every line was printed (Esc was not pressed).
bool printReportLines(Env& env, const LinkParms& parms, const std::string& title,
                      const std::vector<std::string>& headings,
                      const std::vector<std::string>& lines);

// Shows the lines until Esc; F7 prints them (or `printed`, when the paper shows more than the
// screen may, such as tax numbers in full), F1 the no-help message.
void browseReport(Env& env, const LinkParms& parms, int color, const std::string& windowTitle,
                  const std::string& printTitle, const std::vector<std::string>& headings,
                  const std::vector<std::string>& lines, const std::string& footer,
                  const std::vector<std::string>* printed = nullptr);

}  // namespace qrv
