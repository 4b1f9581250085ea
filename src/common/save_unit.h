#pragma once
// A save that must be written whole or not at all, and what the operator sees when it cannot be
// written: the disk is full. Every write inside a unit of work that meets a full disk throws
// DiskFull (the file steps do that on status "34", UnitOfWork::commit when the commit cannot
// be written); the unit rolls back, so nothing of the save is on disk.
//
//   if (!saveUnit(env_, [&] { ...file steps... })) continue;  // the form stays as typed
//
// A program that runs its own UnitOfWork catches DiskFull around it and calls
// showDiskFullNotSaved(env) instead. Waiting for a store held by another operator needs nothing:
// the file handler waits as long as it takes, showing "File in use - please wait." (see
// waitVisiblyWhileBusy).

#include <functional>

#include "platform/env.h"

namespace qrv {

// Runs `save` inside one unit of work and commits it. Answers true when it is written. When the
// disk is full (at a write or at the commit) the unit rolls back, line 25 shows "DISK FULL - NOT
// SAVED" until the operator presses Enter, and it answers false: the program keeps its screen and
// everything typed, and the save may be tried again once there is room. Inside a unit of work
// begun by a caller, DiskFull goes on to the caller, whose unit is the one that rolls back.
bool saveUnit(Env& env, const std::function<void()>& save);

// "DISK FULL - NOT SAVED" on line 25, "PRESS ENTER TO CONTINUE.", until a key ends it; line 25 is
// put back afterwards.
void showDiskFullNotSaved(Env& env);

// From now on a wait for the store's write lock held by another process has no time limit, and
// shows "File in use - please wait." on line 25 while it lasts more than a moment (as an open
// waits for a file in use). An interactive run sets this at its start.
void waitVisiblyWhileBusy(Env& env);

}  // namespace qrv
