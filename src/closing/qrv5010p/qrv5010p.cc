// QRV5010P: the transaction list, the menu's Reports / Transaction List. The operator chooses a
// preliminary list (the open period, or any posted period of the year) or the final list of the
// open period; the list shows in a browse window and F7 prints it. After the final list has
// printed in full, F9 (confirmed with F9) posts the open period into the master records and
// raises CO-LAST-PERIOD, all in one unit of work:
//
//   ┌────────[ SELECTION CHOICES ]─────────┐   ┌──────[ LIST CHOICES ]──────┐
//   │                                      │   │ PRELIMINARY LIST           │
//   │ List Type: [PRELIMINARY LIST        ]│   │ FINAL LIST - POST PERIOD   │
//   │ Period:    [03]                      │   └────────────────────────────┘
//   │ Open Period: 03   Last Posted: 02    │
//
// Posting checks that the period's transactions are still exactly those that were printed, so
// nothing is posted that the operator did not see on paper; if another operator saved or voided
// one meanwhile, "TXNS CHANGED - LIST AGAIN". Esc on the type choice hands control back to
// QRV0000P.

#include <optional>
#include <string>
#include <vector>

#include "closing/shared/listing_screen.h"
#include "closing/shared/transaction_listing.h"
#include "common/company_rec.h"
#include "common/data_files.h"
#include "common/entry.h"
#include "common/frame.h"
#include "common/keybar.h"
#include "common/link_parms.h"
#include "common/messages.h"
#include "common/period_posting.h"
#include "common/window.h"
#include "platform/field_accept.h"
#include "platform/program_control.h"

namespace qrv {

namespace {

constexpr std::string_view kInvalidPeriod = "INVALID PERIOD";
constexpr int kPeriodLlcc = 916;

// Key numbers of the function keys (F1 = 2 ... F10 = 11).
constexpr int fkey(int n) { return n + 1; }

std::string twoDigits(std::int64_t n) {
  return std::string(1, static_cast<char>('0' + (n / 10) % 10)) + static_cast<char>('0' + n % 10);
}

class TransactionList : public Program {
 public:
  explicit TransactionList(Env& env) : env_(env) {}

  Transfer run(std::vector<Bytes> params) override {
    if (params.empty() || params[0].size() < LinkParms::kSize)
      throw RunEnded{1, "QRV5010P started without LINK-PARMS"};
    parms_ = LinkParms::from(params[0]);
    adoptLinkParms(env_, parms_);
    color1_ = windowColor(parms_.number(LP_COLOR_1));
    env_.screen.clear();
    showFrame(env_.screen, parms_);
    while (selectAndList()) {
    }
    return Transfer::chain("QRV0000P", {ByteVector(parms_.data.begin(), parms_.data.end())});
  }

 private:
  // One selection and its list; false when the operator leaves the program.
  bool selectAndList() {
    const CompanyRec company = readCompany(env_);
    const int last = static_cast<int>(company.numberOr(CO_LAST_PERIOD, 0));
    const int open = newTransactionPeriod(last);
    const std::string yy = fiscalYearOf(env_, company);

    WinSaveTables tables;
    WindowRec window = titledWindow(5, 2, 9, 40, color1_, "[ SELECTION CHOICES ]");
    winSavScrn(env_.screen, window, tables);
    windDsp(env_.screen, window);
    const auto attr = static_cast<unsigned char>(window.winFrameColor);
    env_.screen.display(704, "List Type: [                        ]", attr);
    env_.screen.display(904, "Period:    [  ]", attr);
    env_.screen.display(
        1104, "Open Period: " + twoDigits(open) + "   Last Posted: " + twoDigits(last), attr);

    KeyBar bar;
    bar.set(1, caption::kHelp).set(7, caption::kDoubleArrow).set(10, caption::kEscAbort);
    showKeyBar(env_.screen, bar);
    PickList kinds{.row = 4,
                   .column = 44,
                   .width = 32,
                   .title = "[ LIST CHOICES ]",
                   .color = color1_,
                   .choices = {{"P", "PRELIMINARY LIST"}, {"F", "FINAL LIST - POST PERIOD"}}};
    WinSaveTables pickTables;  // a table holds one window: the pick list keeps its own
    std::optional<int> kind = pickWithBar(env_, pickTables, kinds);
    if (!kind) {
      winErasScrn(env_.screen, window, tables);
      return false;
    }
    const bool final = *kind == 1;
    env_.screen.display(716, padRight(kinds.choices[static_cast<std::size_t>(*kind)].line, 24),
                        attr);

    int period = open;
    if (final) {
      env_.screen.display(kPeriodLlcc, twoDigits(open), attr);
      if (last == 12) {
        err900(env_, kYearPostedCloseYear);
        winErasScrn(env_.screen, window, tables);
        return true;
      }
    } else {
      std::optional<int> chosen = askPeriod(open, last, attr);
      if (!chosen) {
        winErasScrn(env_.screen, window, tables);
        return true;
      }
      period = *chosen;
    }
    winErasScrn(env_.screen, window, tables);

    TransactionListing listing = buildTransactionListing(env_, TxnFiles::Regular, yy, period);
    if (!listing.found) {
      err900(env_, std::string(kNoTransFileFor) + yy);
      return true;
    }
    const std::string title = std::string(final ? "FINAL" : "PRELIMINARY") +
                              " TRANSACTION LIST - PERIOD " + twoDigits(period);
    ListingPost post;
    if (final) post = [&](std::uint64_t digest) { return postOpenPeriod(env_, period, digest); };
    runListing(env_, parms_, color1_, "[ TRANSACTION LIST ]", title, listing, post,
               "PERIOD " + twoDigits(period) + " POSTED");
    return true;
  }

  // The period of a preliminary list: the open one or a posted one. nullopt on Esc.
  std::optional<int> askPeriod(int open, int last, unsigned char attr) {
    std::string value = twoDigits(open);
    while (true) {
      const int key = acceptField(
          env_, FieldPlace{.llcc = kPeriodLlcc, .length = 2, .kind = AcceptKind::Digits}, value);
      env_.screen.display(kPeriodLlcc, value, attr);
      if (key == keynum::kEsc) return std::nullopt;
      if (key == fkey(1)) {
        showNoHelp(env_, NoHelp::WithoutStop);
        continue;
      }
      const int p = static_cast<int>(valueOfDigits(value));
      const bool posted = p >= 1 && p <= last;
      if (p == open || posted) return p;
      err900(env_, kInvalidPeriod);
    }
  }

  Env& env_;
  LinkParms parms_;
  int color1_ = 65;
};

}  // namespace

QRV_REGISTER_PROGRAM("QRV5010P", TransactionList)

}  // namespace qrv
