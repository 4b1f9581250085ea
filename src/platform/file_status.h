#pragma once
// The two-character status the file handler answers after every operation.
//   "00" success            "02" success; a duplicate value exists on an alternate key
//   "10" end of file         "22" write of a key that exists
//   "23" record not found    "30" the file does not exist
//   "94" the file is held by another user (or the store stayed busy past the wait)
// Statuses the programs never expect, so that a slip in a program or a failing disk ends the
// run with a clear file error instead of going on with garbage:
//   "41" open of a file already open      "42" close of a file not open
//   "43" rewrite of a sequential file with no record read before it
//   "47" read or start in a mode that does not read (or on a file not open)
//   "48" write in a mode that does not write   "49" rewrite or delete outside input-output
//   "34" the disk is full: nothing was written (inside a unit of work the file steps throw
//        DiskFull, which the save turns into "DISK FULL - NOT SAVED")
//   "98" the store failed: an I/O error, a damaged database or a record whose stored length
//        is not the file's record size
// Printer statuses whose first character is above '2' are errors that the print programs
// report and go on.

#include <string_view>

namespace qrv {

class [[nodiscard]] FileStatus {
 public:
  constexpr FileStatus() = default;
  constexpr FileStatus(char a, char b) : code_{a, b} {}
  constexpr explicit FileStatus(std::string_view s)
      : code_{s.size() > 0 ? s[0] : '0', s.size() > 1 ? s[1] : '0'} {}

  constexpr std::string_view str() const { return {code_, 2}; }
  // "00" or "02".
  constexpr bool ok() const { return code_[0] == '0'; }
  friend constexpr bool operator==(const FileStatus& a, const FileStatus& b) {
    return a.code_[0] == b.code_[0] && a.code_[1] == b.code_[1];
  }

 private:
  char code_[2] = {'0', '0'};
};

namespace fs {
inline constexpr FileStatus kOk{'0', '0'};
inline constexpr FileStatus kDuplicateAlternate{'0', '2'};
inline constexpr FileStatus kEndOfFile{'1', '0'};
inline constexpr FileStatus kDuplicateKey{'2', '2'};
inline constexpr FileStatus kNotFound{'2', '3'};
inline constexpr FileStatus kMissing{'3', '0'};
inline constexpr FileStatus kInUse{'9', '4'};
inline constexpr FileStatus kDiskFull{'3', '4'};  // no room on the disk: nothing was written
inline constexpr FileStatus kAlreadyOpen{'4', '1'};
inline constexpr FileStatus kNotOpen{'4', '2'};
inline constexpr FileStatus kNoCurrentRecord{'4', '3'};
inline constexpr FileStatus kNotOpenForReading{'4', '7'};
inline constexpr FileStatus kNotOpenForWriting{'4', '8'};
inline constexpr FileStatus kNotOpenForUpdate{'4', '9'};
inline constexpr FileStatus kStoreFailed{'9', '8'};
}  // namespace fs

}  // namespace qrv
