// QRV1010P, company set-up: the company's name and address, tax identification, package type
// and type of operation, and the five security lines (operator, password, rank) in two windows
// of their own, where F5 and F6 also choose the system's two window colours. F9 saves and
// returns to the menu, F7 prints the company information report, Esc Esc leaves unsaved.
//
//         ┌─────────────────[ COMPANY INFORMATION ]──────────────────────┐
//         │                        Name: [GREEN ACRES FARM              ] │
//         │              Address Line 1: [RR 2 BOX 118                  ] │
//         │                    Zip Code: [68713-1234]                    │
//         │       Soc. Sec./Tax I.D. No: [123-45-6789]                   │
//         │         Custom Package Type: [A]                             │
//         │           Type of operation: [PR] Proprietorship             │
//         │     Security Passwords                                       │
//         │   Security Line: [ ]                                         │
//
// The save writes only this screen's fields into the record as it then is on disk, so a name
// or transaction number given out meanwhile by another operator keeps its counter. A password
// is typed without echo and never shown: the security choices show "****" for a line that has
// one.

#include <optional>
#include <string>
#include <vector>

#include "common/company_rec.h"
#include "common/entry.h"
#include "common/frame.h"
#include "common/keybar.h"
#include "common/link_parms.h"
#include "common/messages.h"
#include "common/passwords.h"
#include "common/window.h"
#include "platform/env.h"
#include "platform/field_accept.h"
#include "platform/program_control.h"
#include "setup/shared/company_setup.h"
#include "setup/shared/name_rules.h"

namespace qrv {
namespace {

using namespace company_setup;

constexpr int llcc(int line, int column) { return line * 100 + column; }

// Key numbers.
constexpr int kF5 = 6;
constexpr int kF6 = 7;
constexpr int kF7 = 8;

constexpr int kFieldColumn = 37;
constexpr int kCompanyColor = 26;

enum FieldIndex {
  kName = 0,
  kAddr1,
  kAddr2,
  kCity,
  kCounty,
  kState,
  kZip5,
  kZip4,
  kTax3,
  kTax2,
  kTax4,
  kPackage,
  kOperType,
  kSecurity,
  kFieldCount
};

constexpr std::string_view kPasswordRequired = "PASSWORD REQUIRED";
constexpr std::string_view kPasswordShown = "****";

// A help window that is open while the object lives (or until close()): the screen under it is
// saved, the window drawn, and its lines shown from `column`.
class HelpWindow {
 public:
  HelpWindow(Env& env, WindowRec window, const std::vector<std::string_view>& lines, int column)
      : env_(env), window_(std::move(window)) {
    winSavScrn(env_.screen, window_, tables_);
    windDsp(env_.screen, window_);
    const auto attr = static_cast<unsigned char>(window_.winFrameColor);
    for (std::size_t i = 0; i < lines.size(); ++i)
      env_.screen.display(llcc(window_.winRow + 1 + static_cast<int>(i), column), lines[i], attr);
  }
  ~HelpWindow() { close(); }
  HelpWindow(const HelpWindow&) = delete;
  HelpWindow& operator=(const HelpWindow&) = delete;
  void close() {
    if (open_) winErasScrn(env_.screen, window_, tables_);
    open_ = false;
  }

 private:
  Env& env_;
  WindowRec window_;
  WinSaveTables tables_;
  bool open_ = true;
};

KeyBar companyKeyBar() {
  KeyBar bar;
  bar.set(1, caption::kHelp)
      .set(2, caption::kTop)
      .set(6, caption::kPrint)
      .set(7, caption::kQuickSave)
      .set(9, caption::kBottom)
      .set(10, caption::kEscAbort);
  return bar;
}

// The security windows' own hints: the two colours and the way back.
KeyBar securityKeyBar() {
  KeyBar bar;
  bar.set(5, "F5=BGRD").set(6, "F6=BORD").set(10, "ESC=RET");
  return bar;
}

// The next window colour by F5 (+16, the background) or F6 (+1, the foreground): above 128 the
// colour wraps round by 128, so eight F5 bring the background back.
int nextColor(int color, int step) {
  int next = windowColor(color) + step;
  if (next > 128) next -= 128;
  return next;
}

class CompanySetup : public Program {
 public:
  explicit CompanySetup(Env& env) : env_(env) {}

