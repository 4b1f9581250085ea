#pragma once
// Programs and control. Every program is a class with one entry, `run`, registered under its
// entry name ("QRV2030P"). A chaining transfer is a returned Transfer that the loop in app/
// runs; a call runs a fresh program object with parameters by reference (byte spans the callee
// may change). Only one chained program is alive at a time; nothing survives a chain but the
// parameters passed by content and the data store.
//
// The end of a run (exit, wrong password, a fatal file error) is the exception RunEnded, caught
// only in main() and the headless driver.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/bytes.h"

namespace qrv {

struct Env;

// How a program ends.
struct Transfer {
  enum class Kind { Chain, Return, Exit };
  Kind kind = Kind::Return;
  std::string entry;               // Chain: the entry name of the next program
  std::vector<ByteVector> params;  // Chain: parameters by content
  int exitCode = 0;                // Exit

  static Transfer chain(std::string entry, std::vector<ByteVector> params) {
    return Transfer{Kind::Chain, std::move(entry), std::move(params), 0};
  }
  // A called program's normal return to its caller.
  static Transfer back() { return Transfer{}; }
  static Transfer exit(int code) { return Transfer{Kind::Exit, {}, {}, code}; }
};

// Thrown to end the whole run; caught only in main() and the headless driver.
struct RunEnded {
  int exitCode = 0;
  std::string reason;  // for the driver's "ended:" line, e.g. "file error QRV1010D.DAT 30"
};

class Program {
 public:
  virtual ~Program() = default;
  // params: by reference for a call, the chained copies for a chain.
  virtual Transfer run(std::vector<Bytes> params) = 0;
};

using ProgramFactory = std::function<std::unique_ptr<Program>(Env&)>;

// The registry of every program by entry name. Programs add themselves with
// QRV_REGISTER_PROGRAM in their .cc file.
class ProgramRegistry {
 public:
  static ProgramRegistry& instance();
  bool add(const std::string& entry, ProgramFactory factory);
  // nullptr when no program answers to the name.
  std::unique_ptr<Program> create(const std::string& entry, Env& env) const;
  bool has(const std::string& entry) const { return factories_.count(entry) != 0; }
  std::vector<std::string> entries() const;

 private:
  std::map<std::string, ProgramFactory> factories_;
};

#define QRV_REGISTER_PROGRAM_CAT2(a, b) a##b
#define QRV_REGISTER_PROGRAM_CAT(a, b) QRV_REGISTER_PROGRAM_CAT2(a, b)
// QRV_REGISTER_PROGRAM("QRV1030P", AccountMaintenance) in the program's .cc; the class has a
// constructor taking Env&.
#define QRV_REGISTER_PROGRAM(entry, Class)                                \
  namespace {                                                             \
  const bool QRV_REGISTER_PROGRAM_CAT(registered_, __LINE__) =            \
      ::qrv::ProgramRegistry::instance().add(entry, [](::qrv::Env& env) { \
        return std::make_unique<Class>(env);                              \
      });                                                                 \
  }

// Call and chain by entry name.
class ProgramControl {
 public:
  explicit ProgramControl(Env& env) : env_(env) {}
  // Runs a fresh object of the named program with parameters by reference and returns when it
  // returns. An unknown entry name ends the run (RunEnded) with a clear reason.
  void call(const std::string& entry, std::vector<Bytes> params);
  // Runs one program as a chained start (parameters by content: the program gets spans of
  // `params`) and answers how it ended. An unknown entry name ends the run (RunEnded).
  Transfer start(const std::string& entry, std::vector<ByteVector>& params);
  // The program loop: runs `entry`, then every program it chains to, until one exits (a
  // chained program that returns instead ends the run with 0). Returns the exit code.
  int runChain(std::string entry, std::vector<ByteVector> params);

 private:
  Env& env_;
};

}  // namespace qrv
