// QRV5080P: the income statement, the menu's Reports / Income statement. The selection window
// asks for the period range (from 01 to the last posted period by default), the enterprise
// (blank: the whole farm; an enterprise's code: that enterprise; ALL: every enterprise side by
// side with the unallocated amounts and the farm) and whether the open period's unposted
// transactions are taken in; the statement then shows in a browse window, F7 prints it. Esc
// in the list gives the selection again; Esc, Esc there hands control back to QRV0000P.
//
//   ┌──────────────[ INCOME STATEMENT ]──────────────┐
//   │  From Period: [01]                             │
//   │  To Period:   [03]                             │
//   │  Enterprise:  [      ]  (blank farm, ALL)      │
//   │  Unposted:    [N]                              │

#include <string>
#include <vector>

#include "common/frame.h"
#include "common/link_parms.h"
#include "common/messages.h"
#include "platform/program_control.h"
#include "print/shared/print_format.h"
#include "print/shared/report_view.h"
#include "reports/shared/report_selection.h"
#include "reports/shared/report_text.h"
#include "reports/shared/statement_titles.h"
#include "reports/shared/statements.h"

namespace qrv {

namespace {

class IncomeStatementProgram : public Program {
 public:
  explicit IncomeStatementProgram(Env& env) : env_(env) {}

  Transfer run(std::vector<Bytes> params) override {
    parms_ = startReport(env_, params, "QRV5080P");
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
    const PostedBalances& posted = read.balances;
    std::vector<SelectionField> fields = {
        {"From Period:", 2, AcceptKind::Digits, "01", periodCheck(1)},
        {"To Period:", 2, AcceptKind::Digits,
         editNumber(posted.lastPeriod ? posted.lastPeriod : 1, "99"), periodCheck(1)},
        {"Enterprise:", 6, AcceptKind::Text, "",
         [&](std::string& v) -> std::optional<std::string> {
           const std::string code = trimRight(v);
           if (code.empty() || code == "ALL" || enterpriseOf(posted, code)) return std::nullopt;
           return std::string("INVALID ENTERPRISE");
         }},
        {"Unposted:", 1, AcceptKind::Text, "N", yesNoCheck},
    };
    std::optional<std::vector<std::string>> values =
        runSelection(env_, parms_, "[ INCOME STATEMENT ]", fields);
    if (!values) return false;
    IncomeOptions options;
    options.from = static_cast<int>(valueOfDigits((*values)[0]));
    options.to = static_cast<int>(valueOfDigits((*values)[1]));
    if (options.to < options.from) {
      err900(env_, "INVALID PERIOD");
      return true;
    }
    const std::string code = trimRight((*values)[2]);
    if (code == "ALL") {
      options.scope = IncomeScope::ByEnterprise;
    } else if (!code.empty()) {
      options.scope = IncomeScope::OneEnterprise;
      options.enterprise = enterpriseOf(posted, code);
    }
    const bool unposted = (*values)[3] == "Y";
    const PostedBalances balances = unposted ? readPostedBalances(env_, true).balances : posted;
    const IncomeStatement statement = incomeStatement(balances, options);
    std::vector<std::string> lines = incomeLines(statement);
    const std::vector<std::string> headings = {lines.front()};
    lines.erase(lines.begin());
    const std::string title = incomeTitle(balances, options, unposted);
    browseReport(env_, parms_, windowColor(parms_.number(LP_COLOR_1)), "[ INCOME STATEMENT ]",
                 title, headings, lines,
                 "NET INCOME " + editedAmount(statement.netIncome().back()));
    return true;
  }

  static std::int64_t enterpriseOf(const PostedBalances& b, const std::string& code) {
    for (const auto& [number, abbrev] : b.enterprises)
      if (abbrev == code) return number;
    return 0;
  }

  Env& env_;
  LinkParms parms_;
};

}  // namespace

QRV_REGISTER_PROGRAM("QRV5080P", IncomeStatementProgram)

}  // namespace qrv
