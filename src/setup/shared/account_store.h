#pragma once
// The account files as the account maintenance program and the account look-up window use
// them: the account file QRV1030D.DAT, the enterprise table, the standard accounts table and the
// fiscal-year account master (for delete only). Each operation opens its files (waiting while
// another user holds one), acts and closes them again, so nothing stays open between screens.
// A status that no operation expects ends the run with the file error naming the file.

#include <string>
#include <string_view>
#include <vector>

#include "common/acct_rec.h"
#include "common/ent_rec.h"
#include "platform/env.h"

namespace qrv::accounts {

// The rows of a browse page read from the account file in abbreviation order.
struct AccountPage {
  bool found = true;              // false: the start found no abbreviation this high ("23")
  std::vector<AcctRec> accounts;  // at most 15
  bool ended = false;             // the file ended after these accounts
};

enum class SaveResult { Saved, Exists, NotFound };
enum class DeleteResult { Deleted, BalanceNotZero, NotFound };

inline constexpr std::string_view kCurrBalAbortDelete = "Curr Bal > 0-Abort Delete";

class AccountStore {
 public:
  explicit AccountStore(Env& env) : env_(env) {}

  // ENT-TABLE from QRV1040D.DAT.
  EntTable readEnterprises();
  // STD-TABLE from "QRV103" + variant + "D.DAT".
  StdTable readStandard(char packageType);

  // The account whose ACCT-NO is in `account`: true and the whole record; false when there is
  // none (`account` unchanged).
  bool read(AcctRec& account);
  // Whether an account has this abbreviation.
  bool abbrevExists(std::string_view abbrev);

  // Up to 15 accounts in abbreviation order from the first whose abbreviation is not less than
  // `from` (after `from` itself when `after`), passing over those the type filter refuses.
  AccountPage page(std::string_view from, bool after, char typeFilter);

  // Writes a new account: Exists when its number or abbreviation is taken ("22").
  SaveResult write(const AcctRec& account);
  // Rewrites an account by number: Exists when its new abbreviation belongs to another account,
  // NotFound when the account is gone.
  SaveResult rewrite(const AcctRec& account);

  // Deletes an account and its master records of the enterprises in `enterprises`, as one unit
  // of work. First every used enterprise slot is tested: when any master record of the account
  // has a non-zero amount for `month` (1-12) nothing at all is deleted (BalanceNotZero). When
  // the account is gone meanwhile nothing is deleted either (NotFound). `masterFile` is the
  // fiscal year's "QRVMSyyD.DAT"; it is not opened when no enterprise is defined.
  DeleteResult remove(const AcctRec& account, const EntTable& enterprises,
                      const std::string& masterFile, int month);

 private:
  Env& env_;
};

}  // namespace qrv::accounts
