#include "common/frame.h"

namespace qrv {

const std::string& singleLine() {
  static const std::string line(80, cp437::kSingleHorizontal);
  return line;
}

const std::string& doubleLine() {
  static const std::string line(80, cp437::kDoubleHorizontal);
  return line;
}

const std::string& shadeLine() {
  static const std::string line(80, cp437::kShade);
  return line;
}

std::string frameDate(std::string_view yymmdd) {
  // Any input that is not six digits blanks the date column instead of showing a partial date.
  if (yymmdd.size() != 6) return std::string(8, ' ');
  for (char c : yymmdd)
    if (c < '0' || c > '9') return std::string(8, ' ');
  std::string date;
  // Reorders YYMMDD to MM/DD/YY: "260105" gives "01/05/26".
  date.append(yymmdd.substr(2, 2)).append("/").append(yymmdd.substr(4, 2)).append("/");
  date.append(yymmdd.substr(0, 2));
  return date;
}

std::string suppressLeadingZeros(std::string_view date) {
  std::string out(date);
  for (char& c : out) {
    // Stops at the first other non-space character, so "10/05/26" keeps its zero and "01/05/26"
    // gives " 1/05/26".
    if (c == '0' || c == '/') {
      c = ' ';
      continue;
    }
    if (c != ' ') break;
  }
  return out;
}

void showFrame(Screen& screen, std::string_view companyName, std::string_view date) {
  using namespace cp437;
  const unsigned char normal = attrs::kNormal;
  screen.clearRow(0, normal);
  std::string name(companyName.substr(0, 30));
  name.resize(30, ' ');
  screen.writeChars(0, 0, name, normal);
  screen.writeChars(0, 30, std::string(1, kSingleVertical), normal);
  screen.writeChars(0, 31, kBanner, attrs::kHighlight);
  screen.writeChars(0, 49, std::string(1, kSingleVertical), normal);
  std::string shown(date.substr(0, 8));
  shown.resize(8, ' ');
  screen.writeChars(0, 71, shown, normal);

  std::string line2 = doubleLine();
  line2.front() = kFrameLeftEnd;
  line2.back() = kFrameRightEnd;
  line2[30] = kFrameBarFoot;
  line2[49] = kFrameBarFoot;
  screen.writeChars(1, 0, line2, normal);

  std::string line24 = doubleLine();
  line24.front() = kFrameLeftEnd;
  line24.back() = kFrameRightEnd;
  line24.replace(33, 12, "[ MESSAGES ]");
  screen.writeChars(23, 0, line24, normal);
  // Highlights the ten characters from column 34, the text between the brackets.
  screen.writeAttr(23, 34, 10, attrs::kHighlight);
}

void showFrame(Screen& screen, const LinkParms& parms) {
  showFrame(screen, parms.text(LP_CO_NAME).substr(0, 30), frameDate(parms.text(LP_DATE)));
}

}  // namespace qrv
