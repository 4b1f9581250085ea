// `quorvel backup [--data DIR]` and `quorvel restore [--data DIR] FILE`: the company's data
// store copied into BACKUP/ while others may work, and put back from such a copy when nobody
// uses the company (common/store_backup.h).

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/command.h"
#include "common/store_backup.h"

namespace qrv {

namespace {

// The result of parse: the data directory defaults to the current one, and a non-empty error means
// parsing stopped at the argument it names.
struct BackupArgs {
  std::filesystem::path data = ".";
  std::vector<std::string> files;
  std::string error;
};

BackupArgs parse(const std::vector<std::string>& args) {
  BackupArgs out;
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--data") {
      // A trailing --data with no value is an error rather than being ignored.
      if (i + 1 >= args.size()) {
        out.error = "--data needs a directory";
        return out;
      }
      out.data = args[++i];
    } else if (args[i].rfind("--data=", 0) == 0) {
      // substr(7) drops the seven characters of "--data=", so "--data=farm" gives "farm".
      out.data = args[i].substr(7);
    } else if (args[i].rfind("--", 0) == 0) {
      out.error = "unknown option " + args[i];
      return out;
    } else {
      // Any argument not starting with "--" is collected, and each command decides how many file
      // names it takes.
      out.files.push_back(args[i]);
    }
  }
  return out;
}

// Progress on one terminal line, only when someone watches.
BackupProgress progressLine() {
  // An empty callback is returned when stderr is not a terminal, so piped or logged runs get no
  // progress text.
  if (!::isatty(STDERR_FILENO)) return {};
  return [](int copied, int total) {
    // The product is taken in 64 bits so that 100 times a large count cannot overflow; 3 of 8
    // gives 37, and a total of 0 shows 100.
    int percent = total > 0 ? static_cast<int>(100LL * copied / total) : 100;
    std::fprintf(stderr, "\r%3d%%", percent);
    // Once the copy is complete the percentage is blanked out and the cursor goes back to the
    // start of the line.
    if (copied >= total) std::fprintf(stderr, "\r    \r");
  };
}

int report(const BackupOutcome& outcome) {
  std::fprintf(outcome.ok ? stdout : stderr, "%s\n", outcome.message.c_str());
  // Exit status 0 on success and 1 on failure; usage errors return 2 before any work starts.
  return outcome.ok ? 0 : 1;
}

int runBackup(const std::vector<std::string>& args) {
  BackupArgs a = parse(args);
  // Backup takes no file names, so any stray word is a usage error.
  if (!a.error.empty() || !a.files.empty()) {
    std::fprintf(stderr, "quorvel backup: %s\nusage: quorvel backup [--data DIR]\n",
                 a.error.empty() ? "no file names here" : a.error.c_str());
    return 2;
  }
  return report(takeBackup(a.data, backupStampNow(), progressLine()));
}

int runRestore(const std::vector<std::string>& args) {
  BackupArgs a = parse(args);
  // Restore needs exactly one backup file; none or several is a usage error.
  if (!a.error.empty() || a.files.size() != 1) {
    std::fprintf(stderr, "quorvel restore: %s\nusage: quorvel restore [--data DIR] FILE\n",
                 a.error.empty() ? "name one backup file" : a.error.c_str());
    return 2;
  }
  return report(restoreBackup(a.data, a.files[0], backupStampNow(), progressLine()));
}

}  // namespace

QRV_REGISTER_COMMAND("backup",
                     "backup [--data DIR]: copy the company's data store into DIR/BACKUP "
                     "(others may go on working)",
                     runBackup)
QRV_REGISTER_COMMAND("restore",
                     "restore [--data DIR] FILE: put a backup back in place (refused while the "
                     "company is in use; what it replaces is kept in DIR/BACKUP)",
                     runRestore)

}  // namespace qrv
