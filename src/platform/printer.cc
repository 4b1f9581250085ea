/*
 * Sends a print stream either to a file opened for appending or to the standard input of a /bin/sh
 * command started through a pipe and fork. open picks the sink from the setting's leading '|'.
 * print builds one line and hands it to writeAll, which pushes it out through writes bounded by
 * poll. close ends the sink and, for a command, reaps the child within ten seconds. fd_ of -1
 * means closed, and child_ is positive only while a command is attached; print needs a prior
 * successful open.
 */
#include "platform/printer.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <thread>

namespace qrv {

namespace {

// Bounds both how long writeAll waits for the sink to take bytes and how long close waits for a
// command to exit.
constexpr int kWaitMilliseconds = 10000;
constexpr FileStatus kCannotOpen{'3', '0'};
constexpr FileStatus kCannotWrite{'3', '4'};

// An empty setting is not a command, so it falls through to the default file.
bool isCommand(const std::string& setting) { return !setting.empty() && setting[0] == '|'; }

// A dead print command must give "34", not end the run by SIGPIPE.
void ignoreBrokenPipes() {
  // Ignoring SIGPIPE makes a write to a pipe whose reader has gone fail with EPIPE, which writeAll
  // turns into "34"; the setting applies to the whole process and stays in effect after close.
  struct sigaction action = {};
  action.sa_handler = SIG_IGN;
  sigemptyset(&action.sa_mask);
  sigaction(SIGPIPE, &action, nullptr);
}

}  // namespace

Printer::Printer(std::string setting, std::filesystem::path dataDirectory)
    : setting_(std::move(setting)), dataDirectory_(std::move(dataDirectory)) {}

Printer::~Printer() {
  if (isOpen()) (void)close();
}

const char* Printer::settingHelp() {
  return "--printer SETTING (or QUORVEL_PRINTER): where \"LPT1\" prints. A file path, appended "
         "to (default LPT1.PRN in the data directory), or |COMMAND to pipe the printer stream "
         "to a command run by /bin/sh, e.g. \"|lp -o raw\".";
}

std::string Printer::describe() const {
  if (isCommand(setting_)) return setting_;
  if (setting_.empty()) return (dataDirectory_ / "LPT1.PRN").string();
  std::filesystem::path path(setting_);
  // A relative setting such as "out/x.prn" is taken from the data directory; an absolute one is
  // used as written.
  return (path.is_absolute() ? path : dataDirectory_ / path).string();
}

FileStatus Printer::open() {
  if (isOpen()) return fs::kAlreadyOpen;
  if (!isCommand(setting_)) {
    // Not blocking on the open: a named pipe that nobody reads is "cannot open", not a hang.
    fd_ = ::open(describe().c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NONBLOCK, 0600);
    if (fd_ < 0) return kCannotOpen;
    int flags = fcntl(fd_, F_GETFL);
    // Blocking mode is restored after the open so later writes wait normally, with poll in
    // writeAll limiting the wait.
    if (flags >= 0) fcntl(fd_, F_SETFL, flags & ~O_NONBLOCK);
    return fs::kOk;
  }
  std::string command = setting_.substr(1);
  // A setting of "|" or "|" followed only by spaces answers "30" without forking.
  if (command.find_first_not_of(' ') == std::string::npos) return kCannotOpen;
  int pipeFds[2];
  if (pipe2(pipeFds, O_CLOEXEC) != 0) return kCannotOpen;
  pid_t pid = fork();
  if (pid < 0) {
    ::close(pipeFds[0]);
    ::close(pipeFds[1]);
    return kCannotOpen;
  }
  if (pid == 0) {
    // The pipe's read end becomes the command's stdin; O_CLOEXEC drops both original pipe
    // descriptors at exec.
    dup2(pipeFds[0], STDIN_FILENO);
    int devnull = ::open("/dev/null", O_WRONLY);
    if (devnull >= 0) {
      dup2(devnull, STDOUT_FILENO);  // the screen belongs to the program
      dup2(devnull, STDERR_FILENO);
    }
    execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
    // When exec fails, the exit code 127 makes close answer "34".
    _exit(127);
  }
  ::close(pipeFds[0]);
  // The read end is closed in the parent so the command sees end of input once fd_ is closed.
  ignoreBrokenPipes();
  fd_ = pipeFds[1];
  child_ = pid;
  return fs::kOk;
}

FileStatus Printer::writeAll(std::string_view bytes) {
  while (!bytes.empty()) {
    // A command or device that stops taking the stream for 10 seconds is "cannot write".
    pollfd p{fd_, POLLOUT, 0};
    int ready = poll(&p, 1, kWaitMilliseconds);
    if (ready < 0 && errno == EINTR) continue;
    // A poll timeout, an error or POLLERR/POLLHUP answers "34"; EINTR restarts the full 10-second
    // wait.
    if (ready <= 0 || (p.revents & (POLLERR | POLLHUP))) return kCannotWrite;
    ssize_t n = ::write(fd_, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return kCannotWrite;
    }
    // Partial writes loop: 100 bytes with n = 60 leave 40 for the next round.
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return fs::kOk;
}

FileStatus Printer::print(std::string_view controlPrefix, std::string_view text, bool advance) {
  if (!isOpen()) return fs::kNotOpen;
  std::string line;
  line.reserve(controlPrefix.size() + text.size() + 2);
  // For example, a 2-byte prefix, text "ABC" and advance false give 6 bytes ending in CR.
  line.append(controlPrefix).append(text).append(advance ? "\r\n" : "\r");
  return writeAll(line);
}

FileStatus Printer::close() {
  if (!isOpen()) return fs::kNotOpen;
  FileStatus status = ::close(fd_) == 0 ? fs::kOk : kCannotWrite;
  fd_ = -1;
  if (child_ > 0) {
    // The command has its input ended; give it a moment to finish, never wait for ever.
    int waitStatus = 0;
    pid_t done = 0;
    // Polls every 10 ms, up to 1000 times, without blocking.
    for (int waited = 0; waited < kWaitMilliseconds; waited += 10) {
      done = waitpid(child_, &waitStatus, WNOHANG);
      if (done != 0) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // A command still running after ten seconds is sent SIGTERM, then waited for without a limit.
    if (done == 0) {
      kill(child_, SIGTERM);
      waitpid(child_, &waitStatus, 0);
      status = kCannotWrite;
    } else if (done < 0 || !WIFEXITED(waitStatus) || WEXITSTATUS(waitStatus) != 0) {
      status = kCannotWrite;
    }
    child_ = -1;
  }
  return status;
}

}  // namespace qrv
