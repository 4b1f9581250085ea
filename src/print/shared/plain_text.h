#pragma once
// A print stream as plain text, so a person can read what went to the printer without one:
// the printer control codes are removed (dot-matrix single bytes and ESC sequences, PCL ESC
// sequences), a line ended by CR alone is merged with the line printed over it (a character
// over a space shows, a space over a character leaves it, an underscore over a character
// underlines it and leaves it, of two other characters the later shows),
// and each form feed becomes the line "---- form feed ----". Trailing spaces are dropped; lines
// end with "\n".

#include <string>
#include <string_view>

namespace qrv {

inline constexpr std::string_view kFormFeedMarker = "---- form feed ----";

std::string printStreamAsText(std::string_view stream);

}  // namespace qrv
