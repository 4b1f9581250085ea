/*
 * Keeps a name-to-factory registry and runs programs from it in two ways. QRV_REGISTER_PROGRAM
 * fills the registry during static initialization, and create builds a new object on each request.
 * call runs a program on spans the caller owns and turns an Exit or a Chain into RunEnded. start
 * and runChain run chained programs on spans of ByteVectors that they own, looping until a program
 * exits or returns.
 */
#include "platform/program_control.h"

namespace qrv {

namespace {

// The spans point into the buffers of params, so params must stay alive and keep its sizes while
// they are used.
std::vector<Bytes> spansOf(std::vector<ByteVector>& params) {
  std::vector<Bytes> spans;
  spans.reserve(params.size());
  for (ByteVector& p : params) spans.emplace_back(p.data(), p.size());
  return spans;
}

}  // namespace

ProgramRegistry& ProgramRegistry::instance() {
  static ProgramRegistry registry;
  return registry;
}

bool ProgramRegistry::add(const std::string& entry, ProgramFactory factory) {
  // A repeated entry name replaces the earlier factory; add always answers true so it can
  // initialize the registration constant.
  factories_[entry] = std::move(factory);
  return true;
}

std::unique_ptr<Program> ProgramRegistry::create(const std::string& entry, Env& env) const {
  auto it = factories_.find(entry);
  if (it == factories_.end()) return nullptr;
  return it->second(env);
}

std::vector<std::string> ProgramRegistry::entries() const {
  std::vector<std::string> names;
  // std::map yields the names in sorted order.
  for (const auto& [name, factory] : factories_) names.push_back(name);
  return names;
}

namespace {

std::unique_ptr<Program> createOrEnd(const std::string& entry, Env& env) {
  std::unique_ptr<Program> program = ProgramRegistry::instance().create(entry, env);
  if (!program) throw RunEnded{1, "no program " + entry};
  return program;
}

}  // namespace

void ProgramControl::call(const std::string& entry, std::vector<Bytes> params) {
  // A fresh object for every call: a called program never keeps anything between calls.
  std::unique_ptr<Program> program = createOrEnd(entry, env_);
  Transfer transfer = program->run(std::move(params));
  if (transfer.kind == Transfer::Kind::Exit)
    throw RunEnded{transfer.exitCode, "exit " + std::to_string(transfer.exitCode)};
  if (transfer.kind == Transfer::Kind::Chain)
    throw RunEnded{1, "called program " + entry + " chained to " + transfer.entry};
}

Transfer ProgramControl::start(const std::string& entry, std::vector<ByteVector>& params) {
  std::unique_ptr<Program> program = createOrEnd(entry, env_);
  return program->run(spansOf(params));
}

int ProgramControl::runChain(std::string entry, std::vector<ByteVector> params) {
  for (;;) {
    // params lives in this frame across run, which keeps the spans from start valid; a Chain
    // replaces it with the next program's content.
    Transfer transfer = start(entry, params);
    switch (transfer.kind) {
      case Transfer::Kind::Chain:
        entry = std::move(transfer.entry);
        params = std::move(transfer.params);
        break;
      case Transfer::Kind::Exit:
        return transfer.exitCode;
      case Transfer::Kind::Return:
        return 0;
    }
  }
}

}  // namespace qrv
