// The void and the delete as units of work, between processes: a process killed in the middle
// of a void leaves the transaction whole, and two processes voiding the same checks on one bank
// account take each out of the balance exactly once.

#include "transactions/qrv2060p/take_out.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <memory>

#include "common/file_steps.h"
#include "platform/scripted_terminal.h"
#include "transactions/fiscal_fixture.h"

namespace qrv::test {
namespace {

const voiding::Files kFiles{transFileName("27"), detailFileName("27"), "27"};

TEST(TakeOut, AProcessKilledInTheMiddleOfAVoidLeavesTheTransactionWhole) {
  FiscalCompany c;
  c.balance(kChecking, 100000);
  c.balance(kSavings, 50000);
  TransFile t = c.nonCash(12, {{10, kChecking, -1000, "FROM CHECKING"},
                               {11, kSavings, -500, "FROM SAVINGS"},
                               {20, kFeed, 1500, "FEED"}});
  const std::string key = t.text(TXN_KEY);
  const std::filesystem::path dir = c.s.dir.path();

  // This process holds the master file, so the void waits for it with the header already
  // rewritten and the details deleted inside its unit; it is killed there.
  auto held = std::make_unique<DataFile>(*c.s.store, masterFileLayout(masterFileName("27")));
  ASSERT_EQ(held->open(OpenMode::InputOutput, LockMode::Exclusive), fs::kOk);
  int waiting[2];
  ASSERT_EQ(pipe(waiting), 0);
  pid_t child = inChild(dir, [&](Env& env) {
    setFileWaitPause([&] {
      (void)!::write(waiting[1], "w", 1);
      usleep(10000);
    });
    (void)voiding::takeOut(env, kFiles, key, voiding::Action::Void);
    return 0;
  });
  char note = 0;
  ASSERT_EQ(::read(waiting[0], &note, 1), 1);
  kill(child, SIGKILL);
  waitpid(child, nullptr, 0);
  held.reset();

  ASSERT_TRUE(c.find(t));
  EXPECT_EQ(c.find(t)->text(TXN_VOID), " ");
  EXPECT_EQ(c.detailsOf(t).size(), 3u);
  EXPECT_EQ(c.balanceOf(kChecking), 100000);
  EXPECT_EQ(c.balanceOf(kSavings), 50000);

  // Not killed, the same void is done whole.
  const voiding::Outcome done = voiding::takeOut(c.s.env, kFiles, key, voiding::Action::Void);
  EXPECT_TRUE(done.done);
  EXPECT_TRUE(done.messages.empty());
  EXPECT_EQ(c.find(t)->text(TXN_VOID), "V");
  EXPECT_TRUE(c.detailsOf(t).empty());
  EXPECT_EQ(c.balanceOf(kChecking), 101000);
  EXPECT_EQ(c.balanceOf(kSavings), 50500);
}

TEST(TakeOut, TwoProcessesVoidingTheSameChecksTakeEachOutOnce) {
  FiscalCompany c;
  constexpr int kChecks = 20;
  std::vector<std::string> keys;
  std::int64_t total = 0;
  for (int n = 1; n <= kChecks; ++n) {
    keys.push_back(c.check(1000 + n, 100 * n).text(TXN_KEY));
    total += 100 * n;
  }
  c.balance(kChecking, 500000 - total);
  const std::filesystem::path dir = c.s.dir.path();
  pid_t children[2];
  for (pid_t& child : children) {
    child = inChild(dir, [&](Env& env) {
      int done = 0;
      for (const std::string& key : keys)
        if (voiding::takeOut(env, kFiles, key, voiding::Action::Void).done) ++done;
      return done;
    });
  }
  int voided = 0;
  for (pid_t child : children) {
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    voided += WEXITSTATUS(status);
  }
  EXPECT_EQ(voided, kChecks) << "each check is voided by one of the two";
  EXPECT_EQ(c.balanceOf(kChecking), 500000);
}

TEST(TakeOut, WhatStopsAVoidAndWhatDoesNot) {
  FiscalCompany c;
  TransFile deposit = c.deposit(104, 25000);  // no balance record for the bank
  voiding::Outcome o =
      voiding::takeOut(c.s.env, kFiles, deposit.text(TXN_KEY), voiding::Action::Void);
  EXPECT_TRUE(o.done);
  EXPECT_EQ(o.messages, std::vector<std::string>{"MASTER FILE REC NOT FOUND"});
  EXPECT_EQ(c.find(deposit)->text(TXN_VOID), "V");
  EXPECT_EQ(c.balanceOf(kChecking), std::nullopt) << "no record is made for the occasion";

  o = voiding::takeOut(c.s.env, kFiles, deposit.text(TXN_KEY), voiding::Action::Void);
  EXPECT_FALSE(o.done);
  EXPECT_EQ(o.messages, std::vector<std::string>{"RECORD ALREADY VOIDED"});

  // A balance that would not fit leaves the check as it was.
  TransFile check = c.check(1041, 25000);
  c.balance(kChecking, 99999999999);
  o = voiding::takeOut(c.s.env, kFiles, check.text(TXN_KEY), voiding::Action::Delete);
  EXPECT_FALSE(o.done);
  EXPECT_EQ(o.messages, std::vector<std::string>{"BANK BALANCE OUT OF RANGE"});
  EXPECT_TRUE(c.find(check));

  // Deleted meanwhile by another operator.
  c.balance(kChecking, 0);
  ASSERT_TRUE(voiding::takeOut(c.s.env, kFiles, check.text(TXN_KEY), voiding::Action::Delete).done);
  o = voiding::takeOut(c.s.env, kFiles, check.text(TXN_KEY), voiding::Action::Delete);
  EXPECT_FALSE(o.done);
  EXPECT_EQ(o.messages, std::vector<std::string>{"NO TRANSACTION FOUND"});
  EXPECT_EQ(c.balanceOf(kChecking), 25000);
}

}  // namespace
}  // namespace qrv::test
