#pragma once
// What the selection windows of the void and correct list (QRV2060P) and the history
// (QRV2070P) share: the type pick list with its key bar, and the bank account chosen through
// the account look-up (QRV1035P) with the default checking account proposed.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/acct_rec.h"
#include "common/company_rec.h"
#include "common/keybar.h"
#include "common/link_parms.h"
#include "common/window.h"
#include "platform/env.h"

namespace qrv::txnlist {

// The bar of the selection fields and the type list: F1=HELP, the double arrow, Esc=ABT.
KeyBar selectionKeyBar();

// "[ TYPE CHOICES ]" at line 4, column 38, 40 wide in `color`, one item a line from line 5 at
// column 40, the item `start` highlighted: Up stops at the first item, Down wraps from the last
// to the first, F1 "NO HELP ON THIS SCREEN", Enter the highlighted item, Esc none. The screen
// under the window comes back; line 25 keeps the selection key bar.
std::optional<int> pickType(Env& env, int color, const std::vector<std::string>& items, int start);

// The bank account of a selection: an ACCT-REC as the account look-up hands it back.
class BankChoice {
 public:
  BankChoice(Env& env, LinkParms& parms, CompanyRec& company);

  // The company's default checking account (CO-BANK-MAIN, CO-BANK-DETAIL), looked up without
  // a window; nothing changes when CO-BANK-MAIN is zero or the look-up finds nothing.
  void presetDefault();
  // The look-up with the code typed (the look-up decides whether its window opens); the
  // account it returns becomes the bank account, and none leaves the previous one in place.
  void lookUp(std::string_view code);

  std::int64_t number() const;  // the 8-digit account code; 0 when none was chosen
  std::string code() const { return account_.text(ACCT_ABBREV); }
  std::string description() const { return account_.text(ACCT_DESC); }

 private:
  Env& env_;
  LinkParms& parms_;
  CompanyRec& company_;
  AcctRec account_;
};

}  // namespace qrv::txnlist
