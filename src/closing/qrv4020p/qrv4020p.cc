// QRV4020P: print and post the year-end adjustments, the menu's Year-end / Print/Post
// Adjustments. The adjusting transactions (period 12 of "QRVTY"/"QRVDY" + yy) in the listing of
// the transaction list; once it has printed in full, F9 confirmed with F9 posts them into
// period 12 of the master records and sets CO-ADJUST-FLAG to "P", in one unit of work
// (common/period_posting.h postAdjustments). Esc hands control back to QRV0000P.

#include <string>
#include <vector>

#include "closing/shared/listing_screen.h"
#include "closing/shared/transaction_listing.h"
#include "common/company_rec.h"
#include "common/data_files.h"
#include "common/frame.h"
#include "common/link_parms.h"
#include "common/messages.h"
#include "common/period_posting.h"
#include "common/window.h"
#include "platform/program_control.h"

namespace qrv {

namespace {

constexpr std::string_view kNoAdjustments = "NO ADJUSTMENTS ENTERED";

class PostAdjustments : public Program {
 public:
  explicit PostAdjustments(Env& env) : env_(env) {}

  Transfer run(std::vector<Bytes> params) override {
    if (params.empty() || params[0].size() < LinkParms::kSize)
      throw RunEnded{1, "QRV4020P started without LINK-PARMS"};
    const LinkParms parms = LinkParms::from(params[0]);
    adoptLinkParms(env_, parms);
    env_.screen.clear();
    showFrame(env_.screen, parms);
    listAndPost(parms);
    return Transfer::chain("QRV0000P", {ByteVector(parms.data.begin(), parms.data.end())});
  }

 private:
  void listAndPost(const LinkParms& parms) {
    const CompanyRec company = readCompany(env_);
    if (company.numberOr(CO_LAST_PERIOD, -1) != 12) return err900(env_, kPostPeriod12First);
    if (company.text(CO_ADJUST_FLAG) == std::string(1, kAdjustmentsPosted))
      return err900(env_, kAdjustmentsAlreadyPosted);
    const std::string yy = fiscalYearOf(env_, company);
    const TransactionListing listing =
        buildTransactionListing(env_, TxnFiles::Adjusting, yy, 12);
    // Adjustments begun and none saved still post (nothing), so the year can be closed.
    if (!listing.found) return err900(env_, kNoAdjustments);
    runListing(env_, parms, windowColor(parms.number(LP_COLOR_1)), "[ ADJUSTMENTS ]",
               "ADJUSTING TRANSACTIONS - PERIOD 12", listing,
               [&](std::uint64_t digest) { return postAdjustments(env_, digest); },
               "ADJUSTMENTS POSTED");
  }

  Env& env_;
};

}  // namespace

QRV_REGISTER_PROGRAM("QRV4020P", PostAdjustments)

}  // namespace qrv