  Transfer run(std::vector<Bytes> params) override {
    parms_ = params.empty() ? LinkParms{} : LinkParms::from(params[0]);
    adoptLinkParms(env_, parms_);
    rec_ = readCompany(env_);
    // A record whose colours hold 0 shows them, and keeps them once saved, as 65.
    rec_.setNumber(CO_COLOR_1, windowColor(rec_.number(CO_COLOR_1)));
    rec_.setNumber(CO_COLOR_2, windowColor(rec_.number(CO_COLOR_2)));
    operType_ = operationByNumber(rec_.number(CO_OPER_TYPE));

    showScreen();
    fields_ = declareFields();
    EntryOptions options{.noHelp = NoHelp::WithStop};
    options.extraKey = [this](int keyNumber, int field, Nav nav) {
      return afterAccept(keyNumber, field, nav);
    };
    EntryScreen screen(env_, fields_, options);
    while (true) {
      EntryStop stop = screen.run(kName);
      if (stop.nav == Nav::Abort) return backToMenu(parms_);
      if (stop.nav == Nav::QuickSave) break;
      // After the security lines the sequence starts again at the name.
    }
    save();
    return backToMenu(parms_);
  }

 private:
  // ---- The company window ---------------------------------------------------------------------

  void showScreen() {
    env_.screen.clear();
    showFrame(env_.screen, parms_);
    showKeyBar(env_.screen, companyKeyBar());

    WindowRec window = titledWindow(6, 9, 15, 64, kCompanyColor, "[ COMPANY INFORMATION ]");
    windDsp(env_.screen, window);
    frame_ = static_cast<unsigned char>(window.winFrameColor);
    struct Label {
      int line, length;
      std::string_view text;
    };
    constexpr Label labels[] = {
        {7, 30, "Name: ["},
        {8, 30, "Address Line 1: ["},
        {9, 30, "Address Line 2: ["},
        {10, 30, "City: ["},
        {11, 15, "County: ["},
        {12, 2, "State: ["},
        {13, 10, "Zip Code: ["},
        {14, 11, "Soc. Sec./Tax I.D. No: ["},
        {15, 1, "Custom Package Type: ["},
        {16, 2, "Type of operation: ["},
    };
    for (const Label& l : labels) {
      env_.screen.display(llcc(l.line, kFieldColumn - static_cast<int>(l.text.size())), l.text,
                          frame_);
      env_.screen.display(llcc(l.line, kFieldColumn + l.length), "]", frame_);
    }
    env_.screen.display(llcc(13, 42), "-", frame_);
    env_.screen.display(llcc(14, 40), "-", frame_);
    env_.screen.display(llcc(14, 43), "-", frame_);
    env_.screen.display(llcc(17, 15), "Security Passwords", frame_);
    env_.screen.display(llcc(18, 13), "Security Line: [", frame_);
    env_.screen.display(llcc(18, 30), "]", frame_);
  }

