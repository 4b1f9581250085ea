#pragma once
// A period's listing on screen: a window of 74 columns over lines 3 to 22 with two lines of
// column headings, the lines in a browse list of 15 rows (PgUp and PgDn page through them),
// and a closing line under the list ("DEBITS EQUAL CREDITS"). The same lines go to the printer
// through printListing.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "closing/shared/transaction_listing.h"
#include "common/browse_list.h"
#include "common/keybar.h"
#include "common/link_parms.h"
#include "common/period_posting.h"
#include "common/window.h"
#include "platform/env.h"

namespace qrv {

// The two column-heading lines of the transaction listing (70 characters).
const std::vector<std::string>& listingHeadings();

class ListingScreen {
 public:
  ListingScreen(Env& env, int color, std::string title, const std::vector<std::string>& lines,
                std::string footer);
  ~ListingScreen();
  ListingScreen(const ListingScreen&) = delete;
  ListingScreen& operator=(const ListingScreen&) = delete;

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
