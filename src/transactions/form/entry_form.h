#pragma once
// The transaction entry form: one component behind the pocket check, single check, deposit and
// correction programs. It owns ENTRY-REC, DTL-TABLE and the working fields, draws the windows,
// runs the fields in their order by the navigation codes, calls the look-ups, builds the
// payee's name and address, loads and memorizes payee templates, runs the detail window,
// validates and saves (txn_save.h). A program describes what differs in a FormConfig (texts,
// layout, field order, filters, key bars) and FormHooks (what F7 does, what follows the choice
// of a bank account, keys of its own, which fields may be entered), then calls run():
//
//   FormConfig config = checkFormConfig("F7=RCRD");
//   config.layout = ...;                          // windows and field positions
//   EntryForm form(env, parms, config, {.record = [&](EntryForm& f) {
//     if (!f.save(date).message.empty()) return F7Next::Stay;
//     ...the "CHECK IS SAVED" box...;  f.newTransaction();  return F7Next::BankAccount;
//   }});
//   return form.run();                             // Esc, Esc: chain back to QRV0000P
//
//   ┌──────────────────────────[ BANK ACCOUNT ]──────────────────────────┐
//   │ Acct Code: [CHECK ] FARM CHECKING                                 │
//   │ Check No.: [0000101]  Balance:      12,345.67                     │
//   └───────────────────────────────────────────────────────────────────┘
//   ┌───[ PAY TO THE ORDER OF ]────┐            ┌──[ CHECK AMOUNT ]──┐
//   │ Name: [CO-OP SUPPLY        ] │            │ [        250.00]   │
//   ...                                         ┌───────[ PURPOSE ]──────┐ ...
//
// The form writes nothing until a save; a save writes the transaction whole (one unit of work)
// and shows the balance that the unit committed.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/acct_rec.h"
#include "common/company_rec.h"
#include "common/ent_rec.h"
#include "common/entry.h"
#include "common/entry_rec.h"
#include "common/keybar.h"
#include "common/link_parms.h"
#include "common/name_rec.h"
#include "common/window.h"
#include "platform/env.h"
#include "platform/program_control.h"
#include "transactions/form/txn_save.h"

namespace qrv::txn {

// The fields of the form.
enum class FormField : int {
  BankCode,
  Number,
  Date,
  Name,
  Addr1,
  Addr2,
  CityLine,
  Memo,
  Amount,
  PurpCode,
  EntCode,
  Desc,
  Quantity,
};

// Window colours that come from LINK-PARMS.
inline constexpr int kLpColor1 = -1;
inline constexpr int kLpColor2 = -2;

struct FormLabel {
  int llcc = 0;
  std::string text;
};

struct FormWindow {
  int row = 1, col = 1, height = 3, width = 24;  // 1-based, borders included
  int color = 26;                                // or kLpColor1 / kLpColor2
  std::string title;
  std::vector<FormLabel> labels;
};

struct FieldSpot {
  FormField field;
  int llcc = 0;
};

// Where everything stands. The display-only places (descriptions, balance, the edited amount)
// are the same in every program; the windows and the field places are the program's.
struct FormLayout {
  std::vector<FormWindow> windows;
  std::vector<FieldSpot> fields;  // in the field order; after the last the bank account again
  int numberLlcc = 619;           // the number, shown even when it is not in the field order
  int bankDescLlcc = 527;
  int balanceLlcc = 645;
  int amountShownLlcc = 1161;  // the edited amount (14) over the entry place
  int purpDescLlcc = 1746;
  int entDescLlcc = 1946;
  int unitsLlcc = 2170;
  int quantityShownLlcc = 2156;  // the edited quantity (12) over the entry place
};

// The key bars of the form, by kind of field.
struct FormKeyBars {
  KeyBar codeOrName;  // bank account code, name
  KeyBar purpose;     // purpose account code
  KeyBar enterprise;  // enterprise code
  KeyBar other;       // every other field
};

struct FormConfig {
  char txnType = kTxnCheck;  // kTxnCheck or kTxnDeposit
  FormLayout layout;
  FormKeyBars bars;
  std::string detailTitle = "[ CHECK DETAIL ]";
  std::string_view detailExists = "CHECK DETAIL EXISTS";
  std::string_view noPayee = "NO CHECK PAYEE";
  bool amountRequired = true;   // "NO CHECK AMOUNT DEFINED" for a zero amount
  char nameFilter = 'V';        // byte 0 for the name look-up
  char purposeFilter = 'E';     // byte 0 for the purpose and detail account look-ups
  bool payeeAddress = true;     // a chosen name fills address, city line, memo, type
  bool templates = true;        // load on a chosen name; F9 memorizes
  bool transfers = true;        // lines on another bank account become transfers
  bool checkNumberTest = true;  // the check-number test at entry and at validation
  // After F7 with a message pending: the bank account code (pocket check, deposit), or the
  // field F7 was pressed on (single check).
  bool pendingToBankAccount = true;
  // Key 38 on the bank account code opens the number for typing (without a test) before the
  // form goes on: the deposit's number is not in its field order.
  bool numberOnKey38 = false;
  // A chosen name loads its template (the amount and lines with it); off where the amount may
  // not change.
  bool templateOnName = true;
  // The program Esc, Esc (and a record hook's Leave) hands control back to.
  std::string returnTo = "QRV0000P";
  // The two digits of the fiscal-year files; empty: the company's year.
  std::string fiscalYear = {};
  // "PERFORM FINAL TXN PRINT" at start-up when the calendar has passed the open period.
  bool periodWarning = true;
};

// The check programs' configuration (single check and pocket check) with "F7=PRNT" or
// "F7=RCRD" in the bars; the layout is the four windows of the single check.
FormConfig checkFormConfig(std::string_view f7Caption);
// The pocket check's (and the check correction's): "F7=RCRD", a check date window of its own
// and the pay-to window lower down.
FormConfig pocketCheckFormConfig();
// The deposit's (and the deposit correction's): the received-from window (effective date and
// name), no address, memo or template, "F7=RCRD".
FormConfig depositFormConfig();

// Where the cursor goes after F7; Leave ends the program (FormConfig::returnTo).
enum class F7Next { Stay, BankAccount, Leave };

class EntryForm;

struct FormHooks {
  // F7 once validation left no message pending (the form itself has already gone back to the
  // bank account code when one is pending).
  std::function<F7Next(EntryForm&)> record = {};
  // After a bank account was chosen and its master record read (`master`, as on disk): by
  // default the number becomes the last check number + 1.
  std::function<void(EntryForm&, const AcctMstr& master)> bankChosen = {};
  // A key on a field, before the form acts on it: answer a navigation code to take over the
  // key, nullopt to let the form act.
  std::function<std::optional<Nav>(EntryForm&, FormField, int keyNumber, Nav nav)> key = {};
  // Whether a field may be entered now; by default every field of the order.
  std::function<bool(FormField)> open = {};
  // After start-up, in place of the first transaction (the default bank account proposed):
  // the program fills the form (load()); false ends the program at once.
  std::function<bool(EntryForm&)> start = {};
};

class EntryForm {
 public:
  EntryForm(Env& env, const LinkParms& parms, FormConfig config, FormHooks hooks = {});

