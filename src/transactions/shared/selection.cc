/*
 * Builds the type pick list shown under the selection key bar, and holds the bank account a
 * selection uses. BankChoice starts with an all-zero account code, can take the company's default
 * checking account, and replaces its account only when the account look-up succeeds, so a failed
 * look-up keeps the previous choice.
 */
#include "transactions/shared/selection.h"

#include "common/entry.h"
#include "transactions/form/lookups.h"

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
  // Each item is both the shown text and the value of its choice.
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
  // Joins the two company numbers into one account code: main 1000 and detail 25 give 1000025, and
  // `% 1000` keeps only the detail's low three digits, so 1234 adds 234.
  const std::int64_t code = main * 1000 + company_.numberOr(CO_BANK_DETAIL) % 1000;
  // The look-up works on a copy, so account_ changes only when it succeeds.
  AcctRec wanted = account_;
  wanted.setNumber(ACCT_NO, code);
  wanted.setText(ACCT_ABBREV, "");
  if (txn::lookUpAccount(env_, parms_, company_, wanted, 'B', 'R')) account_ = wanted;
}

void BankChoice::lookUp(std::string_view code) {
  AcctRec wanted = account_;
  wanted.setText(ACCT_ABBREV, code);
  if (txn::lookUpAccount(env_, parms_, company_, wanted, 'B', 'S')) account_ = wanted;
}

}  // namespace qrv::txnlist
