// QRV2940P: the enterprise list. Called with LINK-PARMS and the enterprise table ENT-TABLE
// that the caller holds; prints every entry whose number is not zero, in table order, on one
// page:
//
//   ENTERPRISE   CODE                                  ALLOCATION
//     ABBREV      NO.      DESCRIPTION                   PERCENT     ACRES/HEAD
//     WHEAT       111      Wheat                             12.50      1,200

#include <algorithm>

#include "common/ent_rec.h"
#include "common/link_parms.h"
#include "platform/env.h"
#include "platform/program_control.h"
#include "print/shared/report_page.h"

namespace qrv {

namespace {

ReportLayout enterpriseLayout() {
  ReportLayout layout;
  layout.titles = {"ENTERPRISE LIST"};
  layout.columnHeadings = {
      {PrintMode::Normal, LineBuilder(80).at(1, "ENTERPRISE   CODE").at(52, "ALLOCATION").str()},
      {PrintMode::Normal,
       "  ABBREV      NO.      DESCRIPTION                   PERCENT     ACRES/HEAD"},
  };
  return layout;
}

std::string detailLine(const EntEntry& entry, std::int64_t number) {
  return LineBuilder(80)
      .at(3, printableText(entry.text(ENT_ABBREV)))
      .endingAt(17, editNumber(number, "999"))
      .at(24, printableText(entry.text(ENT_DESC)))
      .at(58, editField(entry.number(ENT_ALLOC_PCT), "ZZ9.99"))
      .at(70, editField(entry.number(ENT_ACRES), "ZZ,ZZ9"))
      .str();
}

class EnterpriseList : public Program {
 public:
  explicit EnterpriseList(Env& env) : env_(env) {}

  Transfer run(std::vector<Bytes> params) override {
    requireParams("QRV2940P", params, {LinkParms::kSize, EntTable::kSize});
    adoptLinkParms(env_, LinkParms::from(params[0]));
    EntTable table;
    std::copy_n(params[1].begin(), EntTable::kSize, table.data.begin());

    ReportPage report(env_, reportSettings(params[0]), enterpriseLayout());
    if (report.begin()) {
      for (int slot = 0; slot < kEntEntries; ++slot) {
        const EntEntry entry = table.entry(slot);
        // A free slot holds zero; a number that is not valid packed data counts as free.
        std::optional<std::int64_t> number = entry.number(ENT_NO);
        if (!number || *number == 0) continue;
        if (!report.line(PrintMode::Normal, detailLine(entry, *number))) break;
      }
    }
    report.finish();
    return Transfer::back();
  }

 private:
  Env& env_;
};

}  // namespace

QRV_REGISTER_PROGRAM("QRV2940P", EnterpriseList)

}  // namespace qrv
