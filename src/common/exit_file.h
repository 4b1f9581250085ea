#pragma once
// The exit file QRVEND.BAT: one line of 40 characters that the menu leaves in the data directory
// when the run ends, naming what is to happen next. The `quorvel` command reads it after the run
// and acts on the two known lines only; it never executes the file's content.
//
//   "ECHO ON" + 33 spaces    normal exit, wrong clock date, wrong password: nothing more
//   "QRVBACK" + 33 spaces    Data Backup: the backup program runs

#include <filesystem>
#include <string_view>

namespace qrv {

inline constexpr std::string_view kExitFileName = "QRVEND.BAT";
inline constexpr std::size_t kExitLineLength = 40;
inline constexpr std::string_view kExitEchoOn = "ECHO ON";
inline constexpr std::string_view kExitBackup = "QRVBACK";

enum class ExitCommand { None, EchoOn, Backup };

// Replaces the exit file's content with `line` padded with spaces to 40 and a line end. The file
// is opened for output with exclusive use (a lock held while it is written), made for its owner
// only, and synced. Answers false when it could not be written whole (a full disk, a read-only
// folder): the caller says so, since what was to follow (the backup) will not happen.
bool writeExitFile(const std::filesystem::path& dataDirectory, std::string_view line);

// What the exit file asks for: EchoOn or Backup for the two known lines (trailing spaces and the
// line end ignored), None for a missing file or any other content.
ExitCommand readExitFile(const std::filesystem::path& dataDirectory);

}  // namespace qrv
