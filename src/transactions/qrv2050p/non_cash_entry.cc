// The non-cash screens:
//
//   ┌──────────────────────────[ TAKE FROM ACCOUNTS ]───────────────────────────┐
//   │   Code     Entpr        Description      Quantity       Amount            │
//   │  [CHECK ] [      ]   [Checking account  ]  [         ]   [   1,500.00]    │
//   │  ┌──────────────────────────[ APPLY TO ACCOUNTS ]──────────────────────────┐
//   │  │   Code     Entpr        Description      Quantity       Amount          │
//   │  │  [LOAN  ] [      ]   [Operating loan    ]  [         ]   [  -1,500.00]  │
//
// The date window comes first; F4 goes on from the date to the take-from lines, to the apply-to
// lines and back to the date; F9 from any of them checks that the lines offset and saves. The
// tables keep what was typed while the operator moves between the windows; a save blanks them
// and keeps the date.

#include "transactions/qrv2050p/non_cash_entry.h"

#include <algorithm>
#include <optional>
#include <string>

#include "common/acct_rec.h"
#include "common/company_rec.h"
#include "common/data_files.h"
#include "common/ent_rec.h"
#include "common/entry.h"
#include "common/field.h"
#include "common/frame.h"
#include "common/keybar.h"
#include "common/link_parms.h"
#include "common/messages.h"
#include "common/window.h"
#include "platform/field_accept.h"
#include "platform/keys.h"

