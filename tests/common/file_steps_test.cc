// The file steps: expected statuses go back to the caller, anything else closes the file and
// ends the run with the file error; "30" goes back only where the caller expects a missing file.

#include "common/file_steps.h"

#include <gtest/gtest.h>

#include "support/scripted_env.h"

namespace qrv {
namespace {

FileLayout layout() {
  FileLayout l;
  l.name = "QRVTX27D.DAT";
  l.organisation = Organisation::Indexed;
  l.recordSize = 8;
  l.prime = {0, 4, false};
  return l;
}

std::string endedBy(const std::function<void()>& step) {
  try {
    step();
  } catch (const RunEnded& ended) {
    return ended.reason;
  }
  return "the run went on";
}

TEST(FileSteps, AMissingFileGoesBackOnlyWhereItIsExpected) {
  test::ScriptedEnv s("{Enter}{Enter}");
  FileSteps file(s.env, layout());
  EXPECT_EQ(file.open(OpenMode::Input, LockMode::Shared, IfMissing::Return), fs::kMissing);
  EXPECT_EQ(endedBy([&] { (void)file.open(OpenMode::Input); }), "file error QRVTX27D.DAT 30");
}

TEST(FileSteps, ExpectedStatusesGoBackAndOthersEndTheRunWithTheFileClosed) {
  test::ScriptedEnv s("{Enter}");
  FileSteps file(s.env, layout());
  (void)file.open(OpenMode::Output);
  std::string rec = "0001DATA";
  EXPECT_EQ(file.write({rec.data(), rec.size()}), fs::kOk);
  EXPECT_EQ(file.write({rec.data(), rec.size()}, {fs::kDuplicateKey}), fs::kDuplicateKey);
  file.close();

  (void)file.open(OpenMode::Input);
  std::string missing = "0009    ";
  EXPECT_EQ(file.read({missing.data(), missing.size()}, 0, {fs::kNotFound}), fs::kNotFound);
  EXPECT_TRUE(file.file().isOpen());
  EXPECT_EQ(endedBy([&] {
              (void)file.read({missing.data(), missing.size()});
            }),
            "file error QRVTX27D.DAT 23");
  EXPECT_FALSE(file.file().isOpen()) << "the file is closed before the run ends";
  EXPECT_NE(s.line(25).find("*** FILE QRVTX27D.DAT ERROR # 23"), std::string::npos) << s.line(25);
}

}  // namespace
}  // namespace qrv
