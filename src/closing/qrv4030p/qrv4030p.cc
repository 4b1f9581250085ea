// QRV4030P: close the fiscal year and create the next, the menu's Year-end / Close/Create Year.
// Refused ("POST PERIOD 12 FIRST", "POST ADJUSTMENTS FIRST") until period 12 and the
// adjustments are posted. The operator chooses the capital account that takes the year's net
// income (the first capital account is proposed) and confirms with F9; a backup is taken, then
// the year closes in one unit of work (common/year_close.h):
//
//   ┌──────────────[ CLOSE/CREATE YEAR ]───────────────┐
//   │ Fiscal Year Ending:   12/26                       │
//   │ Last Period Posted:   12                          │
//   │ Capital Account:    [EQUITY]  Owner Equity        │
//
// Esc, or any key but F9 at the confirmation, hands control back to QRV0000P with nothing done.

#include <optional>
#include <string>
#include <vector>

#include "closing/shared/transaction_listing.h"
#include "common/company_rec.h"
#include "common/data_files.h"
#include "common/entry.h"
#include "common/frame.h"
#include "common/keybar.h"
#include "common/link_parms.h"
#include "common/messages.h"
#include "common/store_backup.h"
#include "common/window.h"
#include "common/year_close.h"
#include "platform/field_accept.h"
#include "platform/program_control.h"

namespace qrv {

namespace {

constexpr std::string_view kNotCapitalAccount = "NOT A CAPITAL ACCOUNT";
constexpr std::string_view kConfirmClose = "PRESS F9 AGAIN TO CLOSE";
constexpr int kCodeLlcc = 1036;

constexpr int fkey(int n) { return n + 1; }

class CloseYear : public Program {
 public:
  explicit CloseYear(Env& env) : env_(env) {}

  Transfer run(std::vector<Bytes> params) override {
    if (params.empty() || params[0].size() < LinkParms::kSize)
      throw RunEnded{1, "QRV4030P started without LINK-PARMS"};
    parms_ = LinkParms::from(params[0]);
    adoptLinkParms(env_, parms_);
    env_.screen.clear();
    showFrame(env_.screen, parms_);
    closeScreen();
    return Transfer::chain("QRV0000P", {ByteVector(parms_.data.begin(), parms_.data.end())});
  }

 private:
  void closeScreen() {
    std::string message;
    if (closeRefusal(env_, message) != YearClose::Outcome::Closed) {
      err900(env_, message);
      return;
    }
    const CompanyRec company = readCompany(env_);
    WindowRec window =
        titledWindow(7, 15, 8, 64, windowColor(parms_.number(LP_COLOR_1)), "[ CLOSE/CREATE YEAR ]");
    WinSaveTables tables;
    winSavScrn(env_.screen, window, tables);
    windDsp(env_.screen, window);
    attr_ = static_cast<unsigned char>(window.winFrameColor);
    env_.screen.display(817,
                        "Fiscal Year Ending:   " + company.text(CO_FY_END_MONTH) + "/" +
                            company.text(CO_FY_END_YEAR),
                        attr_);
    env_.screen.display(917, "Last Period Posted:   12", attr_);
    env_.screen.display(1017, "Capital Account:  [      ]", attr_);
    env_.screen.display(1217, "The year's net income goes to this account.", attr_);

    KeyBar bar;
    bar.set(1, caption::kHelp).set(9, "F9=CLOS").set(10, caption::kEscAbort);
    showKeyBar(env_.screen, bar);

    std::int64_t capital = firstCapitalAccount(env_);
    std::string code = padRight(capital ? accountOf(capital).text(ACCT_ABBREV) : "", 6);
    showAccount(capital);
    while (true) {
      const int key =
          acceptField(env_, FieldPlace{.llcc = kCodeLlcc, .length = 6, .upperCase = true}, code);
      env_.screen.display(kCodeLlcc, code, attr_);
      if (key == keynum::kEsc) return;
      if (key == fkey(1)) {
        showNoHelp(env_, NoHelp::WithoutStop);
        continue;
      }
      std::optional<AcctRec> chosen = byAbbrev(code);
      if (!chosen || chosen->text(ACCT_TYPE) != "C") {
        err900(env_, kNotCapitalAccount);
        continue;
      }
      capital = chosen->numberOr(ACCT_NO, 0);
      showAccount(capital);
      if (key != fkey(9) && key != keynum::kEnter) continue;
      if (err902(env_, kConfirmClose) != fkey(9)) continue;
      const YearClose r = closeYear(env_, capital, backupStampNow());
      if (r.outcome == YearClose::Outcome::Closed) {
        err900(env_, "YEAR CLOSED - NEW YEAR " + r.newYear);
        return;
      }
      err900(env_, r.message);
      if (r.outcome != YearClose::Outcome::NoCapitalAccount) return;
    }
  }

  void showAccount(std::int64_t account) {
    const std::string desc = account ? accountOf(account).text(ACCT_DESC) : "";
    env_.screen.display(1044, padRight(desc, 30).substr(0, 30), attr_);
  }

  AcctRec accountOf(std::int64_t account) {
    AccountFile file(env_);
    (void)file.open(OpenMode::Input);
    AcctRec rec;
    rec.setNumber(ACCT_NO, account);
    if (file.read(rec) == fs::kNotFound) rec = AcctRec{};
    file.close();
    return rec;
  }

  std::optional<AcctRec> byAbbrev(const std::string& code) {
    AccountFile file(env_);
    (void)file.open(OpenMode::Input);
    AcctRec rec;
    rec.setText(ACCT_ABBREV, code);
    const bool found = file.read(rec, AccountFile::kByAbbrev) != fs::kNotFound;
    file.close();
    if (!found) return std::nullopt;
    return rec;
  }

  Env& env_;
  LinkParms parms_;
  unsigned char attr_ = attrs::kNormal;
};

}  // namespace

QRV_REGISTER_PROGRAM("QRV4030P", CloseYear)

}  // namespace qrv
