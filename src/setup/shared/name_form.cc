/*
 * Holds the name file steps, the numbering of new names, the browse list and the entry window
 * built on them. Every file step goes through NameFile, which opens the name file for one
 * operation and closes it, so no open outlives the call that made it. NameBrowser pages through
 * the file in Name Code order, keeping the search code and number of the last record read so the
 * next page starts right after it, and the NAME-NO of each row shown. NameEntryWindow fills work
 * fields from a record, checks them as they are left and again on F9, then builds a new record and
 * writes it by addName or rewriteName inside saveUnit.
 */
#include "setup/shared/name_form.h"

#include <algorithm>
#include <array>

#include "common/company_rec.h"
#include "common/entry.h"
#include "common/file_steps.h"
#include "common/keybar.h"
#include "common/messages.h"
#include "common/save_unit.h"
#include "common/window.h"
#include "platform/keys.h"
#include "setup/shared/name_rules.h"

namespace qrv {

namespace {

// One open of the name file, closed when it goes. Every step hands back true for "00" and "02"
// and false for the one status its caller expects; anything else ends the run.
class NameFile {
 public:
  NameFile(Env& env, OpenMode mode) : steps_(env, nameFileLayout()) { (void)steps_.open(mode); }
  // Closes only if still open, so an explicit close() before destruction does not close a second
  // time.
  ~NameFile() {
    if (steps_.file().isOpen()) (void)steps_.file().close();
  }
  NameFile(const NameFile&) = delete;
  NameFile& operator=(const NameFile&) = delete;

  bool read(NameRec& rec) {
    // Reads by key 0, the key readName fills through NAME-NO; a missing record answers false
    // instead of ending the run.
    return steps_.read(rec.bytes(), 0, {fs::kNotFound, fs::kDuplicateAlternate}).ok();
  }
  bool start(const NameRec& key, std::size_t length) {
    // Positions on key 1, the Name Code key, comparing only the first `length` bytes; the browse
    // list passes 5 for its padded code.
    return steps_.start(key.bytes(), 1, length, {fs::kNotFound, fs::kDuplicateAlternate}).ok();
  }
  // After the place of `rec` in Name Code order (its code, then its number).
  bool startAfter(const NameRec& rec) {
    // The status of the file's own startAfter goes through check, so only "no record after this
    // place" answers false.
    return steps_.check(steps_.file().startAfter(rec.bytes(), 1), {fs::kNotFound}).ok();
  }
  bool next(NameRec& rec) {
    // End of file answers false, which readPage takes as the list having ended.
    return steps_.readNext(rec.bytes(), {fs::kEndOfFile, fs::kDuplicateAlternate}).ok();
  }
  bool write(const NameRec& rec) {
    // A duplicate key answers false; addName turns that into the file error because it found the
    // number free just before.
    return steps_.write(rec.bytes(), {fs::kDuplicateKey, fs::kDuplicateAlternate}).ok();
  }
  bool rewrite(const NameRec& rec) {
    return steps_.rewrite(rec.bytes(), {fs::kNotFound, fs::kDuplicateAlternate}).ok();
  }
  bool erase(const NameRec& rec) { return steps_.erase(rec.bytes(), {fs::kNotFound}).ok(); }
  void close() { steps_.close(); }

