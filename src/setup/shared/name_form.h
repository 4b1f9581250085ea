#pragma once
// The name browse list and the name entry window, shared by name maintenance (QRV1050P) and the
// name look-up window (QRV1055P), with the name file steps and the numbering of new names.
//
// Entry window (line 4, column 30, 18 by 48), fields at column 46:
//
//    5  Name Code: [SMITH          (shown, not entered: the first five letters of the name)
//    6  Company Name: [            30, form "C"; passed over for a person
//    7  Last Name: [               15, form "P"; passed over for a company
//    8  First Name: [              15
//    9  Address: [                 25          10  Address: [   25
//   11  City: [                    15          12  St: [         2
//   13  Zip: [99999-9999           14  Phone: [999-999-9999   15  Fax Phone: [999-999-9999
//   16  Soc Sec No: [999-99-9999   (each group of digits is a field of its own)
//   17  Name Type: [V              18  Account No: [   25     19  Terms: [ 1
//   20  Auto Check: [Y (Y or N)

#include <cstdint>
#include <optional>
#include <string>

#include "common/browse_list.h"
#include "common/link_parms.h"
#include "common/name_rec.h"
#include "common/window.h"
#include "platform/env.h"

namespace qrv {

inline constexpr std::string_view kNameNotFound = "NAME NOT FOUND (F8=ADD)";
inline constexpr std::string_view kNoNamesRemaining = "NO NAMES REMAINING";
inline constexpr std::string_view kNameRequired = "NAME REQUIRED";
inline constexpr std::string_view kInvalidNameType = "INVALID TYPE (USE F1)";
inline constexpr std::string_view kInvalidResponse = "INVALID RESPONSE";
inline constexpr std::string_view kConfirmNameDelete = "PRESS F-6 TO CONFIRM DELETE OF NAME SHOWN.";

// "No name": all spaces, NAME-NO zero, every packed field zero. Callers take NAME-NO zero as
// nothing chosen.
NameRec noName();

// --- Name file steps ---------------------------------------------------------------------------
// Each opens QRV1050D.DAT (waiting while another user holds it), does its operation and closes
// it. An unexpected status is the file error that ends the run.

// Reads the name whose NAME-NO is in `rec`: true with the record, false when there is none.
bool readName(Env& env, NameRec& rec);
// Rewrites the name by NAME-NO: false when it is no longer there.
bool rewriteName(Env& env, const NameRec& rec);
// Deletes the name by NAME-NO: false when it is no longer there.
bool deleteName(Env& env, const NameRec& rec);

// Who rewrites CO-LAST-VENDOR after an add.
enum class CounterOnDisk {
  Raise,         // name maintenance: CO-LAST-VENDOR is raised on disk in the same unit of work
  LeaveToCaller  // the look-up window: only the caller's copy is raised; the caller rewrites it
};

// Gives `rec` the number of a new name and writes it, all in one unit of work, so that two
// operators adding at the same moment never get the same number: the number is one above the
// larger of CO-LAST-VENDOR as it is on disk then and as it is in `company` (the caller's copy),
// passing over numbers that are already in the file (given out by a look-up whose caller has not
// rewritten the company record yet). With Raise, CO-LAST-VENDOR alone is rewritten from the
// record on disk, so no other field of a stale copy is put back. Either way `company`'s
// CO-LAST-VENDOR is raised to the number. nullopt, and nothing written, when the number would
// not fit the five-digit counter (the caller shows "VENDOR # OUT OF RANGE").
std::optional<std::int64_t> addName(Env& env, NameRec& rec, Bytes company, CounterOnDisk counter);

// --- The browse list ---------------------------------------------------------------------------

// The choices window "[ NAME & ADDRESS CHOICES ]" (line 4, column 38, 17 by 40) and its rows,
// read by NAME-SEARCH from a five-letter code, 15 at a time, passing over the names that the
// type filter (passesTypeFilter) keeps out. Each row remembers its NAME-NO.
class NameBrowser {
 public:
  NameBrowser(Env& env, const LinkParms& parms, WinSaveTables& tables, char typeFilter = ' ');
  ~NameBrowser();
  NameBrowser(const NameBrowser&) = delete;
  NameBrowser& operator=(const NameBrowser&) = delete;

  // Opens the window (if it is not open) and shows the first page from `code`, highlighting
  // the row of `highlightNumber` when it is on that page. False when no name lies at or after
  // the code (nothing shown, window closed); names there that the filter keeps out show an
  // empty list.
  bool start(std::string_view code, std::int64_t highlightNumber = 0);
  // The list's keys until one it does not handle itself (BrowseList::run).
  BrowseKey run();
  // NAME-NO of the highlighted row; 0 when the page is empty.
  std::int64_t highlightedNumber() const;
  // Closes the window and puts back the screen under it.
  void close();
  bool isOpen() const { return open_; }

 private:
  BrowsePage readPage(Page page);

  Env& env_;
  LinkParms parms_;
  WinSaveTables& tables_;
  char typeFilter_;
  WindowRec window_;
  BrowseList list_;
  bool open_ = false;
  std::string code_;
  std::vector<std::int64_t> numbers_;  // NAME-NO of each row shown
  std::string lastSearch_;             // where the next page starts: after this search code
  std::int64_t lastNumber_ = 0;        // ... and this number
  bool ended_ = false;
  bool startFound_ = false;  // the last start found a name at or after its code
};

// --- The entry window --------------------------------------------------------------------------

enum class NameEntryEnd { Saved, Abandoned };

class NameEntryWindow {
 public:
  NameEntryWindow(Env& env, const LinkParms& parms, WinSaveTables& tables);

  // Opens the window in add mode ("[ NAME & ADDRESS ADD ]", `rec` a new record) or change mode
  // and runs the fields until F9 saves or Esc Esc abandons; closes the window before it
  // returns. A save writes the record: a change rewrites it by NAME-NO; an add takes its number
  // by addName (`company` and `counter` as there). `rec` holds the record as saved, and is left
  // as it was on abandon.
  NameEntryEnd edit(NameRec& rec, bool adding, Bytes company, CounterOnDisk counter);

  // Delete with confirmation: shows the name in the change window and asks
  // "PRESS F-6 TO CONFIRM DELETE OF NAME SHOWN." at 2502, one key read at 2547; F6 deletes the
  // name by NAME-NO and answers true, any other key answers false.
  bool confirmDelete(const NameRec& rec);

 private:
  void open(bool adding, const NameRec& rec);
  void closeWindow();

  Env& env_;
  LinkParms parms_;
  WinSaveTables& tables_;
  WinSaveTables helpTables_;  // the type help window opens over the choices window's table
  WindowRec window_;
  bool open_ = false;
};

// The key bar of the name browse list (the main and entry screens show maintenanceMainKeyBar and
// maintenanceEntryKeyBar).
void showNameBrowseKeys(Env& env, bool printKeys);

}  // namespace qrv
