#pragma once
// What the `quorvel` command does once the menu's run has ended: it reads the exit file
// QRVEND.BAT that the menu left in the data directory and acts on the two known lines only:
//   "ECHO ON"  nothing more
//   "QRVBACK"  the backup program QRVBACK runs (on the same terminal)
// Any other content is ignored; the file's content is never executed. A "QRVBACK" line is
// consumed (the file is set back to "ECHO ON" before the backup runs), so a later run that ends
// without writing the file does not start a second backup.

#include "platform/env.h"

namespace qrv {

// Call after env.control.runChain("QRV0000P", ...) has returned `exitCode`; answers the exit
// code of the whole command (the backup's when one ran).
int runExitCommand(Env& env, int exitCode);

}  // namespace qrv