  std::vector<EntryField> declareFields() {
    std::vector<EntryField> fields(kFieldCount);
    auto place = [&](int field, int line, int column, int length, AcceptKind kind,
                     std::string value, bool moveOnWhenFull = false) {
      EntryField& f = fields[static_cast<std::size_t>(field)];
      f.place = FieldPlace{.llcc = llcc(line, column),
                           .length = length,
                           .kind = kind,
                           .moveOnWhenFull = moveOnWhenFull};
      f.value = padRight(value, static_cast<std::size_t>(length));
      env_.screen.display(f.place.llcc, f.value, frame_);
    };
    place(kName, 7, kFieldColumn, 30, AcceptKind::Text, rec_.text(CO_NAME));
    place(kAddr1, 8, kFieldColumn, 30, AcceptKind::Text, rec_.text(CO_ADDR_1));
    place(kAddr2, 9, kFieldColumn, 30, AcceptKind::Text, rec_.text(CO_ADDR_2));
    place(kCity, 10, kFieldColumn, 30, AcceptKind::Text, rec_.text(CO_CITY));
    place(kCounty, 11, kFieldColumn, 15, AcceptKind::Text, rec_.text(CO_COUNTY));
    place(kState, 12, kFieldColumn, 2, AcceptKind::Text, rec_.text(CO_STATE));
    // The zip code (5 and 4) and the tax id (3, 2 and 4) as groups of digits; a full group
    // moves on to the next.
    const std::string zip = formatDigits(rec_.numberOr(CO_ZIP, 0), kZipMask);
    place(kZip5, 13, 37, 5, AcceptKind::Digits, zip.substr(0, 5), true);
    place(kZip4, 13, 43, 4, AcceptKind::Digits, zip.substr(6, 4));
    const std::string tax = formatDigits(rec_.numberOr(CO_TAX_ID, 0), kSsnMask);
    place(kTax3, 14, 37, 3, AcceptKind::Digits, tax.substr(0, 3), true);
    place(kTax2, 14, 41, 2, AcceptKind::Digits, tax.substr(4, 2), true);
    place(kTax4, 14, 44, 4, AcceptKind::Digits, tax.substr(7, 4));

    place(kPackage, 15, kFieldColumn, 1, AcceptKind::Text, rec_.text(CO_PKG_TYPE));
    fields[kPackage].place.upperCase = true;
    fields[kPackage].check = [](EntryField& f, Nav) -> std::optional<std::string> {
      if (!validPackageType(f.value[0])) return std::string(kInvalidPackageType);
      return std::nullopt;
    };
    fields[kPackage].help = [this] {
      std::vector<std::string_view> lines(kPackageHelp.begin(), kPackageHelp.end());
      openHelp(
          titledWindow(4, 27, 6, 32, windowColor(parms_.number(LP_COLOR_1)), "[ CODE CHOICES ]"),
          lines, 34);
      return true;
    };

    place(kOperType, 16, kFieldColumn, 2, AcceptKind::Text,
          operType_ ? std::string(operType_->code) : std::string());
    showOperationDescription();
    fields[kOperType].skip = [this] { return fields_[kPackage].value[0] == 'F'; };
    fields[kOperType].enter = [this] {
      // A type not yet given: its help at once, closed again after this accept.
      if (!operType_ && !help_) {
        openTypeHelp();
        helpJustOpened_ = false;
      }
    };
    fields[kOperType].help = [this] {
      if (!help_) openTypeHelp();
      helpJustOpened_ = true;  // open (or kept open) for the accept that follows
      return true;
    };

    place(kSecurity, 18, 29, 1, AcceptKind::Digits, " ");
    fields[kSecurity].enter = [this] {
      fields_[kSecurity].value = " ";
      if (!securityWindow_) openSecurityChoices();
    };
    return fields;
  }

  // After every accept of the company window (and its help): the key the screen handles
  // itself, and what becomes of the help window and the security choices.
  Nav afterAccept(int keyNumber, int field, Nav nav) {
    // A help window closes after the accept that follows its opening.
    if (help_ && !helpJustOpened_) closeHelp();
    helpJustOpened_ = false;

    if (field == kOperType && nav != Nav::Abort) {
      // The two characters in any of the four letter-case forms; anything else clears the type.
      operType_ = operationByCode(fields_[kOperType].value);
      fields_[kOperType].value = operType_ ? std::string(operType_->code) : std::string("  ");
      env_.screen.display(fields_[kOperType].place.llcc, fields_[kOperType].value, frame_);
      showOperationDescription();
    }
    if (keyNumber == kF7) {
      printCompanyReport(env_, parms_, recordOfFields());
      return Nav::Same;
    }
    if (field != kSecurity) return nav;
    return afterSecurityDigit(keyNumber, nav);
  }

