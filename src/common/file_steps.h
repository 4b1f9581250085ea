#pragma once
// The file steps every program carries: open with wait, and checked read, start, read next,
// write, rewrite and delete that hand back "00" and the statuses the caller expects, and turn
// anything else into the fatal file error (999-ABORT: the file is closed, line 25 shows
// "*** FILE <name> ERROR #<status>", the run ends).
//
//   FileSteps acct(env, accountFileLayout());
//   acct.open(OpenMode::InputOutput);                    // waits while "File in use"
//   FileStatus s = acct.read(rec.bytes(), 0, {fs::kNotFound});
//   if (s == fs::kNotFound) err900(env, "ACCOUNT NOT FOUND");
//   acct.close();
//
// "02" is success with a duplicate alternate value: FileStatus::ok() is true for it; list it
// among the expected statuses where the file has alternate keys with duplicates.

#include <chrono>
#include <functional>
#include <initializer_list>
#include <string>

#include "platform/env.h"
#include "platform/file_handler.h"
#include "platform/file_status.h"

namespace qrv {

// The statuses a step hands back besides "00".
using Expected = std::initializer_list<FileStatus>;

// Whether "30" (the file does not exist) goes back to the caller: only the opens whose file may
// be missing (the fiscal-year and year-end adjusting files) say so.
enum class IfMissing { Abort, Return };

class FileSteps {
 public:
  FileSteps(Env& env, FileLayout layout);
  FileSteps(const FileSteps&) = delete;
  FileSteps& operator=(const FileSteps&) = delete;

  // Open with wait: on "94" shows "File in use - please wait. " and tries again after a short
  // sleep, until the open succeeds; "30" goes back only with IfMissing::Return; any other
  // status but "00" ends the run with the file error.
  FileStatus open(OpenMode mode, LockMode lock = LockMode::Shared,
                  IfMissing missing = IfMissing::Abort);
  // Closes the file when it is open (a failing close is a file error).
  void close();

  FileStatus read(Bytes record, int keyOfReference = 0, Expected expected = {});
  FileStatus start(ConstBytes record, int keyOfReference, std::size_t keyLength,
                   Expected expected = {});
  FileStatus readNext(Bytes record, Expected expected = {});
  FileStatus write(ConstBytes record, Expected expected = {});
  FileStatus rewrite(ConstBytes record, Expected expected = {});
  FileStatus erase(ConstBytes record, Expected expected = {});

  void setRelativeKey(std::uint32_t recordNumber) { file_.setRelativeKey(recordNumber); }
  const std::string& name() const { return file_.layout().name; }
  DataFile& file() { return file_; }

  // Hands `status` back when it is "00" or expected; otherwise closes the file and ends the run
  // with the file error, except "34" (disk full) inside a unit of work, which throws DiskFull
  // (common/save_unit.h). For a step that calls the DataFile directly.
  FileStatus check(FileStatus status, Expected expected);

 private:
  Env& env_;
  DataFile file_;
};

// Open with wait for a DataFile held elsewhere (the same rules as FileSteps::open).
FileStatus openWithWait(Env& env, DataFile& file, OpenMode mode, LockMode lock = LockMode::Shared,
                        IfMissing missing = IfMissing::Abort);

// The pause between two tries of an open that found the file in use: 200 ms of sleep by
// default. A test can put a hook in its place (for example one that frees the file after some
// tries); an empty function restores the default.
void setFileWaitPause(std::function<void()> pause);

}  // namespace qrv
