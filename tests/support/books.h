#pragma once
// A small farm's books in a scripted environment, for the closing and report tests: the
// company record (fiscal year ending 12/26, so the year's files are "27"), a chart of every
// account type, three enterprises of 33.33 % each, the files of the year, and helpers that put
// checks, deposits and non-cash transactions straight into the files as the transaction
// programs save them.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/acct_rec.h"
#include "common/company_rec.h"
#include "common/ent_rec.h"
#include "common/fiscal_recs.h"
#include "support/scripted_env.h"

namespace qrv::test {

// Account codes of the fixture's chart.
inline constexpr std::int64_t kChecking = 1000000;   // 01000-000 B
inline constexpr std::int64_t kSavings = 1010000;    // 01010-000 B
inline constexpr std::int64_t kTransfer = 1120000;   // 01120-000 A
inline constexpr std::int64_t kMachinery = 1600000;  // 01600-000 A
inline constexpr std::int64_t kOpLoan = 2100000;     // 02100-000 L
inline constexpr std::int64_t kEquity = 3000000;     // 03000-000 C
inline constexpr std::int64_t kFamily = 3200000;     // 03200-000 C
inline constexpr std::int64_t kCorn = 4020000;       // 04020-000 R
inline constexpr std::int64_t kMilk = 4300000;       // 04300-000 R
inline constexpr std::int64_t kFeed = 5100000;       // 05100-000 E
inline constexpr std::int64_t kFuel = 5200000;       // 05200-000 E, auto allocation "Y"
// Enterprises of the fixture (each 33.33 %).
inline constexpr std::int64_t kEntCorn = 121;
inline constexpr std::int64_t kEntDairy = 322;
inline constexpr std::int64_t kEntWheat = 111;

// One distribution line: account, enterprise (0 none), amount in cents, quantity.
struct Line {
  std::int64_t account = 0;
  std::int64_t enterprise = 0;
  std::int64_t amount = 0;
  std::int64_t quantity = 0;
  std::string_view desc = {};
  int lineNo = 0;  // 0: numbered "01" upwards (non-cash lines are numbered by nonCash)
};

class Books {
 public:
  // Creates everything in `s`'s store. `lastPeriod` is CO-LAST-PERIOD.
  explicit Books(ScriptedEnv& s, int lastPeriod = 0);

  ScriptedEnv& s;
  std::string yy = "27";

  void setLastPeriod(int period);
  void setCompanyField(Field field, std::string_view text);
  CompanyRec company() const;

  // A check (or deposit) with one line in the header or, with several, detail records
  // "01" upwards. The period is the open one unless given. Answers the header as written.
  TransFile check(std::int64_t number, std::int64_t amount, std::vector<Line> lines, int period = 0,
                  std::int64_t bank = kChecking, std::string_view files = "TX");
  TransFile deposit(std::int64_t number, std::int64_t amount, std::vector<Line> lines,
                    int period = 0, std::int64_t bank = kChecking, std::string_view files = "TX");
  // A non-cash transaction: take-from lines "10"-, apply-to lines "20"-, amounts as entered
  // (a take-from line's amount is stored negated).
  TransFile nonCash(std::int64_t number, std::vector<Line> takeFrom, std::vector<Line> applyTo,
                    int period = 0, std::string_view files = "TX");
  // Marks a saved transaction voided as the void list does (header kept, amounts zeroed, details
  // of checks and deposits left in place).
  void voidTransaction(const TransFile& header, std::string_view files = "TX");

  // The bank master record with these running figures.
  void bankMaster(std::int64_t account, std::int64_t tempBalance, std::int64_t lastCheck,
                  std::int64_t lastDeposit = 0);
  // Sets group 0 (the opening balance) of (enterprise, account) and every later group.
  void opening(std::int64_t account, std::int64_t amount, std::int64_t enterprise = 999);

  // The AMOUNT of group `group` of (enterprise, account) in year yy's master; 0 when the record
  // is not there.
  std::int64_t amount(std::int64_t account, int group, std::int64_t enterprise = 999,
                      std::string_view year = {}) const;
  bool hasMaster(std::int64_t account, std::int64_t enterprise = 999,
                 std::string_view year = {}) const;
  AcctMstr master(std::int64_t account, std::int64_t enterprise = 999,
                  std::string_view year = {}) const;

  int openPeriod() const;

 private:
  TransFile write(char type, std::int64_t number, std::int64_t amount, std::vector<Line> lines,
                  int period, std::int64_t bank, std::string_view files);
  void writeRecord(const std::string& fileName, const FileLayout& layout, ConstBytes record);
};

// The fixture's chart: every type, one auto-allocating expense.
std::vector<AcctRec> booksAccounts();

}  // namespace qrv::test