  void showOperationDescription() {
    env_.screen.display(llcc(16, 41), padRight(operType_ ? operType_->description : "", 30),
                        frame_);
  }

  void openHelp(WindowRec window, const std::vector<std::string_view>& lines, int column) {
    help_.emplace(env_, std::move(window), lines, column);
    helpJustOpened_ = true;
  }

  void openTypeHelp() {
    std::vector<std::string_view> lines;
    for (const OperationType& type : kOperationTypes) {
      lines.push_back(type.help);
      if (!type.helpContinued.empty()) lines.push_back(type.helpContinued);
    }
    openHelp(
        titledWindow(7, 40, 12, 32, windowColor(parms_.number(LP_COLOR_2)), "[ TYPE CHOICES ]"),
        lines, 41);
  }

  void closeHelp() {
    help_.reset();
    helpJustOpened_ = false;
  }

  // The record as the screen holds it: the fields over the record read at the start, with the
  // security lines and colours as changed in their windows.
  CompanyRec recordOfFields() const {
    CompanyRec rec = rec_;
    auto value = [&](int field) { return fields_[static_cast<std::size_t>(field)].value; };
    rec.setText(CO_NAME, value(kName));
    rec.setText(CO_ADDR_1, value(kAddr1));
    rec.setText(CO_ADDR_2, value(kAddr2));
    rec.setText(CO_CITY, value(kCity));
    rec.setText(CO_COUNTY, value(kCounty));
    rec.setText(CO_STATE, value(kState));
    rec.setNumber(CO_ZIP, valueOfDigits(value(kZip5)) * 10000 + valueOfDigits(value(kZip4)));
    rec.setNumber(CO_TAX_ID, valueOfDigits(value(kTax3)) * 1000000 +
                                 valueOfDigits(value(kTax2)) * 10000 + valueOfDigits(value(kTax4)));
    rec.setText(CO_PKG_TYPE, value(kPackage));
    rec.setNumber(CO_OPER_TYPE, operType_ ? operType_->number : 0);
    return rec;
  }

  // The record's fields and the new passwords' hashes commit together.
  void save() {
    CompanyRec rec = recordOfFields();
    UnitOfWork unit(env_.store);
    saveCompanyFields(env_, rec,
                      {CO_NAME, CO_ADDR_1, CO_ADDR_2, CO_CITY, CO_COUNTY, CO_STATE, CO_ZIP,
                       CO_TAX_ID, CO_PKG_TYPE, CO_OPER_TYPE, CO_SECURITY, CO_COLOR_1, CO_COLOR_2});
    if (!passwords_.empty()) writePasswords(env_, passwords_);
    unit.commit();
    parms_.setNumber(LP_COLOR_1, rec.numberOr(CO_COLOR_1, kDefaultWindowColor));
    parms_.setNumber(LP_COLOR_2, rec.numberOr(CO_COLOR_2, kDefaultWindowColor));
    parms_.setText(LP_PKG_TYPE, rec.text(CO_PKG_TYPE));
  }

  // ---- The security lines ---------------------------------------------------------------------

  // The security choices: the five lines, their operators and "****" for a set password.
  void openSecurityChoices() {
    WindowRec window =
        titledWindow(4, 27, 7, 32, windowColor(rec_.number(CO_COLOR_1)), "[ SECURITY CHOICES ]");
    std::vector<std::string> lines;
    for (int line = 0; line < kSecurityLines; ++line)
      lines.push_back(" " + std::to_string(line + 1) + " " +
                      rec_.text(CompanyRec::securityField(SEC_LAST_NAME, line)) + " " +
                      std::string(hasPassword(line) ? kPasswordShown : "    "));
    securityWindow_.emplace(env_, window, std::vector<std::string_view>(lines.begin(), lines.end()),
                            29);
    env_.screen.display(llcc(19, 14), "Enter # of the Security Code to change ", frame_);
    showKeyBar(env_.screen, securityKeyBar());
  }

