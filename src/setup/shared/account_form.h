#pragma once
// The account screens that account maintenance (QRV1030P) and the account look-up window
// (QRV1035P) share: the choices window with the browse list in abbreviation order, the account
// entry window (add and change) with its field checks, the type help window, the standard
// account search, save, abandon and the delete with its confirmation.
//
//   Choices window   line 4, column 38, 17 x 40, "[ ACCT # CHOICES ]", rows on lines 5-19
//                    from column 40: abbreviation, description (28), type letter of the range
//   Entry window     line 5, column 30, 9 x 48, "[ ACCOUNT # ADD ]" / "[ ACCT # CHANGE ]"
//                    Acct Abbrev: [______]        line 6, fields at column 46
//                      Acct Type: [_]             line 7   (add only)
//                    Main Acct #: [_____]         line 8   (add only)
//                   Detail Act #: [___]           line 9   (add only)
//                      Acct Desc: [______________________________]
//                     Acct Units: [____]
//                     Auto Alloc: [_]             line 12
//   Type help        column 50, 8 x 24, "[ ACCT TYPE HELP ]", its six lines at column 54
//
// Every window saves the screen under it when it opens and puts it back when it closes, each
// in its own save table, so windows opened over one another restore the screen exactly.

#include <optional>
#include <string>

#include "common/acct_rec.h"
#include "common/browse_list.h"
#include "common/company_rec.h"
#include "common/ent_rec.h"
#include "common/keybar.h"
#include "common/link_parms.h"
#include "common/window.h"
#include "platform/env.h"
#include "setup/shared/account_store.h"

namespace qrv::accounts {

// What one run of the maintenance program, or one call of the look-up window, holds.
struct AccountSession {
  AccountSession(Env& envIn, const LinkParms& parmsIn, int typeHelpRowIn)
      : env(envIn), store(envIn), parms(parmsIn), typeHelpRow(typeHelpRowIn) {}

  Env& env;
  AccountStore store;
  LinkParms parms;
  int typeHelpRow;         // top row of the type help window: 10 in maintenance, 5 in look-up
  char typeFilter = ' ';   // the look-up's filter of the browse list ("B", "E", "R")
  std::string masterFile;  // the fiscal year's account master, "QRVMS" + yy + "D.DAT"
  int month = 1;           // the current month of the master's amounts
  EntTable enterprises;
  StdTable standard;
  WinSaveTables choicesSave, entrySave, helpSave, searchSave, printSave;

  // The master file name and current month from the company record (CO-FY-END-YEAR,
  // CO-LAST-PERIOD); then, when `readTables`, ENT-TABLE and the STD-TABLE of CO-PKG-TYPE.
  void start(const CompanyRec& company, bool readTables = true);

  int color1() const;  // LP-COLOR-1 (65 when it is 0)
  int color2() const;  // LP-COLOR-2 (65 when it is 0)
};

// The choices window "[ ACCT # CHOICES ]".
WindowRec choicesWindow(const AccountSession& session);
// Saves the screen under the choices window into session.choicesSave.
void saveUnderChoices(AccountSession& session);
// Draws the choices window (without saving under it).
void drawChoices(AccountSession& session);
// Puts back the screen saved under the choices window.
void eraseChoices(AccountSession& session);

// The browse list of the choices window: its layout (its key bar is maintenanceListKeyBar).
BrowseLayout browseLayout(const AccountSession& session);

// Pages of accounts in abbreviation order from a code, for the browse list.
class AccountBrowser {
 public:
  AccountBrowser(AccountSession& session, std::string from)
      : session_(session), from_(std::move(from)) {}
  // The first page from the code; `found` false when no abbreviation is that high.
  AccountPage first();
  // The list's page reader: First from the code, Next after the last account shown.
  BrowsePage read(Page which);
  // The account shown on `row` (0-based) of the current page.
  const AcctRec& account(int row) const {
    return current_.accounts.at(static_cast<std::size_t>(row));
  }
  static BrowsePage rowsOf(const AccountPage& page);

 private:
  AccountSession& session_;
  std::string from_;
  AccountPage current_;
  std::string lastAbbrev_;
};

enum class EntryEnd { Saved, Abandoned };

// The entry window on `account`, in add mode (the numbers and type open) or change mode. Saves
// the screen under the window, runs the fields, and closes the window again. Saved: `account`
// holds the record as written. Abandoned (Esc, Esc): the numbers and type as typed, abbreviation,
// description, units and auto allocation cleared; nothing written.
EntryEnd enterAccount(AccountSession& session, AcctRec& account, bool adding);

// The delete of `account`: shows it in the entry window, asks "PRESS F-6 TO CONFIRM DELETE OF
// ACCT # SHOWN." and on F6 deletes it with its master records (AccountStore::remove), showing
// "Curr Bal > 0-Abort Delete" or "ACCT # NOT FOUND" when it stays. Answers whether it went.
bool deleteAccount(AccountSession& session, const AcctRec& account);

// The standard account search in the choices window, starting at the first range of `type`:
// the index of the entry chosen with Enter, or nothing after Esc.
std::optional<int> searchStandard(AccountSession& session, char type);

// Messages of the account screens.
inline constexpr std::string_view kAccountNotFoundAdd = "ACCOUNT NOT FOUND(F8=ADD)";
inline constexpr std::string_view kAcctNotFound = "ACCT # NOT FOUND";
inline constexpr std::string_view kAcctCodeRequired = "ACCT CODE REQUIRED";
inline constexpr std::string_view kAccountCodeExists = "ACCOUNT CODE EXISTS";
inline constexpr std::string_view kInvalidType = "INVALID TYPE (USE F1)";
inline constexpr std::string_view kAcctNumberRequired = "ACCT NUMBER REQUIRED";
inline constexpr std::string_view kAcctCodeNumberExists = "ACCT #/CODE EXISTS";
inline constexpr std::string_view kConfirmDelete = "PRESS F-6 TO CONFIRM DELETE OF ACCT # SHOWN.";

}  // namespace qrv::accounts
