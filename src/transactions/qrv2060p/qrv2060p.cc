// QRV2060P: the void and correct list, the menu's Transactions / Void/Correct. The operator picks
// the kind of transactions (all, deposits or checks of one bank account, non-cash) and a
// beginning number; the list shows the unposted transactions, those of the open period on:
//
//   ┌───────────────────────[ TRANSACTION LIST ]───────────────────────┐
//   │ DP 000104 03/14/27 GRAIN ELEVATOR CO-OP               250.00     │
//   │ CK 001041 03/15/27 VOIDED TRANSACTION                    .00     │
//
// F6 F6 voids the highlighted transaction, Alt-F6 Alt-F6 deletes it (each one unit of work with
// the bank balances, take_out.h); Enter hands a deposit or a check over to its correction
// program (QRV2061P, QRV2062P), which comes back here. With CO-ADJUST-FLAG "Y" the list reads the
// year-end adjusting files of period 12 instead.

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
#include "common/window.h"
#include "platform/env.h"
#include "platform/field_accept.h"
#include "platform/program_control.h"
#include "transactions/qrv2060p/take_out.h"
#include "transactions/shared/selection.h"
#include "transactions/shared/transaction_list.h"

namespace qrv {

namespace {

using txnlist::ListEntry;
using txnlist::TransactionReader;

constexpr std::string_view kCannotChangeVoided = "CANNOT CHANGE VOIDED REC";
constexpr std::string_view kCannotChangeNonCash = "CANNOT CHANGE N-CASH REC";
// In adjusting mode the list shows the adjusting files, which the corrections do not open.
constexpr std::string_view kCannotChangeAdjusting = "CANNOT CHANGE ADJUST REC";
constexpr std::string_view kReEnterCheck = "RE-ENTER CHECK # ";
constexpr std::string_view kVoidCaption = "F6=VOID";

constexpr int kSelectionColor = 0x1A;
constexpr int kNumberLength = 7;
constexpr int kCodeLength = 6;
constexpr int kF5 = 6;  // the key number of F5

enum Kind { kAll = 0, kDeposits, kChecks, kNonCash };
const std::vector<std::string> kTypeItems = {"ALL TXNS", "DEPOSITS", "CHECKS", "NON CASH"};

KeyBar listKeyBar() {
  return KeyBar()
      .set(1, caption::kHelp)
      .set(2, caption::kPgUpTop)
      .set(3, caption::kPgDnBottom)
      .set(6, kVoidCaption)
      .set(8, caption::kDoubleArrow)
      .set(10, caption::kEscAbort);
}

// The type of the transactions a kind lists; space for all.
char typeOf(int kind) {
  switch (kind) {
    case kDeposits:
      return kTxnDeposit;
    case kChecks:
      return kTxnCheck;
    case kNonCash:
      return kTxnNonCash;
    default:
      return ' ';
  }
}

class VoidCorrectList : public Program {
 public:
  explicit VoidCorrectList(Env& env) : env_(env), bank_(env, parms_, company_) {}

  Transfer run(std::vector<Bytes> params) override {
    if (params.empty() || params[0].size() < LinkParms::kSize)
      throw RunEnded{1, "QRV2060P started without LINK-PARMS"};
    parms_ = LinkParms::from(params[0]);
    adoptLinkParms(env_, parms_);
    color1_ = windowColor(parms_.number(LP_COLOR_1));
    company_ = readCompany(env_);
    const std::string yy = fiscalYearOf(env_, company_);
    adjusting_ = company_.text(CO_ADJUST_FLAG) == "Y";
    files_ = voiding::Files{adjusting_ ? adjustTransFileName(yy) : transFileName(yy),
                            adjusting_ ? adjustDetailFileName(yy) : detailFileName(yy), yy};
    period_ = adjusting_ ? 12 : newTransactionPeriod(company_.numberOr(CO_LAST_PERIOD));

    env_.screen.clear();
    showFrame(env_.screen, parms_);
    while (true) {
      std::optional<Transfer> next = selection();
      if (next) return *next;
    }
  }

 private:
  // ---- Selection window ------------------------------------------------------------------------

  void drawSelection() {
    WindowRec window = titledWindow(5, 2, 9, 40, kSelectionColor, "[ SELECTION CHOICES ]");
    windDsp(env_.screen, window);
    attr_ = static_cast<unsigned char>(window.winFrameColor);
    env_.screen.display(708, "Transactions by Type: [  ]", attr_);
    env_.screen.display(731, txnlist::labelOf(typeOf(kind_)), attr_);
  }

  // One round of the selection: the menu's chain on Esc, a correction's chain on Enter in the
  // list, nothing when the selection starts again.
  std::optional<Transfer> selection() {
    drawSelection();
    std::optional<int> chosen = txnlist::pickType(env_, color1_, kTypeItems, kind_);
    if (!chosen) return toMenu();
    kind_ = *chosen;
    drawSelection();
    bankNumber_ = 0;
    beginning_ = 0;
    if (kind_ == kNonCash) {
      env_.screen.display(1105, "Begining Transaction No: [       ]", attr_);
      const int key = acceptNumber(1131);
      if (key == keynum::kEsc) return toMenu();
      if (key == keynum::kBackOut) return std::nullopt;
    } else if (kind_ == kDeposits || kind_ == kChecks) {
      bank_.presetDefault();
      env_.screen.display(1111, "Bank Account Code: [      ]", attr_);
      std::string code = padRight(bank_.code(), kCodeLength);
      env_.screen.display(1131, code, attr_);
      const std::string shown = code;
      const int key = acceptField(
          env_, FieldPlace{.llcc = 1131, .length = kCodeLength, .upperCase = true}, code);
      if (key == keynum::kEsc) return toMenu();
      if (key == keynum::kBackOut) return std::nullopt;
      if (key == kF5 || code != shown) bank_.lookUp(code);
      env_.screen.display(1131, padRight(bank_.code(), kCodeLength), attr_);
      bankNumber_ = bank_.number();
      env_.screen.display(1205, "Begining Transaction No: [       ]", attr_);
      const int numberKey = acceptNumber(1231);
      if (numberKey == keynum::kEsc) return toMenu();
      if (numberKey == keynum::kBackOut) return std::nullopt;
    }
    return list();
  }