  // Start-up (company record, fiscal year, "PERFORM FINAL TXN PRINT", "NO MASTER FILE FOR yy"),
  // the first transaction, then the fields until Esc, Esc: chains back to QRV0000P.
  Transfer run();

  // ---- for the programs' hooks ----
  Env& env() { return env_; }
  LinkParms& parms() { return parms_; }
  CompanyRec& company() { return company_; }
  const std::string& fiscalYear() const { return yy_; }
  const FormConfig& config() const { return config_; }

  EntryRec& entry() { return entry_; }
  DtlTable& lines() { return lines_; }
  std::int64_t bankAccount() const { return bankAccount_; }
  std::int64_t balance() const { return balance_; }
  std::int64_t nameNumber() const { return nameNumber_; }
  std::int64_t number() const { return entry_.numberOr(ENTRY_NUMBER, 0); }
  void setNumber(std::int64_t number);
  // The date field's six digits ("" when blank) and as the number MMDDYY (0 when blank).
  const std::string& dateDigits() const { return date_; }
  void setDateDigits(std::string digits) { date_ = std::move(digits); }
  std::int64_t dateNumber() const;

  // The open period as it is on disk now (CO-LAST-PERIOD + 1).
  int openPeriod();
  // The transaction as the form holds it, with `date` as TXN-DATE.
  TxnValues values(std::int64_t date) const;
  // Saves the transaction (txn_save.h) with `date`; on success the balance becomes the one the
  // save committed. A refusal shows its message in the error box and changes nothing.
  SaveResult save(std::int64_t date);
  // Clears the form for the next transaction: payee, purpose, lines and amount go, the bank
  // account stays, the balance is the current one and the number is raised by 1.
  void newTransaction();
  // Validation in its order; answers true when no message is pending.
  bool validate();
  // The form filled from a saved transaction: its header and, for a split one, its details in
  // line order. Account, enterprise and name numbers become codes, descriptions and the
  // payee's address through the look-ups ("R"); nothing is written, no master is read.
  void load(const TransFile& header, const std::vector<TransTbl>& details);
  // The detail window with the lines as they stand, nothing entered; any key closes it.
  void showDetail();
  // Draws the windows, labels and every value; the key bar of the bank account code.
  void draw();
  // Shows every value (after a window closed over the form, or the record changed).
  void showValues();
  // The box after a save: a window at `row`, column 4, 4 by 32, `text` at column 13 of the row
  // below the top, "PRESS ENTER TO CONTINUE" and one key; F1 is the no-help message.
  void savedBox(int row, std::string_view text);
  // The check-number test on the number the form holds (once for each number): "CHECK #
  // ALREADY USED" or "CHECK # USED- PRIOR MTH" in the error box; the operator may go on.
  void testCheckNumber();
  // A field's text as the operator has typed it so far, for a key hook: the form takes it into
  // ENTRY-REC only after the hook ("" for a field not in the order).
  std::string typed(FormField field) const;

