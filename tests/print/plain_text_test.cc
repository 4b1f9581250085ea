// Reading a print stream as plain text.

#include "print/shared/plain_text.h"

#include <gtest/gtest.h>

namespace qrv {
namespace {

TEST(PrintStreamAsText, ControlCodesOfBothPrintersAreRemoved) {
  const std::string dot =
      "\x1b"
      "CB\x1bP\x12\r\x0f"
      "   PAGE NO.  1\r\n\x0f\x0eTITLE\r\n\x14\r"
      "\x12"
      "detail\r\n\x1bM\x1b"
      "C\0\x0b"
      "x\r\n";
  EXPECT_EQ(printStreamAsText(std::string(dot.data(), dot.size())),
            "   PAGE NO.  1\nTITLE\ndetail\n");
  // ESC "C" NUL n: the NUL belongs to the sequence.
  EXPECT_EQ(printStreamAsText(std::string("\x1b"
                                          "C\0\x0bx\r\n",
                                          7)),
            "x\n");
  EXPECT_EQ(printStreamAsText("\x1b"
                              "E\r\x1b&k0S\r\x1b&k2S  PAGE\r\n\x1b(s3BTITLE\r\n\x1b(s0B\r"
                              "\x1b&l0h6D\x1b&k0Sline\r\n"),
            "  PAGE\nTITLE\nline\n");
}

TEST(PrintStreamAsText, OverprintedLinesAreMerged) {
  EXPECT_EQ(printStreamAsText("ABC   GHI\r   DEF   \r\n"), "ABCDEFGHI\n");
  EXPECT_EQ(printStreamAsText("ABC\r   \r\n"), "ABC\n");
  EXPECT_EQ(printStreamAsText("A\bB\r\n"), "B\n");  // the character struck last shows
  // Underscores under a heading underline it: the letters stay, in either order.
  EXPECT_EQ(printStreamAsText(" Memo \r______\r\n"), "_Memo_\n");
  EXPECT_EQ(printStreamAsText("______\r Memo \r\n"), "_Memo_\n");
}

TEST(PrintStreamAsText, FormFeedsBecomeMarkerLinesAndBlankLinesStay) {
  EXPECT_EQ(printStreamAsText("one\r\n\r\n\r\n\x12   end  \r\n\x0c\r"),
            "one\n\n\n   end\n---- form feed ----\n");
  EXPECT_EQ(printStreamAsText("tail without end"), "tail without end\n");
  EXPECT_EQ(printStreamAsText(""), "");
}

}  // namespace
}  // namespace qrv
