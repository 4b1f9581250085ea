// QRV1020P, system set-up: the company record's working settings (the date the operation
// started, the fiscal calendar, the check form, the default accounts, the last vendor number,
// the accounting method and the six report headings). F9 saves and returns to the menu, F7
// prints the company information report, Esc Esc leaves without saving.
//
//    UPDATE SYSTEM INFO
//          ┌────────────────────[ SYSTEM INFORMATION ]──────────────────────┐
//          │          Date Operation Started: [01/15/1998] (mmddyear)       │
//          │            Fiscal Year End Year: [26] (yy)                     │
//          │           Fiscal Year End Month: [12] (mm)  (01-12)            │
//          │             Period Last Updated: [11] (mm)  (01-12)            │
//          │                      Check Type: [1]                           │
//          │  Default Checking Acct Ledger #: [01000](Main) [001](Detail)   │
//          │                   Last Vendor #: [00042]                       │
//          │               Accounting Method: [C] (Cash or Accrual)         │
//          │ Default Contract Labor Ledger #: [05300](Main) [000](Detail)   │  package "P" only
//          │                                                                │
//          │               Report Heading #1: [GREEN ACRES FARM         ]   │
//
// The save writes only the fields of this screen into the record as it then is on disk, and the
// last vendor number only when the operator changed it: a name added meanwhile by another
// operator keeps its number.

#include <optional>
#include <string>
#include <vector>

#include "common/company_rec.h"
#include "common/entry.h"
#include "common/frame.h"
#include "common/keybar.h"
#include "common/link_parms.h"
#include "common/window.h"
#include "platform/env.h"
#include "platform/field_accept.h"
#include "platform/program_control.h"
#include "setup/shared/company_setup.h"
#include "setup/shared/name_rules.h"

namespace qrv {
namespace {

using namespace company_setup;

constexpr int kF7 = 8;  // key number
constexpr int kFieldColumn = 45;
constexpr int llcc(int line, int column) { return line * 100 + column; }

enum FieldIndex {
  kStartDate = 0,
  kFyEndYear,
  kFyEndMonth,
  kLastPeriod,
  kCheckType,
  kBankMain,
  kBankDetail,
  kLastVendor,
  kAcctMethod,
  kLaborMain,
  kLaborDetail,
  kHeading1,
  kFieldCount = kHeading1 + kHeadings
};

class SystemSetup : public Program {
 public:
  explicit SystemSetup(Env& env) : env_(env) {}

  Transfer run(std::vector<Bytes> params) override {
    parms_ = params.empty() ? LinkParms{} : LinkParms::from(params[0]);
    adoptLinkParms(env_, parms_);
    rec_ = readCompany(env_);
    vendorAtStart_ = rec_.number(CO_LAST_VENDOR);
    packageP_ = rec_.text(CO_PKG_TYPE) == "P";

    showScreen();
    std::vector<EntryField> fields = declareFields();
    EntryOptions options{.noHelp = NoHelp::WithStop};
    options.extraKey = [&](int keyNumber, int, Nav nav) {
      if (keyNumber != kF7) return nav;
      printCompanyReport(env_, parms_, rec_);
      return Nav::Same;
    };
    EntryScreen screen(env_, fields, options);
    int at = kStartDate;
    while (true) {
      EntryStop stop = screen.run(at);
      if (stop.nav == Nav::Abort) return backToMenu(parms_);
      if (stop.nav == Nav::QuickSave) break;
      at = kStartDate;  // after the last heading the sequence starts again at the date
    }
    save();
    return backToMenu(parms_);
  }

