#pragma once
// The rules of the account entry window and the account browse list that need no screen and no
// file: the description range check, the rows of the choices window, the look-up's type filter,
// the "no account" value and the paging of the standard-account search.

#include <string>
#include <string_view>

#include "common/acct_rec.h"

namespace qrv::accounts {

// A changed description must not sort below 30 spaces nor above 25 "z" followed by five spaces,
// compared byte by byte as unsigned characters: one that starts with a control character or a
// character above "z" is refused. All spaces passes.
bool descriptionInRange(std::string_view desc);

// Cells of a browse row and of a standard-search row of the choices window, from column 40.
inline constexpr int kRowWidth = 36;
inline constexpr int kStandardRowWidth = 37;

// A browse row: abbreviation, a space, the first 28 characters of the description and the type
// letter that the account number's standard range gives (a space outside all ranges).
std::string browseRowText(const AcctRec& account);

// A standard-search row: the main number as 5 digits, a space, the 30-character description and
// the type letter of the number's range (a space outside all ranges).
std::string standardRowText(const StdTable& table, int index);

// "NO ACCT #  REMAINING": the row after the last account of the file.
inline constexpr std::string_view kNoAcctRemaining = "NO ACCT #  REMAINING";

// The look-up's type filter (byte 0 of LINK-PARMS): "B", "E" or "R" passes only accounts of that
// ACCT-TYPE, anything else passes every account.
bool passesTypeFilter(char filter, const AcctRec& account);

// "No account": ACCT-NO "00000000", abbreviation and description spaces, the rest as it was.
void setNoAccount(AcctRec& account);
// Whether ACCT-MAIN-NO is "00000" (the caller's test for "nothing chosen").
bool isNoAccount(const AcctRec& account);

// What abandoning the entry window leaves: abbreviation, description, units and auto allocation
// cleared; number and type as they were.
void clearEntryFields(AcctRec& account);

// A new account: spaces, ACCT-NO "00000000", auto allocation "N".
AcctRec newAccount();

// The standard search shows 15 entries a page. The entries in use run from the first to the
// last one with a number; the unused entries after them (number 0) are not shown, so no page
// offers an empty entry to choose. `used` is the number of entries up to the last one in use.
int standardEntriesUsed(const StdTable& table);
// The first entry of the page before the one starting at `pageStart`: 15 back, or entry 0 when
// that is not possible.
int previousStandardPage(int pageStart);
// The first entry of the page after the one starting at `pageStart`; `pageStart` itself when
// no further entry is in use.
int nextStandardPage(int pageStart, int used);
// The number of entries on the page starting at `pageStart`.
int standardPageRows(int pageStart, int used);

// The current month of the account master's amounts: CO-LAST-PERIOD + 1, 13 giving 1.
int currentMonth(int lastPeriod);

}  // namespace qrv::accounts
