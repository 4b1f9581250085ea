// QRV4010P: year-end adjusting transactions, the menu's Year-end / Adjusting Transactions. The
// non-cash screens and save (transactions/qrv2050p) on the adjusting books: the files "QRVTY"
// and "QRVDY" + yy, every transaction in period 12. Offered once period 12 is posted and until
// the adjustments are posted (Print/Post Adjustments). On the way in the adjusting files are
// made when missing and CO-ADJUST-FLAG becomes "Y", so the void and correct list works on them
// and the year cannot be closed before they are posted.

#include <string>
#include <vector>

#include "common/company_rec.h"
#include "common/data_file_registry.h"
#include "common/data_files.h"
#include "common/frame.h"
#include "common/link_parms.h"
#include "common/messages.h"
#include "common/period_posting.h"
#include "platform/program_control.h"
#include "transactions/qrv2050p/non_cash_entry.h"

namespace qrv {

namespace {

// Opens the adjusting books: answers the message that refuses them, or empty.
std::string openAdjustingBooks(Env& env) {
  UnitOfWork unit(env.store);
  CompanyRec company = readCompany(env);
  if (company.numberOr(CO_LAST_PERIOD, -1) != 12) return std::string(kPostPeriod12First);
  if (company.text(CO_ADJUST_FLAG) == std::string(1, kAdjustmentsPosted))
    return std::string(kAdjustmentsAlreadyPosted);
  const std::string yy = fiscalYearOf(env, company);
  for (const FileLayout& layout : {transFileLayout(adjustTransFileName(yy)),
                                   detailFileLayout(adjustDetailFileName(yy))})
    if (!env.store.exists(layout.name)) createEmptyFile(env.store, layout);
  if (company.text(CO_ADJUST_FLAG) != std::string(1, kAdjusting)) {
    company.setText(CO_ADJUST_FLAG, std::string(1, kAdjusting));
    rewriteCompanyFields(env, company, {CO_ADJUST_FLAG});
  }
  unit.commit();
  return {};
}

class AdjustingTransactions : public Program {
 public:
  explicit AdjustingTransactions(Env& env) : env_(env) {}

  Transfer run(std::vector<Bytes> params) override {
    if (params.empty() || params[0].size() < LinkParms::kSize)
      throw RunEnded{1, "QRV4010P started without LINK-PARMS"};
    const LinkParms parms = LinkParms::from(params[0]);
    if (const std::string refused = openAdjustingBooks(env_); !refused.empty()) {
      adoptLinkParms(env_, parms);
      env_.screen.clear();
      showFrame(env_.screen, parms);
      err900(env_, refused);
      return Transfer::chain("QRV0000P", {ByteVector(parms.data.begin(), parms.data.end())});
    }
    return noncash::runNonCashEntry(env_, std::move(params), noncash::adjustingBooks());
  }

 private:
  Env& env_;
};

}  // namespace

QRV_REGISTER_PROGRAM("QRV4010P", AdjustingTransactions)

}  // namespace qrv
