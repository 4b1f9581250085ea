// QRV2031P and QRV2032P: print one check with its stub on a continuous check form, format 1
// and format 2 (print/shared/check_form.h has the two layouts). Called by the check programs
// with LINK-PARMS, ENTRY-REC, the caller's transaction record (not used) and DTL-TABLE.
//
//   LP-REQUEST in   "N": print at once, without asking the operator to load the form
//   LP-REQUEST out  "X": the operator pressed Esc at the loading prompt; nothing was printed
//   ENTRY-REC out   when address line 2 is blank, the city line has moved up into it
//
// The loading prompt on line 25 ("F4=STUP", "Esc=ABT"): Enter (or any key but F4 and Esc)
// prints the check; F4 prints the alignment marks on the current line without moving the paper,
// as often as the operator needs to line up the form; Esc cancels. The printer gets the page
// length of the form (42 lines) when it is opened and 66 again after the check. Line 25 is put
// back as the caller left it. A printer error is shown on line 25 and held until the operator
// answers it; printing goes on, except that a printer that cannot be opened answers "X".

#include <algorithm>
#include <optional>
#include <string>

#include "common/data_files.h"
#include "common/entry_rec.h"
#include "common/keybar.h"
#include "common/link_parms.h"
#include "common/messages.h"
#include "platform/env.h"
#include "platform/field_accept.h"
#include "platform/program_control.h"
#include "print/shared/check_form.h"
#include "print/shared/print_job.h"
#include "print/shared/report_page.h"

namespace qrv {

namespace {

constexpr int kF4 = 5;  // key number of F4

// The caller's check form as the face and the stub print it.
CheckData checkData(const LinkParms& parms, const EntryRec& entry, const DtlTable& details) {
  CheckData check;
  check.date = parms.text(LP_DATE);
  check.amount = entry.numberOr(ENTRY_AMOUNT, 0);
  check.payTo = entry.text(ENTRY_NAME);
  check.address1 = entry.text(ENTRY_ADDR_1);
  check.address2 = entry.text(ENTRY_ADDR_2);
  check.city = entry.text(ENTRY_CITY_LINE);
  check.memo = entry.text(ENTRY_MEMO);
  check.payeeAccount = entry.text(ENTRY_PAYEE_ACCT_NO);
  check.nameType = entry.text(ENTRY_NAME_TYPE).front();
  check.description = entry.text(ENTRY_DESC);
  for (int i = 0; i < kDtlLines; ++i) {
    const DtlLine line = details.line(i);
    check.lines[static_cast<std::size_t>(i)] = {line.text(LINE_ACCT_NO),
                                                line.numberOr(LINE_AMOUNT, 0)};
  }
  return check;
}

class CheckPrint : public Program {
 public:
  CheckPrint(Env& env, std::string entry, CheckFormat format)
      : env_(env), entry_(std::move(entry)), format_(format) {}

  Transfer run(std::vector<Bytes> params) override {
    requireParams(entry_, params,
                  {LinkParms::kSize, EntryRec::kSize, TransFile::kSize, DtlTable::kSize});
    LinkParms parms = LinkParms::from(params[0]);
    adoptLinkParms(env_, parms);
    EntryRec entry;
    std::copy_n(params[1].begin(), EntryRec::kSize, entry.data.begin());
    DtlTable details;
    std::copy_n(params[3].begin(), DtlTable::kSize, details.data.begin());

    const SavedLine line25 = saveLine25(env_.screen);
    PrintJob job(env_, beepLengthOf(parms));
    const bool prompt = parms.text(LP_REQUEST) != "N";
    if (prompt) {
      KeyBar bar;
      bar.set(1, "F4=STUP").set(10, caption::kEscAbort);
      showKeyBar(env_.screen, bar);
    }
    // A printer that cannot be opened prints nothing: the check is answered as cancelled, so
    // the caller does not ask whether a check that never came out is good.
    const bool opened = job.open();
    if (opened) job.write(pageLengthRecord(42));
    if (!opened || (prompt && !loadingPrompt(job))) {
      parms.setText(LP_REQUEST, "X");
      parms.copyTo(params[0]);
      job.close();
      restoreLine25(env_.screen, line25);
      return Transfer::back();
    }

    // The city line moves up when address line 2 is blank; the caller sees the moved lines.
    if (isBlank(entry.text(ENTRY_ADDR_2))) {
      entry.setText(ENTRY_ADDR_2, entry.text(ENTRY_CITY_LINE));
      entry.setText(ENTRY_CITY_LINE, "");
      std::copy_n(entry.data.begin(), EntryRec::kSize, params[1].begin());
    }
    const CheckData check = checkData(parms, entry, details);
    std::optional<AccountFile> accounts;
    if (check.nameType == 'E') {
      accounts.emplace(env_);
      (void)accounts->open(OpenMode::Input);
    }
    auto describe = [&](std::string_view account) -> std::optional<std::string> {
      AcctRec rec;
      rec.setText(ACCT_NO, account);
      if (accounts->read(rec) == fs::kNotFound) return std::nullopt;
      return rec.text(ACCT_DESC);
    };
    for (const PrintRecord& record : checkRecords(format_, check, describe)) job.write(record);
    if (accounts) accounts->close();
    job.close();
    restoreLine25(env_.screen, line25);
    return Transfer::back();
  }

 private:
  // Asks for the form until the operator prints (true) or cancels with Esc (false); F4 prints
  // the alignment marks and asks again.
  bool loadingPrompt(PrintJob& job) {
    for (;;) {
      env_.screen.display(2508, " LOAD CHECK INTO PRINTER.", attrs::kHighlight);
      env_.screen.display(2533, " PRESS ENTER TO CONTINUE. ", attrs::kHighlight);
      beep9987(env_);
      std::string answer = " ";
      const int key = acceptField(env_, FieldPlace{2558, 1}, answer);
      if (key == keynum::kEsc) return false;
      if (key != kF4) return true;
      job.write(alignmentMarksRecord());
    }
  }

  Env& env_;
  std::string entry_;
  CheckFormat format_;
};

class CheckPrintFormat1 : public CheckPrint {
 public:
  explicit CheckPrintFormat1(Env& env) : CheckPrint(env, "QRV2031P", CheckFormat::One) {}
};
class CheckPrintFormat2 : public CheckPrint {
 public:
  explicit CheckPrintFormat2(Env& env) : CheckPrint(env, "QRV2032P", CheckFormat::Two) {}
};

}  // namespace

QRV_REGISTER_PROGRAM("QRV2031P", CheckPrintFormat1)
QRV_REGISTER_PROGRAM("QRV2032P", CheckPrintFormat2)

}  // namespace qrv
