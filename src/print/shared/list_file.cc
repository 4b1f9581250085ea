/*
 * Wraps open, start, read-next and close of a data file so that a list program only sees true or
 * false. An in-use status on open is retried without limit, with a pause between tries. Any other
 * unexpected status closes the file if it is open, then ends the run through abort999 with the
 * file's layout name. Callers open first, may start, read until false, then close.
 */
#include "print/shared/list_file.h"

#include <chrono>
#include <thread>

#include "common/messages.h"

namespace qrv {

namespace {

constexpr auto kRetryPause = std::chrono::milliseconds(200);

// Being noreturn is what lets startListFile and readNextListFile end on this call without a return
// statement.
[[noreturn]] void fileError(Env& env, DataFile& file, FileStatus status) {
  if (file.isOpen()) (void)file.close();
  abort999(env, file.layout().name, status);
}

}  // namespace

void openListFile(Env& env, DataFile& file) {
  for (;;) {
    FileStatus status = file.open(OpenMode::Input, LockMode::Shared);
    if (status == fs::kOk) return;
    if (!(status == fs::kInUse)) fileError(env, file, status);
    showFileInUse(env);
    std::this_thread::sleep_for(kRetryPause);
  }
}

bool startListFile(Env& env, DataFile& file, ConstBytes key, int keyOfReference,
                   std::size_t keyLength) {
  FileStatus status = file.start(key, keyOfReference, keyLength);
  if (status == fs::kOk) return true;
  if (status == fs::kNotFound) return false;
  fileError(env, file, status);
}

bool readNextListFile(Env& env, DataFile& file, Bytes record) {
  FileStatus status = file.readNext(record);
  if (status.ok()) return true;
  if (status == fs::kEndOfFile) return false;
  fileError(env, file, status);
}

// The file is not closed again here: the failed close is reported directly.
void closeListFile(Env& env, DataFile& file) {
  FileStatus status = file.close();
  if (!(status == fs::kOk)) abort999(env, file.layout().name, status);
}

}  // namespace qrv