  void closeSecurityChoices() {
    securityWindow_.reset();
    env_.screen.display(llcc(19, 14), std::string(39, ' '), frame_);
    showKeyBar(env_.screen, companyKeyBar());
  }

  // The digit of the security line field: F5 and F6 change the first colour, 1 to 5 edit that
  // line, 0 (or none) closes the window and goes on by the navigation code, 6 to 9 beep.
  Nav afterSecurityDigit(int keyNumber, Nav nav) {
    if (nav == Nav::Abort) {
      closeSecurityChoices();
      return nav;
    }
    if (keyNumber == kF5 || keyNumber == kF6) {
      rec_.setNumber(CO_COLOR_1, nextColor(static_cast<int>(rec_.numberOr(CO_COLOR_1, 0)),
                                           keyNumber == kF5 ? 16 : 1));
      closeSecurityChoices();
      return Nav::Same;
    }
    if (nav == Nav::Same) return nav;
    const char digit = fields_[kSecurity].value[0];
    if (digit >= '1' && digit <= '5') {
      closeSecurityChoices();
      editSecurityLine(digit - '1');
      return Nav::Same;
    }
    if (digit >= '6' && digit <= '9') {
      beep9987(env_);
      return Nav::Same;
    }
    closeSecurityChoices();
    return nav;
  }

  bool hasPassword(int line) const { return qrv::hasPassword(rec_, line); }

