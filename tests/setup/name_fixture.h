#pragma once
// A company for the name programs' tests: the company record with a chosen CO-LAST-VENDOR and
// the name file with a few names, in a scripted environment; helpers to run a program with its
// parameters, to watch line 25 before every key, and to read back what the files hold.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/company_rec.h"
#include "common/name_rec.h"
#include "platform/program_control.h"
#include "support/scripted_env.h"

namespace qrv::test {

struct NameSpec {
  std::int64_t number;
  std::string company;  // form "C" when not empty
  std::string last, first;
  char type = 'V';
};

class NameCompany {
 public:
  explicit NameCompany(std::string_view keys = {}, std::int64_t lastVendor = 10,
                       std::vector<NameSpec> names = {})
      : s(keys) {
    CompanyRec company = blankCompanyRec();
    company.setText(CO_NAME, "TEST FARM");
    company.setNumber(CO_LAST_VENDOR, lastVendor);
    company.setNumber(CO_COLOR_1, 65);
    company.setNumber(CO_COLOR_2, 65);
    writeCompany(company, true);
    DataFile file(*s.store, nameFileLayout());
    EXPECT_EQ(file.open(OpenMode::Output), fs::kOk);
    for (const NameSpec& n : names) EXPECT_TRUE(file.write(record(n).bytes()).ok());
    EXPECT_EQ(file.close(), fs::kOk);
    // Line 25 as it stood before each key, for messages that an error box shows and takes away.
    s.terminal.onEveryKey([this](const Screen& screen, std::size_t, Key) {
      line25.push_back(screen.text(24));
      screens.push_back(screen);
    });
  }

  static NameRec record(const NameSpec& n) {
    NameRec rec = newNameRecord(n.number);
    if (!n.company.empty()) {
      rec.setText(NAME_TEXT, n.company);
      rec.setText(NAME_FORM, "C");
    } else {
      setPersonName(rec, n.last, n.first);
    }
    rec.setText(NAME_TYPE, std::string(1, n.type));
    return rec;
  }

  void writeCompany(const CompanyRec& company, bool create = false) {
    DataFile file(*s.store, companyFileLayout());
    EXPECT_EQ(file.open(create ? OpenMode::Output : OpenMode::InputOutput), fs::kOk);
    file.setRelativeKey(1);
    EXPECT_EQ(create ? file.write(company.bytes()) : file.rewrite(company.bytes()), fs::kOk);
    EXPECT_EQ(file.close(), fs::kOk);
  }

  CompanyRec companyOnDisk() {
    CompanyRec company;
    DataFile file(*s.store, companyFileLayout());
    EXPECT_EQ(file.open(OpenMode::Input), fs::kOk);
    file.setRelativeKey(1);
    EXPECT_EQ(file.read(company.bytes()), fs::kOk);
    EXPECT_EQ(file.close(), fs::kOk);
    return company;
  }
  std::int64_t lastVendorOnDisk() { return companyOnDisk().numberOr(CO_LAST_VENDOR, -1); }

  // Every name in NAME-NO order.
  std::vector<NameRec> names() {
    std::vector<NameRec> all;
    DataFile file(*s.store, nameFileLayout());
    EXPECT_EQ(file.open(OpenMode::Input), fs::kOk);
    NameRec rec;
    while (file.readNext(rec.bytes()).ok()) all.push_back(rec);
    EXPECT_EQ(file.close(), fs::kOk);
    return all;
  }

  // Runs `entry` as the menu would start it (or as a caller calls it) until it returns, chains
  // or the keys run out; answers how it ended ("chain QRV0000P", "back", or the RunEnded reason).
  std::string run(const std::string& entry, std::vector<Bytes> params) {
    return test::runUntilEnd(s.env, entry, std::move(params));
  }

  bool sawOnLine25(std::string_view text) const {
    for (const std::string& line : line25)
      if (line.find(text) != std::string::npos) return true;
    return false;
  }

  // Line `line` (1-based) of the screen as it stood before key `key` (1-based).
  std::string lineBefore(std::size_t key, int line) const {
    return key - 1 < screens.size() ? screens[key - 1].text(line - 1) : std::string();
  }

  ScriptedEnv s;
  std::vector<std::string> line25;
  std::vector<Screen> screens;
};

inline std::string pad(std::string_view text, std::size_t length) {
  std::string out(text);
  out.resize(length, ' ');
  return out;
}

}  // namespace qrv::test