 private:
  FileSteps steps_;
};

}  // namespace

NameRec noName() {
  NameRec rec = newNameRecord(0);
  return rec;
}

bool readName(Env& env, NameRec& rec) {
  // A zero or negative NAME-NO answers false without opening the file, so the record from noName()
  // is never looked up.
  if (rec.numberOr(NAME_NO, 0) <= 0) return false;
  NameFile file(env, OpenMode::Input);
  bool found = file.read(rec);
  file.close();
  return found;
}

bool rewriteName(Env& env, const NameRec& rec) {
  NameFile file(env, OpenMode::InputOutput);
  bool done = file.rewrite(rec);
  file.close();
  return done;
}

bool deleteName(Env& env, const NameRec& rec) {
  NameFile file(env, OpenMode::InputOutput);
  bool done = file.erase(rec);
  file.close();
  return done;
}

std::optional<std::int64_t> addName(Env& env, NameRec& rec, Bytes company, CounterOnDisk counter) {
  UnitOfWork unit(env.store);
  // The company record as it is on disk now, inside the unit: no other operator can give out a
  // number between this read and the commit.
  CompanyRec onDisk = readCompany(env);
  // Example: disk holds 120 and the caller's copy 118 (stale), so last is 120; if the copy holds
  // 125, raised by an earlier look-up add not yet rewritten, last is 125.
  const std::int64_t held = getNumberOr(company, CO_LAST_VENDOR, 0);
  std::int64_t last = std::max(onDisk.numberOr(CO_LAST_VENDOR, 0), held);

  NameFile names(env, OpenMode::InputOutput);
  std::optional<std::int64_t> number;
  // Each probe that finds a record moves last up to that number, so the next candidate lies beyond
  // it; the loop ends at the first number with no record, or returns at nullopt when
  // nextNameNumber has none.
  while (true) {
    number = nextNameNumber(last);
    if (!number) return std::nullopt;  // the unit rolls back: nothing written
    NameRec probe = newNameRecord(*number);
    if (!names.read(probe)) break;
    last = *number;  // given out by a look-up whose caller has not rewritten the counter yet
  }
  // NAME-NO is set only once a free number is found, so `rec` keeps its old NAME-NO when the
  // counter runs out.
  rec.setNumber(NAME_NO, *number);
  // The number was just found free inside the unit, so "22" here is a file error.
  if (!names.write(rec)) abort999(env, kNameFileName, fs::kDuplicateKey);
  // Closed before the company record is rewritten and before the commit.
  names.close();

  // With LeaveToCaller the counter on disk stays behind; a later addName still passes over the
  // number because its probe finds it in the file.
  if (counter == CounterOnDisk::Raise) {
    onDisk.setNumber(CO_LAST_VENDOR, *number);
    rewriteCompanyFields(env, onDisk, {CO_LAST_VENDOR});
  }
  unit.commit();
  // Raised only after the commit, so on the nullopt path the caller's copy is left untouched.
  putNumber(company, CO_LAST_VENDOR, *number);
  return number;
}

// --- Key bars ----------------------------------------------------------------------------------

void showNameBrowseKeys(Env& env, bool printKeys) {
  // Slot 7 is captioned only when printKeys is set; the other captions are the same for every
  // caller.
  KeyBar bar;
  bar.set(1, caption::kHelp)
      .set(2, caption::kPgUpTop)
      .set(3, caption::kPgDnBottom)
      .set(4, caption::kChange)
      .set(5, caption::kArrows)
      .set(6, caption::kDelete)
      .set(8, caption::kAdd)
      .set(9, caption::kEnter)
      .set(10, caption::kEscAbort);
  if (printKeys) bar.set(7, caption::kPrint);
  showKeyBar(env.screen, bar);
}

// --- The browse list ---------------------------------------------------------------------------

namespace {
// The choices window's place and size; the list rows start one line below and two columns in from
// its top-left corner.
constexpr int kChoicesRow = 4, kChoicesCol = 38, kChoicesHeight = 17, kChoicesWidth = 40;
constexpr int kRowWidth = 36;
}  // namespace

NameBrowser::NameBrowser(Env& env, const LinkParms& parms, WinSaveTables& tables, char typeFilter)
    : env_(env),
      parms_(parms),
      tables_(tables),
      typeFilter_(typeFilter),
      list_(BrowseLayout{}, BrowseRules{}) {
  window_ = titledWindow(kChoicesRow, kChoicesCol, kChoicesHeight, kChoicesWidth,
                         windowColor(parms_.number(LP_COLOR_1)), "[ NAME & ADDRESS CHOICES ]");
  const int frame = windowFrameColor(window_.winColor);
  // Rebuilt here because the row color comes from the frame color of window_, which exists only
  // once titledWindow has made it.
  list_ = BrowseList(BrowseLayout{.firstLine = kChoicesRow + 1,
                                  .column = kChoicesCol + 2,
                                  .width = kRowWidth,
                                  .normal = static_cast<unsigned char>(frame),
                                  .highlight = attrs::kReverse,
                                  .endText = std::string(kNoNamesRemaining)},
                     BrowseRules{});
}

NameBrowser::~NameBrowser() { close(); }

void NameBrowser::close() {
  // Does nothing when the window is not shown, so the destructor and start's failure path can both
  // call it.
  if (!open_) return;
  winErasScrn(env_.screen, window_, tables_);
  open_ = false;
}

// Reads up to BrowseList::kRows names the filter lets through. Any page other than Next reads from
// code_; Next goes on after lastSearch_ and lastNumber_. Members change only when a page is kept,
// so a Next that finds nothing leaves numbers_ matching the rows still shown.
BrowsePage NameBrowser::readPage(Page page) {
  BrowsePage result;
  const bool first = page != Page::Next;
  if (!first && ended_) {
    result.none = true;  // the file ended on the page shown: the list stays as it is
    return result;
  }
  std::vector<std::int64_t> numbers;
  // Work copies of the resume point, stored in the members only when the page is kept.
  std::string lastSearch = first ? std::string() : lastSearch_;
  std::int64_t lastNumber = first ? 0 : lastNumber_;
  bool ended = false;
  NameFile file(env_, OpenMode::Input);
  bool found;
  if (first) {
    NameRec key;
    key.setText(NAME_SEARCH, code_);
    // startFound_ lets start tell "no name at or after the code" apart from "names there, all
    // filtered out".
    found = file.start(key, 5);
    startFound_ = found;
  } else {
    // The next page goes on right after the last name read, however many share its code.
    NameRec key;
    key.setText(NAME_SEARCH, lastSearch_);
    key.setNumber(NAME_NO, lastNumber_);
    found = file.startAfter(key);
  }
  if (found) {
    NameRec rec;
    // Filtered names are read but not counted, so filling one page may read many more than kRows
    // records.
    while (static_cast<int>(result.rows.size()) < BrowseList::kRows) {
      if (!file.next(rec)) {
        ended = true;
        break;
      }
      lastSearch = rec.text(NAME_SEARCH);
      lastNumber = rec.numberOr(NAME_NO, 0);
      const std::string type = rec.text(NAME_TYPE);
      // A name kept out has already moved the resume point above, so the next page does not read
      // it again.
      if (!passesTypeFilter(typeFilter_, type[0])) continue;
      result.rows.push_back(rec.text(NAME_TEXT));
      numbers.push_back(lastNumber);
    }
  } else {
    ended = true;
  }
  file.close();
  // Example: the last page showed 15 rows and nothing follows them; this Next reads none, sets
  // ended_, and each later Next answers none without opening the file.
  if (!first && result.rows.empty()) {
    ended_ = true;
    result.none = true;  // nothing after the page shown: the list stays as it is
    return result;
  }
  result.ended = ended;
  ended_ = ended;
  lastSearch_ = lastSearch;
  lastNumber_ = lastNumber;
  numbers_ = std::move(numbers);
  return result;
}

bool NameBrowser::start(std::string_view code, std::int64_t highlightNumber) {
  // Padded to 5 to match the five-byte compare of the start key in readPage.
  code_ = padRight(code, 5);
  // A start that finds no name at all finds nothing; one that finds only names the filter
  // keeps out shows the list with nothing but "NO NAMES REMAINING", where F8 still adds.
  BrowsePage page = readPage(Page::First);
  if (!startFound_) {
    // Closes the window even when an earlier start had opened it.
    close();
    return false;
  }
  // The screen is saved only on the first opening, so a second start in an open window does not
  // save the list itself as the screen under it.
  if (!open_) {
    winSavScrn(env_.screen, window_, tables_);
    open_ = true;
  }
  windDsp(env_.screen, window_);
  // Stays on the first row when highlightNumber is 0 or not on this page.
  int row = 0;
  for (std::size_t i = 0; i < numbers_.size(); ++i)
    if (numbers_[i] == highlightNumber) row = static_cast<int>(i);
  list_.show(env_.screen, std::move(page), row);
  return true;
}

BrowseKey NameBrowser::run() {
  // The list fetches further pages through readPage itself, which keeps numbers_ in step with the
  // page shown.
  return list_.run(env_, [this](Page page) { return readPage(page); });
}

std::int64_t NameBrowser::highlightedNumber() const {
  const int row = list_.row();
  // Covers the empty page, where the list's row has no NAME-NO.
  if (row < 0 || row >= static_cast<int>(numbers_.size())) return 0;
  return numbers_[static_cast<std::size_t>(row)];
}

// --- The entry window --------------------------------------------------------------------------

namespace {

// The entry window's place and size, and the column where every field starts; each label ends just
// before it.
constexpr int kEntryRow = 4, kEntryCol = 30, kEntryHeight = 18, kEntryWidth = 48;
constexpr int kFieldCol = 46;

struct Label {
  int line;
  std::string_view text;
};
constexpr Label kLabels[] = {
    {5, "Name Code: ["},  {6, "Company Name: ["}, {7, "Last Name: ["},  {8, "First Name: ["},
    {9, "Address: ["},    {10, "Address: ["},     {11, "City: ["},      {12, "St: ["},
    {13, "Zip: ["},       {14, "Phone: ["},       {15, "Fax Phone: ["}, {16, "Soc Sec No: ["},
    {17, "Name Type: ["}, {18, "Account No: ["},  {19, "Terms: ["},     {20, "Auto Check: ["},
};

// Field numbers of the entry window.
enum NameField : int {
  kCompany = 0,
  kLast,
  kFirst,
  kAddr1,
  kAddr2,
  kCity,
  kState,
  kZip5,
  kZip4,
  kPhoneArea,
  kPhoneExchange,
  kPhoneLine,
  kFaxArea,
  kFaxExchange,
  kFaxLine,
  kSsn3,
  kSsn2,
  kSsn4,
  kType,
  kAcctNo,
  kTerms,
  kAutoCheck,
  kFieldCount
};

constexpr int llcc(int line, int column) { return line * 100 + column; }

// A group of digits as the field shows it: right-aligned with leading zeros.
std::string digitsText(std::int64_t value, int length) {
  // Example: value 123 with length 5 gives "00123"; digits beyond the length are dropped, so
  // 1234567 with length 4 gives "4567". Zero or a negative value gives all zeros.
  std::string text(static_cast<std::size_t>(length), '0');
  for (int i = length - 1; i >= 0 && value > 0; --i, value /= 10)
    text[static_cast<std::size_t>(i)] = static_cast<char>('0' + value % 10);
  return text;
}

// Splits a number into groups of digits of the given lengths (most significant first).
template <std::size_t N>
std::array<std::int64_t, N> splitDigits(std::int64_t value, const std::array<int, N>& lengths) {
  std::array<std::int64_t, N> parts{};
  // Works from the last group back, taking each group's digits off the low end. Example: phone
  // 5551234567 with {3,3,4} gives 4567, then 555123 leaves 123, then 555.
  for (std::size_t i = N; i-- > 0;) {
    std::int64_t scale = 1;
    for (int d = 0; d < lengths[i]; ++d) scale *= 10;
    parts[i] = value % scale;
    value /= scale;
  }
  return parts;
}

}  // namespace

NameEntryWindow::NameEntryWindow(Env& env, const LinkParms& parms, WinSaveTables& tables)
    : env_(env), parms_(parms), tables_(tables) {}

void NameEntryWindow::open(bool adding, const NameRec& rec) {
  window_ = titledWindow(kEntryRow, kEntryCol, kEntryHeight, kEntryWidth,
                         windowColor(parms_.number(LP_COLOR_2)),
                         adding ? "[ NAME & ADDRESS ADD ]" : "[ NAME & ADDRESS CHANGE ]");
  // The screen is saved before the window is drawn so that closeWindow can put it back.
  winSavScrn(env_.screen, window_, tables_);
  windDsp(env_.screen, window_);
  open_ = true;
  const auto frame = static_cast<unsigned char>(window_.winFrameColor);
  for (const Label& label : kLabels)
    env_.screen.display(llcc(label.line, kFieldCol - static_cast<int>(label.text.size())),
                        label.text, frame);
  // The Name Code is only displayed, never entered.
  env_.screen.display(llcc(5, kFieldCol), rec.text(NAME_SEARCH), frame);
  // Separators between the digit groups that edit places: zip 46–50, dash 51, 52; phone and fax
  // 46–48, dash 49, 50–52, dash 53, 54.
  env_.screen.display(llcc(13, 51), "-", frame);
  for (int line : {14, 15}) {
    env_.screen.display(llcc(line, 49), "-", frame);
    env_.screen.display(llcc(line, 53), "-", frame);
  }
  env_.screen.display(llcc(16, 49), "-", frame);
  env_.screen.display(llcc(16, 52), "-", frame);
  // The hint follows the one-character Auto Check field at column 46.
  env_.screen.display(llcc(20, 47), " (Y or N)", frame);
  showKeyBar(env_.screen, maintenanceEntryKeyBar(false));
}

void NameEntryWindow::closeWindow() {
  if (!open_) return;
  winErasScrn(env_.screen, window_, tables_);
  open_ = false;
}

NameEntryEnd NameEntryWindow::edit(NameRec& rec, bool adding, Bytes company,
                                   CounterOnDisk counter) {
  open(adding, rec);
  const auto frame = static_cast<unsigned char>(window_.winFrameColor);

  // The work values, taken from the record.
  const bool person = rec.text(NAME_FORM) == "P";
  // form tracks company ('C'), person ('P') or neither (' '); the name checks below change it as
  // those fields are left, and the skip rules read it.
  char form = person ? 'P' : (rec.text(NAME_FORM) == "C" ? 'C' : ' ');
  std::vector<EntryField> fields(kFieldCount);
  // Places a text field and pads its value to the field length.
  auto text = [&](int field, int line, int column, int length, std::string value) {
    fields[static_cast<std::size_t>(field)].place =
        FieldPlace{.llcc = llcc(line, column), .length = length, .attr = attrs::kInput};
    fields[static_cast<std::size_t>(field)].value =
        padRight(value, static_cast<std::size_t>(length));
  };
  // A group of digits of a longer number; a full group that has another after it moves on.
  auto digits = [&](int field, int line, int column, int length, std::int64_t value,
                    bool groupFollows) {
    fields[static_cast<std::size_t>(field)].place = FieldPlace{.llcc = llcc(line, column),
                                                               .length = length,
                                                               .kind = AcceptKind::Digits,
                                                               .attr = attrs::kInput,
                                                               .moveOnWhenFull = groupFollows};
    fields[static_cast<std::size_t>(field)].value = digitsText(value, length);
  };
  // Only the fields of the record's own form are filled; those of the other form start blank.
  text(kCompany, 6, kFieldCol, 30, person ? std::string() : rec.text(NAME_TEXT));
  text(kLast, 7, kFieldCol, 15, person ? rec.text(NAME_LAST) : std::string());
  text(kFirst, 8, kFieldCol, 15, person ? rec.text(NAME_FIRST) : std::string());
  text(kAddr1, 9, kFieldCol, 25, rec.text(NAME_ADDR_1));
  text(kAddr2, 10, kFieldCol, 25, rec.text(NAME_ADDR_2));
  text(kCity, 11, kFieldCol, 15, rec.text(NAME_CITY));
  text(kState, 12, kFieldCol, 2, rec.text(NAME_STATE));
  // Example: zip 123456789 splits into 12345 and 6789.
  auto zip = splitDigits(rec.numberOr(NAME_ADDR_ZIP, 0), std::array<int, 2>{5, 4});
  digits(kZip5, 13, 46, 5, zip[0], true);
  digits(kZip4, 13, 52, 4, zip[1], false);
  auto phone = splitDigits(rec.numberOr(NAME_PHONE, 0), std::array<int, 3>{3, 3, 4});
  digits(kPhoneArea, 14, 46, 3, phone[0], true);
  digits(kPhoneExchange, 14, 50, 3, phone[1], true);
  digits(kPhoneLine, 14, 54, 4, phone[2], false);
  auto fax = splitDigits(rec.numberOr(NAME_FAX, 0), std::array<int, 3>{3, 3, 4});
  digits(kFaxArea, 15, 46, 3, fax[0], true);
  digits(kFaxExchange, 15, 50, 3, fax[1], true);
  digits(kFaxLine, 15, 54, 4, fax[2], false);
  auto ssn = splitDigits(rec.numberOr(NAME_SSN, 0), std::array<int, 3>{3, 2, 4});
  digits(kSsn3, 16, 46, 3, ssn[0], true);
  digits(kSsn2, 16, 50, 2, ssn[1], true);
  digits(kSsn4, 16, 53, 4, ssn[2], false);
  text(kType, 17, kFieldCol, 1, rec.text(NAME_TYPE));
  text(kAcctNo, 18, kFieldCol, 25, rec.text(NAME_ACCT_NO));
  text(kTerms, 19, kFieldCol, 1, rec.text(NAME_TERMS));
  text(kAutoCheck, 20, kFieldCol, 1, rec.text(NAME_AUTO_CHECK));
  // The one-letter codes take a lower-case letter as its capital.
  fields[kType].place.upperCase = true;
  fields[kAutoCheck].place.upperCase = true;

  auto value = [&](int field) -> std::string& {
    return fields[static_cast<std::size_t>(field)].value;
  };

  // The name parts: a changed one must lie in its range, else it is put back with a beep.
  std::string previous[3] = {value(kCompany), value(kLast), value(kFirst)};
  // The check returned here refers to previous and form by reference; both outlive it because the
  // checks run only within this call of edit.
  auto rangeCheck = [&](int field, std::size_t zCount) {
    return [&, field, zCount](EntryField& f, Nav) -> std::optional<std::string> {
      std::string& before = previous[field];
      if (f.value != before && !nameInRange(f.value, zCount)) {
        f.value = before;
        beep9987(env_);
        return std::string();  // the field again, without a message
      }
      // An accepted value becomes the baseline, so a later change is compared with it and a value
      // loaded from the record is let through while unchanged.
      before = f.value;
      return std::nullopt;
    };
  };
  auto companyRange = rangeCheck(kCompany, 25);
  // Example: typing a company sets form 'C'; clearing it sets 'P' if a last name remains, else '
  // '.
  fields[kCompany].check = [&, companyRange](EntryField& f, Nav nav) {
    auto refused = companyRange(f, nav);
    if (refused) return refused;
    if (!isBlank(f.value)) {
      form = 'C';
    } else {
      form = isBlank(value(kLast)) ? ' ' : 'P';
    }
    return refused;
  };
  // For a person the cursor goes to the last name; a company passes the person fields over.
  fields[kCompany].skip = [&] { return form == 'P' && !isBlank(value(kLast)); };
  auto lastRange = rangeCheck(kLast, 15);
  fields[kLast].check = [&, lastRange](EntryField& f, Nav nav) {
    auto refused = lastRange(f, nav);
    if (refused) return refused;
    if (!isBlank(f.value)) {
      form = 'P';
    } else if (isBlank(value(kCompany))) {
      form = ' ';
    }
    return refused;
  };
  // A non-blank company passes over the last and first names; on F9 a non-blank company is saved
  // as the name in any case.
  fields[kLast].skip = [&] { return !isBlank(value(kCompany)); };
  fields[kFirst].check = rangeCheck(kFirst, 10);
  fields[kFirst].skip = [&] { return !isBlank(value(kCompany)); };

  for (int field : {kZip5, kZip4, kPhoneArea, kPhoneExchange, kPhoneLine, kFaxArea, kFaxExchange,
                    kFaxLine, kSsn3, kSsn2, kSsn4}) {
    // Redraws each group in digitsText form, right-aligned with leading zeros, from the value
    // valueOfDigits reads out of it.
    fields[static_cast<std::size_t>(field)].check = [](EntryField& f, Nav) {
      f.value = digitsText(valueOfDigits(f.value), f.place.length);
      return std::optional<std::string>();
    };
  }

  fields[kType].check = [](EntryField& f, Nav) -> std::optional<std::string> {
    // An empty value is checked as a space.
    if (!validNameType(f.value.empty() ? ' ' : f.value[0])) return std::string(kInvalidNameType);
    return std::nullopt;
  };
  // F1 on the type field offers each code of kNameTypes with its help line; a pick replaces the
  // value, and the field is redrawn whether or not one was picked.
  fields[kType].help = [&] {
    PickList types{.row = 10,
                   .column = 49,
                   .height = 6,
                   .width = 32,
                   .title = "[ NAME TYPE HELP ]",
                   .color = windowColor(parms_.number(LP_COLOR_1)),
                   .choices = {}};
    for (char t : kNameTypes)
      types.choices.push_back({std::string(1, t), std::string(nameTypeHelpLine(t))});
    std::string typed = value(kType);
    if (auto chosen = pickByTyping(env_, helpTables_, types, fields[kType].place, typed))
      value(kType) = types.choices[static_cast<std::size_t>(*chosen)].code;
    env_.screen.display(fields[kType].place.llcc, value(kType), frame);
    return true;
  };
  // Stores the letter autoCheckAnswer gives back, so the field holds the answer in the form that
  // is saved.
  fields[kAutoCheck].check = [](EntryField& f, Nav) -> std::optional<std::string> {
    auto answer = autoCheckAnswer(f.value.empty() ? ' ' : f.value[0]);
    if (!answer) return std::string(kInvalidResponse);
    f.value = std::string(1, *answer);
    return std::nullopt;
  };

  EntryOptions options;
  options.noHelp = NoHelp::WithoutStop;
  EntryScreen screen(env_, fields, options);
  screen.showFields(frame);

  int at = kCompany;
  while (true) {
    // Any stop other than Esc or F9 starts over at the company field; F9 runs the whole-window
    // checks, each of which sends the cursor back to the field that failed.
    EntryStop stop = screen.run(at);
    screen.showFields(frame);
    if (stop.nav == Nav::Abort) {
      closeWindow();
      return NameEntryEnd::Abandoned;
    }
    if (stop.nav != Nav::QuickSave) {
      at = kCompany;  // Enter on the last field goes back to the first
      continue;
    }
    // F9: the whole window is checked, then written.
    if (isBlank(value(kCompany)) && isBlank(value(kLast))) {
      err900(env_, kNameRequired);
      // With both names blank the form returns to neither, as the name checks would set it.
      form = ' ';
      at = kCompany;
      continue;
    }
    // Type and auto check are checked again on F9, each sending the cursor to its own field.
    if (!validNameType(value(kType)[0])) {
      err900(env_, kInvalidNameType);
      at = kType;
      continue;
    }
    auto answer = autoCheckAnswer(value(kAutoCheck)[0]);
    if (!answer) {
      err900(env_, kInvalidResponse);
      at = kAutoCheck;
      continue;
    }

    // Built on a copy, so `rec` stays as loaded until the write succeeds, and fields this window
    // does not show keep their values.
    NameRec work = rec;
    // A non-blank company makes the form 'C' whatever last name was typed; otherwise setPersonName
    // sets the person's name.
    if (!isBlank(value(kCompany))) {
      work.setText(NAME_TEXT, value(kCompany));
      work.setText(NAME_FORM, "C");
    } else {
      setPersonName(work, value(kLast), value(kFirst));
    }
    work.setText(NAME_ADDR_1, value(kAddr1));
    work.setText(NAME_ADDR_2, value(kAddr2));
    work.setText(NAME_CITY, value(kCity));
    work.setText(NAME_STATE, value(kState));
    // The groups are joined back by place value, the reverse of splitDigits: 12345 and 6789 give
    // 123456789; phone 555, 123 and 4567 give 5551234567; SSN 123, 45 and 6789 give 123456789.
    work.setNumber(NAME_ADDR_ZIP,
                   valueOfDigits(value(kZip5)) * 10000 + valueOfDigits(value(kZip4)));
    work.setNumber(NAME_PHONE, valueOfDigits(value(kPhoneArea)) * 10000000 +
                                   valueOfDigits(value(kPhoneExchange)) * 10000 +
                                   valueOfDigits(value(kPhoneLine)));
    work.setNumber(NAME_FAX, valueOfDigits(value(kFaxArea)) * 10000000 +
                                 valueOfDigits(value(kFaxExchange)) * 10000 +
                                 valueOfDigits(value(kFaxLine)));
    work.setNumber(NAME_SSN, valueOfDigits(value(kSsn3)) * 1000000 +
                                 valueOfDigits(value(kSsn2)) * 10000 + valueOfDigits(value(kSsn4)));
    work.setText(NAME_TYPE, value(kType));
    work.setText(NAME_ACCT_NO, value(kAcctNo));
    work.setText(NAME_TERMS, value(kTerms));
    // The letter from the F9 check, not the raw field.
    work.setText(NAME_AUTO_CHECK, std::string(1, *answer));

    // Written whole or not at all; a full disk keeps the window as typed for another F9.
    std::optional<std::int64_t> added;
    bool rewritten = false;
    if (!saveUnit(env_, [&] {
          if (adding)
            added = addName(env_, work, company, counter);
          else
            rewritten = rewriteName(env_, work);
        })) {
      // The cursor goes back to the field where F9 was pressed, with the typed values kept.
      at = stop.field;
      continue;
    }
    if (adding) {
      if (!added) {
        // addName answered nullopt because the counter has no number left; the window stays open
        // as typed.
        err900(env_, kVendorOutOfRange);
        at = kCompany;
        continue;
      }
    } else if (!rewritten) {
      // The name is no longer in the file, so the window closes without a save.
      err900(env_, "NAME NOT FOUND");
      closeWindow();
      return NameEntryEnd::Abandoned;
    }
    // `rec` changes only here, after a successful write; after an add it carries the new NAME-NO.
    rec = work;
    closeWindow();
    return NameEntryEnd::Saved;
  }
}

bool NameEntryWindow::confirmDelete(const NameRec& rec) {
  // Opens the change-mode window; each field is drawn read-only, and the digit fields are
  // formatted whole by their masks instead of split into groups.
  open(false, rec);
  const auto frame = static_cast<unsigned char>(window_.winFrameColor);
  const bool person = rec.text(NAME_FORM) == "P";
  auto show = [&](int line, int column, std::string_view text) {
    env_.screen.display(llcc(line, column), text, frame);
  };
  // Blanks of the field's length fill the fields of the other form.
  show(6, kFieldCol, person ? std::string(30, ' ') : rec.text(NAME_TEXT));
  show(7, kFieldCol, person ? rec.text(NAME_LAST) : std::string(15, ' '));
  show(8, kFieldCol, person ? rec.text(NAME_FIRST) : std::string(15, ' '));
  show(9, kFieldCol, rec.text(NAME_ADDR_1));
  show(10, kFieldCol, rec.text(NAME_ADDR_2));
  show(11, kFieldCol, rec.text(NAME_CITY));
  show(12, kFieldCol, rec.text(NAME_STATE));
  show(13, kFieldCol, formatDigits(rec.numberOr(NAME_ADDR_ZIP, 0), kZipMask));
  show(14, kFieldCol, formatDigits(rec.numberOr(NAME_PHONE, 0), kPhoneMask));
  show(15, kFieldCol, formatDigits(rec.numberOr(NAME_FAX, 0), kPhoneMask));
  show(16, kFieldCol, formatDigits(rec.numberOr(NAME_SSN, 0), kSsnMask));
  show(17, kFieldCol, rec.text(NAME_TYPE));
  show(18, kFieldCol, rec.text(NAME_ACCT_NO));
  show(19, kFieldCol, rec.text(NAME_TERMS));
  show(20, kFieldCol, rec.text(NAME_AUTO_CHECK));

  // The prompt replaces the key bar for one key.
  bool deleted = false;
  // Only F6 deletes; a deleteName that finds the name already gone also answers false.
  if (promptKey(env_, kConfirmNameDelete) == keys::kF6) deleted = deleteName(env_, rec);
  closeWindow();
  return deleted;
}

}  // namespace qrv