 private:
  void showScreen() {
    env_.screen.clear();
    showFrame(env_.screen, parms_);
    env_.screen.display(102, "UPDATE SYSTEM INFO", attrs::kNormal);
    KeyBar bar;
    bar.set(1, caption::kHelp)
        .set(2, caption::kTop)
        .set(6, caption::kPrint)
        .set(7, caption::kQuickSave)
        .set(8, caption::kDoubleArrow)
        .set(9, caption::kBottom)
        .set(10, caption::kEscAbort);
    showKeyBar(env_.screen, bar);

    WindowRec window = titledWindow(4, 9, 18, 64, 26, "[ SYSTEM INFORMATION ]");
    windDsp(env_.screen, window);
    frame_ = static_cast<unsigned char>(window.winFrameColor);
    bright_ = static_cast<unsigned char>(window.winBrightColor);

    label(5, 20, "Date Operation Started: [");
    label(6, 22, "Fiscal Year End Year: [");
    label(7, 21, "Fiscal Year End Month: [");
    label(8, 23, "Period Last Updated: [");
    label(9, 32, "Check Type: [");
    label(10, 12, "Default Checking Acct Ledger #: [");
    label(11, 29, "Last Vendor #: [");
    label(12, 25, "Accounting Method: [");
    label(5, 55, "] (mmddyear)");
    label(6, 47, "] (yy)");
    label(7, 47, "] (mm)  (01-12)");
    label(8, 47, "] (mm)  (01-12)");
    label(9, 46, "]");
    label(10, 50, "](Main) [");
    label(10, 62, "](Detail)");
    label(11, 50, "]");
    label(12, 46, "] (Cash or Accrual)");
    env_.screen.display(llcc(12, 49), "C", bright_);
    env_.screen.display(llcc(12, 57), "A", bright_);
    if (packageP_) {
      label(13, 11, "Default Contract Labor Ledger #: [");
      label(13, 50, "](Main) [");
      label(13, 62, "](Detail)");
    }
    for (int i = 0; i < kHeadings; ++i) {
      label(15 + i, 25, "Report Heading #" + std::to_string(i + 1) + ": [");
      label(15 + i, 70, "]");
    }
  }

  void label(int line, int column, std::string_view text) {
    env_.screen.display(llcc(line, column), text, frame_);
  }

