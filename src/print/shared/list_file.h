#pragma once
// Reading a data file from start to end for a list: the open with the wait for a file in use
// ("File in use - please wait. " on line 25 until the other user lets go), and read next, with
// every unexpected status ending the run through the file error that names the file.

#include "platform/env.h"
#include "platform/file_handler.h"

namespace qrv {

// Opens `file` for input, shared. "94": shows the file-in-use notice and tries again after a
// short sleep; any other status but "00" is the file error (999-ABORT), which ends the run.
void openListFile(Env& env, DataFile& file);

// Start not less than on key `keyOfReference` with `keyLength` bytes of `key`: true when a
// record lies at or after it, false for "23"; another status is the file error.
bool startListFile(Env& env, DataFile& file, ConstBytes key, int keyOfReference,
                   std::size_t keyLength);

// The next record into `record`: true for "00" and "02", false at the end ("10"); another
// status is the file error.
bool readNextListFile(Env& env, DataFile& file, Bytes record);

// Closes the file; a status but "00" is the file error.
void closeListFile(Env& env, DataFile& file);

}  // namespace qrv
