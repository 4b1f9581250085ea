// Payee templates: load and memorize on a real data store.

#include "common/templates.h"

#include <gtest/gtest.h>

#include "common/data_files.h"
#include "support/scripted_env.h"

namespace qrv {
namespace {

// Builds a detail line from a blank one, setting only the account code, account number and amount,
// so every other field keeps the blank default.
DtlLine line(std::string_view code, std::int64_t account, std::int64_t amount) {
  DtlLine l = DtlLine::blank();
  l.setText(LINE_ACCT_CODE, code);
  l.setNumber(LINE_ACCT_NO, account);
  l.setNumber(LINE_AMOUNT, amount);
  return l;
}

class TemplateTest : public ::testing::Test {
 protected:
  // Creates the template file empty before each test by opening it for output and closing it, so
  // each test starts with no templates stored.
  void SetUp() override {
    DataFile file(*s.store, templateFileLayout());
    ASSERT_EQ(file.open(OpenMode::Output), fs::kOk);
    ASSERT_EQ(file.close(), fs::kOk);
  }
  // Line i (1-based) gets account 5100000 + i and amount amountBase + i, so lines(3, 2000) gives
  // accounts 5100001 to 5100003 and amounts 2001 to 2003. Two calls with the same arguments give
  // equal vectors.
  std::vector<DtlLine> lines(int count, std::int64_t amountBase) {
    std::vector<DtlLine> out;
    for (int i = 1; i <= count; ++i) out.push_back(line("FEED", 5100000 + i, amountBase + i));
    return out;
  }
  // Counts every record in the file by sequential reads across all payees, so leftover lines of
  // any template show up in the count.
  int storedLines() {
    int n = 0;
    DataFile file(*s.store, templateFileLayout());
    EXPECT_EQ(file.open(OpenMode::Input), fs::kOk);
    TmplRec rec;
    while (file.readNext(rec.bytes()).ok()) ++n;
    (void)file.close();
    return n;
  }
  test::ScriptedEnv s;
  TemplateFile templates{s.env};
};

TEST_F(TemplateTest, PayeeWithoutTemplateLoadsNothing) {
  EXPECT_TRUE(loadTemplate(templates, 12).empty());
}

TEST_F(TemplateTest, MemorizedLinesLoadBackInOrder) {
  memorizeTemplate(templates, 12, lines(4, 1000));
  std::vector<DtlLine> loaded = loadTemplate(templates, 12);
  EXPECT_EQ(loaded, lines(4, 1000));
}

TEST_F(TemplateTest, ShorterTemplateReplacesALongerOneCompletely) {
  memorizeTemplate(templates, 12, lines(5, 1000));
  memorizeTemplate(templates, 12, lines(3, 2000));
  EXPECT_EQ(loadTemplate(templates, 12), lines(3, 2000));
  EXPECT_EQ(storedLines(), 3);  // exactly "01" to "03"
  TmplRec fourth = TmplRec::forLine(12, 4);
  (void)templates.open(OpenMode::Input);
  EXPECT_EQ(templates.read(fourth), fs::kNotFound);
  templates.close();
}

// 901234567 and 1234567 have the same last seven digits, 1234567, so a template written under
// either payee is read under the other.
TEST_F(TemplateTest, PayeesWithTheSameLowSevenDigitsShareATemplate) {
  memorizeTemplate(templates, 1234567, lines(2, 500));
  EXPECT_EQ(loadTemplate(templates, 901234567), lines(2, 500));
  memorizeTemplate(templates, 901234567, lines(1, 700));
  EXPECT_EQ(loadTemplate(templates, 1234567), lines(1, 700));
}

TEST_F(TemplateTest, AtMostTenLinesAndOtherPayeesUntouched) {
  memorizeTemplate(templates, 7, lines(2, 0));
  memorizeTemplate(templates, 8, lines(12, 0));
  // Twelve lines were given and ten are kept.
  EXPECT_EQ(loadTemplate(templates, 8).size(), 10u);
  EXPECT_EQ(loadTemplate(templates, 7), lines(2, 0));
  memorizeTemplate(templates, 8, {});
  EXPECT_TRUE(loadTemplate(templates, 8).empty());
  // Memorizing an empty list removed all of payee 8's lines, so only payee 7's two records remain.
  EXPECT_EQ(storedLines(), 2);
}

}  // namespace
}  // namespace qrv