  // The security information window of line `line` (0-4): last name, first name, password
  // (typed without echo; left empty it stays as it is) and rank. Moving on from the rank, or
  // back from the last name, puts the line into the record held in memory; Esc Esc leaves it as
  // it was.
  void editSecurityLine(int line) {
    auto fieldOf = [line](Field f) { return CompanyRec::securityField(f, line); };
    struct Part {
      int line;
      std::string_view label;
      FieldPlace place;
      std::string value;
    };
    std::vector<Part> parts = {
        {14, "Last Name: [", {.llcc = 1429, .length = 15}, rec_.text(fieldOf(SEC_LAST_NAME))},
        {15, "First Name: [", {.llcc = 1529, .length = 10}, rec_.text(fieldOf(SEC_FIRST_NAME))},
        {16, "Password: [", {.llcc = 1629, .length = 4, .kind = AcceptKind::NoEcho}, "    "},
        {17, "Security Rank: [", {.llcc = 1729, .length = 1}, rec_.text(fieldOf(SEC_RANK))},
    };
    enum { kLast = 0, kFirst, kPassword, kRank };

    WinSaveTables tables;
    std::optional<WindowRec> window;
    auto draw = [&] {
      if (window) winErasScrn(env_.screen, *window, tables);
      window = titledWindow(13, 2, 6, 64, windowColor(rec_.number(CO_COLOR_2)),
                            "[ SECURITY INFORMATION ]");
      winSavScrn(env_.screen, *window, tables);
      windDsp(env_.screen, *window);
      const auto attr = static_cast<unsigned char>(window->winFrameColor);
      for (const Part& p : parts) {
        env_.screen.display(llcc(p.line, 29 - static_cast<int>(p.label.size())), p.label, attr);
        env_.screen.display(llcc(p.line, 29 + p.place.length), "]", attr);
        if (p.place.kind != AcceptKind::NoEcho)
          env_.screen.display(p.place.llcc, padRight(p.value, p.place.length), attr);
      }
      const bool passwordSet = !isBlank(parts[kPassword].value) || hasPassword(line);
      env_.screen.display(parts[kPassword].place.llcc,
                          std::string(passwordSet ? kPasswordShown : "    "), attr);
    };
    draw();
    showKeyBar(env_.screen, securityKeyBar());

    // Where the line is not yet right to keep: the field to go back to, and why.
    auto refusal = [&]() -> std::optional<std::pair<int, std::string_view>> {
      const bool named = !isBlank(parts[kLast].value) || !isBlank(parts[kFirst].value);
      const bool typed = !isBlank(parts[kPassword].value);
      if (!named && !typed && !hasPassword(line)) return std::nullopt;  // an unused line
      if (!validRank(parts[kRank].value[0])) return std::make_pair(kRank, kInvalidRank);
      if (named && !typed && !hasPassword(line))
        return std::make_pair(kPassword, kPasswordRequired);
      return std::nullopt;
    };

    int at = kLast;
    bool keep = false;
    while (true) {
      Part& part = parts[static_cast<std::size_t>(at)];
      int keyNumber = acceptField(env_, part.place, part.value);
      Nav nav = accept940(env_, keyNumber, NoHelp::WithStop);
      if (at == kPassword && !isBlank(part.value))
        env_.screen.display(part.place.llcc, std::string(kPasswordShown),
                            static_cast<unsigned char>(window->winFrameColor));
      if (keyNumber == kF5 || keyNumber == kF6) {
        rec_.setNumber(CO_COLOR_2, nextColor(static_cast<int>(rec_.numberOr(CO_COLOR_2, 0)),
                                             keyNumber == kF5 ? 16 : 1));
        draw();
        continue;
      }
      if (nav == Nav::Abort) break;
      if (nav == Nav::Same) continue;
      const bool unused = isBlank(parts[kLast].value) && isBlank(parts[kFirst].value) &&
                          isBlank(parts[kPassword].value) && !hasPassword(line);
      if (at == kRank && nav != Nav::Previous && !unused && !validRank(part.value[0])) {
        err900(env_, kInvalidRank);
        continue;
      }
      int next = at;
      bool ends = false;
      switch (nav) {
        case Nav::First:
        case Nav::QuickSave:
          next = kLast;
          break;
        case Nav::Last:
          next = kRank;
          break;
        case Nav::Previous:
          ends = at == kLast;
          next = at - 1;
          break;
        default:
          ends = at == kRank;
          next = at + 1;
          break;
      }
      if (!ends) {
        at = next;
        continue;
      }
      if (auto refused = refusal()) {
        err900(env_, refused->second);
        at = refused->first;
        continue;
      }
      keep = true;
      break;
    }
    winErasScrn(env_.screen, *window, tables);
    if (!keep) return;
    rec_.setText(fieldOf(SEC_LAST_NAME), parts[kLast].value);
    rec_.setText(fieldOf(SEC_FIRST_NAME), parts[kFirst].value);
    rec_.setText(fieldOf(SEC_RANK), parts[kRank].value);
    const bool named = !isBlank(parts[kLast].value) || !isBlank(parts[kFirst].value);
    // The password typed is hashed now and written with the save; the record keeps only its
    // mark. Left empty, the line keeps its password; an unused line keeps none.
    if (!isBlank(parts[kPassword].value)) {
      passwords_.set(rec_, line, parts[kPassword].value);
    } else if (!named && hasPassword(line)) {
      passwords_.set(rec_, line, "");
    }
  }

  Env& env_;
  LinkParms parms_;
  CompanyRec rec_;
  std::vector<EntryField> fields_;
  const OperationType* operType_ = nullptr;
  unsigned char frame_ = attrs::kNormal;
  std::optional<HelpWindow> help_;
  bool helpJustOpened_ = false;
  std::optional<HelpWindow> securityWindow_;
  PasswordChanges passwords_;  // typed in the security window, written only by the save
};

}  // namespace

QRV_REGISTER_PROGRAM("QRV1010P", CompanySetup)

}  // namespace qrv
