#include "common/exit_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <fstream>
#include <string>

namespace qrv {

bool writeExitFile(const std::filesystem::path& dataDirectory, std::string_view line) {
  std::string record(line.substr(0, kExitLineLength));
  record.resize(kExitLineLength, ' ');
  record += '\n';
  std::filesystem::path path = dataDirectory / kExitFileName;
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  // Exclusive use: truncate only once the lock is ours, so a reader never sees half a line.
  std::size_t left = record.size();
  if (::flock(fd, LOCK_EX) == 0 && ::ftruncate(fd, 0) == 0) {
    const char* p = record.data();
    while (left > 0) {
      ssize_t n = ::write(fd, p, left);
      if (n <= 0) break;
      p += n;
      left -= static_cast<std::size_t>(n);
    }
  }
  bool written = left == 0 && ::fsync(fd) == 0;
  return ::close(fd) == 0 && written;  // the close releases the lock
}

ExitCommand readExitFile(const std::filesystem::path& dataDirectory) {
  std::ifstream in(dataDirectory / kExitFileName, std::ios::binary);
  if (!in) return ExitCommand::None;
  // Only the first line counts; a file that is not ours is read no further than a line's room.
  std::string line(2 * kExitLineLength, '\0');
  in.read(line.data(), static_cast<std::streamsize>(line.size()));
  line.resize(static_cast<std::size_t>(in.gcount()));
  line = line.substr(0, line.find('\n'));
  while (!line.empty() && (line.back() == ' ' || line.back() == '\r')) line.pop_back();
  if (line == kExitEchoOn) return ExitCommand::EchoOn;
  if (line == kExitBackup) return ExitCommand::Backup;
  return ExitCommand::None;
}

}  // namespace qrv
