// QRV2070P: the transaction history, the menu's Transactions / History. The saved transactions
// of any fiscal year whose files are on disk, posted or not, never changed here:
//
//   ┌──────[ SELECTION CHOICES ]───────────┐
//   │             History Year: [27]       │
//   │                                      │
//   │ All Transactions By Date: [00] (mm)  │
//   │     Transactions By Name: [     ]    │
//   │     Transactions by Type: [  ]       │
//
// by date from a month on (kind 1), by name (2), non-cash from a number (3), or the deposits (4)
// or checks (5) of one bank account from a number. A non-cash transaction shows one line per
// detail in the list itself; Enter on a deposit or check hands it to its correction program
// view-only (LP-REQUEST "7"), which comes back to a fresh start of this program. The files are
// open for input only while a list is on the screen.

#include <optional>
#include <string>
#include <vector>

#include "common/company_rec.h"
#include "common/data_files.h"
#include "common/entry.h"
#include "common/fiscal_recs.h"
#include "common/frame.h"
#include "common/keybar.h"
#include "common/link_parms.h"
#include "common/messages.h"
#include "common/name_rec.h"
#include "common/window.h"
#include "platform/env.h"
#include "platform/field_accept.h"
#include "platform/program_control.h"
#include "transactions/form/lookups.h"
#include "transactions/shared/selection.h"
#include "transactions/shared/transaction_list.h"

namespace qrv {

namespace {

using txnlist::ListEntry;
using txnlist::TransactionReader;

constexpr std::string_view kDetailAlreadyShown = "DETAIL ALREADY SHOWN";
constexpr std::string_view kInvalidYear = "INVALID YEAR";
constexpr std::string_view kInvalidMonth = "INVALID MONTH";

constexpr int kSelectionColor = 0x1A;
constexpr int kF5 = 6;  // the key number of F5
constexpr int kNumberLength = 7;
constexpr int kCodeLength = 6;
constexpr int kNameCodeLength = 5;

constexpr int kYearLlcc = 631;
constexpr int kMonthLlcc = 831;
constexpr int kNameLlcc = 931;
constexpr int kTypeLlcc = 1031;

enum Kind { kByDate = 1, kByName, kNonCash, kDeposits, kChecks };
// The type list's items and what each makes of the type field.
const std::vector<std::string> kTypeItems = {"DEPOSIT", "CHECK", "NON CASH"};
const std::vector<std::string> kTypeCodes = {"DP", "CK", "NC"};

KeyBar historyKeyBar() { return txnlist::selectionKeyBar().set(5, caption::kSearch); }

KeyBar listKeyBar() {
  return KeyBar()
      .set(1, caption::kHelp)
      .set(2, caption::kPgUpTop)
      .set(3, caption::kPgDnBottom)
      .set(8, caption::kDoubleArrow)
      .set(10, caption::kEscAbort);
}

// "YEAR yy  FILE NOT FOUND".
std::string yearFileNotFound(std::string_view yy) {
  std::string message = "YEAR     FILE NOT FOUND";
  message.replace(5, 2, padRight(yy, 2));
  return message;
}

class History : public Program {
 public:
  explicit History(Env& env) : env_(env), bank_(env, parms_, company_) {}

  Transfer run(std::vector<Bytes> params) override {
    if (params.empty() || params[0].size() < LinkParms::kSize)
      throw RunEnded{1, "QRV2070P started without LINK-PARMS"};
    parms_ = LinkParms::from(params[0]);
    adoptLinkParms(env_, parms_);
    color1_ = windowColor(parms_.number(LP_COLOR_1));
    company_ = readCompany(env_);
    year_ = fiscalYearOf(env_, company_);
    fyEndMonth_ = static_cast<int>(company_.numberOr(CO_FY_END_MONTH, 12));

    env_.screen.clear();
    showFrame(env_.screen, parms_);
    drawSelection();
    return selection();
  }

 private:
  // ---- Selection window ------------------------------------------------------------------------

  void drawSelection() {
    WindowRec window = titledWindow(5, 2, 10, 40, kSelectionColor, "[ SELECTION CHOICES ]");
    windDsp(env_.screen, window);
    attr_ = static_cast<unsigned char>(window.winFrameColor);
    env_.screen.display(616, "History Year: [  ]", attr_);
    env_.screen.display(804, "All Transactions By Date: [  ] (mm)", attr_);
    env_.screen.display(908, "Transactions By Name: [     ]", attr_);
    env_.screen.display(1008, "Transactions by Type: [  ]", attr_);
    env_.screen.display(kYearLlcc, year_, attr_);
    env_.screen.display(kMonthLlcc, month_, attr_);
    env_.screen.display(kNameLlcc, padRight(nameCode_, kNameCodeLength), attr_);
    env_.screen.display(kTypeLlcc, padRight(type_, 2), attr_);
    showKeyBar(env_.screen, historyKeyBar());
  }

