// QRV2960P, the mailing label: called from name maintenance (Alt-F7 in the list) with
// LINK-PARMS, the company record and the chosen NAME-REC; prints the name's address block on
// "LPT1" as one label of six lines and returns. Nothing is handed back.
//
//   MARY JONES                      (form "P": first name, then last name; form "C": the name)
//   RR 2 BOX 17                     (address lines that are not blank)
//   AMES, IA  50010-1234            (city, state and zip; "-1234" only when there is one)
//   (blank lines to the end of the label)

#include <algorithm>
#include <string>
#include <vector>

#include "common/keybar.h"
#include "common/link_parms.h"
#include "common/messages.h"
#include "common/name_rec.h"
#include "platform/env.h"
#include "platform/program_control.h"

namespace qrv {
namespace {

// Lines of one label (a one-inch label at six lines an inch).
constexpr std::size_t kLabelLines = 6;
// Normal print: laser (LP-PRINTER "2") ESC "&k0S", dot matrix DC2.
constexpr std::string_view kLaserNormal = "\x1B&k0S";
constexpr std::string_view kDotNormal = "\x12";

std::string trimmed(std::string_view s) {
  std::string t = trimRight(s);
  t.erase(0, std::min(t.find_first_not_of(' '), t.size()));
  return t;
}

class MailingLabel : public Program {
 public:
  explicit MailingLabel(Env& env) : env_(env) {}

  Transfer run(std::vector<Bytes> params) override {
    if (params.size() < 3 || params[0].size() < LinkParms::kSize ||
        params[2].size() < NameRec::kSize)
      throw RunEnded{1, "QRV2960P called without LINK-PARMS, company record and NAME-REC"};
    LinkParms parms = LinkParms::from(params[0]);
    adoptLinkParms(env_, parms);
    NameRec rec;
    std::copy_n(params[2].begin(), NameRec::kSize, rec.data.begin());

    const std::string_view normal = parms.text(LP_PRINTER) == "2" ? kLaserNormal : kDotNormal;
    FileStatus status = env_.printer.open();
    if (status.str()[0] > '2') {
      reportPrinterError(status);
      return Transfer::back();
    }
    const std::vector<std::string> lines = labelLines(rec);
    for (std::size_t i = 0; i < lines.size(); ++i) {
      status = env_.printer.print(i == 0 ? normal : std::string_view{}, lines[i]);
      if (status.str()[0] > '2') reportPrinterError(status);
    }
    status = env_.printer.close();
    if (status.str()[0] > '2') reportPrinterError(status);
    beep9987(env_);
    return Transfer::back();
  }

  // The lines of the label, always kLabelLines of them.
  static std::vector<std::string> labelLines(const NameRec& rec) {
    std::vector<std::string> lines;
    if (rec.text(NAME_FORM) == "P") {
      std::string first = trimmed(rec.text(NAME_FIRST));
      std::string last = trimmed(rec.text(NAME_LAST));
      lines.push_back(first.empty() ? last : first + " " + last);
    } else {
      lines.push_back(trimmed(rec.text(NAME_TEXT)));
    }
    for (Field f : {NAME_ADDR_1, NAME_ADDR_2}) {
      std::string line = trimmed(rec.text(f));
      if (!line.empty()) lines.push_back(line);
    }
    std::string place = trimmed(rec.text(NAME_CITY));
    const std::string state = trimmed(rec.text(NAME_STATE));
    if (!state.empty()) place += (place.empty() ? "" : ", ") + state;
    const std::int64_t zip = rec.numberOr(NAME_ADDR_ZIP, 0);
    if (zip > 0) {
      std::string digits = std::to_string(zip);
      digits.insert(0, 9 - std::min<std::size_t>(9, digits.size()), '0');
      std::string zipText = digits.substr(0, 5);
      if (digits.substr(5) != "0000") zipText += "-" + digits.substr(5);
      place += (place.empty() ? "" : "  ") + zipText;
    }
    if (!place.empty()) lines.push_back(place);
    lines.resize(kLabelLines);
    return lines;
  }

 private:
  // The printer error on line 25, as the file errors show it; the operator acknowledges it and
  // the program goes on.
  void reportPrinterError(FileStatus status) {
    const SavedLine line25 = saveLine25(env_.screen);
    env_.screen.clearRow(24);
    env_.screen.display(2502, "*** FILE LPT1         ERROR # " + std::string(status.str()),
                        attrs::kHighlight);
    env_.screen.display(2547, "PRESS ENTER TO CONTINUE.", attrs::kHighlight);
    beep9987(env_);
    while (!(env_.terminal.readKey(env_.screen) == Key::character(13))) {
    }
    restoreLine25(env_.screen, line25);
  }

  Env& env_;
};

}  // namespace

QRV_REGISTER_PROGRAM("QRV2960P", MailingLabel)

}  // namespace qrv
