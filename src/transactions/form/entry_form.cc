#include "transactions/form/entry_form.h"

#include <algorithm>

#include "common/bank_master.h"
#include "common/data_files.h"
#include "common/fiscal_recs.h"
#include "common/frame.h"
#include "common/messages.h"
#include "common/templates.h"
#include "platform/field_accept.h"
#include "platform/keys.h"
#include "transactions/form/lookups.h"

namespace qrv::txn {

namespace {

// Key numbers.
constexpr int kF1 = 2;
constexpr int kF2 = 3;
constexpr int kF3 = 4;
constexpr int kF4 = 5;
constexpr int kF5 = 6;
constexpr int kF6 = 7;
constexpr int kF7 = 8;
constexpr int kF8 = 9;
constexpr int kF9 = 10;
constexpr int kF10 = 11;

// The accept parameters of a form field: length, kind, upper case, and integer digits for amounts.
// Zero integer digits become 9 in buildFields.
struct FieldShape {
  int length;
  AcceptKind kind;
  bool upper;
  int integerDigits;
};

// Name, address, city line and any other field fall to the default of 30 text places.
FieldShape shapeOf(FormField field) {
  switch (field) {
    case FormField::BankCode:
    case FormField::PurpCode:
    case FormField::EntCode:
      return {6, AcceptKind::Text, true, 0};
    case FormField::Number:
      return {7, AcceptKind::Digits, false, 0};
    case FormField::Date:
      return {6, AcceptKind::Digits, false, 0};
    case FormField::Memo:
      return {25, AcceptKind::Text, false, 0};
    case FormField::Amount:
      return {12, AcceptKind::Amount, false, 9};
    case FormField::Desc:
      return {18, AcceptKind::Text, false, 0};
    case FormField::Quantity:
      return {10, AcceptKind::Amount, false, 7};
    default:
      return {30, AcceptKind::Text, false, 0};
  }
}

std::string trimmed(std::string_view s) { return trimRight(s); }

// "MM/DD/YY" from six digits; spaces when the date is blank.
std::string shownDate(std::string_view digits) {
  // Any length other than six, including empty, shows as blank. Six digits are split two, two and
  // two without being checked as a date.
  if (digits.size() != 6) return std::string(8, ' ');
  return std::string(digits.substr(0, 2)) + "/" + std::string(digits.substr(2, 2)) + "/" +
         std::string(digits.substr(4, 2));
}

// Keeps only ASCII digits, so "12/34/56" gives "123456".
std::string digitsOnly(std::string_view s) {
  std::string out;
  for (char c : s)
    if (c >= '0' && c <= '9') out += c;
  return out;
}

// Detail window geometry: line n (0-based) on screen line 11 + n.
constexpr int kDetailRow = 9;
constexpr int kDetailCol = 2;
constexpr int kDetailHeight = 13;
constexpr int kDetailWidth = 74;
struct DetailColumn {
  int column;
  int length;
  AcceptKind kind;
  int integerDigits;
};
// The screen column, width, accept kind and integer digits of the five detail columns. An
// integer-digit count of 0 would fall back to 9.
constexpr DetailColumn kDetailColumns[5] = {
    {6, 6, AcceptKind::Text, 0},      // account code
    {16, 6, AcceptKind::Text, 0},     // enterprise code
    {26, 18, AcceptKind::Text, 0},    // description
    {48, 10, AcceptKind::Amount, 5},  // quantity, signed, 7 digits with 2 decimals
    {62, 13, AcceptKind::Amount, 7},  // amount, signed, 9 digits with 2 decimals
};
int detailLlcc(int line, int column) { return (11 + line) * 100 + kDetailColumns[column].column; }

// The key bar for the account and enterprise code columns, where search, delete and add apply.
KeyBar detailCodeBar() {
  KeyBar bar;
  bar.set(1, caption::kHelp)
      .set(2, caption::kTop)
      .set(4, caption::kSearch)
      .set(5, caption::kDelete)
      .set(6, caption::kAdd)
      .set(8, caption::kDoubleArrow)
      .set(9, caption::kBottom)
      .set(10, "ESC=RET");
  return bar;
}

// The key bar for description, quantity and amount, which have no search or line keys.
KeyBar detailOtherBar() {
  KeyBar bar;
  bar.set(1, caption::kHelp)
      .set(2, caption::kTop)
      .set(8, caption::kDoubleArrow)
      .set(9, caption::kBottom)
      .set(10, caption::kEscAbort);
  return bar;
}

}  // namespace

// ---- Pure pieces ----

std::string payeeName(const NameRec& name) {
  // A name of form "C" shows its name text as stored. Other names join first and last with one
  // space, drop either one when it is blank, and are cut and padded to 30.
  if (name.text(NAME_FORM) == "C") return name.text(NAME_TEXT);
  std::string first = trimmed(name.text(NAME_FIRST));
  std::string last = trimmed(name.text(NAME_LAST));
  std::string joined = first.empty() ? last : (last.empty() ? first : first + " " + last);
  return padRight(joined.substr(0, 30), 30);
}

std::string cityLine(const NameRec& name) {
  const std::string city = trimmed(name.text(NAME_CITY));
  if (city.empty()) return "";
  // The state follows the comma even when it is blank.
  std::string line = city + ", " + trimmed(name.text(NAME_STATE));
  const std::int64_t zip = name.numberOr(NAME_ADDR_ZIP, 0);
  if (zip != 0) {
    // The zip is kept as nine zero-padded digits: 12345 becomes "000012345", shown as
    // "00001-2345".
    std::string digits = std::to_string(zip % 1000000000);
    digits.insert(0, 9 - digits.size(), '0');
    line += " " + digits.substr(0, 5) + "-" + digits.substr(5, 4);
  }
  // The line is cut to the 30 places of the city field.
  return line.substr(0, 30);
}

std::string editedAmount(std::int64_t cents, int width, bool signColumn) {
  // The sign follows the number.
  std::string text = groupedAmount(cents);
  // A leading minus moves to the end. With signColumn a positive number gets a trailing space, so
  // signed and unsigned values keep their digits in line.
  if (text.front() == '-')
    text = text.substr(1) + '-';
  else if (signColumn)
    text += ' ';
  const auto w = static_cast<std::size_t>(width);
  // A text that is too wide loses its leftmost characters. Otherwise it is aligned right with
  // spaces.
  if (text.size() > w) return text.substr(text.size() - w);
  return std::string(w - text.size(), ' ') + text;
}

// The base layout of a printed check: four windows (bank, payee, amount, purpose), twelve fields
// in entry order, and four key bars. f7Caption names the F7 key. colorOf turns the window colours
// kLpColor1 and kLpColor2 into the LINK-PARMS colours.
FormConfig checkFormConfig(std::string_view f7Caption) {
  FormConfig c;
  c.txnType = kTxnCheck;
  c.layout.windows = {
      {4,
       2,
       4,
       64,
       21,
       "[ BANK ACCOUNT ]",
       {{507, "Acct Code: ["}, {525, "]"}, {607, "Check No.: ["}, {626, "]"}, {636, "Balance: "}}},
      {10,
       2,
       7,
       40,
       26,
       "[ PAY TO THE ORDER OF ]",
       {{1103, "Name: ["},
        {1140, "]"},
        {1203, "Addr: ["},
        {1240, "]"},
        {1303, "Addr: ["},
        {1340, "]"},
        {1403, "CtSt: ["},
        {1440, "]"},
        {1503, "Memo: ["},
        {1535, "]"}}},
      {10, 54, 3, 24, kLpColor1, "[ CHECK AMOUNT ]", {{1160, "["}, {1175, "]"}}},
      {15,
       45,
       8,
       32,
       kLpColor2,
       "[ PURPOSE ]",
       {{1649, "Code: ["},
        {1662, "]"},
        {1847, "Enterp: ["},
        {1862, "]"},
        {2049, "Desc: ["},
        {2074, "]"},
        {2148, "Quant: ["},
        {2168, "]"}}},
  };
  // Field order is entry order. Positions are llcc, that is row × 100 + column: 1163 is row 11,
  // column 63.
  c.layout.fields = {
      {FormField::BankCode, 519}, {FormField::Number, 619},  {FormField::Name, 1110},
      {FormField::Addr1, 1210},   {FormField::Addr2, 1310},  {FormField::CityLine, 1410},
      {FormField::Memo, 1510},    {FormField::Amount, 1163}, {FormField::PurpCode, 1656},
      {FormField::EntCode, 1856}, {FormField::Desc, 2056},   {FormField::Quantity, 2158}};
  c.bars.codeOrName.set(1, caption::kTop)
      .set(2, caption::kChange)
      .set(3, caption::kSearch)
      .set(5, f7Caption)
      .set(6, caption::kAdd)
      .set(7, "F9=MEMZ")
      .set(8, caption::kDoubleArrow)
      .set(9, caption::kBottom)
      .set(10, caption::kEscAbort);
  c.bars.purpose.set(1, caption::kHelp)
      .set(2, caption::kTop)
      .set(3, "F4=ZOOM")
      .set(4, caption::kSearch)
      .set(5, caption::kAdd)
      .set(6, f7Caption)
      .set(7, "F9=MEMZ")
      .set(8, caption::kDoubleArrow)
      .set(9, caption::kBottom)
      .set(10, caption::kEscAbort);
  c.bars.enterprise.set(1, caption::kHelp)
      .set(2, caption::kTop)
      .set(4, caption::kSearch)
      .set(6, f7Caption)
      .set(7, "F9=MEMZ")
      .set(8, caption::kDoubleArrow)
      .set(9, caption::kBottom)
      .set(10, caption::kEscAbort);
  c.bars.other.set(1, caption::kHelp)
      .set(2, caption::kTop)
      .set(6, f7Caption)
      .set(7, "F9=MEMZ")
      .set(8, caption::kDoubleArrow)
      .set(9, caption::kBottom)
      .set(10, caption::kEscAbort);
  return c;
}

// Inserts a date window at row 10 and moves the payee window down to row 15. The bank, amount and
// purpose windows are reused from the base.
FormConfig pocketCheckFormConfig() {
  FormConfig c = checkFormConfig("F7=RCRD");
  FormLayout& l = c.layout;
  l.windows = {
      l.windows[0],
      {10, 2, 3, 24, 26, "[ CHECK DATE ]", {{1107, "Date: ["}, {1122, "]"}}},
      {15,
       2,
       7,
       40,
       26,
       "[ PAY TO THE ORDER OF ]",
       {{1603, "Name: ["},
        {1640, "]"},
        {1703, "Addr: ["},
        {1740, "]"},
        {1803, "Addr: ["},
        {1840, "]"},
        {1903, "CtSt: ["},
        {1940, "]"},
        {2003, "Memo: ["},
        {2035, "]"}}},
      l.windows[2],
      l.windows[3],
  };
  l.fields = {{FormField::BankCode, 519},  {FormField::Number, 619},   {FormField::Date, 1114},
              {FormField::Name, 1610},     {FormField::Addr1, 1710},   {FormField::Addr2, 1810},
              {FormField::CityLine, 1910}, {FormField::Memo, 2010},    {FormField::Amount, 1163},
              {FormField::PurpCode, 1656}, {FormField::EntCode, 1856}, {FormField::Desc, 2056},
              {FormField::Quantity, 2158}};
  return c;
}

namespace {

// Slots 7 to 10 always hold F7, the double arrow, bottom and Esc. The slots passed in fill the
// rest.
KeyBar depositBar(std::initializer_list<std::pair<int, std::string_view>> slots) {
  KeyBar bar;
  for (const auto& [slot, text] : slots) bar.set(slot, text);
  bar.set(7, "F7=RCRD").set(8, caption::kDoubleArrow).set(9, caption::kBottom);
  bar.set(10, caption::kEscAbort);
  return bar;
}

}  // namespace

// The deposit layout keeps the number and balance in the bank window. Its payee window holds only
// the date and the name, and it has no number field in entry order. The purpose window is reused.
FormConfig depositFormConfig() {
  FormConfig c = checkFormConfig("F7=RCRD");
  c.txnType = kTxnDeposit;
  FormLayout& l = c.layout;
  l.windows = {
      {4,
       2,
       4,
       64,
       21,
       "[ BANK ACCOUNT ]",
       {{507, "Acct Code: ["}, {525, "]"}, {607, "Deposit #: ["}, {626, "]"}, {636, "Balance: "}}},
      {10,
       2,
       5,
       40,
       26,
       "[ RECEIVED FROM ]",
       {{1103, "Eff Date: ["}, {1122, "]"}, {1203, "Name: ["}, {1240, "]"}}},
      {10, 54, 3, 24, kLpColor1, "[ DEPOSIT AMOUNT ]", {{1160, "["}, {1175, "]"}}},
      l.windows[3],
  };
  l.fields = {{FormField::BankCode, 519}, {FormField::Date, 1114},     {FormField::Name, 1210},
              {FormField::Amount, 1163},  {FormField::PurpCode, 1656}, {FormField::EntCode, 1856},
              {FormField::Desc, 2056},    {FormField::Quantity, 2158}};
  c.bars.codeOrName = depositBar(
      {{1, caption::kTop}, {2, caption::kChange}, {3, caption::kSearch}, {6, caption::kAdd}});
  c.bars.purpose = depositBar({{1, caption::kHelp},
                               {2, caption::kTop},
                               {3, "F4=ZOOM"},
                               {4, caption::kSearch},
                               {6, caption::kAdd}});
  c.bars.enterprise = depositBar({{1, caption::kHelp}, {2, caption::kTop}, {4, caption::kSearch}});
  c.bars.other = depositBar({{1, caption::kHelp}, {2, caption::kTop}});
  c.detailTitle = "[ DEPOSIT DETAIL ]";
  c.detailExists = "DETAIL DEPOSIT EXISTS";
  c.noPayee = "NO RECEIVED FROM";
  c.amountRequired = false;  // a deposit of 0.00 with a purpose account is recorded
  c.nameFilter = 'R';
  c.purposeFilter = 'R';
  c.payeeAddress = false;
  c.templates = false;  // F9 moves on like Enter
  c.transfers = false;  // a line on a bank account is booked as it stands
  c.checkNumberTest = false;
  return c;
}

// ---- The form ----

EntryForm::EntryForm(Env& env, const LinkParms& parms, FormConfig config, FormHooks hooks)
    : env_(env), parms_(parms), config_(std::move(config)), hooks_(std::move(hooks)) {}

// A blank date is 0. Otherwise the value is the six typed digits as a number.
std::int64_t EntryForm::dateNumber() const { return date_.empty() ? 0 : valueOfDigits(date_); }

// The number goes into entry_ first, and the fields and the number's place in the bank window
// follow it.
void EntryForm::setNumber(std::int64_t number) {
  entry_.setNumber(ENTRY_NUMBER, number);
  syncFields();
  show(config_.layout.numberLlcc, entry_.text(ENTRY_NUMBER));
}

// Reads the company record again on each call, so the period reflects the disk and not company_ as
// it was loaded at start-up.
int EntryForm::openPeriod() {
  return newTransactionPeriod(static_cast<int>(readCompany(env_).numberOr(CO_LAST_PERIOD, 0)));
}

Transfer EntryForm::run() {
  // Every exit goes back to returnTo with the first two LINK-PARMS bytes blanked.
  const auto back = [this] {
    parms_.data[0] = ' ';
    parms_.data[1] = ' ';
    return Transfer::chain(config_.returnTo, {ByteVector(parms_.data.begin(), parms_.data.end())});
  };
  try {
    startUp();
    buildFields();
    // A start hook replaces the default first transaction. If it answers false, the form leaves
    // before the screen runs.
    if (hooks_.start) {
      draw();
      if (!hooks_.start(*this)) return back();
    } else {
      firstTransaction();
    }
    // When a bank account is already chosen, entry starts on the second field.
    int at = bankAccount_ != 0 ? 1 : 0;
    EntryOptions options{.noHelp = NoHelp::WithStop,
                         .extraKey = [this](int keyNumber, int index, Nav nav) {
                           return onKey(fieldAt(index), index, keyNumber, nav);
                         }};
    EntryScreen screen(env_, fields_, options);
    while (true) {
      syncFields();
      EntryStop stop = screen.run(at);
      if (stop.nav == Nav::Abort) return back();
      at = stop.field;
      if (stop.nav == Nav::Next) {  // Enter on the last field: the bank account again
        at = 0;
        continue;
      }
      // Only QuickSave stops go on. F9 memorizes, and any other QuickSave key takes the F7 path.
      // Every other stop enters again at the field it stopped on.
      if (stop.nav != Nav::QuickSave) continue;
      if (stop.keyNumber == kF9) {
        memorize();
        continue;
      }
      // F7: validate, then the program's own step.
      if (!validate()) {
        // pendingToBankAccount sends a failed F7 back to the first field.
        if (config_.pendingToBankAccount) at = 0;
        continue;
      }
      // Without a record hook, F7 only validates and stays.
      const F7Next next = hooks_.record ? hooks_.record(*this) : F7Next::Stay;
      if (next == F7Next::Leave) return back();
      if (next == F7Next::BankAccount) at = 0;
      // After the hook, the form is redrawn from entry_, which the hook may have changed.
      showValues();
    }
  } catch (const Ended&) {
    return back();
  }
}

void EntryForm::startUp() {
  adoptLinkParms(env_, parms_);
  company_ = readCompany(env_);
  // A configured fiscal year, as in a history view, overrides the company's year.
  yy_ = config_.fiscalYear.empty() ? fiscalYearOf(env_, company_) : config_.fiscalYear;
  env_.screen.clear();
  showFrame(env_.screen, parms_);
  // The final-print warning takes the last closed period, the end month of the fiscal year, and
  // the month from LP-DATE (characters 2 and 3 of YYMMDD).
  if (config_.periodWarning &&
      finalPrintDue(static_cast<int>(company_.numberOr(CO_LAST_PERIOD, 0)),
                    static_cast<int>(company_.numberOr(CO_FY_END_MONTH, 0)),
                    static_cast<int>(valueOfDigits(parms_.text(LP_DATE).substr(2, 2)))))
    (void)err902(env_, kPerformFinalTxnPrint);
  MasterFile masters(env_, yy_);
  // The master file only has to exist here. It is closed at once and opened again where it is
  // needed.
  if (masters.open(OpenMode::Input) == fs::kMissing) {
    err900(env_, std::string(kNoMasterFileFor) + yy_);
    throw Ended{};
  }
  masters.close();
}

// Resets everything a transaction holds and draws the empty form. When the company sets a default
// bank account, it is then chosen.
void EntryForm::firstTransaction() {
  lines_ = DtlTable::blank();
  enterprise_ = EntEntry::blank();
  entry_ = EntryRec::blank();
  name_ = newNameRecord(0);
  nameNumber_ = 0;
  balance_ = 0;
  bankAccount_ = 0;
  purposeAccount_ = 0;
  draw();
  const std::int64_t main = company_.numberOr(CO_BANK_MAIN, 0);
  const std::int64_t detail = company_.numberOr(CO_BANK_DETAIL, 0);
  // The account number is main × 1000 + detail: main 12 and detail 3 give 12003.
  if (main * 1000 + detail != 0) {
    AcctRec account;
    account.setNumber(ACCT_NO, main * 1000 + detail);
    // If the look-up fails, the warning is shown and no bank is chosen.
    if (lookUpAccount(env_, parms_, company_, account, 'B', 'R'))
      takeBank(account);
    else
      (void)err902(env_, kDefaultChkAcctUndefined);
  }
  showValues();
}

// Clears the payee, purpose and amount for the next transaction but keeps the bank account,
// balance and date. The number moves to one past the current one.
void EntryForm::newTransaction() {
  lines_ = DtlTable::blank();
  enterprise_ = EntEntry::blank();
  name_ = newNameRecord(0);
  nameNumber_ = 0;
  purposeAccount_ = 0;
  units_.clear();
  for (Field f : {ENTRY_NAME, ENTRY_ADDR_1, ENTRY_ADDR_2, ENTRY_CITY_LINE, ENTRY_MEMO,
                  ENTRY_PAYEE_ACCT_NO, ENTRY_NAME_TYPE, ENTRY_PURP_CODE, ENTRY_PURP_DESC,
                  ENTRY_DESC, ENTRY_ENT_CODE, ENTRY_ENT_DESC})
    entry_.setText(f, "");
  entry_.setNumber(ENTRY_AMOUNT, 0);
  entry_.setNumber(ENTRY_QUANTITY, 0);
  entry_.setNumber(ENTRY_NUMBER, number() + 1);
  // -1 makes the next check-number test run even when the number matches the one tested last.
  testedNumber_ = -1;
  syncFields();
}

// Builds one EntryField per layout spot, in the same order, so fields_[i] always matches
// config_.layout.fields[i]. fieldIndex and syncFields rely on this.
void EntryForm::buildFields() {
  fields_.clear();
  for (const FieldSpot& spot : config_.layout.fields) {
    const FieldShape shape = shapeOf(spot.field);
    EntryField f;
    f.place = FieldPlace{.llcc = spot.llcc,
                         .length = shape.length,
                         .kind = shape.kind,
                         .upperCase = shape.upper,
                         .integerDigits = shape.integerDigits > 0 ? shape.integerDigits : 9};
    const FormField id = spot.field;
    f.check = [this, id](EntryField& field, Nav nav) { return check(id, field.value, nav); };
    // On entry, the edited display beside amount, quantity and date is blanked, so only the raw
    // input shows.
    f.enter = [this, id] {
      showKeyBarFor(id);
      if (id == FormField::Amount) show(config_.layout.amountShownLlcc, std::string(14, ' '));
      if (id == FormField::Quantity) show(config_.layout.quantityShownLlcc, std::string(12, ' '));
      if (id == FormField::Date)
        show(fields_[static_cast<std::size_t>(fieldIndex(FormField::Date))].place.llcc,
             std::string(8, ' '));
    };
    // Only the code and name fields get a help action, and F1 runs their search.
    if (id == FormField::BankCode || id == FormField::Name || id == FormField::PurpCode ||
        id == FormField::EntCode) {
      // The index is taken before push_back, so it is this field's position in fields_.
      const int index = static_cast<int>(fields_.size());
      f.help = [this, id, index] {
        return searchField(id, fields_[static_cast<std::size_t>(index)].value, kF1);
      };
    }
    // When the open hook is set, it decides which fields are skipped.
    if (hooks_.open) f.skip = [this, id] { return !hooks_.open(id); };
    fields_.push_back(std::move(f));
  }
}

std::string EntryForm::typed(FormField field) const {
  const int index = fieldIndex(field);
  // Empty for a field that is not in this layout.
  return index < 0 ? std::string() : fields_[static_cast<std::size_t>(index)].value;
}

int EntryForm::fieldIndex(FormField field) const {
  for (std::size_t i = 0; i < config_.layout.fields.size(); ++i)
    if (config_.layout.fields[i].field == field) return static_cast<int>(i);
  return -1;
}

// The two marker colours are replaced by LINK-PARMS colour 1 or 2. Any other value is used as a
// colour as it stands.
int EntryForm::colorOf(int color) const {
  if (color == kLpColor1) return windowColor(parms_.number(LP_COLOR_1));
  if (color == kLpColor2) return windowColor(parms_.number(LP_COLOR_2));
  return color;
}

unsigned char EntryForm::attrAt(int llcc) const {
  // A position takes the frame colour of the first window whose inside contains it, borders
  // excluded. Positions outside every window are normal. 1163 lies inside the amount window (row
  // 10, column 54, 3 high, 24 wide): row 11 is between 10 and 12, and column 63 is between 54 and
  // 77.
  const int row = llcc / 100, col = llcc % 100;
  for (const FormWindow& w : config_.layout.windows) {
    if (row > w.row && row < w.row + w.height - 1 && col > w.col && col < w.col + w.width - 1) {
      return static_cast<unsigned char>(windowFrameColor(colorOf(w.color)));
    }
  }
  return attrs::kNormal;
}

void EntryForm::show(int llcc, std::string_view text) {
  env_.screen.display(llcc, text, attrAt(llcc));
}

// Draws every window with its labels, then the values, then the bank code's key bar.
void EntryForm::draw() {
  for (const FormWindow& w : config_.layout.windows) {
    const int color = colorOf(w.color);
    WindowRec rec = titledWindow(w.row, w.col, w.height, w.width, color, w.title);
    windDsp(env_.screen, rec);
    for (const FormLabel& label : w.labels)
      env_.screen.display(label.llcc, label.text,
                          static_cast<unsigned char>(windowFrameColor(color)));
  }
  showValues();
  showKeyBarFor(FormField::BankCode);
}

// The text of each field as entry_ or date_ holds it. A zero amount or quantity shows as empty
// rather than as 0.00.
std::string EntryForm::valueOf(FormField field) const {
  switch (field) {
    case FormField::BankCode:
      return entry_.text(ENTRY_BANK_CODE);
    case FormField::Number:
      return entry_.text(ENTRY_NUMBER);
    case FormField::Date:
      return date_;
    case FormField::Name:
      return entry_.text(ENTRY_NAME);
    case FormField::Addr1:
      return entry_.text(ENTRY_ADDR_1);
    case FormField::Addr2:
      return entry_.text(ENTRY_ADDR_2);
    case FormField::CityLine:
      return entry_.text(ENTRY_CITY_LINE);
    case FormField::Memo:
      return entry_.text(ENTRY_MEMO);
    case FormField::Amount: {
      const std::int64_t a = entry_.numberOr(ENTRY_AMOUNT, 0);
      return a == 0 ? std::string() : amountText(a);
    }
    case FormField::PurpCode:
      return entry_.text(ENTRY_PURP_CODE);
    case FormField::EntCode:
      return entry_.text(ENTRY_ENT_CODE);
    case FormField::Desc:
      return entry_.text(ENTRY_DESC);
    case FormField::Quantity: {
      const std::int64_t q = entry_.numberOr(ENTRY_QUANTITY, 0);
      return q == 0 ? std::string() : amountText(q);
    }
  }
  return {};
}

// Overwrites whatever is typed in each field with entry_'s value.
void EntryForm::syncFields() {
  for (std::size_t i = 0; i < fields_.size(); ++i)
    fields_[i].value = valueOf(config_.layout.fields[i].field);
}

void EntryForm::showBankWindow() {
  const FormLayout& l = config_.layout;
  // The bank code is shown at the fixed place 519, where every layout here puts it.
  show(519, entry_.text(ENTRY_BANK_CODE));
  show(l.bankDescLlcc, padRight(bankDesc_, 30));
  show(l.numberLlcc, entry_.text(ENTRY_NUMBER));
  // A balanceLlcc of 0 hides the balance.
  if (l.balanceLlcc > 0) show(l.balanceLlcc, editedAmount(balance_, 14, false));
}

void EntryForm::showValues() {
  syncFields();
  const FormLayout& l = config_.layout;
  for (std::size_t i = 0; i < fields_.size(); ++i) {
    const FormField id = l.fields[i].field;
    const int llcc = l.fields[i].llcc;
    // Amount, quantity and date show their edited form at their own positions. Other fields show
    // their value padded to the field's length.
    if (id == FormField::Amount) {
      show(l.amountShownLlcc, editedAmount(entry_.numberOr(ENTRY_AMOUNT, 0), 14, false));
    } else if (id == FormField::Quantity) {
      show(config_.layout.quantityShownLlcc,
           editedAmount(entry_.numberOr(ENTRY_QUANTITY, 0), 12, false));
    } else if (id == FormField::Date) {
      show(llcc, shownDate(date_));
    } else {
      show(llcc, padRight(fields_[i].value, static_cast<std::size_t>(fields_[i].place.length)));
    }
  }
  showBankWindow();
  show(l.purpDescLlcc, entry_.text(ENTRY_PURP_DESC));
  show(l.entDescLlcc, entry_.text(ENTRY_ENT_DESC));
  // Units are padded to 4 places, so a shorter value covers a longer one shown before.
  show(l.unitsLlcc, padRight(units_, 4));
}

void EntryForm::showKeyBarFor(FormField field) {
  switch (field) {
    case FormField::BankCode:
    case FormField::Name:
      showKeyBar(env_.screen, config_.bars.codeOrName);
      return;
    case FormField::PurpCode:
      showKeyBar(env_.screen, config_.bars.purpose);
      return;
    case FormField::EntCode:
      showKeyBar(env_.screen, config_.bars.enterprise);
      return;
    default:
      showKeyBar(env_.screen, config_.bars.other);
      return;
  }
}

// ---- Keys and checks ----

Nav EntryForm::onKey(FormField field, int index, int keyNumber, Nav nav) {
  // A key hook sees every extra key first. Any answer it gives replaces the default handling
  // entirely.
  if (hooks_.key) {
    if (std::optional<Nav> taken = hooks_.key(*this, field, keyNumber, nav)) return *taken;
  }
  std::string& value = fields_[static_cast<std::size_t>(index)].value;
  // With the check-number test on, each extra key on the number field tests the typed number.
  // testCheckNumber skips a number it has already tested.
  if (field == FormField::Number && config_.checkNumberTest && nav != Nav::Abort) {
    entry_.setNumber(ENTRY_NUMBER, valueOfDigits(value));
    testCheckNumber();
  }
  if (keyNumber == kF7) return Nav::QuickSave;
  // With numberOnKey38, the next-field key on the bank code settles the code and then takes the
  // check number in place. A refused code keeps the cursor where it is.
  if (field == FormField::BankCode && keyNumber == keynum::kNextField && config_.numberOnKey38) {
    if (std::optional<std::string> refused = check(field, value, Nav::Next)) {
      // An empty refusal has already been signalled, so no message follows.
      if (!refused->empty()) err900(env_, *refused);
      return Nav::Same;
    }
    if (bankAccount_ != 0) {
      // The number is entered directly (7 digits) outside the EntryScreen, and setNumber stores
      // and shows it.
      std::string digits = entry_.text(ENTRY_NUMBER);
      (void)acceptField(env_,
                        FieldPlace{.llcc = config_.layout.numberLlcc,
                                   .length = 7,
                                   .kind = AcceptKind::Digits,
                                   .attr = attrs::kInput},
                        digits);
      setNumber(valueOfDigits(digits));
    }
    return Nav::Next;
  }
  const bool searchable = field == FormField::BankCode || field == FormField::Name ||
                          field == FormField::PurpCode || field == FormField::EntCode;
  // F5, F8 and F3 search on any code or name field. Search-all works everywhere except on the bank
  // and enterprise codes, and F6 works only on the name.
  if (searchable && (keyNumber == kF5 || keyNumber == kF8 || keyNumber == kF3 ||
                     (keyNumber == keynum::kSearchAll && field != FormField::BankCode &&
                      field != FormField::EntCode) ||
                     (keyNumber == kF6 && field == FormField::Name))) {
    (void)searchField(field, value, keyNumber);
    return Nav::Same;
  }
  // F4 on the purpose code first settles the typed code, then opens the detail window.
  if (field == FormField::PurpCode && keyNumber == kF4) {
    if (std::optional<std::string> refused = check(field, value, Nav::Same)) {
      if (!refused->empty()) err900(env_, *refused);
      return Nav::Same;
    }
    detailWindow();
    return Nav::Same;
  }
  // When details exist and Enter leaves an amount that passes its check, the detail window opens
  // and entry returns to the first field.
  if (field == FormField::Amount && nav == Nav::Next && keyNumber != kF9 && detailExists()) {
    if (!check(field, value, nav)) {
      detailWindow();
      return Nav::First;
    }
  }
  // Without templates, F9 acts as Enter.
  if (keyNumber == kF9 && !config_.templates) return Nav::Next;
  return nav;
}

bool EntryForm::searchField(FormField field, std::string& value, int keyNumber) {
  // The key picks the request letter given to the look-up. F1, F5 and search-all all stay 'S' and
  // differ only in the filter.
  char request = 'S';
  if (keyNumber == kF8) request = 'A';
  if (keyNumber == kF3) request = 'E';
  if (keyNumber == kF6) request = 'D';
  bool chosen = false;
  switch (field) {
    case FormField::BankCode:
      chosen = chooseBank(value, request);
      break;
    case FormField::Name:
      // Editing needs a chosen name. With none, the message is shown and the key still counts as
      // handled.
      if (request == 'E' && nameNumber_ == 0) {
        err900(env_, kNoVendorDefined);
        return true;
      }
      chosen = chooseName(value, request == 'S' ? ' ' : request,
                          keyNumber == keynum::kSearchAll ? kNoFilter : config_.nameFilter);
      break;
    case FormField::PurpCode:
      // A purpose search is refused once the transaction is split over detail lines.
      if (detailExists()) {
        err900(env_, config_.detailExists);
        break;
      }
      chosen = choosePurpose(value, request,
                             keyNumber == keynum::kSearchAll ? kNoFilter : config_.purposeFilter);
      break;
    case FormField::EntCode:
      chosen = chooseEnterprise(value, ' ');
      break;
    default:
      break;
  }
  (void)chosen;
  // Whatever was chosen, the screen and the field's value are refreshed from entry_.
  showValues();
  value = valueOf(field);
  return true;
}

// Settles a field's typed value into the form's state. It answers nullopt when the value is
// accepted and a string when it is refused. An empty string means the refusal was already
// signalled (a beep or a look-up); otherwise the string is the message to show.
std::optional<std::string> EntryForm::check(FormField field, std::string& value, Nav) {
  switch (field) {
    case FormField::BankCode:
      // A look-up runs when the code changed or when no bank is chosen yet.
      if (value != entry_.text(ENTRY_BANK_CODE) || bankAccount_ == 0) {
        if (isBlank(value) && bankAccount_ == 0) break;  // nothing typed, nothing chosen yet
        if (!chooseBank(value, 'S')) {
          // A failed look-up puts back the code of the bank held.
          value = entry_.text(ENTRY_BANK_CODE);
          showValues();
          return std::string();
        }
        showValues();
        value = valueOf(field);
      }
      break;
    case FormField::Number:
      // Storing the number in entry_ and reading it back shows it in the stored format.
      entry_.setNumber(ENTRY_NUMBER, valueOfDigits(value));
      value = entry_.text(ENTRY_NUMBER);
      show(config_.layout.numberLlcc, value);
      break;
    case FormField::Date: {
      std::string digits = digitsOnly(value);
      // A blank date is accepted as no date. Anything else must be exactly six digits.
      if (!digits.empty() && digits.size() != 6) {
        beep9987(env_);
        return std::string();
      }
      date_ = digits;
      value = date_;
      show(fields_[static_cast<std::size_t>(fieldIndex(field))].place.llcc, shownDate(date_));
      break;
    }
    case FormField::Name:
      // Trailing spaces are ignored, so typing the same name again starts no look-up.
      if (trimmed(value) != trimmed(entry_.text(ENTRY_NAME))) {
        (void)chooseName(value, ' ', config_.nameFilter);
        showValues();
        value = valueOf(field);
      }
      break;
    case FormField::Addr1:
      entry_.setText(ENTRY_ADDR_1, value);
      break;
    case FormField::Addr2:
      entry_.setText(ENTRY_ADDR_2, value);
      break;
    case FormField::CityLine:
      entry_.setText(ENTRY_CITY_LINE, value);
      break;
    case FormField::Memo:
      entry_.setText(ENTRY_MEMO, value);
      break;
    case FormField::Amount: {
      std::optional<std::int64_t> cents = parseAmount(value, 9);
      // An unreadable or negative amount is refused with a beep.
      if (!cents || *cents < 0) {
        beep9987(env_);
        return std::string();
      }
      entry_.setNumber(ENTRY_AMOUNT, *cents);
      show(config_.layout.amountShownLlcc, editedAmount(*cents, 14, false));
      break;
    }
    case FormField::PurpCode:
      if (value != entry_.text(ENTRY_PURP_CODE)) {
        // While details exist, the purpose code is locked and the code held is put back.
        if (detailExists()) {
          value = entry_.text(ENTRY_PURP_CODE);
          return std::string(config_.detailExists);
        }
        // A blanked code clears the purpose through account number 0.
        if (isBlank(value)) {
          AcctRec none;
          none.setNumber(ACCT_NO, 0);
          takePurpose(none);
        } else {
          (void)choosePurpose(value, 'S', config_.purposeFilter);
        }
        showValues();
        value = valueOf(field);
      }
      break;
    case FormField::EntCode:
      if (value != entry_.text(ENTRY_ENT_CODE)) {
        if (isBlank(value))
          clearEnterprise();
        else
          (void)chooseEnterprise(value, ' ');
        showValues();
        value = valueOf(field);
      }
      break;
    case FormField::Desc:
      entry_.setText(ENTRY_DESC, value);
      lines_.setText(DtlTable::field(LINE_DESC, 0), value);
      break;
    case FormField::Quantity: {
      std::optional<std::int64_t> q = parseAmount(value, 7);
      if (!q || *q < 0) {
        beep9987(env_);
        return std::string();
      }
      entry_.setNumber(ENTRY_QUANTITY, *q);
      // The line keeps at most 7 digits: 123456789 goes in as 3456789.
      lines_.setNumber(DtlTable::field(LINE_QUANTITY, 0), *q % 10000000);
      show(config_.layout.quantityShownLlcc, editedAmount(*q, 12, false));
      break;
    }
  }
  return std::nullopt;
}

// ---- Bank account and number ----

bool EntryForm::chooseBank(const std::string& code, char request) {
  // The look-up starts from the bank number held and the typed code. A failed look-up keeps the
  // bank held, and when none is held it also warns that no default account is defined.
  AcctRec account;
  account.setNumber(ACCT_NO, bankAccount_);
  account.setText(ACCT_ABBREV, code);
  if (!lookUpAccount(env_, parms_, company_, account, 'B', request)) {
    if (bankAccount_ == 0) (void)err902(env_, kDefaultChkAcctUndefined);
    return false;
  }
  takeBank(account);
  return true;
}

// Takes a chosen bank: its description, the balance from the master's temporary balance, and the
// next number. A bankChosen hook may set the number instead of last check + 1.
void EntryForm::takeBank(const AcctRec& account) {
  bankAccount_ = account.numberOr(ACCT_NO, 0);
  entry_.setText(ENTRY_BANK_CODE, account.text(ACCT_ABBREV));
  bankDesc_ = account.text(ACCT_DESC);
  MasterFile masters(env_, yy_);
  AcctMstr master;
  // A missing master file ends the form.
  if (readOrCreateBankMaster(masters, bankAccount_, master) == fs::kMissing) {
    err900(env_, std::string(kNoMasterFileFor) + yy_);
    throw Ended{};
  }
  balance_ = master.numberOr(MST_TEMP_BALANCE, 0);
  testedNumber_ = -1;
  if (hooks_.bankChosen) {
    hooks_.bankChosen(*this, master);
  } else {
    entry_.setNumber(ENTRY_NUMBER, master.numberOr(MST_LAST_CHECK, 0) + 1);
  }
  showBankWindow();
}

// Runs the check-number test once per distinct number, against the open period on disk. A message
// is shown, but the number stays.
void EntryForm::testCheckNumber() {
  if (bankAccount_ == 0) return;
  const std::int64_t n = number();
  if (n == testedNumber_) return;
  testedNumber_ = n;
  TransactionFile transactions = TransactionFile::ofYear(env_, yy_);
  CheckNumberResult r = checkNumberTest(transactions, bankAccount_, n, openPeriod());
  if (!r.message.empty()) err900(env_, r.message);
}

// ---- Name ----

bool EntryForm::chooseName(const std::string& typed, char request, char filter) {
  // Search and add start from a blank name record that carries the first six typed characters.
  // Other requests start from the name held.
  const std::string before = entry_.text(ENTRY_NAME);
  NameRec rec = name_;
  if (request == ' ' || request == 'A') {
    rec = newNameRecord(0);
    rec.setText(NAME_TEXT, typed.substr(0, 6));
  }
  const bool chosen = lookUpName(env_, parms_, company_, rec, filter, request);
  // Request 'D' never changes the form, whatever the look-up did.
  if (request == 'D') return false;  // the name held stays on the form
  if (chosen && request == 'E') {
    // The name changed in its window: its text and address again, the lines as they are.
    const bool templates = config_.templates;
    // Templates are off during this takeName, so an edited name reloads its text and address but
    // not the lines.
    config_.templates = false;
    takeName(rec);
    config_.templates = templates;
    return true;
  }
  if (chosen) {
    takeName(rec);
    return true;
  }
  // Nothing chosen: the name held before stays; a typed name over a blank one stays as text.
  if (isBlank(before))
    entry_.setText(ENTRY_NAME, typed);
  else
    entry_.setText(ENTRY_NAME, before);
  return false;
}

// Takes the payee's name. With payeeAddress it also takes the address block, account number and
// type, and check type "3" also copies the payee's account number into the memo.
void EntryForm::takeName(const NameRec& name) {
  name_ = name;
  nameNumber_ = name.numberOr(NAME_NO, 0);
  entry_.setText(ENTRY_NAME, payeeName(name));
  if (config_.payeeAddress) {
    entry_.setText(ENTRY_ADDR_1, name.text(NAME_ADDR_1));
    entry_.setText(ENTRY_ADDR_2, name.text(NAME_ADDR_2));
    entry_.setText(ENTRY_CITY_LINE, cityLine(name));
    entry_.setText(ENTRY_PAYEE_ACCT_NO, name.text(NAME_ACCT_NO));
    if (company_.text(CO_CHECK_TYPE) == "3") entry_.setText(ENTRY_MEMO, name.text(NAME_ACCT_NO));
    entry_.setText(ENTRY_NAME_TYPE, name.text(NAME_TYPE));
  }
  // A template replaces the lines only when both template switches are on.
  if (config_.templates && config_.templateOnName) loadTemplate();
}

void EntryForm::loadTemplate() {
  TemplateFile file(env_);
  const std::vector<DtlLine> loaded = qrv::loadTemplate(file, nameNumber_);
  // The amount is reset to 0 even when no template exists.
  entry_.setNumber(ENTRY_AMOUNT, 0);
  if (loaded.empty()) return;
  lines_ = DtlTable::blank();
  std::int64_t amount = 0;
  // At most kDtlLines template lines are taken. The amount is their sum, floored at 0: lines of
  // 50.00 and -80.00 give 0.00.
  for (std::size_t i = 0; i < loaded.size() && i < static_cast<std::size_t>(kDtlLines); ++i) {
    lines_.setLine(static_cast<int>(i), loaded[i]);
    amount += loaded[i].numberOr(LINE_AMOUNT, 0);
  }
  entry_.setNumber(ENTRY_AMOUNT, std::max<std::int64_t>(amount, 0));
  purposeFromLine1();
}

// The purpose fields from line 1: account (its description and units read through the
// look-up), enterprise, quantity and description (the account's description when blank).
void EntryForm::purposeFromLine1() {
  const DtlLine line = lines_.line(0);
  purposeAccount_ = line.numberOr(LINE_ACCT_NO, 0);
  entry_.setText(ENTRY_PURP_CODE, line.text(LINE_ACCT_CODE));
  entry_.setText(ENTRY_PURP_DESC, "");
  units_.clear();
  if (purposeAccount_ != 0) {
    AcctRec account;
    account.setNumber(ACCT_NO, purposeAccount_);
    // The account is read by number with no filter. A failed look-up leaves the description and
    // units empty.
    if (lookUpAccount(env_, parms_, company_, account, kNoFilter, 'R')) {
      entry_.setText(ENTRY_PURP_DESC, account.text(ACCT_DESC));
      units_ = account.text(ACCT_UNITS);
    }
  }
  entry_.setText(ENTRY_ENT_CODE, line.text(LINE_ENT_CODE));
  entry_.setText(ENTRY_ENT_DESC, "");
  enterprise_ = EntEntry::blank();
  if (line.numberOr(LINE_ENT_NO, 0) != 0) {
    EntEntry e = EntEntry::blank();
    e.setNumber(ENT_NO, line.numberOr(LINE_ENT_NO, 0));
    if (lookUpEnterprise(env_, parms_, e, 'R')) {
      enterprise_ = e;
      entry_.setText(ENTRY_ENT_DESC, e.text(ENT_DESC));
    }
  }
  // A negative quantity shows as 0.
  entry_.setNumber(ENTRY_QUANTITY, std::max<std::int64_t>(line.numberOr(LINE_QUANTITY, 0), 0));
  std::string desc = line.text(LINE_DESC);
  if (isBlank(desc)) {
    desc = entry_.text(ENTRY_PURP_DESC).substr(0, 18);
    lines_.setText(DtlTable::field(LINE_DESC, 0), desc);
  }
  entry_.setText(ENTRY_DESC, desc);
}

// ---- Purpose and enterprise ----

bool EntryForm::choosePurpose(const std::string& code, char request, char filter) {
  // Starts from the purpose account held, with the typed code over it. A failed look-up changes
  // nothing.
  AcctRec account;
  account.setNumber(ACCT_NO, purposeAccount_);
  account.setText(ACCT_ABBREV, code);
  if (!lookUpAccount(env_, parms_, company_, account, filter, request)) return false;
  takePurpose(account);
  return true;
}

void EntryForm::takePurpose(const AcctRec& account) {
  purposeAccount_ = account.numberOr(ACCT_NO, 0);
  entry_.setText(ENTRY_PURP_CODE, account.text(ACCT_ABBREV));
  entry_.setText(ENTRY_PURP_DESC, account.text(ACCT_DESC));
  units_ = account.text(ACCT_UNITS);
  lines_.setText(DtlTable::field(LINE_ACCT_CODE, 0), account.text(ACCT_ABBREV));
  lines_.setNumber(DtlTable::field(LINE_ACCT_NO, 0), purposeAccount_);
}

bool EntryForm::chooseEnterprise(const std::string& code, char request) {
  // Starts from the enterprise held, with the typed code over it. A failed look-up changes
  // nothing.
  EntEntry e = enterprise_;
  e.setText(ENT_ABBREV, code);
  if (!lookUpEnterprise(env_, parms_, e, request)) return false;
  enterprise_ = e;
  entry_.setText(ENTRY_ENT_CODE, e.text(ENT_ABBREV));
  entry_.setText(ENTRY_ENT_DESC, e.text(ENT_DESC));
  lines_.setText(DtlTable::field(LINE_ENT_CODE, 0), e.text(ENT_ABBREV));
  lines_.setNumber(DtlTable::field(LINE_ENT_NO, 0), e.numberOr(ENT_NO, 0));
  return true;
}

void EntryForm::clearEnterprise() {
  enterprise_ = EntEntry::blank();
  entry_.setText(ENTRY_ENT_CODE, "");
  entry_.setText(ENTRY_ENT_DESC, "");
  lines_.setText(DtlTable::field(LINE_ENT_CODE, 0), "");
  lines_.setNumber(DtlTable::field(LINE_ENT_NO, 0), 0);
}

bool EntryForm::detailExists() const {
  if (!isBlank(lines_.text(DtlTable::field(LINE_ACCT_CODE, 1)))) return true;
  return !isSingleLine(lines_);
}

// ---- Validation, save, templates ----

bool EntryForm::validate() {
  // Every failing check shows its message, and any pending message makes the validation fail. This
  // way all problems are reported in one pass.
  std::string pending;
  const auto fail = [&](std::string_view message) {
    err900(env_, message);
    pending = message;
  };
  if (config_.checkNumberTest && bankAccount_ != 0) {
    TransactionFile transactions = TransactionFile::ofYear(env_, yy_);
    CheckNumberResult r = checkNumberTest(transactions, bankAccount_, number(), openPeriod());
    if (!r.message.empty()) fail(r.message);
  }
  if (nameNumber_ == 0) {
    // A missing name number only warns. Esc on that warning fails the validation, and any other
    // key lets it pass.
    if (err902(env_, kCannotSearchTxnByName) == keynum::kEsc) pending = kCannotSearchTxnByName;
  }
  if (isBlank(entry_.text(ENTRY_NAME))) fail(config_.noPayee);
  if (bankAccount_ == 0) fail(kNoCheckingAcctDefined);
  const std::int64_t amount = entry_.numberOr(ENTRY_AMOUNT, 0);
  if (config_.amountRequired && amount == 0) fail(kNoCheckAmountDefined);
  for (int i = 0; i < kDtlLines; ++i) {
    if (lines_.numberOr(DtlTable::field(LINE_AMOUNT, i), 0) != 0 &&
        lines_.numberOr(DtlTable::field(LINE_ACCT_NO, i), 0) == 0) {
      fail(kNoAcctNoDefined);
      break;
    }
  }
  // A single line needs a purpose account. Split lines must add up to exactly the amount.
  if (isSingleLine(lines_)) {
    if (purposeAccount_ == 0) fail(kNoPurposeAcctDefined);
  } else if (lines_.total() != amount) {
    fail(kChkDetailNotChkAmt);
  }
  return pending.empty();
}

TxnValues EntryForm::values(std::int64_t date) const {
  TxnValues v;
  v.type = config_.txnType;
  v.number = number();
  v.bankAccount = bankAccount_;
  v.nameNumber = nameNumber_;
  v.date = date;
  v.name = entry_.text(ENTRY_NAME);
  v.amount = entry_.numberOr(ENTRY_AMOUNT, 0);
  v.quantity = entry_.numberOr(ENTRY_QUANTITY, 0);
  v.purposeAccount = purposeAccount_;
  v.enterprise = lines_.numberOr(DtlTable::field(LINE_ENT_NO, 0), 0);
  v.description = entry_.text(ENTRY_DESC);
  v.lines = lines_;
  v.transfers = config_.transfers;
  return v;
}

// On a refused save, the message is shown and the balance held is kept. Otherwise the balance
// becomes the one saveTransaction answered.
SaveResult EntryForm::save(std::int64_t date) {
  SaveResult r = saveTransaction(env_, yy_, values(date));
  if (!r.message.empty()) {
    err900(env_, r.message);
    return r;
  }
  balance_ = r.balance;
  return r;
}

void EntryForm::memorize() {
  // Memorizing needs a chosen name and a form that validates.
  if (nameNumber_ == 0) {
    err900(env_, kNoVendorSelected);
    return;
  }
  if (!validate()) return;
  std::vector<DtlLine> lines;
  // When the lines carry no amount, one line is built from the purpose fields. Otherwise every
  // line with an amount is kept.
  if (lines_.total() == 0) {
    DtlLine line = DtlLine::blank();
    line.setText(LINE_ACCT_CODE, entry_.text(ENTRY_PURP_CODE));
    line.setNumber(LINE_ACCT_NO, purposeAccount_);
    line.setText(LINE_ENT_CODE, entry_.text(ENTRY_ENT_CODE));
    line.setNumber(LINE_ENT_NO, lines_.numberOr(DtlTable::field(LINE_ENT_NO, 0), 0));
    line.setText(LINE_DESC, entry_.text(ENTRY_DESC));
    line.setNumber(LINE_QUANTITY, entry_.numberOr(ENTRY_QUANTITY, 0) % 10000000);
    line.setNumber(LINE_AMOUNT, entry_.numberOr(ENTRY_AMOUNT, 0));
    lines.push_back(line);
  } else {
    for (int i = 0; i < kDtlLines; ++i)
      if (lines_.numberOr(DtlTable::field(LINE_AMOUNT, i), 0) != 0) lines.push_back(lines_.line(i));
  }
  TemplateFile file(env_);
  memorizeTemplate(file, nameNumber_, lines);
  err900(env_, kCheckTemplateSaved);
}

// Shows a message box until a key other than F1 is pressed. F1 shows the no-help notice, and the
// box is drawn again.
void EntryForm::savedBox(int row, std::string_view text) {
  WinSaveTables tables;
  WindowRec box = titledWindow(row, 4, 4, 32, colorOf(kLpColor2), "");
  const SavedLine line25 = saveLine25(env_.screen);
  KeyBar bar;
  bar.set(1, caption::kHelp).set(2, "\x11\xD9=CONT");
  while (true) {
    // The screen is saved inside the loop because the box is erased before each help notice.
    winSavScrn(env_.screen, box, tables);
    windDsp(env_.screen, box);
    const auto attr = static_cast<unsigned char>(box.winFrameColor);
    env_.screen.display((row + 1) * 100 + 13, text, attr);
    env_.screen.display((row + 2) * 100 + 9, "PRESS ENTER TO CONTINUE", attr);
    showKeyBar(env_.screen, bar);
    beep9987(env_);
    std::string answer = " ";
    // One key is accepted two rows below the top of the box, at column 32.
    const int key =
        acceptField(env_, FieldPlace{.llcc = (row + 2) * 100 + 32, .length = 1}, answer);
    winErasScrn(env_.screen, box, tables);
    if (key != kF1) break;
    showNoHelp(env_, NoHelp::WithStop);
  }
  restoreLine25(env_.screen, line25);
}

// ---- The detail window ----

void EntryForm::showDetailLine(int line) {
  // Quantity and amount show as blank only on a line that has no account code and a zero value.
  const DtlLine l = lines_.line(line);
  const auto attr = attrs::kNormal;
  const int row = 11 + line;
  env_.screen.display(row * 100 + kDetailColumns[0].column, l.text(LINE_ACCT_CODE), attr);
  env_.screen.display(row * 100 + kDetailColumns[1].column, l.text(LINE_ENT_CODE), attr);
  env_.screen.display(row * 100 + kDetailColumns[2].column, l.text(LINE_DESC), attr);
  const std::int64_t q = l.numberOr(LINE_QUANTITY, 0);
  const std::int64_t a = l.numberOr(LINE_AMOUNT, 0);
  env_.screen.display(
      row * 100 + kDetailColumns[3].column,
      q == 0 && isBlank(l.text(LINE_ACCT_CODE)) ? std::string(10, ' ') : editedAmount(q, 10, true),
      attr);
  env_.screen.display(
      row * 100 + kDetailColumns[4].column,
      a == 0 && isBlank(l.text(LINE_ACCT_CODE)) ? std::string(13, ' ') : editedAmount(a, 13, true),
      attr);
}

void EntryForm::deleteDetailLine(int line) {
  for (int i = line; i + 1 < kDtlLines; ++i) lines_.setLine(i, lines_.line(i + 1));
  lines_.setLine(kDtlLines - 1, DtlLine::blank());
  if (line == 0) purposeFromLine1();
}

void EntryForm::drawDetail(WindowRec& window) {
  windDsp(env_.screen, window);
  const auto attr = static_cast<unsigned char>(window.winFrameColor);
  env_.screen.display(1007, "Code", attr);
  env_.screen.display(1016, "Entpr", attr);
  env_.screen.display(1029, "Description", attr);
  env_.screen.display(1049, "Quantity", attr);
  env_.screen.display(1064, "Amount", attr);
  for (int i = 0; i < kDtlLines; ++i) showDetailLine(i);
}

// A read-only view of the detail lines, shown until any key is pressed.
void EntryForm::showDetail() {
  WinSaveTables tables;
  WindowRec window = titledWindow(kDetailRow, kDetailCol, kDetailHeight, kDetailWidth,
                                  colorOf(kLpColor2), config_.detailTitle);
  winSavScrn(env_.screen, window, tables);
  drawDetail(window);
  (void)env_.terminal.readKey(env_.screen);
  winErasScrn(env_.screen, window, tables);
}

// Builds a detail line from stored numbers and looks up the account and enterprise codes. A number
// that is 0 or not found leaves its code blank. The quantity is cut to its last 7 digits.
DtlLine EntryForm::savedLine(std::int64_t account, std::int64_t enterprise, std::string_view desc,
                             std::int64_t quantity, std::int64_t amount) {
  DtlLine line = DtlLine::blank();
  line.setNumber(LINE_ACCT_NO, account);
  AcctRec acct;
  acct.setNumber(ACCT_NO, account);
  if (account != 0 && lookUpAccount(env_, parms_, company_, acct, kNoFilter, 'R'))
    line.setText(LINE_ACCT_CODE, acct.text(ACCT_ABBREV));
  line.setNumber(LINE_ENT_NO, enterprise);
  EntEntry e = EntEntry::blank();
  e.setNumber(ENT_NO, enterprise);
  if (enterprise != 0 && lookUpEnterprise(env_, parms_, e, 'R'))
    line.setText(LINE_ENT_CODE, e.text(ENT_ABBREV));
  line.setText(LINE_DESC, desc);
  line.setNumber(LINE_QUANTITY, quantity % 10000000);
  line.setNumber(LINE_AMOUNT, amount);
  return line;
}

// Fills the form from a stored header and its details and replaces all transaction state. The
// balance is not read and stays 0.
void EntryForm::load(const TransFile& header, const std::vector<TransTbl>& details) {
  lines_ = DtlTable::blank();
  entry_ = EntryRec::blank();
  name_ = newNameRecord(0);
  bankAccount_ = header.numberOr(TXN_BANK_ACCT, 0);
  bankDesc_.clear();
  balance_ = 0;
  AcctRec bank;
  bank.setNumber(ACCT_NO, bankAccount_);
  if (bankAccount_ != 0 && lookUpAccount(env_, parms_, company_, bank, 'B', 'R')) {
    entry_.setText(ENTRY_BANK_CODE, bank.text(ACCT_ABBREV));
    bankDesc_ = bank.text(ACCT_DESC);
  }
  entry_.setNumber(ENTRY_NUMBER, header.numberOr(TXN_NUMBER, 0));
  // The stored number counts as tested, so the test does not flag the transaction's own number.
  testedNumber_ = number();
  const std::int64_t date = header.numberOr(TXN_DATE, 0);
  // The date is six digits with leading zeros: a stored 10203 becomes "010203".
  date_ = date == 0 ? std::string() : std::to_string(1000000 + date % 1000000).substr(1);

  entry_.setText(ENTRY_NAME, header.text(TXN_NAME));
  nameNumber_ = header.numberOr(TXN_NAME_NO, 0);
  NameRec name = newNameRecord(nameNumber_);
  if (nameNumber_ != 0 && lookUpName(env_, parms_, company_, name, kNoFilter, 'R')) {
    name_ = name;
    if (config_.payeeAddress) {
      entry_.setText(ENTRY_ADDR_1, name.text(NAME_ADDR_1));
      entry_.setText(ENTRY_ADDR_2, name.text(NAME_ADDR_2));
      entry_.setText(ENTRY_CITY_LINE, cityLine(name));
      entry_.setText(ENTRY_PAYEE_ACCT_NO, name.text(NAME_ACCT_NO));
      entry_.setText(ENTRY_NAME_TYPE, name.text(NAME_TYPE));
    }
  }
  const std::int64_t amount = header.numberOr(TXN_AMOUNT, 0);
  entry_.setNumber(ENTRY_AMOUNT, amount);
  const std::int64_t purpose = header.numberOr(TXN_PURP_ACCT, 0);
  if (purpose != 0) {
    lines_.setLine(0, savedLine(purpose, header.numberOr(TXN_ENTERPRISE, 0), header.text(TXN_DESC),
                                header.numberOr(TXN_QUANTITY, 0), amount));
  } else {
    int i = 0;
    for (const TransTbl& d : details) {
      if (i == kDtlLines) break;
      lines_.setLine(
          i++, savedLine(d.numberOr(DTL_ACCT, 0), d.numberOr(DTL_ENTERPRISE, 0), d.text(DTL_DESC),
                         d.numberOr(DTL_QUANTITY, 0), d.numberOr(DTL_AMOUNT, 0)));
    }
  }
  purposeFromLine1();
  // The header's quantity is restored after purposeFromLine1, which took it from the line cut to 7
  // digits and floored at 0.
  if (purpose != 0) entry_.setNumber(ENTRY_QUANTITY, header.numberOr(TXN_QUANTITY, 0));
  showValues();
}

// A line editor over the detail lines. The place moves with Enter or next-field, F2, F10 and
// back-out, and each accepted value goes into lines_ at once. Esc closes the window and refreshes
// the form.
void EntryForm::detailWindow() {
  WinSaveTables tables;
  WindowRec window = titledWindow(kDetailRow, kDetailCol, kDetailHeight, kDetailWidth,
                                  colorOf(kLpColor2), config_.detailTitle);
  winSavScrn(env_.screen, window, tables);
  const SavedLine line25 = saveLine25(env_.screen);
  const auto redraw = [&] { drawDetail(window); };
  redraw();

  int line = 0, column = 0;
  while (true) {
    showKeyBar(env_.screen, column < 2 ? detailCodeBar() : detailOtherBar());
    const DetailColumn& c = kDetailColumns[column];
    DtlLine l = lines_.line(line);
    std::string value;
    if (column == 0) value = l.text(LINE_ACCT_CODE);
    if (column == 1) value = l.text(LINE_ENT_CODE);
    if (column == 2) value = l.text(LINE_DESC);
    if (column == 3) {
      const std::int64_t q = l.numberOr(LINE_QUANTITY, 0);
      value = q == 0 ? std::string() : amountText(q);
    }
    if (column == 4) {
      const std::int64_t a = l.numberOr(LINE_AMOUNT, 0);
      value = a == 0 ? std::string() : amountText(a);
    }
    // The number columns are cleared first, because they show an edited value but take raw input.
    if (column >= 3)
      env_.screen.display(detailLlcc(line, column), std::string(c.length, ' '), attrs::kNormal);
    const FieldPlace place{
        .llcc = detailLlcc(line, column),
        .length = c.length,
        .kind = c.kind,
        .upperCase = column<2, .integerDigits = c.integerDigits> 0 ? c.integerDigits : 9};
    const int key = acceptField(env_, place, value);
    // Esc leaves at once, and the value typed in the current place is not taken.
    if (key == keynum::kEsc) break;

    // The value typed, taken into the line (a look-up for a changed code).
    bool refused = false;
    const bool search = (key == kF5 || key == kF1 || key == kF8 || key == keynum::kSearchAll);
    // A code column runs a look-up when a search key was pressed or the code changed. Blanking the
    // code without a search clears both the code and its number.
    if (column == 0 && (search || value != l.text(LINE_ACCT_CODE))) {
      if (isBlank(value) && !search) {
        l.setText(LINE_ACCT_CODE, "");
        l.setNumber(LINE_ACCT_NO, 0);
      } else {
        AcctRec account;
        account.setNumber(ACCT_NO, l.numberOr(LINE_ACCT_NO, 0));
        account.setText(ACCT_ABBREV, value);
        const char filter = key == keynum::kSearchAll ? kNoFilter : config_.purposeFilter;
        // F8 requests an add and other keys a search. Search-all drops the purpose filter.
        if (lookUpAccount(env_, parms_, company_, account, filter, key == kF8 ? 'A' : 'S')) {
          l.setText(LINE_ACCT_CODE, account.text(ACCT_ABBREV));
          l.setNumber(LINE_ACCT_NO, account.numberOr(ACCT_NO, 0));
        }
      }
    } else if (column == 1 && (search || value != l.text(LINE_ENT_CODE))) {
      if (isBlank(value) && !search) {
        l.setText(LINE_ENT_CODE, "");
        l.setNumber(LINE_ENT_NO, 0);
      } else {
        EntEntry e = EntEntry::blank();
        e.setText(ENT_ABBREV, value);
        e.setNumber(ENT_NO, l.numberOr(LINE_ENT_NO, 0));
        if (lookUpEnterprise(env_, parms_, e, ' ')) {
          l.setText(LINE_ENT_CODE, e.text(ENT_ABBREV));
          l.setNumber(LINE_ENT_NO, e.numberOr(ENT_NO, 0));
        }
      }
    } else if (column == 2) {
      l.setText(LINE_DESC, value);
    } else if (column >= 3) {
      std::optional<std::int64_t> n = parseAmount(value, c.integerDigits);
      // An unreadable number keeps the line's old value and beeps.
      if (!n) {
        refused = true;
      } else {
        l.setNumber(column == 3 ? LINE_QUANTITY : LINE_AMOUNT, *n);
      }
    }
    // The line is written back even when nothing changed.
    lines_.setLine(line, l);
    if (line == 0) {
      // Line 1 is the purpose line of the form.
      purposeAccount_ = l.numberOr(LINE_ACCT_NO, 0);
      purposeFromLine1();
    }
    showDetailLine(line);
    // A refused value keeps the cursor in the same place.
    if (refused) {
      beep9987(env_);
      continue;
    }

    // F6 on a code column deletes the line after the operator confirms.
    if (key == kF6 && column < 2) {
      if (promptKey(env_, kConfirmDeleteLine) == keys::kF6) {
        deleteDetailLine(line);
        redraw();
      }
      continue;
    }
    if (key == kF9 && config_.templates) {
      memorize();
      continue;
    }
    if (key == kF1 && column >= 2) {
      showNoHelp(env_, NoHelp::WithStop);
      continue;
    }
    // After a search, the cursor stays where it is.
    if (search) continue;
    if (key == kF2) {
      line = 0;
      column = 0;
    } else if (key == kF10) {
      line = kDtlLines - 1;
      column = 0;
    } else if (key == keynum::kBackOut) {
      if (line > 0) --line;
    } else if (key == keynum::kEnter || key == keynum::kNextField) {
      if (++column == 5) {
        column = 0;
        line = (line + 1) % kDtlLines;
      }
    }
  }
  winErasScrn(env_.screen, window, tables);
  restoreLine25(env_.screen, line25);
  showValues();
}

}  // namespace qrv::txn
