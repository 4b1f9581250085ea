#pragma once
// A company's files hold its operators' password hashes, social security numbers and every
// amount: what Quorvel makes is for its owner only, whatever the umask. Folders are made 0700,
// files 0600; an existing store's files lose any group and other permissions when it is opened.

#include <filesystem>

namespace qrv {

// Creates `directory` and any missing parents with mode 0700. Answers whether it is a directory
// afterwards (an existing one is left as it is).
bool createPrivateDirectory(const std::filesystem::path& directory);

// Creates `file` empty with mode 0600 when it is not there. Answers false when it cannot.
bool createPrivateFile(const std::filesystem::path& file);

// Takes group and other permissions away from an existing file or folder; a missing one, or
// one that cannot be changed, is left as it is.
void makePrivate(const std::filesystem::path& path);

}  // namespace qrv
