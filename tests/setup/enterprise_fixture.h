#pragma once
// A company for the enterprise programs' tests: the enterprise file with a chosen table in a
// scripted environment, LINK-PARMS with a package type, helpers to run a program and to read
// back the table; line 25 and the screen as they stood before every key (messages that an
// error box shows and takes away again).

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "common/company_files.h"
#include "common/ent_rec.h"
#include "platform/program_control.h"
#include "support/scripted_env.h"

namespace qrv::test {

inline EntEntry ent(std::string_view abbrev, int number, std::int64_t pct = 0,
                    std::string_view desc = {}, std::int64_t acres = 0) {
  EntEntry e = EntEntry::blank();
  e.setText(ENT_ABBREV, abbrev);
  e.setText(ENT_DESC, desc.empty() ? std::string(abbrev) + " DESC" : std::string(desc));
  e.setNumber(ENT_NO, number);
  e.setNumber(ENT_ALLOC_PCT, pct);
  e.setNumber(ENT_ACRES, acres);
  return e;
}

inline EntTable tableOf(const std::vector<EntEntry>& entries) {
  EntTable t = EntTable::blank();
  for (std::size_t i = 0; i < entries.size(); ++i) t.setEntry(static_cast<int>(i), entries[i]);
  return t;
}

// Five enterprises in abbreviation order.
inline std::vector<EntEntry> fiveEnterprises() {
  return {ent("BEEF", 312, 2000, "Beef Cows"), ent("CORN", 121, 3000, "Grain Corn"),
          ent("DAIRY", 322, 1500, "Dairy Cows"), ent("HAY", 141, 500, "Hay"),
          ent("WHEAT", 111, 3000, "Wheat")};
}

// `count` enterprises E10, E11, ... numbered 1, 2, ...
inline std::vector<EntEntry> manyEnterprises(int count) {
  std::vector<EntEntry> out;
  for (int i = 0; i < count; ++i) out.push_back(ent("E" + std::to_string(10 + i), i + 1, 100));
  return out;
}

class EnterpriseCompany {
 public:
  explicit EnterpriseCompany(std::string_view keys = {}, std::vector<EntEntry> entries = {},
                             char packageType = 'A')
      : s(keys) {
    createEnterpriseFile(*s.store);
    writeTable(tableOf(entries));
    parms = s.linkParms();
    parms.setText(LP_PKG_TYPE, std::string(1, packageType));
    s.terminal.onEveryKey([this](const Screen& screen, std::size_t, Key) {
      line25.push_back(screen.text(24));
      screens.push_back(screen);
    });
  }

  void writeTable(const EntTable& table) {
    DataFile file(*s.store, enterpriseFileLayout());
    ASSERT_EQ(file.open(OpenMode::InputOutput), fs::kOk);
    EntTable old;
    ASSERT_EQ(file.readNext(old.bytes()), fs::kOk);
    ASSERT_EQ(file.rewrite(table.bytes()), fs::kOk);
    ASSERT_EQ(file.close(), fs::kOk);
  }

  EntTable table() {
    DataFile file(*s.store, enterpriseFileLayout());
    EntTable t;
    EXPECT_EQ(file.open(OpenMode::Input), fs::kOk);
    EXPECT_EQ(file.readNext(t.bytes()), fs::kOk);
    EXPECT_EQ(file.close(), fs::kOk);
    return t;
  }

  // Runs QRV1040P as the menu starts it. Answers the transfer it ended with, or nothing when the
  // keys ran out first (the screen then shows where it stopped).
  std::optional<Transfer> runMaintenance() {
    auto program = ProgramRegistry::instance().create("QRV1040P", s.env);
    LinkParms copy = parms;
    try {
      return program->run({copy.bytes()});
    } catch (const RunEnded& ended) {
      if (ended.reason != "keys ran out") throw;
      return std::nullopt;
    }
  }

  // Calls QRV1045P with LINK-PARMS (request `request`) and `entry`; false when the keys ran out.
  bool callLookup(char request, EntEntry& entry) {
    LinkParms copy = parms;
    copy.setText(LP_REQUEST, std::string(1, request));
    try {
      s.env.control.call("QRV1045P", {copy.bytes(), entry.bytes()});
    } catch (const RunEnded& ended) {
      if (ended.reason != "keys ran out") throw;
      return false;
    }
    EXPECT_EQ(copy.text(LP_REQUEST), std::string(1, request)) << "LINK-PARMS changed";
    return true;
  }

  // Whether line 25 showed `text` before any key.
  bool sawOnLine25(std::string_view text) const {
    for (const std::string& l : line25)
      if (l.find(text) != std::string::npos) return true;
    return false;
  }

  ScriptedEnv s;
  LinkParms parms;
  std::vector<std::string> line25;
  std::vector<Screen> screens;
};

}  // namespace qrv::test
