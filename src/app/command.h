#pragma once
// The `quorvel` subcommands (init, demo, dump, print, script, backup, ...). Each command lives
// in its own .cc file and registers itself with QRV_REGISTER_COMMAND; main() dispatches on the
// first argument and `quorvel --help` lists them all with their one-line help.

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace qrv {

struct Command {
  std::string help;   // one line, e.g. "init DIR --company NAME [--password PW]: create a company"
  std::function<int(const std::vector<std::string>& args)> run;  // args after the command name
};

class CommandRegistry {
 public:
  static CommandRegistry& instance() {
    static CommandRegistry registry;
    return registry;
  }
  bool add(const std::string& name, Command command) {
    commands_[name] = std::move(command);
    return true;
  }
  const Command* find(const std::string& name) const {
    auto it = commands_.find(name);
    return it == commands_.end() ? nullptr : &it->second;
  }
  const std::map<std::string, Command>& all() const { return commands_; }

 private:
  std::map<std::string, Command> commands_;
};

#define QRV_COMMAND_CAT2(a, b) a##b
#define QRV_COMMAND_CAT(a, b) QRV_COMMAND_CAT2(a, b)
// QRV_REGISTER_COMMAND("dump", "dump [--data DIR] FILE [--raw]: ...", runDump)
#define QRV_REGISTER_COMMAND(name, help, function)                                        \
  namespace {                                                                             \
  const bool QRV_COMMAND_CAT(command_registered_, __LINE__) =                             \
      ::qrv::CommandRegistry::instance().add(name, ::qrv::Command{help, function});       \
  }

}  // namespace qrv
