/*
 * Wraps a DataFile so that each status is either handed back to the caller or turned into the
 * run-ending file error. openWithWait loops on the open, showing the in-use message and pausing
 * between tries, and FileSteps::open delegates to it. Every record step passes its status through
 * check, which closes the file before it aborts or throws DiskFull. One shared pause function,
 * replaced by setFileWaitPause, serves every open.
 */
#include "common/file_steps.h"

#include <algorithm>
#include <thread>

#include "common/messages.h"

namespace qrv {

namespace {

// A function-local static, so the hook exists before any caller sets it and is shared by every
// open.
std::function<void()>& waitPause() {
  static std::function<void()> pause;
  return pause;
}

void pauseBeforeRetry() {
  if (waitPause()) {
    waitPause()();
  } else {
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
  }
}

// kOk always passes, so an empty list accepts only success, while {fs::kNotFound} also lets
// kNotFound through.
bool isExpected(FileStatus status, Expected expected) {
  return status == fs::kOk || std::find(expected.begin(), expected.end(), status) != expected.end();
}

}  // namespace

void setFileWaitPause(std::function<void()> pause) { waitPause() = std::move(pause); }

FileStatus openWithWait(Env& env, DataFile& file, OpenMode mode, LockMode lock, IfMissing missing) {
  // Leaves only on success, on a missing file the caller allowed, or through abort999 throwing;
  // kInUse never leaves the loop.
  for (;;) {
    FileStatus status = file.open(mode, lock);
    if (status == fs::kOk) return status;
    if (status == fs::kInUse) {
      showFileInUse(env);
      pauseBeforeRetry();
      continue;
    }
    if (status == fs::kMissing && missing == IfMissing::Return) return status;
    // abort999 ends by throwing, so only kInUse is ever retried.
    abort999(env, file.layout().name, status);
  }
}

FileSteps::FileSteps(Env& env, FileLayout layout)
    : env_(env), file_(env.store, std::move(layout)) {}

FileStatus FileSteps::open(OpenMode mode, LockMode lock, IfMissing missing) {
  return openWithWait(env_, file_, mode, lock, missing);
}

void FileSteps::close() {
  if (!file_.isOpen()) return;
  FileStatus status = file_.close();
  if (!(status == fs::kOk)) abort999(env_, name(), status);
}

FileStatus FileSteps::check(FileStatus status, Expected expected) {
  if (isExpected(status, expected)) return status;
  // The file is closed first, and the close's own status is ignored because the run is already
  // ending on this status.
  if (file_.isOpen()) (void)file_.close();
  // A full disk inside a unit of work: the unit rolls back and the save says so (save_unit.h).
  if (status == fs::kDiskFull && env_.store.inUnit())
    throw DiskFull("no room on the disk to write " + name());
  abort999(env_, name(), status);
}

FileStatus FileSteps::read(Bytes record, int keyOfReference, Expected expected) {
  return check(file_.read(record, keyOfReference), expected);
}

FileStatus FileSteps::start(ConstBytes record, int keyOfReference, std::size_t keyLength,
                            Expected expected) {
  return check(file_.start(record, keyOfReference, keyLength), expected);
}

FileStatus FileSteps::readNext(Bytes record, Expected expected) {
  return check(file_.readNext(record), expected);
}

FileStatus FileSteps::write(ConstBytes record, Expected expected) {
  return check(file_.write(record), expected);
}

FileStatus FileSteps::rewrite(ConstBytes record, Expected expected) {
  return check(file_.rewrite(record), expected);
}

FileStatus FileSteps::erase(ConstBytes record, Expected expected) {
  return check(file_.erase(record), expected);
}

}  // namespace qrv