 private:
  struct Ended {};  // the program ends (a missing master file)

  void startUp();
  void firstTransaction();
  void buildFields();
  int fieldIndex(FormField field) const;
  FormField fieldAt(int index) const { return config_.layout.fields[index].field; }
  int colorOf(int color) const;  // kLpColor1 / kLpColor2 from LINK-PARMS
  unsigned char attrAt(int llcc) const;
  void show(int llcc, std::string_view text);
  void showBankWindow();
  std::string valueOf(FormField field) const;
  void syncFields();
  void showKeyBarFor(FormField field);

  std::optional<std::string> check(FormField field, std::string& value, Nav nav);
  Nav onKey(FormField field, int index, int keyNumber, Nav nav);
  bool searchField(FormField field, std::string& value, int keyNumber);

  bool chooseBank(const std::string& code, char request);
  void takeBank(const AcctRec& account);
  bool chooseName(const std::string& typed, char request, char filter);
  void takeName(const NameRec& name);
  void loadTemplate();
  bool choosePurpose(const std::string& code, char request, char filter);
  void takePurpose(const AcctRec& account);
  bool chooseEnterprise(const std::string& code, char request);
  void clearEnterprise();
  void purposeFromLine1();
  bool detailExists() const;
  void memorize();

  // The detail window.
  void detailWindow();
  void drawDetail(WindowRec& window);
  // A line from a saved account, enterprise and amounts, its codes through the look-ups.
  DtlLine savedLine(std::int64_t account, std::int64_t enterprise, std::string_view desc,
                    std::int64_t quantity, std::int64_t amount);
  void showDetailLine(int line);
  void deleteDetailLine(int line);

  Env& env_;
  LinkParms parms_;
  FormConfig config_;
  FormHooks hooks_;
  CompanyRec company_;
  std::string yy_;
  WinSaveTables tables_;

  EntryRec entry_ = EntryRec::blank();
  DtlTable lines_ = DtlTable::blank();
  std::int64_t bankAccount_ = 0;
  std::string bankDesc_;
  std::int64_t purposeAccount_ = 0;
  std::string units_;
  std::int64_t balance_ = 0;
  std::int64_t nameNumber_ = 0;
  NameRec name_ = newNameRecord(0);
  EntEntry enterprise_ = EntEntry::blank();
  std::string date_;
  std::int64_t testedNumber_ = -1;  // the number the entry test last ran on

  std::vector<EntryField> fields_;
};

// ---- Pure pieces, for tests and the other programs ----

// The pay-to name of a name record: NAME-TEXT for a company ("C"); for a person the first
// name, one space and the last name, trailing spaces of each removed.
std::string payeeName(const NameRec& name);
// The city line: empty when the city is blank; else city, ", ", state and, when the ZIP is not
// 0, one space and "99999-9999"; cut at 30.
std::string cityLine(const NameRec& name);
// An amount edited in `width` cells: thousands separators, two decimals, a trailing "-" when
// negative (a space otherwise, when `signColumn`).
std::string editedAmount(std::int64_t cents, int width, bool signColumn);
inline constexpr std::string_view kDefaultChkAcctUndefined = "DEFAULT CHK ACCT UNDEFINED";
inline constexpr std::string_view kCannotSearchTxnByName = "CANNOT SEARCH TXN BY NAME";
inline constexpr std::string_view kNoCheckingAcctDefined = "NO CHECKING ACCT DEFINED";
inline constexpr std::string_view kNoCheckAmountDefined = "NO CHECK AMOUNT DEFINED";
inline constexpr std::string_view kNoAcctNoDefined = "NO ACCT # DEFINED";
inline constexpr std::string_view kNoPurposeAcctDefined = "NO PURPOSE ACCT DEFINED";
inline constexpr std::string_view kChkDetailNotChkAmt = "CHK DETAIL NOT = CHK AMT";
inline constexpr std::string_view kNoVendorDefined = "NO VENDOR DEFINED";
inline constexpr std::string_view kNoVendorSelected = "NO VENDOR SELECTED.";
inline constexpr std::string_view kCheckTemplateSaved = "CHECK TEMPLATE SAVED";
inline constexpr std::string_view kConfirmDeleteLine = "PRESS F-6 TO CONFIRM DELETE LINE SHOWN.";

}  // namespace qrv::txn
