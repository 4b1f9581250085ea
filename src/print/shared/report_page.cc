/*
 * Reads the list settings from LINK-PARMS and drives a PrintJob through headings, lines and the
 * end. Every record goes through the private write(), which polls the keyboard after advancing
 * records; Esc sets interrupted_, which each public method checks first. heading() bumps page_ and
 * resets lineCount_, line() counts, and newPageIfFull() compares the count with pageLimit. begin()
 * comes first and finish() last.
 */
#include "print/shared/report_page.h"

#include <utility>

#include "common/field.h"
#include "common/link_parms.h"
#include "common/messages.h"
#include "platform/field_accept.h"

namespace qrv {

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
    // With sizes {10, 4} and spans of 10 and 2 bytes, the second check fails and names "parameter
    // 2 of 4 bytes".
    if (index >= params.size() || params[index].size() < size)
      throw RunEnded{1, std::string(entry) + " called without its parameter " +
                            std::to_string(index + 1) + " of " + std::to_string(size) + " bytes"};
    ++index;
  }
}

ReportPage::ReportPage(Env& env, ReportSettings settings, ReportLayout layout)
    : env_(env),
      settings_(std::move(settings)),
      layout_(std::move(layout)),
      job_(env, settings_.beepLength) {}

bool ReportPage::begin() {
  // The open result is ignored: with no printer, write() sends nothing but still polls for Esc.
  job_.open();
  return heading(true);
}

bool ReportPage::heading(bool firstPage) {
  if (interrupted_) return false;
  // page_ starts at 0, so the first heading is page 1; heading lines are not counted toward the
  // limit.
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
  // After Esc, whether before or during the end lines, the partial page is still ejected.
  if (interrupted_ && layout_.formFeedOnEsc)
    write(controlRecord(controlCodes(settings_.printer, PrintMode::PageEject)));
  job_.close();
  // The beep sounds after close(), so it follows any "PRESS ENTER" pause.
  if (layout_.beepAtEnd) beep9987(env_, settings_.beepLength);
}

void ReportPage::write(const PrintRecord& record) {
  job_.write(record);
  // Control-only records skip the poll; once interrupted, later keys stay unread.
  if (!record.advance || interrupted_) return;
  // A key pressed while the list prints: Esc ends it, any other key is dropped.
  if (std::optional<Key> key = env_.terminal.pollKey(); key && *key == keys::kEsc)
    interrupted_ = true;
}

}  // namespace qrv