  // The fields, their values from the record and their checks; a value that passes its check is
  // stored in the record held in memory (the one F7 prints and F9 saves).
  std::vector<EntryField> declareFields() {
    std::vector<EntryField> fields(kFieldCount);
    auto place = [&](int field, int line, int column, int length, AcceptKind kind,
                     std::string value) {
      EntryField& f = fields[static_cast<std::size_t>(field)];
      f.place = FieldPlace{.llcc = llcc(line, column), .length = length, .kind = kind};
      f.value = padRight(value, static_cast<std::size_t>(length));
      env_.screen.display(f.place.llcc, f.value, frame_);
    };
    auto digits = [&](int field, int line, int column, int length, Field recordField) {
      place(field, line, column, length, AcceptKind::Digits,
            formatDigits(rec_.numberOr(recordField, 0), std::string(length, '9')));
      fields[static_cast<std::size_t>(field)].check = [this, recordField](EntryField& f, Nav) {
        const std::int64_t value = valueOfDigits(f.value);
        f.value = formatDigits(value, std::string(f.place.length, '9'));
        rec_.setNumber(recordField, value);
        return std::optional<std::string>();
      };
    };
    auto text = [&](int field, int line, int column, int length, Field recordField) {
      place(field, line, column, length, AcceptKind::Text, rec_.text(recordField));
      fields[static_cast<std::size_t>(field)].check = [this, recordField](EntryField& f, Nav) {
        rec_.setText(recordField, f.value);
        return std::optional<std::string>();
      };
    };

    // The date: eight digits typed, MM/DD/YYYY shown when the field is left.
    const std::int64_t date = rec_.numberOr(CO_START_DATE, 0);
    place(kStartDate, 5, kFieldColumn, 8, AcceptKind::Text, formatDigits(date, "99999999"));
    showDate(date);
    EntryField& dateField = fields[kStartDate];
    dateField.enter = [this] {
      env_.screen.display(llcc(5, kFieldColumn), std::string(10, ' '), frame_);
    };
    dateField.check = [this](EntryField& f, Nav) -> std::optional<std::string> {
      const DateCheck checked = checkStartDate(f.value);
      if (!checked.error.empty()) return std::string(checked.error);
      f.value = formatDigits(checked.mmddyyyy, "99999999");
      rec_.setNumber(CO_START_DATE, checked.mmddyyyy);
      showDate(checked.mmddyyyy);
      return std::nullopt;
    };

    // The fiscal year digits are kept as the two characters of the record.
    place(kFyEndYear, 6, kFieldColumn, 2, AcceptKind::Digits, rec_.text(CO_FY_END_YEAR));
    fields[kFyEndYear].check = [this](EntryField& f, Nav) {
      f.value = formatDigits(valueOfDigits(f.value), "99");
      rec_.setText(CO_FY_END_YEAR, f.value);
      return std::optional<std::string>();
    };
    auto month = [&](int field, int line, Field recordField) {
      place(field, line, kFieldColumn, 2, AcceptKind::Digits, rec_.text(recordField));
      fields[static_cast<std::size_t>(field)].check =
          [this, recordField](EntryField& f, Nav) -> std::optional<std::string> {
        const std::int64_t value = valueOfDigits(f.value);
        if (!validMonth(value)) return std::string(kInvalidMonth);
        f.value = formatDigits(value, "99");
        rec_.setText(recordField, f.value);
        return std::nullopt;
      };
    };
    month(kFyEndMonth, 7, CO_FY_END_MONTH);
    month(kLastPeriod, 8, CO_LAST_PERIOD);

    place(kCheckType, 9, kFieldColumn, 1, AcceptKind::Text, rec_.text(CO_CHECK_TYPE));
    fields[kCheckType].check = [this](EntryField& f, Nav) -> std::optional<std::string> {
      if (!validCheckType(f.value[0])) return std::string(kInvalidCheckType);
      rec_.setText(CO_CHECK_TYPE, f.value);
      return std::nullopt;
    };

    digits(kBankMain, 10, kFieldColumn, 5, CO_BANK_MAIN);
    digits(kBankDetail, 10, 59, 3, CO_BANK_DETAIL);
    digits(kLastVendor, 11, kFieldColumn, 5, CO_LAST_VENDOR);

    place(kAcctMethod, 12, kFieldColumn, 1, AcceptKind::Text, rec_.text(CO_ACCT_METHOD));
    fields[kAcctMethod].place.upperCase = true;
    fields[kAcctMethod].check = [this](EntryField& f, Nav) -> std::optional<std::string> {
      std::optional<char> method = accountingMethod(f.value[0]);
      if (!method) return std::string(kInvalidMethod);
      f.value = std::string(1, *method);
      rec_.setText(CO_ACCT_METHOD, f.value);
      return std::nullopt;
    };

    if (packageP_) {
      digits(kLaborMain, 13, kFieldColumn, 5, CO_LABOR_MAIN);
      digits(kLaborDetail, 13, 59, 3, CO_LABOR_DETAIL);
    } else {
      for (int field : {kLaborMain, kLaborDetail})
        fields[static_cast<std::size_t>(field)].skip = [] { return true; };
    }

    for (int i = 0; i < kHeadings; ++i)
      text(kHeading1 + i, 15 + i, kFieldColumn, kHeadingSize, CompanyRec::heading(i));
    return fields;
  }

  void showDate(std::int64_t mmddyyyy) {
    env_.screen.display(llcc(5, kFieldColumn), formatDigits(mmddyyyy, "99/99/9999"), frame_);
  }

  void save() {
    std::vector<Field> fields = {CO_START_DATE,  CO_FY_END_YEAR, CO_FY_END_MONTH,
                                 CO_LAST_PERIOD, CO_CHECK_TYPE,  CO_BANK_MAIN,
                                 CO_BANK_DETAIL, CO_ACCT_METHOD, CO_HEADINGS};
    if (packageP_) {
      fields.push_back(CO_LABOR_MAIN);
      fields.push_back(CO_LABOR_DETAIL);
    }
    // The last vendor number only as the operator's own choice: left alone, it stays as the
    // name programs have raised it on disk.
    if (rec_.number(CO_LAST_VENDOR) != vendorAtStart_) fields.push_back(CO_LAST_VENDOR);
    saveCompanyFields(env_, rec_, fields);
    parms_.setText(LP_ACCT_METHOD, rec_.text(CO_ACCT_METHOD));
  }

  Env& env_;
  LinkParms parms_;
  CompanyRec rec_;
  std::optional<std::int64_t> vendorAtStart_;
  bool packageP_ = false;
  unsigned char frame_ = attrs::kNormal;
  unsigned char bright_ = attrs::kHighlight;
};

}  // namespace

QRV_REGISTER_PROGRAM("QRV1020P", SystemSetup)

}  // namespace qrv
