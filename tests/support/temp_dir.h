#pragma once
// A fresh, empty directory under the system temp folder, removed with everything in it when
// the object goes.

#include <filesystem>
#include <string>

namespace qrv::test {

class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }
  std::string str() const { return path_.string(); }

 private:
  std::filesystem::path path_;
};

}  // namespace qrv::test
