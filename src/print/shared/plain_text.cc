#include "print/shared/plain_text.h"

#include <cstddef>

namespace qrv {

namespace {

constexpr char kEsc = '\x1b';

// Skips the ESC sequence that starts at `at` (the ESC itself) and answers the index after it.
//   PCL:   ESC, a group character "!" to "/", a parameter letter, then values (digits, sign,
//          point) each closed by a letter; a lower-case letter continues, upper-case ends.
//   Epson: ESC "C" n (page length in lines; ESC "C" NUL n in inches), otherwise ESC and one
//          character (ESC "M", ESC "P", ESC "E").
std::size_t skipEscape(std::string_view s, std::size_t at) {
  std::size_t i = at + 1;
  if (i >= s.size()) return i;
  char c = s[i];
  if (c >= '!' && c <= '/') {
    i += 2;  // group character and parameter letter
    while (i < s.size()) {
      char v = s[i++];
      if (v >= '@' && v <= '^') break;  // the closing upper-case letter
      // digits, sign, point and lower-case combining letters go on
    }
    return i;
  }
  if (c == 'C') {
    i += 1;
    if (i < s.size() && s[i] == '\0') ++i;
    return i + 1 <= s.size() ? i + 1 : s.size();
  }
  return i + 1;
}

class Page {
 public:
  void put(char c) {
    if (column_ >= line_.size()) line_.resize(column_ + 1, ' ');
    const char under = line_[column_];
    if (under == ' ' || (c != ' ' && c != '_')) line_[column_] = c;
    ++column_;
  }
  void carriageReturn() { column_ = 0; }
  void backspace() {
    if (column_ > 0) --column_;
  }
  void lineFeed() {
    std::size_t end = line_.find_last_not_of(' ');
    out_ += end == std::string::npos ? std::string{} : line_.substr(0, end + 1);
    out_ += '\n';
    line_.clear();
    column_ = 0;
  }
  void formFeed() {
    if (line_.find_first_not_of(' ') != std::string::npos) lineFeed();
    line_.clear();
    out_ += kFormFeedMarker;
    out_ += '\n';
  }
  std::string finish() {
    if (line_.find_first_not_of(' ') != std::string::npos) lineFeed();
    return std::move(out_);
  }

 private:
  std::string out_;
  std::string line_;
  std::size_t column_ = 0;
};

}  // namespace

std::string printStreamAsText(std::string_view stream) {
  Page page;
  for (std::size_t i = 0; i < stream.size();) {
    char c = stream[i];
    auto u = static_cast<unsigned char>(c);
    if (c == kEsc) {
      i = skipEscape(stream, i);
      continue;
    }
    ++i;
    switch (c) {
      case '\r':
        page.carriageReturn();
        break;
      case '\n':
        page.lineFeed();
        break;
      case '\f':
        page.formFeed();
        break;
      case '\b':
        page.backspace();
        break;
      default:
        if (u >= 0x20 && u != 0x7f) page.put(c);  // other control bytes change the print only
    }
  }
  return page.finish();
}

}  // namespace qrv
