/*
 * Prints a listing as a report: each page is titled with the company name and `title`, the
 * listing's heading lines serve as column headings, and the first failed step stops the printing.
 */
#include "closing/shared/listing_print.h"

#include "closing/shared/listing_screen.h"
#include "common/field.h"
#include "print/shared/print_format.h"
#include "print/shared/report_page.h"

namespace qrv {

bool printListing(Env& env, const LinkParms& parms, const std::string& title,
                  const std::vector<std::string>& lines) {
  ReportLayout layout;
  layout.titles = {trimRight(printableText(parms.text(LP_CO_NAME))), title};
  for (const std::string& heading : listingHeadings())
    layout.columnHeadings.push_back({PrintMode::Normal, heading});
  layout.pageLimit = 55;
  ReportPage report(env, reportSettings(parms.bytes()), layout);
  bool complete = report.begin();
  // The loop stops at the first false from line() or newPageIfFull(). finish() runs either way,
  // and an interrupted report also answers false.
  for (std::size_t i = 0; complete && i < lines.size(); ++i)
    complete = report.line(PrintMode::Normal, lines[i]) && report.newPageIfFull();
  report.finish();
  return complete && !report.interrupted();
}

}  // namespace qrv
