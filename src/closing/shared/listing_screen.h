#pragma once
// A period's listing on screen and on paper (print/shared/report_view.h) under the listing's
// column headings, with "DEBITS EQUAL CREDITS" (or not) under the list; a final listing posts.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "closing/shared/transaction_listing.h"
#include "common/keybar.h"
#include "common/link_parms.h"
#include "common/period_posting.h"
#include "platform/env.h"

namespace qrv {

// The two column-heading lines of the transaction listing (70 characters).
const std::vector<std::string>& listingHeadings();

// A listing on screen until Esc; F7 prints it under `printTitle`. With `post` it is a final
// listing: F9 is refused ("PRINT LIST BEFORE POSTING") until it has printed in full, a listing
// that does not balance is never posted ("LIST NOT IN BALANCE"), and otherwise F9, confirmed
// with F9 ("PRESS F9 AGAIN TO POST"), runs `post` with the listing's digest and shows
// `postedMessage` or the reason it did not post. Printing in full also asks at once. Answers
// true when it posted.
using ListingPost = std::function<PeriodPosting(std::uint64_t listedDigest)>;
bool runListing(Env& env, const LinkParms& parms, int color, const std::string& windowTitle,
                const std::string& printTitle, const TransactionListing& listing,
                const ListingPost& post = {}, const std::string& postedMessage = {});

inline constexpr std::string_view kPrintBeforePosting = "PRINT LIST BEFORE POSTING";
inline constexpr std::string_view kConfirmPost = "PRESS F9 AGAIN TO POST";

}  // namespace qrv
