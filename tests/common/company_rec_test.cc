// The company record: its layout covers the 700 bytes exactly, every field goes through the
// store and back, and counters survive other operators' rewrites.

#include "common/company_rec.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <set>
#include <vector>

#include "common/file_steps.h"
#include "platform/scripted_terminal.h"
#include "support/scripted_env.h"

namespace qrv {
namespace {

// Pairs a descriptor with a name to print when a check on it fails.
struct Named {
  const char* name;
  Field field;
};

// Every descriptor of the record, reserved areas and the repeated groups included.
std::vector<Named> everyField() {
  std::vector<Named> out = {
      {"reserved 0", CO_RESERVED_0},
      {"CO_PKG_TYPE", CO_PKG_TYPE},
      {"CO_ACCT_METHOD", CO_ACCT_METHOD},
      {"CO_FLAG_11", CO_FLAG_11},
      {"reserved 12", CO_RESERVED_12},
      {"CO_ADJUST_FLAG", CO_ADJUST_FLAG},
      {"CO_NAME", CO_NAME},
      {"CO_ADDR_1", CO_ADDR_1},
      {"CO_ADDR_2", CO_ADDR_2},
      {"CO_CITY", CO_CITY},
      {"CO_COUNTY", CO_COUNTY},
      {"CO_STATE", CO_STATE},
      {"CO_ZIP", CO_ZIP},
      {"CO_TAX_ID", CO_TAX_ID},
      {"CO_OPER_TYPE", CO_OPER_TYPE},
      {"reserved 166", CO_RESERVED_166},
      {"CO_START_DATE", CO_START_DATE},
      {"CO_FY_END_YEAR", CO_FY_END_YEAR},
      {"CO_FY_END_MONTH", CO_FY_END_MONTH},
      {"CO_LAST_PERIOD", CO_LAST_PERIOD},
      {"reserved 184", CO_RESERVED_184},
      {"CO_COLOR_1", CO_COLOR_1},
      {"CO_COLOR_2", CO_COLOR_2},
      {"CO_NUM_209", CO_NUM_209},
      {"reserved 211", CO_RESERVED_211},
      {"CO_CHECK_TYPE", CO_CHECK_TYPE},
      {"CO_BANK_MAIN", CO_BANK_MAIN},
      {"CO_BANK_DETAIL", CO_BANK_DETAIL},
      {"CO_LAST_VENDOR", CO_LAST_VENDOR},
      {"CO_LAST_TXN", CO_LAST_TXN},
      {"reserved 524", CO_RESERVED_524},
      {"CO_LABOR_MAIN", CO_LABOR_MAIN},
      {"CO_LABOR_DETAIL", CO_LABOR_DETAIL},
      {"reserved 579", CO_RESERVED_579},
  };
  // Each security line has four fields and each heading has one, so the repeated areas are covered
  // field by field.
  for (int i = 0; i < kSecurityLines; ++i) {
    out.push_back({"SEC_LAST_NAME", CompanyRec::securityField(SEC_LAST_NAME, i)});
    out.push_back({"SEC_FIRST_NAME", CompanyRec::securityField(SEC_FIRST_NAME, i)});
    out.push_back({"SEC_PASSWORD", CompanyRec::securityField(SEC_PASSWORD, i)});
    out.push_back({"SEC_RANK", CompanyRec::securityField(SEC_RANK, i)});
  }
  for (int i = 0; i < kHeadings; ++i) out.push_back({"CO_HEADING", CompanyRec::heading(i)});
  return out;
}

TEST(CompanyRecord, FieldsTileTheSevenHundredBytes) {
  std::vector<Named> fields = everyField();
  // Sorted by offset, each field must start where the one before it ended, so any gap or overlap
  // shows up, and the last field must end at byte 700.
  std::sort(fields.begin(), fields.end(),
            [](const Named& a, const Named& b) { return a.field.offset < b.field.offset; });
  int next = 0;
  for (const Named& f : fields) {
    EXPECT_EQ(f.field.offset, next) << f.name << ": a gap or an overlap before it";
    next = f.field.offset + f.field.length;
  }
  EXPECT_EQ(next, 700);
  // The group descriptors are not in the tiling list, so their place and size are checked on their
  // own.
  EXPECT_EQ(CO_SECURITY.offset, 224);
  EXPECT_EQ(CO_SECURITY.length, kSecurityLines * kSecurityLineSize);
  EXPECT_EQ(CO_HEADINGS.offset, 374);
  EXPECT_EQ(CO_HEADINGS.length, kHeadings * kHeadingSize);
}

// Opening for output starts the file afresh, and the record goes in as relative record 1, the only
// record it holds.
void writeCompany(Env& env, const CompanyRec& rec) {
  DataFile file(env.store, companyFileLayout());
  ASSERT_EQ(file.open(OpenMode::Output), fs::kOk);
  file.setRelativeKey(1);
  ASSERT_EQ(file.write(rec.bytes()), fs::kOk);
  ASSERT_EQ(file.close(), fs::kOk);
}

TEST(CompanyRecord, EveryFieldGoesThroughTheStoreAndBack) {
  test::ScriptedEnv s;
  writeCompany(s.env, blankCompanyRec());
  // A distinct value in every field: text fields a letter pattern, numbers their largest
  // values, a packed field negative.
  CompanyRec rec = blankCompanyRec();
  std::vector<Named> fields = everyField();
  char letter = 'A';
  // The letter steps on for every field, text or not, so neighbouring text fields hold different
  // letters and a field read from the wrong place would not match.
  for (const Named& f : fields) {
    if (f.field.kind == FieldKind::Text) rec.setText(f.field, std::string(f.field.length, letter));
    letter = letter == 'Z' ? 'A' : static_cast<char>(letter + 1);
  }
  rec.setNumber(CO_ZIP, 999999999);
  rec.setNumber(CO_TAX_ID, 123456789);
  rec.setNumber(CO_OPER_TYPE, 9);
  rec.setNumber(CO_START_DATE, 12311999);
  rec.setNumber(CO_FY_END_YEAR, 27);
  rec.setNumber(CO_FY_END_MONTH, 6);
  rec.setNumber(CO_LAST_PERIOD, 11);
  rec.setNumber(CO_COLOR_1, 65);
  rec.setNumber(CO_COLOR_2, 30);
  rec.setNumber(CO_NUM_209, 999);
  rec.setNumber(CO_BANK_MAIN, 1000);
  rec.setNumber(CO_BANK_DETAIL, 1);
  rec.setNumber(CO_LAST_VENDOR, 99999);
  rec.setNumber(CO_LAST_TXN, -42);  // negative: sign D
  rec.setNumber(CO_LABOR_MAIN, 5020);
  rec.setNumber(CO_LABOR_DETAIL, 999);

  rewriteCompany(s.env, rec);
  CompanyRec back = readCompany(s.env);
  for (const Named& f : fields) {
    SCOPED_TRACE(f.name);
    // Text is compared for every field, numeric ones too, so the stored bytes must match as well
    // as the values.
    EXPECT_EQ(back.text(f.field), rec.text(f.field));
    if (f.field.kind != FieldKind::Text) {
      EXPECT_EQ(back.number(f.field), rec.number(f.field));
    }
  }
  EXPECT_EQ(back.number(CO_LAST_TXN), -42);
  EXPECT_EQ(back.number(CO_ZIP), 999999999);
  // The whole record must come back as written, reserved areas included.
  EXPECT_EQ(back, rec);
}

TEST(CompanyRecord, APackedFieldWrittenNegativeReadsBackNegative) {
  test::ScriptedEnv s;
  CompanyRec rec = blankCompanyRec();
  // CO-BANK-MAIN as another program might have left it: 00 12 3D.
  rec.data[213] = 0x00;
  rec.data[214] = 0x12;
  rec.data[215] = 0x3D;
  writeCompany(s.env, rec);
  EXPECT_EQ(readCompany(s.env).number(CO_BANK_MAIN), -123);
}

TEST(CompanyRecord, AMissingCompanyFileEndsTheRunWithTheFileError) {
  test::ScriptedEnv s("{Enter}");
  try {
    (void)readCompany(s.env);
    FAIL() << "the run went on";
  } catch (const RunEnded& ended) {
    EXPECT_EQ(ended.reason, "file error QRV1010D.DAT 30");
  }
  EXPECT_EQ(s.line(25).substr(1, 29), "*** FILE QRV1010D.DAT ERROR #");
  EXPECT_EQ(s.line(25).substr(31, 2), "30");
}

TEST(CompanyRecord, AMissingRecordEndsTheRunWithTheFileError) {
  test::ScriptedEnv s("{Enter}");
  DataFile file(s.env.store, companyFileLayout());
  ASSERT_EQ(file.open(OpenMode::Output), fs::kOk);
  ASSERT_EQ(file.close(), fs::kOk);
  try {
    // The file exists but holds no record 1, so the rewrite ends the run with status 23.
    rewriteCompany(s.env, blankCompanyRec());
    FAIL() << "the run went on";
  } catch (const RunEnded& ended) {
    EXPECT_EQ(ended.reason, "file error QRV1010D.DAT 23");
  }
}

TEST(CompanyRecord, ReadWaitsWhileAnotherHoldsTheFile) {
  test::ScriptedEnv s;
  writeCompany(s.env, blankCompanyRec());
  auto holder = std::make_unique<DataFile>(s.env.store, companyFileLayout());
  ASSERT_EQ(holder->open(OpenMode::InputOutput, LockMode::Exclusive), fs::kOk);
  int tries = 0;
  // The pause hook runs on each wait while the file is held, and the third wait drops the other
  // holder so the read can go through.
  setFileWaitPause([&] {
    if (++tries == 3) holder.reset();  // the other user lets go
  });
  CompanyRec rec = readCompany(s.env);
  // Cleared so that later reads do not call a hook that refers to this test's locals.
  setFileWaitPause({});
  EXPECT_EQ(tries, 3);
  EXPECT_EQ(rec.number(CO_COLOR_1), 0);
}

TEST(CompanyRecord, RewritingChosenFieldsKeepsAnotherOperatorsCounter) {
  test::ScriptedEnv s;
  CompanyRec start = blankCompanyRec();
  start.setNumber(CO_LAST_VENDOR, 5);
  writeCompany(s.env, start);

  // Both copies hold counter 5, and the other operator then takes 6 and writes it.
  CompanyRec mine = readCompany(s.env);    // this operator holds the record on screen
  CompanyRec theirs = readCompany(s.env);  // another operator adds a vendor meanwhile
  EXPECT_EQ(takeCompanyNumber(s.env, theirs, CO_LAST_VENDOR), std::optional<std::int64_t>(6));

  mine.setText(CO_NAME, "NEW NAME");
  mine.setNumber(CO_LAST_TXN, 77);
  // Only CO_NAME is written and the rest comes from disk. So the vendor counter stays 6, the 77 in
  // CO_LAST_TXN is dropped, and mine is refreshed to match the disk.
  rewriteCompanyFields(s.env, mine, {CO_NAME});
  CompanyRec disk = readCompany(s.env);
  EXPECT_EQ(disk.number(CO_LAST_VENDOR), 6);
  EXPECT_EQ(trimRight(disk.text(CO_NAME)), "NEW NAME");
  EXPECT_EQ(disk.number(CO_LAST_TXN), 0) << "a field not chosen is not written";
  EXPECT_EQ(mine, disk) << "the caller's copy is the record as written";
}

TEST(CompanyRecord, AFullCounterGivesNoNumberAndWritesNothing) {
  test::ScriptedEnv s;
  CompanyRec start = blankCompanyRec();
  start.setNumber(CO_LAST_TXN, 99999);
  writeCompany(s.env, start);
  CompanyRec rec;
  // 99999 is the counter's top, so no number is given, nothing is written and no unit is left
  // open.
  EXPECT_EQ(takeCompanyNumber(s.env, rec, CO_LAST_TXN), std::nullopt);
  EXPECT_EQ(readCompany(s.env).number(CO_LAST_TXN), 99999) << "never wraps to 1";
  EXPECT_FALSE(s.env.store.inUnit());
}

TEST(CompanyRecord, NumbersTakenByTwoProcessesAreAllDifferent) {
  test::ScriptedEnv s;
  writeCompany(s.env, blankCompanyRec());
  // Two forked children take 100 numbers each from CO_LAST_TXN and send them through pipes; -1
  // would mark a take that gave no number.
  constexpr int kEach = 100;
  std::filesystem::path dir = s.dir.path();
  int pipes[2][2];
  pid_t children[2];
  for (int c = 0; c < 2; ++c) {
    ASSERT_EQ(pipe(pipes[c]), 0);
    children[c] = fork();
    if (children[c] == 0) {
      // Each side closes the pipe end it does not use, so once the child exits, the parent's read
      // sees end of file.
      close(pipes[c][0]);
      auto store = DataStore::open(dir);
      Printer printer("", dir);
      ScriptedTerminal terminal;
      Env env(terminal, *store, printer);
      CompanyRec rec;
      for (int i = 0; i < kEach; ++i) {
        std::int32_t n =
            static_cast<std::int32_t>(takeCompanyNumber(env, rec, CO_LAST_TXN).value_or(-1));
        // A short write exits with 2, which the parent counts as a failed child.
        if (::write(pipes[c][1], &n, sizeof n) != sizeof n) _exit(2);
      }
      _exit(0);
    }
    close(pipes[c][1]);
  }
  std::multiset<std::int32_t> numbers;
  for (int c = 0; c < 2; ++c) {
    std::int32_t n;
    while (::read(pipes[c][0], &n, sizeof n) == sizeof n) numbers.insert(n);
    close(pipes[c][0]);
    int status = 0;
    waitpid(children[c], &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  // From a counter of 0, the 200 takes must give 1 to 200 with no repeat, and the counter ends at
  // 200.
  ASSERT_EQ(numbers.size(), 2u * kEach);
  EXPECT_EQ(std::set<std::int32_t>(numbers.begin(), numbers.end()).size(), 2u * kEach);
  EXPECT_EQ(*numbers.rbegin(), 2 * kEach);
  EXPECT_EQ(readCompany(s.env).number(CO_LAST_TXN), 2 * kEach);
}

}  // namespace
}  // namespace qrv
