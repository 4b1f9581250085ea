/*
 * Draws and runs the account windows on an AccountSession: the choices list with its paging
 * browser, the add and change entry window, the delete confirmation and the standard-number
 * search. Every window saves what lies under it into one of the session's save tables before
 * drawing and erases back from the same table, so each draw must be paired with its erase. The
 * entry window checks each field as the operator leaves it and checks the whole record again on
 * save, because a later field can undo an earlier check. The session's store does the reading and
 * writing; start() must run before the session's tables and master file name are used.
 */
#include "setup/shared/account_form.h"

#include <algorithm>
#include <vector>

#include "common/entry.h"
#include "common/fiscal_recs.h"
#include "common/messages.h"
#include "common/window.h"
#include "platform/field_accept.h"
#include "setup/shared/account_rules.h"

namespace qrv::accounts {

namespace {

// Screen places as line and column; the choices window lies right of centre and the entry window
// partly overlaps it.
constexpr int kChoicesRow = 4, kChoicesCol = 38, kChoicesHeight = 17, kChoicesWidth = 40;
constexpr std::string_view kChoicesTitle = "[ ACCT # CHOICES ]";
constexpr int kEntryRow = 5, kEntryCol = 30, kEntryHeight = 9, kEntryWidth = 48;
constexpr std::string_view kAddTitle = "[ ACCOUNT # ADD ]";
constexpr std::string_view kChangeTitle = "[ ACCT # CHANGE ]";
constexpr int kFieldColumn = 46;

// The entry window's fields in screen order.
enum FieldIndex { kAbbrev = 0, kType, kMain, kDetail, kDesc, kUnits, kAuto, kFieldCount };

struct FieldLayout {
  int line;
  std::string_view label;
  int width;
  AcceptKind kind;
  bool upper;
};
// One row per FieldIndex, in the same order; `upper` makes the field accept only upper case.
constexpr FieldLayout kFields[kFieldCount] = {
    {6, "Acct Abbrev: [", 6, AcceptKind::Text, true},
    {7, "Acct Type: [", 1, AcceptKind::Text, true},
    {8, "Main Acct #: [", 5, AcceptKind::Digits, false},
    {9, "Detail Act #: [", 3, AcceptKind::Digits, false},
    {10, "Acct Desc: [", 30, AcceptKind::Text, false},
    {11, "Acct Units: [", 4, AcceptKind::Text, false},
    {12, "Auto Alloc: [", 1, AcceptKind::Text, true},
};

// The record field behind each entry field, indexed by FieldIndex, so fields[i] always maps to
// kRecordField[i].
constexpr Field kRecordField[kFieldCount] = {
    ACCT_ABBREV, ACCT_TYPE, ACCT_MAIN_NO, ACCT_DETAIL_NO, ACCT_DESC, ACCT_UNITS, ACCT_AUTO_ALLOC};

WindowRec entryWindow(const AccountSession& session, bool adding) {
  return titledWindow(kEntryRow, kEntryCol, kEntryHeight, kEntryWidth, session.color1(),
                      std::string(adding ? kAddTitle : kChangeTitle));
}

// Draws the entry window with its labels and brackets.
void drawEntry(Env& env, WindowRec& window) {
  windDsp(env.screen, window);
  const auto labelAttr = static_cast<unsigned char>(window.winFrameColor);
  for (const FieldLayout& f : kFields) {
    // Labels end where the value begins: "Acct Abbrev: [" has 14 characters, so it starts at
    // column 32 and the value at 46, with its closing bracket at 46 + 6 = 52.
    const int labelColumn = kFieldColumn - static_cast<int>(f.label.size());
    env.screen.display(f.line * 100 + labelColumn, f.label, labelAttr);
    env.screen.display(f.line * 100 + kFieldColumn + f.width, "]", labelAttr);
  }
}

KeyBar searchKeyBar() {
  KeyBar bar;
  bar.set(2, caption::kPgUpTop)
      .set(4, caption::kPgDnBottom)
      .set(5, caption::kArrows)
      .set(9, caption::kEnter)
      .set(10, caption::kEscAbort);
  return bar;
}

// The type help window; the operator may type the letter while it is shown.
bool showTypeHelp(AccountSession& session, EntryField& typeField) {
  PickList list;
  list.row = session.typeHelpRow;
  list.column = 50;
  list.height = 8;
  list.width = 24;
  list.title = "[ ACCT TYPE HELP ]";
  list.color = session.color2();
  // The whole list is built fresh on each help call from kAccountTypes, one choice per type
  // letter.
  list.style = 'S';
  for (char type : kAccountTypes) {
    // The lines start at column 54, two cells right of where a pick window puts its text.
    list.choices.push_back({std::string(1, type), "  " + std::string(accountTypeHelpLine(type))});
  }
  std::string value = typeField.value;
  FieldPlace place = typeField.place;
  // A choice replaces the field's value with the type letter; with no choice the field keeps what
  // it had. The help always reports that it was handled.
  if (std::optional<int> chosen = pickByTyping(session.env, session.helpSave, list, place, value)) {
    typeField.value = list.choices[static_cast<std::size_t>(*chosen)].code;
  }
  return true;
}

}  // namespace

// ---- Session ----------------------------------------------------------------------------------

void AccountSession::start(const CompanyRec& company, bool readTables) {
  std::optional<std::string> yy = fiscalYearSuffix(company.text(CO_FY_END_YEAR));
  // When the fiscal-year end cannot be turned into a suffix, the name is built from the suffix of
  // year 0.
  masterFile = masterFileName(yy ? *yy : fiscalYearSuffix(0));
  month = currentMonth(static_cast<int>(company.numberOr(CO_LAST_PERIOD, 0)));
  // Without readTables the enterprise and standard tables are left as they were; the standard
  // table is chosen by the first letter of the package type.
  if (!readTables) return;
  enterprises = store.readEnterprises();
  standard = store.readStandard(company.text(CO_PKG_TYPE)[0]);
}

int AccountSession::color1() const { return windowColor(parms.number(LP_COLOR_1)); }
int AccountSession::color2() const { return windowColor(parms.number(LP_COLOR_2)); }

// ---- Choices window and browse list -------------------------------------------------------------

WindowRec choicesWindow(const AccountSession& session) {
  return titledWindow(kChoicesRow, kChoicesCol, kChoicesHeight, kChoicesWidth, session.color1(),
                      std::string(kChoicesTitle));
}

void saveUnderChoices(AccountSession& session) {
  winSavScrn(session.env.screen, choicesWindow(session), session.choicesSave);
}

void drawChoices(AccountSession& session) {
  WindowRec w = choicesWindow(session);
  windDsp(session.env.screen, w);
}

void eraseChoices(AccountSession& session) {
  winErasScrn(session.env.screen, choicesWindow(session), session.choicesSave);
}

BrowseLayout browseLayout(const AccountSession& session) {
  BrowseLayout layout;
  layout.firstLine = kChoicesRow + 1;
  layout.column = kChoicesCol + 2;
  layout.width = kRowWidth;
  layout.normal = static_cast<unsigned char>(windowFrameColor(session.color1()));
  layout.highlight = attrs::kReverse;
  layout.endText = std::string(kNoAcctRemaining);
  return layout;
}

BrowsePage AccountBrowser::rowsOf(const AccountPage& page) {
  BrowsePage rows;
  for (const AcctRec& account : page.accounts) rows.rows.push_back(browseRowText(account));
  rows.ended = page.ended;
  return rows;
}

AccountPage AccountBrowser::first() {
  current_ = session_.store.page(from_, false, session_.typeFilter);
  // On an empty page lastAbbrev_ falls back to the starting abbreviation, so Next pages on from
  // there.
  lastAbbrev_ = current_.accounts.empty() ? from_ : current_.accounts.back().text(ACCT_ABBREV);
  return current_;
}

BrowsePage AccountBrowser::read(Page which) {
  // Next reads after the last abbreviation shown; First and Previous both reread from the start.
  AccountPage page = which == Page::Next
                         ? session_.store.page(lastAbbrev_, true, session_.typeFilter)
                         : session_.store.page(from_, false, session_.typeFilter);
  // Previous never gives a page, and First gives none when the store finds nothing at the start,
  // so the list stays as it is.
  if (which == Page::Previous || (which == Page::First && !page.found)) {
    BrowsePage none;
    none.none = true;
    return none;
  }
  current_ = page;
  // An empty page leaves lastAbbrev_ unchanged, so a later Next still starts after the last row
  // that was shown.
  if (!current_.accounts.empty()) lastAbbrev_ = current_.accounts.back().text(ACCT_ABBREV);
  return rowsOf(current_);
}

// ---- Entry window -----------------------------------------------------------------------------

EntryEnd enterAccount(AccountSession& session, AcctRec& account, bool adding) {
  Env& env = session.env;
  WindowRec window = entryWindow(session, adding);
  winSavScrn(env.screen, window, session.entrySave);
  const SavedLine line25 = saveLine25(env.screen);
  drawEntry(env, window);
  const auto valueAttr = static_cast<unsigned char>(window.winBrightColor);

  std::vector<EntryField> fields(kFieldCount);
  for (int i = 0; i < kFieldCount; ++i) {
    const FieldLayout& f = kFields[i];
    fields[i].place.llcc = f.line * 100 + kFieldColumn;
    fields[i].place.length = f.width;
    fields[i].place.kind = f.kind;
    fields[i].place.upperCase = f.upper;
    fields[i].value = account.text(kRecordField[i]);
    // While adding, the abbreviation and main number show the key bar with the search key; every
    // other field shows the plain bar.
    const bool search = adding && (i == kAbbrev || i == kMain);
    fields[i].enter = [&env, search] { showKeyBar(env.screen, maintenanceEntryKeyBar(search)); };
  }
  EntryScreen screen(env, fields, {});
  auto redraw = [&] { screen.showFields(valueAttr); };
  redraw();

  // Baselines: the abbreviation the window opened with, and the main number and description last
  // accepted, so the checks can tell an edit from a value left alone.
  const std::string openedAbbrev = account.text(ACCT_ABBREV);
  std::string mainBefore = fields[kMain].value;
  std::string descBefore = fields[kDesc].value;
  // Up from the description goes straight back to the abbreviation, past the key fields.
  bool backToAbbrev = false;
  // The type, main and detail fields are passed over whenever an account is changed, and while
  // adding only when going up from the description.
  auto keyFieldSkipped = [&] { return !adding || backToAbbrev; };
  auto typeOf = [&] { return fields[kType].value.empty() ? ' ' : fields[kType].value[0]; };

  fields[kAbbrev].check = [&](EntryField& f, Nav) -> std::optional<std::string> {
    backToAbbrev = false;
    if (isBlank(f.value)) return std::string(kAcctCodeRequired);
    // The account's own abbreviation is allowed when unchanged, so a change does not clash with
    // itself.
    if (f.value != openedAbbrev && session.store.abbrevExists(f.value))
      return std::string(kAccountCodeExists);
    return std::nullopt;
  };
  fields[kType].skip = keyFieldSkipped;
  fields[kType].help = [&] { return showTypeHelp(session, fields[kType]); };
  fields[kType].check = [&](EntryField& f, Nav) -> std::optional<std::string> {
    if (!isAccountType(f.value.empty() ? ' ' : f.value[0])) return std::string(kInvalidType);
    return std::nullopt;
  };
  fields[kMain].skip = keyFieldSkipped;
  fields[kMain].check = [&](EntryField& f, Nav) -> std::optional<std::string> {
    // The number is padded to five digits first, so a zero number is caught as "00000".
    f.value = rightAlignedDigits(f.value, 5);
    if (f.value == "00000") return std::string(kAcctNumberRequired);
    // Only a changed main number refills the description and type from the standard table,
    // overwriting what the operator typed there; the baselines move with it.
    if (f.value != mainBefore) {
      StdDescription d = standardDescription(session.standard, f.value, typeOf());
      fields[kDesc].value = d.desc;
      descBefore = d.desc;
      fields[kType].value = std::string(1, d.type);
      mainBefore = f.value;
      redraw();
    }
    // The type tested is the one just filled in when the number changed.
    if (!typeNumberAllowed(typeOf(), f.value)) return std::string(kInvalidTypeAcctNo);
    return std::nullopt;
  };
  fields[kDetail].skip = keyFieldSkipped;
  fields[kDetail].check = [&](EntryField& f, Nav) -> std::optional<std::string> {
    f.value = rightAlignedDigits(f.value, 3);
    return std::nullopt;
  };
  fields[kDesc].check = [&](EntryField& f, Nav nav) -> std::optional<std::string> {
    // An unchanged description always passes; an edited one out of range is put back with a beep,
    // and the empty message still fails the check.
    if (f.value != descBefore && !descriptionInRange(f.value)) {
      f.value = descBefore;  // the previous description is put back
      beep9987(env);
      return std::string();
    }
    descBefore = f.value;
    // Leaving the description upward sets backToAbbrev, so the skip rule sends the cursor past the
    // key fields to the abbreviation.
    if (nav == Nav::Previous) backToAbbrev = true;
    return std::nullopt;
  };

  EntryOptions options;
  options.noHelp = NoHelp::WithoutStop;
  options.search = true;
  // The standard search only from the abbreviation and the main number, and only when adding:
  // a change never alters the account's number.
  options.extraKey = [&](int, int field, Nav nav) {
    // Outside those fields, or while changing, the search key is turned into Nav::Same.
    if (nav == Nav::Search && (!adding || (field != kAbbrev && field != kMain))) return Nav::Same;
    return nav;
  };
  EntryScreen entry(env, fields, options);

  // The record the fields describe.
  auto recordOfFields = [&] {
    // Starts from the account as given, so record fields without an entry field keep their values;
    // main and detail are stored padded to 5 and 3 digits.
    AcctRec rec = account;
    for (int i = 0; i < kFieldCount; ++i) rec.setText(kRecordField[i], fields[i].value);
    rec.setText(ACCT_MAIN_NO, rightAlignedDigits(fields[kMain].value, 5));
    rec.setText(ACCT_DETAIL_NO, rightAlignedDigits(fields[kDetail].value, 3));
    return rec;
  };
  enum class SaveOutcome { Saved, Fix, Gone };
  int fixField = 0;
  // Checks run in a fixed order and stop at the first failure, leaving in fixField the field where
  // the cursor resumes.
  auto save = [&]() -> SaveOutcome {
    AcctRec rec = recordOfFields();
    const char type = rec.text(ACCT_TYPE)[0];
    auto fix = [&](std::string_view message, int field) {
      err900(env, message);
      fixField = field;
      return SaveOutcome::Fix;
    };
    if (isBlank(rec.text(ACCT_ABBREV))) return fix(kAcctCodeRequired, kAbbrev);
    if (rec.text(ACCT_MAIN_NO) == "00000") return fix(kAcctNumberRequired, kMain);
    if (!isAccountType(type)) return fix(kInvalidType, kType);
    // The type may have become "B" after the number was checked.
    if (!typeNumberAllowed(type, rec.text(ACCT_MAIN_NO))) return fix(kInvalidTypeAcctNo, kMain);
    // A bank account is always saved with auto allocation "N", whatever was typed.
    if (type == 'B') rec.setText(ACCT_AUTO_ALLOC, "N");
    SaveResult result = adding ? session.store.write(rec) : session.store.rewrite(rec);
    // A duplicate from the store sends the cursor to the abbreviation.
    if (result == SaveResult::Exists) return fix(kAcctCodeNumberExists, kAbbrev);
    if (result == SaveResult::NotFound) {
      err900(env, kAcctNotFound);
      return SaveOutcome::Gone;
    }
    account = rec;
    return SaveOutcome::Saved;
  };

  EntryEnd end = EntryEnd::Abandoned;
  // `at` is the field the next run starts on.
  for (int at = kAbbrev;;) {
    // Cleared before each run so only an upward move out of the description in that run skips the
    // key fields.
    backToAbbrev = false;
    EntryStop stop = entry.run(at);
    if (stop.nav == Nav::Abort) {
      // On Esc the caller gets the record built from the fields after clearEntryFields, and the
      // result stays Abandoned.
      account = recordOfFields();
      clearEntryFields(account);
      break;
    }
    if (stop.nav == Nav::Search) {
      if (std::optional<int> chosen = searchStandard(session, typeOf())) {
        AcctRec number;
        // Setting the number in a scratch record and reading it back as text gives the main number
        // in the record's own format.
        number.setNumber(ACCT_MAIN_NO, session.standard.mainNo(*chosen));
        fields[kMain].value = number.text(ACCT_MAIN_NO);
        StdDescription d = standardDescription(session.standard, fields[kMain].value, typeOf());
        fields[kDesc].value = d.desc;
        fields[kType].value = std::string(1, d.type);
        // Updating the baselines here stops the main number's check from refilling the description
        // and type a second time.
        mainBefore = fields[kMain].value;
        descBefore = d.desc;
      }
      redraw();
      // The cursor returns to the field the search was started from.
      at = stop.field;
      continue;
    }
    if (stop.nav == Nav::QuickSave) {
      SaveOutcome outcome = save();
      if (outcome == SaveOutcome::Saved) {
        end = EntryEnd::Saved;
        break;
      }
      // When the record is gone on disk the window closes; the result stays Abandoned.
      if (outcome == SaveOutcome::Gone) {
        account = recordOfFields();
        clearEntryFields(account);
        break;
      }
      at = fixField;
      continue;
    }
    // Enter on the last field gives neither save nor search, so the cursor goes back to the first
    // field.
    at = kAbbrev;  // Enter on the last field: back to the first
  }
  winErasScrn(env.screen, window, session.entrySave);
  restoreLine25(env.screen, line25);
  return end;
}

// ---- Delete -----------------------------------------------------------------------------------

bool deleteAccount(AccountSession& session, const AcctRec& account) {
  Env& env = session.env;
  WindowRec window = entryWindow(session, false);
  winSavScrn(env.screen, window, session.entrySave);
  drawEntry(env, window);
  const auto valueAttr = static_cast<unsigned char>(window.winBrightColor);
  // The fields are shown as stored, in the bright colour, without brackets being editable; nothing
  // is accepted.
  for (int i = 0; i < kFieldCount; ++i)
    env.screen.display(kFields[i].line * 100 + kFieldColumn, account.text(kRecordField[i]),
                       valueAttr);

  bool deleted = false;
  // Only F6 deletes; any other key leaves the account alone. The store refuses while the account's
  // current balance is not zero.
  if (promptKey(env, kConfirmDelete) == keys::kF6) {
    switch (session.store.remove(account, session.enterprises, session.masterFile, session.month)) {
      case DeleteResult::Deleted:
        deleted = true;
        break;
      case DeleteResult::BalanceNotZero:
        err900(env, kCurrBalAbortDelete);
        break;
      case DeleteResult::NotFound:
        err900(env, kAcctNotFound);
        break;
    }
  }
  winErasScrn(env.screen, window, session.entrySave);
  return deleted;
}

// ---- Standard search --------------------------------------------------------------------------

std::optional<int> searchStandard(AccountSession& session, char type) {
  Env& env = session.env;
  WindowRec window = choicesWindow(session);
  winSavScrn(env.screen, window, session.searchSave);
  const SavedLine line25 = saveLine25(env.screen);
  windDsp(env.screen, window);
  showKeyBar(env.screen, searchKeyBar());

  BrowseLayout layout = browseLayout(session);
  // The standard list shows no end text and uses its own row width, unlike the account choices.
  layout.endText.clear();
  layout.width = kStandardRowWidth;
  BrowseRules rules;
  rules.upOnFirst = Paging::Nothing;
  rules.downOnLast = Paging::NextPage;
  // PgUp on the first row goes to the previous page; PgDn on the last row does nothing.
  rules.pgUpOnFirst = Paging::PreviousPage;
  rules.pgDnOnLast = Paging::Nothing;
  BrowseList list(layout, rules);

  const int used = standardEntriesUsed(session.standard);
  // The list opens at the page where entries of the given type start.
  int pageStart = stdStartPosition(session.standard, type);
  auto pageAt = [&](int start) {
    BrowsePage page;
    const int rows = standardPageRows(start, used);
    for (int i = start; i < start + rows; ++i)
      page.rows.push_back(standardRowText(session.standard, i));
    // The page is marked ended when it reaches the last used entry.
    page.ended = start + rows >= used;
    return page;
  };
  auto reader = [&](Page which) {
    const int start = which == Page::Next       ? nextStandardPage(pageStart, used)
                      : which == Page::Previous ? previousStandardPage(pageStart)
                                                : pageStart;
    // When paging gives the same start as now there is no further page, so the list is told there
    // is none and keeps its rows.
    if (start == pageStart && which != Page::First) {
      BrowsePage none;
      none.none = true;
      return none;
    }
    pageStart = start;
    return pageAt(start);
  };
  list.show(env.screen, pageAt(pageStart));

  std::optional<int> chosen;
  while (true) {
    BrowseKey k = list.run(env, reader);
    if (k.key == keys::kEnter && k.row >= 0) {
      // The chosen index counts from the table's start: page start 15 and row 2 give entry 17.
      chosen = pageStart + k.row;
      break;
    }
    if (k.key == keys::kEsc) break;
  }
  winErasScrn(env.screen, window, session.searchSave);
  restoreLine25(env.screen, line25);
  return chosen;
}

}  // namespace qrv::accounts
