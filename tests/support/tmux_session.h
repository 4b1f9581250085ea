#pragma once
// The real executable in a terminal: a detached tmux session of its own (a socket named for the
// test and the process), keys sent with send-keys, the pane read back with capture-pane. For the
// end-to-end tests; each test skips itself when tmux is not installed (tmuxInstalled()).

#include <string>

namespace qrv::test {

// Runs a shell command and answers what it printed on standard output.
std::string runCommand(const std::string& command);
// `s` quoted for the shell.
std::string shellQuoted(const std::string& s);
bool tmuxInstalled();

// The shell line a session runs: Quorvel on the company in `data` on an xterm, with today fixed to
// `today` (YYMMDD; the clock's date when empty). When Quorvel ends it prints "EXIT=<code>" and
// keeps the pane 30 s, so a test can still read the last screen.
std::string quorvelRun(const std::string& binary, const std::string& data,
                       const std::string& today = "261212");

class TmuxSession {
 public:
  // Starts `command` in a session `columns` x `rows` on the socket "quorvel-<name>-<pid>".
  TmuxSession(const std::string& name, const std::string& command, int columns = 80, int rows = 25);
  ~TmuxSession();
  TmuxSession(const TmuxSession&) = delete;
  TmuxSession& operator=(const TmuxSession&) = delete;

  std::string pane() const;
  // The pane with its colours and attributes as escape sequences.
  std::string paneWithAttributes() const;
  // tmux send-keys arguments, e.g. "DEMO Enter" or "Escape".
  void send(const std::string& keys) const;
  // Waits up to `seconds` for `text` in the pane.
  bool waitFor(const std::string& text, double seconds = 5) const;

 private:
  std::string tmux() const;
  std::string socket_;
};

}  // namespace qrv::test
