#pragma once
// One print program's use of "LPT1": open, write records, close, with the printer errors on
// line 25 as the lists and the check forms show them.
//
// A printer status whose first character is above '2' ("30" cannot open, "34" cannot write) is
// shown as `*** FILE LPT1         ERROR # 30` with one beep, and printing goes on; a printer that
// cannot be opened takes no records. The program that called the printing redraws line 25 as
// soon as it gets control back, so close() holds an error met on the way until the operator
// answers it ("PRESS ENTER TO CONTINUE.", one key).

#include <string>

#include "platform/env.h"
#include "platform/file_status.h"
#include "print/shared/print_format.h"

namespace qrv {

// The line-25 text of a printer error: "*** FILE LPT1         ERROR #" and the status at
// column 32, as the file error of the other programs shows it.
std::string printerErrorText(FileStatus status);

class PrintJob {
 public:
  PrintJob(Env& env, int beepLength) : env_(env), beepLength_(beepLength) {}
  // Closes the printer if the job did not get to close() (a file error ended the run).
  ~PrintJob();
  PrintJob(const PrintJob&) = delete;
  PrintJob& operator=(const PrintJob&) = delete;

  // Opens the printer; false (the error shown) when it cannot be opened.
  bool open();
  void write(const PrintRecord& record);
  // Closes the printer when it is open, then holds an error shown on the way. Runs once.
  void close();

  bool errorShown() const { return errorShown_; }

 private:
  void report(FileStatus status);

  Env& env_;
  int beepLength_;
  bool closed_ = false;
  bool errorShown_ = false;
  std::string lastErrorShown_;
};

}  // namespace qrv
