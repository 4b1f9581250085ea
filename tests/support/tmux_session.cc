/*
 * Drives tmux from shell command lines that it builds as strings and runs through popen. Each
 * session uses its own server, chosen with -L on a socket named for the test and the process id,
 * so parallel tests never share one. The destructor kills that whole server. Arguments taken from
 * the test are wrapped by shellQuoted, except the send-keys list.
 */
#include "support/tmux_session.h"

#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace qrv::test {

// Reads standard output until end of file. Standard error is captured only when the command
// redirects it, the exit status is discarded, and the answer is empty if popen fails.
std::string runCommand(const std::string& command) {
  std::string out;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return out;
  std::array<char, 4096> buffer;
  std::size_t n;
  while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) out.append(buffer.data(), n);
  pclose(pipe);
  return out;
}

std::string shellQuoted(const std::string& s) {
  std::string out = "'";
  // Each quote closes the quoted text, adds an escaped quote and reopens it, so it's becomes
  // 'it'\''s'.
  for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

std::string quorvelRun(const std::string& binary, const std::string& data,
                       const std::string& today) {
  // An empty `today` leaves out --today entirely.
  const std::string date = today.empty() ? "" : " --today " + today;
  // The echo reports Quorvel's exit status in the pane, and the sleep keeps the pane open after
  // Quorvel ends.
  return "TERM=xterm-256color " + shellQuoted(binary) + " --data " + shellQuoted(data) + date +
         "; echo EXIT=$?; sleep 30";
}

// `command -v` exits with 0 only when tmux is on the PATH.
bool tmuxInstalled() { return std::system("command -v tmux >/dev/null 2>&1") == 0; }

TmuxSession::TmuxSession(const std::string& name, const std::string& command, int columns, int rows)
    : socket_("quorvel-" + name + "-" + std::to_string(getpid())) {
  // The session is detached and named "q", the target that every later -t q refers to; the
  // command's output is ignored.
  runCommand(tmux() + " new-session -d -s q -x " + std::to_string(columns) + " -y " +
             std::to_string(rows) + " " + shellQuoted(command) + " 2>&1");
}

TmuxSession::~TmuxSession() { runCommand(tmux() + " kill-server 2>/dev/null"); }

std::string TmuxSession::pane() const {
  return runCommand(tmux() + " capture-pane -p -t q 2>/dev/null");
}

std::string TmuxSession::paneWithAttributes() const {
  return runCommand(tmux() + " capture-pane -p -e -t q 2>/dev/null");
}

// `keys` is not quoted, so the shell splits it into separate send-keys arguments: "DEMO Enter"
// types DEMO and then presses Enter.
void TmuxSession::send(const std::string& keys) const {
  runCommand(tmux() + " send-keys -t q " + keys);
}

// Polls the pane every 100 ms, about 50 captures for the default 5 s. The time is truncated to
// whole milliseconds, and the answer is false once the deadline passes.
bool TmuxSession::waitFor(const std::string& text, double seconds) const {
  auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(int(seconds * 1000));
  while (std::chrono::steady_clock::now() < end) {
    if (pane().find(text) != std::string::npos) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return false;
}

std::string TmuxSession::tmux() const { return "LC_ALL=C.UTF-8 tmux -L " + socket_; }

}  // namespace qrv::test
