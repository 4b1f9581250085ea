#pragma once
// The page machinery that the lists share: opening "LPT1", the page headings with their page
// numbers, the line count and the page limit, the end of the report, Esc while printing,
// printer errors on line 25, closing the printer and the closing beep.
//
// A list program runs it like this:
//   ReportPage report(env, reportSettings(linkParms), layout);
//   if (report.begin())
//     for (each record) if (!report.line(PrintMode::Normal, text) || !report.newPageIfFull())
//       break;
//   report.finish();
//
// After every line that advances the paper, a key that is waiting is read: Esc ends the report
// at once (every later call prints nothing and answers false; finish() then runs the end steps
// of an interrupted report), any other key is ignored. A printer status whose first character
// is above '2' is shown on line 25 and printing goes on; a printer that cannot be opened is
// reported the same way and never stops or hangs the program.

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "platform/bytes.h"
#include "platform/env.h"
#include "platform/file_status.h"
#include "print/shared/print_format.h"
#include "print/shared/print_job.h"

namespace qrv {

// What a list takes from LINK-PARMS.
struct ReportSettings {
  PrinterType printer = PrinterType::DotMatrix;  // LP-PRINTER
  std::string date;                              // LP-DATE as MM/DD/YY
  int beepLength = 1;                            // LP-BEEP-LEN, the digit 1, 3, 5 or 7
};
ReportSettings reportSettings(ConstBytes linkParms);

class ReportPage {
 public:
  ReportPage(Env& env, ReportSettings settings, ReportLayout layout);
  ReportPage(const ReportPage&) = delete;
  ReportPage& operator=(const ReportPage&) = delete;

  // Opens the printer and prints the first page heading. False when Esc ended the report.
  bool begin();
  // One line in `mode`, counted toward the page limit. False when Esc ended the report.
  bool line(PrintMode mode, std::string_view text);
  bool blankLine() { return line(PrintMode::Plain, ""); }
  // A new page heading when the line count exceeds the layout's page limit (the page number
  // goes up by one, the line count restarts at 0). False when Esc ended the report.
  bool newPageIfFull();
  // The end steps. Normal end: the blank lines, "-*- END OF REPORT -*-" and the form feed;
  // after Esc: the form feed where the layout asks for it. Then the printer is closed; a printer
  // error met on the way stays on line 25 with "PRESS ENTER TO CONTINUE." until the operator
  // answers (one key), and where the layout asks for it the beep sounds. Runs once.
  void finish();

  bool interrupted() const { return interrupted_; }
  int page() const { return page_; }
  int lineCount() const { return lineCount_; }

 private:
  void write(const PrintRecord& record);
  bool heading(bool firstPage);

  Env& env_;
  ReportSettings settings_;
  ReportLayout layout_;
  PrintJob job_;
  int page_ = 0;
  int lineCount_ = 0;
  bool interrupted_ = false;
  bool finished_ = false;
};

// The parameters a list is called with, checked before anything prints: at least `sizes.size()`
// spans, each at least as long as its size. A call that does not fit ends the run (RunEnded)
// naming the entry, since the caller and the list disagree on the records between them.
void requireParams(std::string_view entry, const std::vector<Bytes>& params,
                   std::initializer_list<std::size_t> sizes);

}  // namespace qrv