  int accept(int llcc, int length, std::string& value, AcceptKind kind = AcceptKind::Text) {
    value = padRight(value, static_cast<std::size_t>(length));
    const int key = acceptField(
        env_, FieldPlace{.llcc = llcc, .length = length, .kind = kind, .upperCase = true}, value);
    env_.screen.display(llcc, value, attr_);
    return key;
  }

  enum class Step { Year, Month, Name, Type, NonCashNumber, Bank };

  // The selection fields; ends on Esc (to the menu) or on a hand-over to a correction.
  Transfer selection() {
    Step step = Step::Year;
    while (true) {
      std::optional<int> key;
      switch (step) {
        case Step::Year:
          key = accept(kYearLlcc, 2, year_, AcceptKind::Digits);
          if (*key == keynum::kEsc) return toMenu();
          if (!isTwoDigitYear(year_)) {
            err900(env_, kInvalidYear);
            break;
          }
          step = Step::Month;
          break;
        case Step::Month:
          key = accept(kMonthLlcc, 2, month_, AcceptKind::Digits);
          if (*key == keynum::kEsc) return toMenu();
          if (*key == keynum::kBackOut) {
            step = Step::Year;
            break;
          }
          if (valueOfDigits(month_) > 12 || month_.find(' ') != std::string::npos) {
            err900(env_, kInvalidMonth);
            break;
          }
          if (*key == kF5 || month_ != "00") {
            if (auto t = list(kByDate)) return *t;
            step = Step::Year;
            break;
          }
          step = Step::Name;
          break;
        case Step::Name:
          key = accept(kNameLlcc, kNameCodeLength, nameCode_);
          if (*key == keynum::kEsc) return toMenu();
          if (*key == keynum::kBackOut) {
            step = Step::Month;
            break;
          }
          if (*key == kF5 || !isBlank(nameCode_)) {
            if (!lookUpName()) {
              nameCode_.clear();
              env_.screen.display(kNameLlcc, padRight(nameCode_, kNameCodeLength), attr_);
              step = Step::Type;
              break;
            }
            if (auto t = list(kByName)) return *t;
            step = Step::Year;
            break;
          }
          step = Step::Type;
          break;
        case Step::Type: {
          type_.clear();
          key = accept(kTypeLlcc, 2, type_);
          if (*key == keynum::kEsc) return toMenu();
          if (*key == keynum::kBackOut) {
            step = Step::Name;
            break;
          }
          if (*key != kF5 && isBlank(type_)) {
            step = Step::Year;
            break;
          }
          std::optional<int> chosen = txnlist::pickType(env_, color1_, kTypeItems, 0);
          type_ = chosen ? kTypeCodes[static_cast<std::size_t>(*chosen)] : "";
          drawSelection();
          // The fields after the type list keep its key bar.
          showKeyBar(env_.screen, txnlist::selectionKeyBar());
          if (!chosen)
            step = Step::Year;
          else
            step = type_ == "NC" ? Step::NonCashNumber : Step::Bank;
          break;
        }
        case Step::NonCashNumber:
          env_.screen.display(1105, "Begining Transaction No: [       ]", attr_);
          key = acceptNumber(1131);
          if (*key == keynum::kEsc) return toMenu();
          if (*key == keynum::kBackOut) {
            drawSelection();
            step = Step::Name;
            break;
          }
          if (auto t = list(kNonCash)) return *t;
          step = Step::Year;
          break;
        case Step::Bank: {
          bank_.presetDefault();
          showBank();
          env_.screen.display(1111, "Bank Account Code: [      ]", attr_);
          std::string code = padRight(bank_.code(), kCodeLength);
          const std::string shown = code;
          key = accept(1131, kCodeLength, code);
          if (*key == keynum::kEsc) return toMenu();
          if (*key == keynum::kBackOut) {
            drawSelection();
            step = Step::Type;
            break;
          }
          if (*key == kF5 || code != shown) bank_.lookUp(code);
          showBank();
          env_.screen.display(1305, "Begining Transaction No: [       ]", attr_);
          key = acceptNumber(1331);
          if (*key == keynum::kEsc) return toMenu();
          if (*key == keynum::kBackOut) {
            drawSelection();
            step = Step::Type;
            break;
          }
          if (auto t = list(type_ == "DP" ? kDeposits : kChecks)) return *t;
          step = Step::Year;
          break;
        }
      }
    }
  }

