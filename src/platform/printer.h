#pragma once
// The printer device "LPT1": a sink named by a setting. A file path (default LPT1.PRN in the
// data directory, appended to) or "|command" to pipe the stream to a command such as
// "|lp -o raw". The stream is what a printer would receive: the control prefix bytes, the text,
// then CR LF for a line that advances or CR alone for one that does not.
//
// Statuses: "00"; a status whose first character is above '2' when the sink cannot be opened
// or written ("30" cannot open, "34" cannot write). Nothing here throws or blocks forever.

#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/file_status.h"

namespace qrv {

class Printer {
 public:
  // setting: empty = LPT1.PRN in `dataDirectory`.
  Printer(std::string setting, std::filesystem::path dataDirectory);
  ~Printer();
  Printer(const Printer&) = delete;
  Printer& operator=(const Printer&) = delete;

  FileStatus open();
  FileStatus print(std::string_view controlPrefix, std::string_view text, bool advance = true);
  FileStatus close();
  bool isOpen() const { return out_ != nullptr; }
  // Where output goes, for messages and --help.
  std::string describe() const;

 private:
  std::string setting_;
  std::filesystem::path dataDirectory_;
  std::FILE* out_ = nullptr;
  bool pipe_ = false;
};

}  // namespace qrv
