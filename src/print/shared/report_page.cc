#include "print/shared/report_page.h"

#include <utility>

#include "common/field.h"
#include "common/link_parms.h"
#include "common/messages.h"
#include "platform/field_accept.h"

namespace qrv {

namespace {

constexpr std::string_view kPrinterFileName = "LPT1";

}  // namespace

ReportSettings reportSettings(ConstBytes linkParms) {
  const LinkParms parms = LinkParms::from(linkParms);
  ReportSettings settings;
  settings.printer = printerTypeOf(parms.text(LP_PRINTER).front());
  settings.date = printableText(printedDate(parms.text(LP_DATE)));
  settings.beepLength = beepLengthOf(parms);
  return settings;
}

void requireParams(std::string_view entry, const std::vector<Bytes>& params,
                   std::initializer_list<std::size_t> sizes) {
  std::size_t index = 0;
  for (std::size_t size : sizes) {
    if (index >= params.size() || params[index].size() < size)
      throw RunEnded{1, std::string(entry) + " called without its parameter " +
                            std::to_string(index + 1) + " of " + std::to_string(size) + " bytes"};
    ++index;
  }
}

std::string printerErrorText(FileStatus status) {
  return "*** FILE " + padRight(kPrinterFileName, 12) + " ERROR # " + std::string(status.str());
}

ReportPage::ReportPage(Env& env, ReportSettings settings, ReportLayout layout)
    : env_(env), settings_(std::move(settings)), layout_(std::move(layout)) {}

ReportPage::~ReportPage() {
  if (env_.printer.isOpen()) (void)env_.printer.close();
}

bool ReportPage::begin() {
  FileStatus status = env_.printer.open();
  if (status.str()[0] > '2') reportPrinterError(status);
  return heading(true);
}

bool ReportPage::heading(bool firstPage) {
  if (interrupted_) return false;
  ++page_;
  lineCount_ = 0;
  for (const PrintRecord& record :
       pageHeading(settings_.printer, layout_, page_, settings_.date, firstPage)) {
    write(record);
    if (interrupted_) return false;
  }
  return true;
}

bool ReportPage::line(PrintMode mode, std::string_view text) {
  if (interrupted_) return false;
  write(printLine(settings_.printer, mode, text));
  ++lineCount_;
  return !interrupted_;
}

bool ReportPage::newPageIfFull() {
  if (interrupted_) return false;
  if (layout_.pageLimit <= 0 || lineCount_ <= layout_.pageLimit) return true;
  return heading(false);
}

void ReportPage::finish() {
  if (finished_) return;
  finished_ = true;
  if (!interrupted_) {
    for (const PrintRecord& record : endOfReport(settings_.printer, layout_)) {
      write(record);
      if (interrupted_) break;
    }
  }
  if (interrupted_ && layout_.formFeedOnEsc)
    write(controlRecord(controlCodes(settings_.printer, PrintMode::PageEject)));
  if (env_.printer.isOpen()) {
    FileStatus status = env_.printer.close();
    if (status.str()[0] > '2') reportPrinterError(status);
  }
  if (errorShown_) holdPrinterError();
  if (layout_.beepAtEnd) beep9987(env_, settings_.beepLength);
}

void ReportPage::write(const PrintRecord& record) {
  // A printer that could not be opened was reported then; the list goes on without it.
  if (env_.printer.isOpen()) {
    FileStatus status = env_.printer.print(record.prefix, record.text, record.advance);
    if (status.str()[0] > '2') reportPrinterError(status);
  }
  if (!record.advance || interrupted_) return;
  // A key pressed while the list prints: Esc ends it, any other key is dropped.
  if (std::optional<Key> key = env_.terminal.pollKey(); key && *key == keys::kEsc)
    interrupted_ = true;
}

// The program that asked for the list redraws line 25 as soon as the list returns, so a printer
// error would pass unseen: it is held until the operator answers it, then left on line 25.
void ReportPage::holdPrinterError() {
  std::string chars, attrs;
  env_.screen.readCells(Screen::kRows - 1, 0, Screen::kCols, chars, attrs);
  env_.screen.display(2547, "PRESS ENTER TO CONTINUE.", attrs::kHighlight);
  std::string answer = " ";
  (void)acceptField(env_, FieldPlace{2571, 1}, answer);
  env_.screen.writeCells(Screen::kRows - 1, 0, chars, attrs);
}

void ReportPage::reportPrinterError(FileStatus status) {
  std::string text = printerErrorText(status);
  if (text == lastErrorShown_) return;
  lastErrorShown_ = text;
  env_.screen.clearRow(24, attrs::kNormal);
  env_.screen.display(2502, text, attrs::kHighlight);
  env_.terminal.show(env_.screen);
  if (!errorShown_) beep9987(env_, settings_.beepLength);
  errorShown_ = true;
}

}  // namespace qrv
