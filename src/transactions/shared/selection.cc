#include "transactions/shared/selection.h"

#include "common/entry.h"
#include "platform/program_control.h"

namespace qrv::txnlist {

KeyBar selectionKeyBar() {
  return KeyBar().set(1, caption::kHelp).set(8, caption::kDoubleArrow).set(10, caption::kEscAbort);
}

std::optional<int> pickType(Env& env, int color, const std::vector<std::string>& items, int start) {
  PickList list{.row = 4,
                .column = 38,
                .height = static_cast<int>(items.size()) + 2,
                .width = 40,
                .title = "[ TYPE CHOICES ]",
                .color = color,
                .choices = {},
                .upWraps = false,
                .help = [&env] { showNoHelp(env, NoHelp::WithoutStop); }};
  for (const std::string& item : items) list.choices.push_back({item, item});
  showKeyBar(env.screen, selectionKeyBar());
  WinSaveTables tables;
  return pickWithBar(env, tables, list, start);
}

BankChoice::BankChoice(Env& env, LinkParms& parms, CompanyRec& company)
    : env_(env), parms_(parms), company_(company) {
  account_.setText(ACCT_NO, "00000000");
}

std::int64_t BankChoice::number() const { return valueOfDigits(account_.text(ACCT_NO)); }

void BankChoice::presetDefault() {
  const std::int64_t main = company_.numberOr(CO_BANK_MAIN);
  if (main == 0) return;
  const std::int64_t code = main * 1000 + company_.numberOr(CO_BANK_DETAIL) % 1000;
  AcctRec kept = account_;
  account_.setNumber(ACCT_NO, code);
  account_.setText(ACCT_ABBREV, "");
  call('R');
  if (account_.text(ACCT_MAIN_NO) == "00000") account_ = kept;
}

void BankChoice::lookUp(std::string_view code) {
  AcctRec kept = account_;
  account_.setText(ACCT_ABBREV, code);
  call(' ');
  if (account_.text(ACCT_MAIN_NO) == "00000") account_ = kept;
}

void BankChoice::call(char request) {
  parms_.setText(LP_WRITE_FLAG, "B");
  parms_.setText(LP_REQUEST, std::string(1, request));
  env_.control.call("QRV1035P", {parms_.bytes(), company_.bytes(), account_.bytes()});
  parms_.setText(LP_WRITE_FLAG, " ");
  parms_.setText(LP_REQUEST, " ");
}

}  // namespace qrv::txnlist