  int acceptNumber(int llcc) {
    std::string digits(kNumberLength, '0');
    const int key = acceptField(
        env_, FieldPlace{.llcc = llcc, .length = kNumberLength, .kind = AcceptKind::Digits},
        digits);
    beginning_ = valueOfDigits(digits);
    return key;
  }

  Transfer toMenu() {
    return Transfer::chain("QRV0000P", {ByteVector(parms_.data.begin(), parms_.data.end())});
  }

  // ---- The list --------------------------------------------------------------------------------

  txnlist::ListQuery listQuery() const {
    txnlist::ListQuery query;
    query.transFile = files_.transactions;
    query.detailFile = files_.details;
    query.start = TransFile::blank();
    query.start.setNumber(TXN_PERIOD, period_);
    query.start.setNumber(TXN_BANK_ACCT, bankNumber_);
    query.start.setText(TXN_TYPE, std::string(1, typeOf(kind_)));
    query.start.setNumber(TXN_NUMBER, beginning_);
    const char type = typeOf(kind_);
    const bool byBank = kind_ == kDeposits || kind_ == kChecks;
    const std::int64_t bank = bankNumber_;
    if (kind_ != kAll) {
      query.verdict = [type, byBank, bank](const TransFile& header) {
        if (byBank && header.numberOr(TXN_BANK_ACCT, -1) != bank) return txnlist::Verdict::End;
        return header.text(TXN_TYPE)[0] == type ? txnlist::Verdict::Show
                                                : txnlist::Verdict::PassOver;
      };
    }
    query.nonCash = txnlist::NonCashLines::FirstDetail;
    query.noneRemaining = txnlist::listLine("", 0, "", txnlist::kNoTransactionsRemaining, 0);
    return query;
  }

  // The list until Esc (nothing: the selection again) or the hand-over to a correction.
  std::optional<Transfer> list() {
    TransactionReader reader(env_, listQuery());
    if (reader.open() != TransactionReader::Opened::Ok) {
      err900(env_, txnlist::kNoTransactionFound);
      return std::nullopt;
    }
    txnlist::ListWindow window(env_, color1_, reader);
    while (true) {
      const txnlist::ListWindow::Choice choice = window.run(listKeyBar());
      if (choice.key == keys::kEsc) return std::nullopt;
      if (!choice.entry) continue;
      const ListEntry entry = *choice.entry;

      if (choice.key == keys::kEnter) {
        if (entry.voided) {
          err900(env_, kCannotChangeVoided);
        } else if (entry.type == kTxnNonCash) {
          err900(env_, kCannotChangeNonCash);
        } else if (entry.type != kTxnDeposit && entry.type != kTxnCheck) {
          err900(env_, txnlist::kTransSourceTypeError);
        } else if (adjusting_) {
          err900(env_, kCannotChangeAdjusting);
        } else {
          return correction(entry);
        }
        continue;
      }

      std::optional<voiding::Action> action;
      if (choice.key == keys::kF6) {
        if (entry.voided) {
          err900(env_, voiding::kRecordAlreadyVoided);
        } else if (confirm902(env_, "PRESS F6 AGAIN TO VOID") == keys::kF6) {
          action = voiding::Action::Void;
        }
      } else if (choice.key == keys::kAltF6) {
        if (confirm902(env_, "PRESS ALTF6 TO DELETE REC") == keys::kAltF6)
          action = voiding::Action::Delete;
      }
      if (!action) continue;

      reader.close();
      const voiding::Outcome outcome = voiding::takeOut(env_, files_, entry.key, *action);
      for (const std::string& message : outcome.messages) err900(env_, message);
      if (outcome.done && *action == voiding::Action::Delete && outcome.type == kTxnCheck)
        err900(env_, std::string(kReEnterCheck) + std::to_string(outcome.number));
      // The list again from the start key.
      if (reader.open() != TransactionReader::Opened::Ok) {
        window.close();
        err900(env_, txnlist::kNoTransactionFound);
        return std::nullopt;
      }
      window.showPage();
    }
  }

  // The hand-over to the correction of a deposit or a check: LINK-PARMS, the header key and a
  // year left as two zero bytes (the correction then takes the year from the company record).
  Transfer correction(const ListEntry& entry) {
    const char* entryName = entry.type == kTxnDeposit ? "QRV2061P" : "QRV2062P";
    return Transfer::chain(entryName,
                           {ByteVector(parms_.data.begin(), parms_.data.end()),
                            ByteVector(entry.key.begin(), entry.key.end()), ByteVector(2, '\0')});
  }

  Env& env_;
  LinkParms parms_;
  CompanyRec company_;
  txnlist::BankChoice bank_;
  voiding::Files files_;
  bool adjusting_ = false;
  int period_ = 1;
  int color1_ = 65;
  unsigned char attr_ = attrs::kNormal;
  int kind_ = kAll;
  std::int64_t bankNumber_ = 0;
  std::int64_t beginning_ = 0;
};

}  // namespace

QRV_REGISTER_PROGRAM("QRV2060P", VoidCorrectList)

}  // namespace qrv
