// QRV5090P: the balance sheet, the menu's Reports / Balance Sheet. The selection window asks
// for the period whose end it shows (00 the opening of the year; the last posted period by
// default) and whether the open period's unposted transactions are taken in; the sheet then
// shows in a browse window with "ASSETS EQUAL LIABILITIES AND CAPITAL" (or that it does not
// balance) under it, F7 prints it. Esc, Esc in the selection hands control back to QRV0000P.

#include <string>
#include <vector>

#include "common/frame.h"
#include "common/link_parms.h"
#include "common/messages.h"
#include "platform/program_control.h"
#include "print/shared/print_format.h"
#include "print/shared/report_view.h"
#include "reports/shared/report_selection.h"
#include "reports/shared/statement_titles.h"
#include "reports/shared/statements.h"

namespace qrv {

namespace {

class BalanceSheetProgram : public Program {
 public:
  explicit BalanceSheetProgram(Env& env) : env_(env) {}

  Transfer run(std::vector<Bytes> params) override {
    parms_ = startReport(env_, params, "QRV5090P");
    while (selectAndShow()) {
    }
    return Transfer::chain("QRV0000P", {ByteVector(parms_.data.begin(), parms_.data.end())});
  }

 private:
  bool selectAndShow() {
    BalancesRead read = readPostedBalances(env_, false);
    if (!read.found) {
      err900(env_, "NO MASTER FILE FOR " + read.balances.yy);
      return false;
    }
    std::vector<SelectionField> fields = {
        {"Period End:", 2, AcceptKind::Digits, editNumber(read.balances.lastPeriod, "99"),
         periodCheck(0)},
        {"Unposted:", 1, AcceptKind::Text, "N", yesNoCheck},
    };
    std::optional<std::vector<std::string>> values =
        runSelection(env_, parms_, "[ BALANCE SHEET ]", fields);
    if (!values) return false;
    const int period = static_cast<int>(valueOfDigits((*values)[0]));
    const bool unposted = (*values)[1] == "Y";
    const PostedBalances balances =
        unposted ? readPostedBalances(env_, true).balances : read.balances;
    const BalanceSheet sheet = balanceSheet(balances, period);
    std::vector<std::string> lines = balanceLines(sheet);
    const std::vector<std::string> headings = {lines.front()};
    lines.erase(lines.begin());
    browseReport(env_, parms_, windowColor(parms_.number(LP_COLOR_1)), "[ BALANCE SHEET ]",
                 balanceTitle(sheet.period, unposted), headings, lines,
                 std::string(sheet.balances() ? kInBalance : kNotInBalance));
    return true;
  }

  Env& env_;
  LinkParms parms_;
};

}  // namespace

QRV_REGISTER_PROGRAM("QRV5090P", BalanceSheetProgram)

}  // namespace qrv
