#pragma once
// A company for the tests of company set-up, system set-up and account balances: a company
// record in a scripted environment, LINK-PARMS as the menu fills them, a helper that runs a
// program to its end, the record as it then is on disk, and line 25 and the screen as they
// stood before every key (messages that an error box shows and takes away again).

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/company_rec.h"
#include "common/file_steps.h"
#include "platform/program_control.h"
#include "support/scripted_env.h"

namespace qrv::test {

// The company of these tests: GREEN ACRES FARM, package "A", fiscal year ending December 2026
// with November brought up to date, check type 1, last vendor 42, colours 65 and 65, one
// operator (JONES, MARY, password "ABCD", rank 1).
inline CompanyRec greenAcres() {
  CompanyRec rec = blankCompanyRec();
  rec.setText(CO_PKG_TYPE, "A");
  rec.setText(CO_ACCT_METHOD, "C");
  rec.setText(CO_NAME, "GREEN ACRES FARM");
  rec.setText(CO_ADDR_1, "RR 2 BOX 118");
  rec.setText(CO_CITY, "MILLTOWN");
  rec.setText(CO_COUNTY, "HOLT");
  rec.setText(CO_STATE, "NE");
  rec.setNumber(CO_ZIP, 687131234);
  rec.setNumber(CO_TAX_ID, 123456789);
  rec.setNumber(CO_OPER_TYPE, 1);
  rec.setNumber(CO_START_DATE, 1151998);
  rec.setText(CO_FY_END_YEAR, "26");
  rec.setText(CO_FY_END_MONTH, "12");
  rec.setText(CO_LAST_PERIOD, "11");
  rec.setText(CO_CHECK_TYPE, "1");
  rec.setNumber(CO_BANK_MAIN, 1000);
  rec.setNumber(CO_BANK_DETAIL, 1);
  rec.setNumber(CO_LAST_VENDOR, 42);
  rec.setNumber(CO_LAST_TXN, 7);
  rec.setNumber(CO_COLOR_1, 65);
  rec.setNumber(CO_COLOR_2, 65);
  rec.setText(CompanyRec::securityField(SEC_LAST_NAME, 0), "JONES");
  rec.setText(CompanyRec::securityField(SEC_FIRST_NAME, 0), "MARY");
  rec.setText(CompanyRec::securityField(SEC_PASSWORD, 0), "ABCD");
  rec.setText(CompanyRec::securityField(SEC_RANK, 0), "1");
  rec.setText(CompanyRec::heading(0), "GREEN ACRES FARM");
  return rec;
}

class SetupCompany {
 public:
  explicit SetupCompany(std::string_view keys = {}, const CompanyRec& company = greenAcres())
      : s(keys) {
    DataFile file(*s.store, companyFileLayout());
    EXPECT_EQ(file.open(OpenMode::Output), fs::kOk);
    file.setRelativeKey(1);
    EXPECT_EQ(file.write(company.bytes()), fs::kOk);
    EXPECT_EQ(file.close(), fs::kOk);
    parms = s.linkParms();
    s.terminal.onEveryKey([this](const Screen& screen, std::size_t, Key) {
      line25.push_back(screen.text(24));
      screens.push_back(screen);
      if (beforeKey) beforeKey(line25.size() - 1);
    });
  }

  // Runs `entry` as the menu starts it; the transfer it ended with, or nothing when the keys ran
  // out first (the screen then shows where it stopped).
  std::optional<Transfer> run(const std::string& entry) {
    auto program = ProgramRegistry::instance().create(entry, s.env);
    LinkParms copy = parms;
    try {
      return program->run({copy.bytes()});
    } catch (const RunEnded& ended) {
      if (ended.reason != "keys ran out") throw;
      return std::nullopt;
    }
  }

  CompanyRec companyOnDisk() { return readCompany(s.env); }

  // Whether line 25 showed `text` before any key.
  bool sawOnLine25(std::string_view text) const {
    for (const std::string& l : line25)
      if (l.find(text) != std::string::npos) return true;
    return false;
  }

  ScriptedEnv s;
  LinkParms parms;
  // Called before key n (0-based) is read: what another operator does meanwhile.
  std::function<void(std::size_t n)> beforeKey;
  std::vector<std::string> line25;
  std::vector<Screen> screens;
};

// The LINK-PARMS a program handed back to the menu with.
inline LinkParms parmsOf(const Transfer& transfer) {
  if (transfer.params.empty()) return LinkParms{};
  return LinkParms::from(ConstBytes(transfer.params[0].data(), transfer.params[0].size()));
}

}  // namespace qrv::test
