/*
 * Drives a deposit or check correction through the shared EntryForm. run checks the parameters,
 * takes the view flag and the header key from them, and builds the form with three hooks. The
 * start hook reads the header and its detail lines by key and loads them. The record hook passes
 * the form's values to rewriteTransaction on F7. The entered predicate keeps bank code, number and
 * amount out of field entry.
 */
#include "transactions/corrections/correction.h"

#include <string>

#include "common/data_files.h"
#include "common/fiscal_recs.h"
#include "common/keybar.h"
#include "common/link_parms.h"
#include "common/messages.h"
#include "transactions/corrections/correction_save.h"
#include "transactions/form/entry_form.h"
#include "transactions/shared/transaction_list.h"

namespace qrv::txn {

namespace {

constexpr int kF4 = 5;  // the key number of F4

// The entry program's screens without the balance, whose fields a correction may enter.
FormConfig correctionConfig(Correcting kind, bool viewOnly, const std::string& year) {
  FormConfig c = kind == Correcting::Deposit ? depositFormConfig() : pocketCheckFormConfig();
  std::vector<FormLabel>& bankLabels = c.layout.windows[0].labels;
  // Removing the label and setting balanceLlcc to 0 together keep the balance off the screen,
  // because showBankWindow draws it only at a positive position.
  std::erase_if(bankLabels, [](const FormLabel& label) { return label.text == "Balance: "; });
  c.layout.balanceLlcc = 0;
  c.amountRequired = false;
  // There is no check-number test, because the number cannot be entered and is kept from disk.
  c.checkNumberTest = false;
  c.transfers = false;
  c.templateOnName = false;  // the amount may not change with a payee's template
  c.returnTo = viewOnly ? "QRV2070P" : "QRV2060P";
  // An empty fiscal year makes the form take the company's year. A history view uses the year it
  // was passed.
  c.fiscalYear = viewOnly ? year : std::string();
  c.periodWarning = !viewOnly;
  return c;
}

// The form skips every field for which this answers false, because its skip action negates this
// test.
bool entered(FormField field) {
  return field != FormField::BankCode && field != FormField::Number && field != FormField::Amount;
}

class Correction {
 public:
  Correction(Env& env, Correcting kind) : env_(env), kind_(kind) {}

  Transfer run(std::vector<Bytes> params) {
    // Both blocks must be long enough for what is read from them: all of LINK-PARMS, and the
    // header key's bytes.
    if (params.size() < 2 || params[0].size() < LinkParms::kSize ||
        params[1].size() < TXN_KEY.length)
      throw RunEnded{1, "correction started without LINK-PARMS and a transaction key"};
    LinkParms parms = LinkParms::from(params[0]);
    // Request "7" marks a history view. It is cleared so that the form's LINK-PARMS does not carry
    // it on.
    viewOnly_ = parms.text(LP_REQUEST) == "7";
    parms.setText(LP_REQUEST, " ");
    key_.assign(params[1].data(), TXN_KEY.length);
    // Only the first two bytes serve as the year. An absent third block gives an empty year, and
    // an empty year selects the company's year.
    std::string year = params.size() > 2 ? std::string(params[2].data(), params[2].size()) : "";
    EntryForm form(env_, parms, correctionConfig(kind_, viewOnly_, year.substr(0, 2)),
                   {.record = [this](EntryForm& f) { return record(f); },
                    .open = entered,
                    .start = [this](EntryForm& f) { return start(f); }});
    return form.run();
  }

 private:
  // The transaction loaded into the form; false (back to the caller) when the key finds none,
  // and after viewing only.
  bool start(EntryForm& form) {
    TransactionFile transactions = TransactionFile::ofYear(env_, form.fiscalYear());
    TransFile header = TransFile::blank();
    header.setText(TXN_KEY, key_);
    bool found = false;
    if (transactions.open(OpenMode::Input) != fs::kMissing) {
      found = transactions.read(header) != fs::kNotFound;
      transactions.close();
    }
    if (!found) {
      err900(env_, txnlist::kNoTransactionFound);
      return false;
    }
    std::vector<TransTbl> details;
    // Details are read only for a transaction without a purpose account. A header that has one
    // carries its single line itself.
    if (header.numberOr(TXN_PURP_ACCT, 0) == 0) {
      DetailFile file = DetailFile::ofYear(env_, form.fiscalYear());
      if (file.open(OpenMode::Input) != fs::kMissing) {
        // Lines are read by number from 1, up to kDtlLines, and reading stops at the first number
        // that is not found.
        for (int line = 1; line <= kDtlLines; ++line) {
          TransTbl detail = TransTbl::forTransaction(header, line);
          if (file.read(detail) == fs::kNotFound) break;
          details.push_back(detail);
        }
        file.close();
      }
    }
    form.load(header, details);
    // Returning true leaves the loaded form open for entry. A view stays in the loop below, which
    // ends only with false.
    if (!viewOnly_) return true;
    showKeyBar(env_.screen, KeyBar().set(2, "F4=ZOOM").set(10, caption::kEscAbort));
    while (true) {
      const SavedLine line25 = saveLine25(env_.screen);
      env_.screen.display(2525, kNoChangesAllowed, attrs::kHighlight);
      beep9987(env_);
      env_.screen.setCursor(24, 70);
      const Key key = env_.terminal.readKey(env_.screen);
      restoreLine25(env_.screen, line25);
      // Any key other than F4 ends the view and sends the form back to the caller.
      if (keyNumberOf(key) != kF4) return false;
      form.showDetail();
    }
  }

  // F7 once the form's checks pass: the transaction rewritten, the saved box, back to the list.
  F7Next record(EntryForm& form) {
    // The date comes from the form's date field as a number. rewriteTransaction replaces the bank
    // account, number and amount in these values with those on disk.
    const std::string refused =
        rewriteTransaction(env_, form.fiscalYear(), key_, form.values(form.dateNumber()));
    if (!refused.empty()) {
      err900(env_, refused);
      // A refusal still leaves the form, and nothing was written.
      return F7Next::Leave;
    }
    if (kind_ == Correcting::Deposit)
      form.savedBox(10, "DEPOSIT IS SAVED");
    else
      form.savedBox(16, "CHECK IS SAVED");
    return F7Next::Leave;
  }

  Env& env_;
  Correcting kind_;
  bool viewOnly_ = false;
  std::string key_;
};

}  // namespace

Transfer runCorrection(Env& env, std::vector<Bytes> params, Correcting kind) {
  return Correction(env, kind).run(std::move(params));
}

}  // namespace qrv::txn
