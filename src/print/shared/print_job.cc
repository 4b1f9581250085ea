#include "print/shared/print_job.h"

#include "common/field.h"
#include "common/messages.h"
#include "platform/field_accept.h"

namespace qrv {

std::string printerErrorText(FileStatus status) {
  return "*** FILE " + padRight("LPT1", 12) + " ERROR # " + std::string(status.str());
}

PrintJob::~PrintJob() {
  if (!closed_ && env_.printer.isOpen()) (void)env_.printer.close();
}

bool PrintJob::open() {
  FileStatus status = env_.printer.open();
  if (status.str()[0] > '2') report(status);
  // Answers from the printer's own state rather than from the status code.
  return env_.printer.isOpen();
}

void PrintJob::write(const PrintRecord& record) {
  // A printer that could not be opened was reported then; the job goes on without it.
  if (!env_.printer.isOpen()) return;
  FileStatus status = env_.printer.print(record.prefix, record.text, record.advance);
  if (status.str()[0] > '2') report(status);
}

void PrintJob::close() {
  if (closed_) return;
  closed_ = true;
  if (env_.printer.isOpen()) {
    FileStatus status = env_.printer.close();
    if (status.str()[0] > '2') report(status);
  }
  if (!errorShown_) return;
  std::string chars, attrs;
  env_.screen.readCells(Screen::kRows - 1, 0, Screen::kCols, chars, attrs);
  env_.screen.display(2547, "PRESS ENTER TO CONTINUE.", attrs::kHighlight);
  std::string answer = " ";
  (void)acceptField(env_, FieldPlace{2571, 1}, answer);
  env_.screen.writeCells(Screen::kRows - 1, 0, chars, attrs);
}

void PrintJob::report(FileStatus status) {
  std::string text = printerErrorText(status);
  // A printer failing on every record gives the same text each time; only a different text is
  // drawn again.
  if (text == lastErrorShown_) return;
  lastErrorShown_ = text;
  env_.screen.clearRow(24, attrs::kNormal);
  env_.screen.display(2502, text, attrs::kHighlight);
  env_.terminal.show(env_.screen);
  if (!errorShown_) beep9987(env_, beepLength_);
  errorShown_ = true;
}

}  // namespace qrv
