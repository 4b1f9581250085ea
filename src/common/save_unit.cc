/*
 * Runs a save inside its own unit of work and turns a full disk into a notice for the operator,
 * except inside a caller's unit, where the failure goes on to the caller.
 */
#include "common/save_unit.h"

#include "common/messages.h"
#include "platform/file_handler.h"

namespace qrv {

bool saveUnit(Env& env, const std::function<void()>& save) {
  const bool nested = env.store.inUnit();
  try {
    UnitOfWork unit(env.store);
    save();
    unit.commit();
    return true;
  } catch (const DiskFull&) {
    // The unit has already rolled back here, so a nested save passes DiskFull up to the caller's
    // unit and shows nothing.
    if (nested) throw;
  }
  showDiskFullNotSaved(env);
  return false;
}

void showDiskFullNotSaved(Env& env) { notice(env, "DISK FULL - NOT SAVED"); }

void waitVisiblyWhileBusy(Env& env) {
  env.store.setBusyNotice([&env] { showFileInUse(env); });
}

}  // namespace qrv