namespace qrv::noncash {

namespace {

// Key numbers of the function keys (F1 = 2 ... F10 = 11).
constexpr int fkey(int n) { return n + 1; }

constexpr std::string_view kDateTitle = "[ EFFECTIVE DATE ]";
constexpr std::string_view kTakeFromTitle = "[ TAKE FROM ACCOUNTS ]";
constexpr std::string_view kApplyToTitle = "[ APPLY TO ACCOUNTS ]";
constexpr std::string_view kConfirmDeleteLine = "PRESS F-6 TO CONFIRM DELETE LINE SHOWN.";
constexpr std::string_view kSaved = "TRANSACTIONS ARE SAVED";
constexpr std::string_view kPressEnter = "PRESS ENTER TO CONTINUE";
constexpr std::string_view kInvalidDate = "INVALID DATE";
constexpr std::string_view kF4From = "F4=FROM";
constexpr std::string_view kF4To = "F4=TO  ";
constexpr std::string_view kF4Date = "F4=DATE";
constexpr int kTakeFromColor = 0x15;

// The fields of a line, in entry order.
enum Column { kCode = 0, kEnterprise, kDescription, kQuantity, kAmount, kColumns };
constexpr int kFieldCount = kLines * kColumns;
constexpr int kColumnOf[kColumns] = {6, 16, 26, 48, 62};  // in the take-from window
constexpr int kLengthOf[kColumns] = {6, 6, 18, 9, 11};
constexpr int kQuantityDigits = 5;  // 7 digits, 2 of them decimals
constexpr int kAmountDigits = 7;    // 9 digits, 2 of them decimals

std::string padLeft(std::string_view text, int width) {
  const auto w = static_cast<std::size_t>(width);
  return text.size() >= w ? std::string(text)
                          : std::string(w - text.size(), ' ') + std::string(text);
}

// Hundredths as shown in a line: two decimals, a thousands comma, a minus sign in front,
// right-aligned in `width` cells; blank for zero. The commas go when the number would not fit
// with them.
std::string shownAmount(std::int64_t value, int width) {
  if (value == 0) return std::string(static_cast<std::size_t>(width), ' ');
  std::string text = groupedAmount(value);
  if (text.size() > static_cast<std::size_t>(width)) std::erase(text, ',');
  return padLeft(text, width);
}

// The shown text of one field of a line.
std::string shownField(const Line& line, int column) {
  switch (column) {
    case kCode:
      return padRight(line.accountCode, 6);
    case kEnterprise:
      return padRight(line.enterpriseCode, 6);
    case kDescription:
      return padRight(line.description, 18);
    case kQuantity:
      return shownAmount(line.quantity, kLengthOf[kQuantity]);
    default:
      return shownAmount(line.amount, kLengthOf[kAmount]);
  }
}

// "MMDDYY" as a date of the calendar: month 1-12 and a day the month has.
bool isDate(std::string_view mmddyy) {
  if (mmddyy.size() != 6 ||
      !std::all_of(mmddyy.begin(), mmddyy.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return false;
  const int month = (mmddyy[0] - '0') * 10 + (mmddyy[1] - '0');
  const int day = (mmddyy[2] - '0') * 10 + (mmddyy[3] - '0');
  const int year = 2000 + (mmddyy[4] - '0') * 10 + (mmddyy[5] - '0');
  if (month < 1 || month > 12 || day < 1) return false;
  constexpr int kDays[12] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month == 2 && day == 29) return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
  return day <= kDays[month - 1];
}

std::string slashed(std::string_view mmddyy) {
  return std::string(mmddyy.substr(0, 2)) + "/" + std::string(mmddyy.substr(2, 2)) + "/" +
         std::string(mmddyy.substr(4, 2));
}

// How a window was left.
enum class Leave { ToNext, Save, Abort };

class NonCashEntry {
 public:
  NonCashEntry(Env& env, const NonCashBooks& books) : env_(env), books_(books) {}

  Transfer run(std::vector<Bytes> params) {
    if (params.empty() || params[0].size() < LinkParms::kSize)
      throw RunEnded{1, "non-cash transactions started without LINK-PARMS"};
    parms_ = LinkParms::from(params[0]);
    parms_.setText(LP_REQUEST, " ");
    adoptLinkParms(env_, parms_);
    color1_ = windowColor(parms_.number(LP_COLOR_1));
    color2_ = windowColor(parms_.number(LP_COLOR_2));

    env_.screen.clear();
    showFrame(env_.screen, parms_);
    company_ = readCompany(env_);
    yy_ = fiscalYearOf(env_, company_);
    periodCheck();
    const std::string today = parms_.text(LP_DATE);
    date_ = today.substr(2, 4) + today.substr(0, 2);

    enum class Screen { Date, TakeFrom, ApplyTo } at = Screen::Date;
    while (true) {
      Leave leave = Leave::Abort;
      switch (at) {
        case Screen::Date:
          leave = dateWindow();
          at = Screen::TakeFrom;
          break;
        case Screen::TakeFrom:
          leave = lineWindow(Side::TakeFrom);
          at = Screen::ApplyTo;
          break;
        case Screen::ApplyTo:
          leave = lineWindow(Side::ApplyTo);
          at = Screen::Date;
          break;
      }
      if (leave == Leave::Abort) return backToMenu();
      if (leave == Leave::Save) {
        at = Screen::Date;
        if (!validateAndSave()) return backToMenu();
      }
    }
  }

 private:
  Transfer backToMenu() {
    parms_.setText(LP_REQUEST, " ");
    return Transfer::chain("QRV0000P", {ByteVector(parms_.data.begin(), parms_.data.end())});
  }

  // "PERFORM FINAL TXN PRINT" when today lies beyond the open period's month.
  void periodCheck() {
    const std::string today = parms_.text(LP_DATE);
    const int month = (today[2] - '0') * 10 + (today[3] - '0');
    if (finalPrintDue(static_cast<int>(company_.numberOr(CO_LAST_PERIOD, 0)),
                      static_cast<int>(company_.numberOr(CO_FY_END_MONTH, 12)), month))
      (void)err902(env_, kPerformFinalTxnPrint);
  }

  // The work area (lines 3 to 23) blank.
  void clearWorkArea() {
    for (int row = 2; row <= 22; ++row) env_.screen.clearRow(row, attrs::kNormal);
  }

  // ---- Date window -----------------------------------------------------------------------------

  Leave dateWindow() {
    clearWorkArea();
    WindowRec window = titledWindow(11, 30, 3, 24, color1_, std::string(kDateTitle));
    windDsp(env_.screen, window);
    const auto attr = static_cast<unsigned char>(window.winFrameColor);
    env_.screen.display(1235, "[", attr);
    env_.screen.display(1244, "]", attr);
    KeyBar bar;
    bar.set(1, caption::kHelp).set(4, kF4From).set(10, caption::kEscAbort);
    showKeyBar(env_.screen, bar);

    std::vector<EntryField> fields = {{
        .place = {.llcc = 1238, .length = 6, .kind = AcceptKind::Digits},
        .value = date_,
        .check = [](EntryField& field, Nav) -> std::optional<std::string> {
          if (isDate(field.value)) return std::nullopt;
          return std::string(kInvalidDate);
        },
        .enter = [&] { env_.screen.display(1236, "        ", attr); },
    }};
    int leavingKey = 0;
    EntryScreen screen(env_, fields,
                       {.noHelp = NoHelp::WithStop, .extraKey = [&](int key, int, Nav nav) {
                          leavingKey = key;
                          return key == fkey(4) ? Nav::QuickSave : nav;
                        }});
    while (true) {
      const EntryStop stop = screen.run(0);
      if (stop.nav == Nav::Abort) return Leave::Abort;
      date_ = fields[0].value;
      env_.screen.display(1236, slashed(date_), attr);
      if (stop.nav == Nav::QuickSave) return leavingKey == fkey(4) ? Leave::ToNext : Leave::Save;
    }
  }

  // ---- Line windows ----------------------------------------------------------------------------

  Table& tableOf(Side side) { return side == Side::TakeFrom ? takeFrom_ : applyTo_; }

  // The window of a side drawn with its headings and lines; the apply-to window lies over the
  // take-from window, which is drawn first.
  void drawWindows(Side side) {
    clearWorkArea();
    WindowRec from = titledWindow(5, 2, 13, 74, kTakeFromColor, std::string(kTakeFromTitle));
    windDsp(env_.screen, from);
    drawLines(Side::TakeFrom, static_cast<unsigned char>(from.winFrameColor));
    if (side == Side::ApplyTo) {
      WindowRec to = titledWindow(9, 4, 13, 74, color2_, std::string(kApplyToTitle));
      windDsp(env_.screen, to);
      drawLines(Side::ApplyTo, static_cast<unsigned char>(to.winFrameColor));
    }
  }

  static int firstLineRow(Side side) { return side == Side::TakeFrom ? 7 : 11; }
  static int offsetOf(Side side) { return side == Side::TakeFrom ? 0 : 2; }
  static int llccOf(Side side, int line, int column) {
    return (firstLineRow(side) + line) * 100 + kColumnOf[column] + offsetOf(side);
  }

  void drawLines(Side side, unsigned char attr) {
    lineAttr_[side == Side::TakeFrom ? 0 : 1] = attr;
    const int off = offsetOf(side);
    const int headingRow = firstLineRow(side) - 1;
    env_.screen.display(headingRow * 100 + 7 + off, "Code", attr);
    env_.screen.display(headingRow * 100 + 16 + off, "Entpr", attr);
    env_.screen.display(headingRow * 100 + 29 + off, "Description", attr);
    env_.screen.display(headingRow * 100 + 47 + off, "Quantity", attr);
    env_.screen.display(headingRow * 100 + 62 + off, "Amount", attr);
    for (int line = 0; line < kLines; ++line) showLine(side, line);
  }

  void showLine(Side side, int line) {
    const unsigned char attr = lineAttr_[side == Side::TakeFrom ? 0 : 1];
    const Line& l = tableOf(side)[static_cast<std::size_t>(line)];
    for (int column = 0; column < kColumns; ++column) {
      const int llcc = llccOf(side, line, column);
      env_.screen.display(llcc - 1, "[" + shownField(l, column) + "]", attr);
    }
  }

  KeyBar lineKeyBar(Side side, bool codeField) const {
    KeyBar bar;
    bar.set(1, caption::kHelp)
        .set(2, caption::kTop)
        .set(4, side == Side::TakeFrom ? kF4To : kF4Date)
        .set(5, codeField ? caption::kSearch : caption::kBlank)
        .set(6, caption::kDelete)
        .set(7, codeField ? caption::kQuickSave : caption::kBlank)
        .set(8, caption::kDoubleArrow)
        .set(9, caption::kBottom)
        .set(10, caption::kEscAbort);
    return bar;
  }

  Leave lineWindow(Side side) {
    side_ = side;
    request_ = ' ';  // a look-up asked for in another window is not carried over
    drawWindows(side);
    std::vector<EntryField> fields(kFieldCount);
    for (int f = 0; f < kFieldCount; ++f) {
      const int line = f / kColumns, column = f % kColumns;
      EntryField& field = fields[static_cast<std::size_t>(f)];
      field.place = FieldPlace{.llcc = llccOf(side, line, column), .length = kLengthOf[column]};
      if (column == kCode || column == kEnterprise) field.place.upperCase = true;
      if (column == kQuantity || column == kAmount) {
        field.place.kind = AcceptKind::Amount;
        field.place.integerDigits = column == kQuantity ? kQuantityDigits : kAmountDigits;
      }
      field.value = shownField(tableOf(side)[static_cast<std::size_t>(line)], column);
      const bool codeField = column == kCode || column == kEnterprise;
      if (codeField) {
        // F1 on a code field asks for its look-up, as F5 does.
        field.help = [this] {
          request_ = 'S';
          return true;
        };
      }
      if (column == kEnterprise)
        field.skip = [this, line] {
          return tableOf(side_)[static_cast<std::size_t>(line)].type == 'B';
        };
      field.enter = [this, side, codeField] {
        if (shownBar_ != (codeField ? 1 : 2)) {
          showKeyBar(env_.screen, lineKeyBar(side, codeField));
          shownBar_ = codeField ? 1 : 2;
        }
      };
    }
    shownBar_ = 0;
    fields_ = &fields;
    int leavingKey = 0;
    EntryScreen screen(env_, fields,
                       {.noHelp = NoHelp::WithStop,
                        .extraKey = [&](int key, int field,
                                        Nav nav) { return onKey(key, field, nav, leavingKey); },
                        .route = [](int field, Nav nav) -> std::optional<int> {
                          // Up on an account code: the account code of the line above.
                          if (nav == Nav::Previous && field % kColumns == kCode)
                            return std::max(field - kColumns, 0);
                          // Enter on the last amount: the same field again.
                          if (nav == Nav::Next && field == kFieldCount - 1) return field;
                          return std::nullopt;
                        }});
    const EntryStop stop = screen.run(0);
    fields_ = nullptr;
    if (stop.nav == Nav::Abort) return Leave::Abort;
    return leavingKey == fkey(4) ? Leave::ToNext : Leave::Save;
  }

  // Every key that ends a field of a line window: F4 and F9 leave the window (as a quick save,
  // so the field is left first), F6 asks to delete the line, F5 and F8 (F1 on a code field)
  // request a look-up that the next code field left opens. A field left (any way but Esc) takes
  // effect at once in the table.
  Nav onKey(int key, int field, Nav nav, int& leavingKey) {
    if (key == fkey(6)) {
      const Key answer = promptKey(env_, kConfirmDeleteLine);
      if (answer == keys::kF6) {
        deleteLine(field / kColumns);
        return Nav::Same;
      }
      // Any other key keeps the line and counts as the key that left the field.
      key = keyNumberOf(answer).value_or(keynum::kEnter);
      const bool codeField = field % kColumns <= kEnterprise;
      nav = accept940(
          env_, key, NoHelp::WithStop,
          codeField ? (*fields_)[static_cast<std::size_t>(field)].help : std::function<bool()>{});
      if (key == fkey(6)) return Nav::Same;
    }
    const int column = field % kColumns;
    if (key == fkey(5) || key == fkey(8) || (key == fkey(1) && column <= kEnterprise)) {
      request_ = key == fkey(8) ? 'A' : 'S';
      nav = Nav::Next;
    }
    if (key == fkey(4) || key == fkey(9)) {
      leavingKey = key;
      nav = Nav::QuickSave;
    }
    if (nav == Nav::Next || nav == Nav::First || nav == Nav::Last || nav == Nav::Previous ||
        nav == Nav::QuickSave)
      leaveField(field);
    return nav;
  }

  // The line removed, the lines below it moved up by one and line 10 blank.
  void deleteLine(int line) {
    Table& table = tableOf(side_);
    std::move(table.begin() + line + 1, table.end(), table.begin() + line);
    table.back() = Line::blank();
    refreshFields();
  }

  // The field values and the lines shown again from the table.
  void refreshFields() {
    const Table& table = tableOf(side_);
    for (int f = 0; f < kFieldCount; ++f)
      (*fields_)[static_cast<std::size_t>(f)].value =
          shownField(table[static_cast<std::size_t>(f / kColumns)], f % kColumns);
    for (int line = 0; line < kLines; ++line) showLine(side_, line);
  }

  void leaveField(int field) {
    const int lineNo = field / kColumns, column = field % kColumns;
    Line& line = tableOf(side_)[static_cast<std::size_t>(lineNo)];
    std::string& value = (*fields_)[static_cast<std::size_t>(field)].value;
    switch (column) {
      case kCode:
        leaveAccountCode(line, value);
        break;
      case kEnterprise:
        leaveEnterpriseCode(line, value);
        break;
      case kDescription:
        line.description = padRight(value, 18);
        break;
      case kQuantity:
        line.quantity = parseAmount(value, kQuantityDigits).value_or(0);
        break;
      default:
        line.amount = parseAmount(value, kAmountDigits).value_or(0);
        break;
    }
    refreshFields();
  }

  // An account code left: blanked, it takes the line's account away with its description
  // (a description typed on a line without an account stays); a code other than the
  // account's, or a look-up request, opens the account look-up from what was typed.
  void leaveAccountCode(Line& line, const std::string& typed) {
    const char request = request_;
    request_ = ' ';
    if (request == ' ' && isBlank(typed)) {
      if (isBlank(line.accountCode) && line.account == 0) return;
      line.account = 0;
      line.accountCode = std::string(6, ' ');
      line.description = std::string(18, ' ');
      line.type = ' ';
      return;
    }
    if (request == ' ' && padRight(typed, 6) == padRight(line.accountCode, 6)) return;

    AcctRec rec;
    rec.setNumber(ACCT_NO, line.account);
    rec.setText(ACCT_ABBREV, typed);
    rec.setText(ACCT_DESC, line.description);
    LinkParms parms = parms_;
    parms.setText(LP_WRITE_FLAG, " ");  // no type filter: every account may take a line
    parms.setText(LP_REQUEST, std::string(1, request));
    env_.control.call("QRV1035P", {parms.bytes(), company_.bytes(), rec.bytes()});
    parms_.setText(LP_REQUEST, " ");
    // Nothing chosen: the line keeps its account, and shows its code again.
    if (rec.text(ACCT_MAIN_NO) == "00000") return;
    line.account = rec.numberOr(ACCT_NO, 0);
    line.accountCode = rec.text(ACCT_ABBREV);
    line.description = rec.text(ACCT_DESC).substr(0, 18);
    line.type = rec.text(ACCT_TYPE)[0];
    if (line.type == 'B') {  // a bank line has no enterprise, and its field is passed over
      line.enterprise = 0;
      line.enterpriseCode = std::string(6, ' ');
    }
  }

  void leaveEnterpriseCode(Line& line, const std::string& typed) {
    const char request = request_;
    request_ = ' ';
    if (request == ' ' && isBlank(typed)) {
      line.enterprise = 0;
      line.enterpriseCode = std::string(6, ' ');
      return;
    }
    if (request == ' ' && padRight(typed, 6) == padRight(line.enterpriseCode, 6)) return;

    EntEntry entry = EntEntry::blank();
    entry.setText(ENT_ABBREV, typed);
    LinkParms parms = parms_;
    parms.setText(LP_REQUEST, std::string(1, request));
    env_.control.call("QRV1045P", {parms.bytes(), entry.bytes()});
    if (entry.numberOr(ENT_NO, 0) == 0) return;
    line.enterprise = entry.numberOr(ENT_NO, 0);
    line.enterpriseCode = entry.text(ENT_ABBREV);
  }

  // ---- Validation and save ---------------------------------------------------------------------

  // F9: the offset rule, then the save. false when the run must end (no transaction file).
  bool validateAndSave() {
    switch (checkOffset(takeFrom_, applyTo_)) {
      case Offset::NoAccountsDefined:
        err900(env_, kNoAccountsDefined);
        return true;
      case Offset::DoNotOffset:
        err900(env_, kAccountsDoNotOffset);
        return true;
      case Offset::Offsets:
        break;
    }
    const SaveResult result =
        saveNonCash(env_, books_, yy_, std::stoll(date_), takeFrom_, applyTo_);
    switch (result.outcome) {
      case SaveResult::Outcome::NoTransFile:
        err900(env_, std::string(kNoTransFileFor) + yy_);
        return false;
      case SaveResult::Outcome::NoMasterFile:
        err900(env_, std::string(kNoMasterFileFor) + yy_);
        return false;
      case SaveResult::Outcome::Refused:
        err900(env_, result.message);
        return true;
      case SaveResult::Outcome::Saved:
        break;
    }
    takeFrom_ = blankTable();
    applyTo_ = blankTable();
    showSaved();
    return true;
  }

  void showSaved() {
    WinSaveTables tables;
    WindowRec window = titledWindow(12, 4, 4, 32, color1_, "");
    winSavScrn(env_.screen, window, tables);
    windDsp(env_.screen, window);
    const auto attr = static_cast<unsigned char>(window.winFrameColor);
    env_.screen.display(1309, kSaved, attr);
    env_.screen.display(1409, kPressEnter, attr);
    beep9987(env_);
    while (true) {
      std::string answer = " ";
      const int key = acceptField(
          env_, FieldPlace{.llcc = 1431, .length = 1, .kind = AcceptKind::NoEcho}, answer);
      if (key != fkey(1)) break;
      showNoHelp(env_, NoHelp::WithStop);
    }
    winErasScrn(env_.screen, window, tables);
  }

  Env& env_;
  const NonCashBooks books_;
  LinkParms parms_;
  CompanyRec company_;
  std::string yy_;
  std::string date_;  // MMDDYY, kept from one transaction to the next
  int color1_ = kDefaultWindowColor;
  int color2_ = kDefaultWindowColor;
  Table takeFrom_ = blankTable();
  Table applyTo_ = blankTable();
  Side side_ = Side::TakeFrom;                 // the window being entered
  std::vector<EntryField>* fields_ = nullptr;  // its fields while it is entered
  char request_ = ' ';                         // a look-up asked for: 'S' select, 'A' add
  int shownBar_ = 0;                           // 1 the code fields' key bar, 2 the others'
  unsigned char lineAttr_[2] = {attrs::kNormal, attrs::kNormal};
};

}  // namespace

Transfer runNonCashEntry(Env& env, std::vector<Bytes> params, const NonCashBooks& books) {
  return NonCashEntry(env, books).run(std::move(params));
}

}  // namespace qrv::noncash