  void showBank() {
    env_.screen.display(1131, padRight(bank_.code(), kCodeLength), attr_);
    env_.screen.display(1204, padRight(bank_.description(), 30), attr_);
  }

  int acceptNumber(int llcc) {
    std::string digits(kNumberLength, '0');
    const int key = accept(llcc, kNumberLength, digits, AcceptKind::Digits);
    beginning_ = valueOfDigits(digits);
    return key;
  }

  // The name look-up from the code typed; false when it gave no name.
  bool lookUpName() {
    NameRec name;
    name.setText(NAME_NO, "000000000");
    name.setText(NAME_TEXT, padRight(nameCode_, kNameCodeLength) + " ");
    if (!txn::lookUpName(env_, parms_, company_, name, ' ', 'S')) return false;
    nameNumber_ = payeeNumber(valueOfDigits(name.text(NAME_NO)));
    return true;
  }

  Transfer toMenu() {
    return Transfer::chain("QRV0000P", {ByteVector(parms_.data.begin(), parms_.data.end())});
  }

  // ---- The list --------------------------------------------------------------------------------

  // The fiscal period of the month typed; month 00 the whole year.
  int periodOfMonth() const {
    const int month = static_cast<int>(valueOfDigits(month_));
    if (month == 0) return 0;
    return month > fyEndMonth_ ? month - fyEndMonth_ : month + 12 - fyEndMonth_;
  }

  txnlist::ListQuery listQuery(int kind) const {
    switch (kind) {
      case kByDate:
        return txnlist::historyByDate(year_, periodOfMonth());
      case kByName:
        return txnlist::historyByName(year_, nameNumber_);
      case kNonCash:
        return txnlist::historyByType(year_, kTxnNonCash, 0, beginning_);
      default:
        return txnlist::historyByType(year_, kind == kDeposits ? kTxnDeposit : kTxnCheck,
                                      bank_.number(), beginning_);
    }
  }

  // The list until Esc (nothing: the selection again) or the hand-over to a correction.
  std::optional<Transfer> list(int kind) {
    TransactionReader reader(env_, listQuery(kind));
    const TransactionReader::Opened opened = reader.open();
    if (opened != TransactionReader::Opened::Ok) {
      err900(env_, opened == TransactionReader::Opened::NoFile ? yearFileNotFound(year_)
                                                               : txnlist::kNoTransactionFound);
      drawSelection();
      return std::nullopt;
    }
    txnlist::ListWindow window(env_, color1_, reader);
    while (true) {
      const txnlist::ListWindow::Choice choice = window.run(listKeyBar());
      if (choice.key == keys::kEsc) {
        window.close();
        nameCode_.clear();
        drawSelection();
        return std::nullopt;
      }
      // Enter on "NO TRANSACTIONS REMAINING" names no transaction: nothing happens.
      if (choice.key != keys::kEnter || !choice.entry) continue;
      if (choice.entry->type == kTxnNonCash) {
        err900(env_, kDetailAlreadyShown);
      } else if (choice.entry->type != kTxnDeposit && choice.entry->type != kTxnCheck) {
        err900(env_, txnlist::kTransSourceTypeError);
      } else {
        return viewOnly(*choice.entry);
      }
    }
  }

  // The hand-over to the correction program, view-only: LINK-PARMS with LP-REQUEST "7", the
  // header key and the history year.
  Transfer viewOnly(const ListEntry& entry) {
    LinkParms parms = parms_;
    parms.setText(LP_REQUEST, "7");
    const char* entryName = entry.type == kTxnDeposit ? "QRV2061P" : "QRV2062P";
    return Transfer::chain(entryName, {ByteVector(parms.data.begin(), parms.data.end()),
                                       ByteVector(entry.key.begin(), entry.key.end()),
                                       ByteVector(year_.begin(), year_.end())});
  }

  Env& env_;
  LinkParms parms_;
  CompanyRec company_;
  txnlist::BankChoice bank_;
  int color1_ = 65;
  int fyEndMonth_ = 12;
  unsigned char attr_ = attrs::kNormal;
  std::string year_;
  std::string month_ = "00";
  std::string nameCode_;
  std::string type_;
  std::int64_t nameNumber_ = 0;
  std::int64_t beginning_ = 0;
};

}  // namespace

QRV_REGISTER_PROGRAM("QRV2070P", History)

}  // namespace qrv
