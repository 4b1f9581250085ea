// QRV2930P: the account list. Called with LINK-PARMS and the standard table STD-TABLE.
// LP-REQUEST chooses the list: "A" the company's accounts in abbreviation order, "N" in number
// order (both "CUSTOM ACCOUNT LIST", read from QRV1030D.DAT), anything else the standard
// accounts of the table ("STANDARD ACCOUNT LIST", every entry in use). A detail line:
//
//    ACCT NO    ABBREV          DESCRIPTION           UNITS  AUTO ALLOC  ACCT TYPE
//   01000-001   CHECK1   First State Bank Checking              N     BANK
//
// After every detail line a new page starts when the page holds more than 60 of them.

#include <algorithm>
#include <optional>

#include "common/acct_rec.h"
#include "common/data_files.h"
#include "common/link_parms.h"
#include "platform/env.h"
#include "platform/program_control.h"
#include "print/shared/report_page.h"

namespace qrv {

namespace {

constexpr int kPageLimit = 60;
constexpr int kAccountLineWidth = 79;

ReportLayout accountLayout(bool standard) {
  ReportLayout layout;
  layout.titles = {standard ? "STANDARD ACCOUNT LIST" : "CUSTOM ACCOUNT LIST"};
  layout.columnHeadings = {
      {PrintMode::Normal,
       " ACCT NO    ABBREV          DESCRIPTION           UNITS  AUTO ALLOC  ACCT TYPE "}};
  layout.pageLimit = kPageLimit;
  return layout;
}

std::string accountLine(const AcctRec& account) {
  const std::string type = account.text(ACCT_TYPE);
  return LineBuilder(kAccountLineWidth)
      .at(1, printableText(account.text(ACCT_MAIN_NO)) + "-" +
                 printableText(account.text(ACCT_DETAIL_NO)))
      .at(13, printableText(account.text(ACCT_ABBREV)))
      .at(22, printableText(account.text(ACCT_DESC)))
      .at(53, printableText(account.text(ACCT_UNITS)))
      .at(64, printableText(account.text(ACCT_AUTO_ALLOC)))
      .at(70, accountTypePrinted(type.front()))
      .str();
}

// The type a standard number stands for by the standard ranges: "BANK ACCT" for range 1.
std::string_view standardTypePrinted(std::string_view mainNo) {
  std::optional<char> type = typeFromNumber(mainNo);
  if (!type) return {};
  if (*type == 'B') return "BANK ACCT";
  return accountTypePrinted(*type);
}

std::string standardLine(std::string_view mainNo, std::string_view desc) {
  return LineBuilder(kAccountLineWidth)
      .at(1, mainNo)
      .at(22, printableText(desc))
      .at(70, standardTypePrinted(mainNo))
      .str();
}

class AccountList : public Program {
 public:
  explicit AccountList(Env& env) : env_(env) {}

  Transfer run(std::vector<Bytes> params) override {
    requireParams("QRV2930P", params, {LinkParms::kSize, StdTable::kSize});
    const LinkParms parms = LinkParms::from(params[0]);
    adoptLinkParms(env_, parms);
    const char request = parms.text(LP_REQUEST).front();
    const bool standard = request != 'A' && request != 'N';

    ReportPage report(env_, reportSettings(params[0]), accountLayout(standard));
    if (report.begin()) {
      if (standard) {
        StdTable table;
        std::copy_n(params[1].begin(), StdTable::kSize, table.data.begin());
        printStandard(report, table);
      } else {
        printCustom(report, request == 'A');
      }
    }
    report.finish();
    return Transfer::back();
  }

 private:
  void printStandard(ReportPage& report, const StdTable& table) {
    for (int entry = 0; entry < kStdEntries; ++entry) {
      // An unused entry holds zero; bytes that are not a number count as unused.
      std::optional<std::int64_t> mainNo = table.number(STD_MAIN_NO.at(entry, kStdEntrySize));
      if (!mainNo || *mainNo <= 0) continue;
      if (!report.line(PrintMode::Normal,
                       standardLine(editNumber(*mainNo, "99999"), table.desc(entry))) ||
          !report.newPageIfFull())
        return;
    }
  }

  void printCustom(ReportPage& report, bool byAbbreviation) {
    AccountFile file(env_);
    (void)file.open(OpenMode::Input);
    AcctRec account;
    bool more = true;
    if (byAbbreviation) {
      // From the lowest abbreviation there is.
      account.data.fill('\0');
      more = file.start(account, AccountFile::kByAbbrev, ACCT_ABBREV.length) != fs::kNotFound;
    }
    while (more && file.readNext(account) != fs::kEndOfFile) {
      if (!report.line(PrintMode::Normal, accountLine(account)) || !report.newPageIfFull()) break;
    }
    file.close();
  }

  Env& env_;
};

}  // namespace

QRV_REGISTER_PROGRAM("QRV2930P", AccountList)

}  // namespace qrv
