#pragma once
// Prints a listing's lines through the lists' page machinery: the company name and `title` as
// the bold titles, the listing's column headings, 55 lines a page, Esc, printer errors and the
// end of the report.

#include <string>
#include <vector>

#include "common/link_parms.h"
#include "platform/env.h"

namespace qrv {

// Answers true when every line was printed (Esc was not pressed).
bool printListing(Env& env, const LinkParms& parms, const std::string& title,
                  const std::vector<std::string>& lines);

}  // namespace qrv
