#pragma once
// The printer device "LPT1": a sink named by a setting (the `--printer SETTING` option or the
// environment variable QUORVEL_PRINTER; the option wins):
//   (empty)         the file LPT1.PRN in the data directory, appended to
//   PATH            that file, appended to (a relative path is taken from the data directory)
//   |COMMAND        the stream is piped to COMMAND, run by /bin/sh as the operator wrote it,
//                   e.g. "|lp -o raw". The setting is the operator's own configuration, like a
//                   shell alias: it is never built from data in the files or from screen input.
// The stream is what a printer would receive: the control prefix bytes, the text as given,
// then CR LF for a line that advances or CR alone for one that does not.
//
// Statuses: "00"; "30" when the sink cannot be opened (no such directory, a command that cannot
// be started), "34" when it cannot be written (disk full, a command that ended or has stopped
// reading for 10 seconds), "42" when it is not open. The print programs report them and go on.
// Nothing here throws, blocks for long or lets a dead print command end the run (SIGPIPE is
// ignored while writing to it).

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/file_status.h"

namespace qrv {

class Printer {
 public:
  // setting: as above; empty = LPT1.PRN in `dataDirectory`.
  Printer(std::string setting, std::filesystem::path dataDirectory);
  ~Printer();
  Printer(const Printer&) = delete;
  Printer& operator=(const Printer&) = delete;

  FileStatus open();
  FileStatus print(std::string_view controlPrefix, std::string_view text, bool advance = true);
  // Ends the print job; for a command, waits (10 seconds at most) for it to finish and answers
  // "34" when it failed.
  FileStatus close();
  bool isOpen() const { return fd_ >= 0; }
  // Where output goes, for messages and --help: the file path, or "|command".
  std::string describe() const;

  // The help text for the setting, for `quorvel --help`.
  static const char* settingHelp();

 private:
  FileStatus writeAll(std::string_view bytes);

  std::string setting_;
  std::filesystem::path dataDirectory_;
  int fd_ = -1;
  pid_t child_ = -1;  // the print command, when piping
};

}  // namespace qrv
