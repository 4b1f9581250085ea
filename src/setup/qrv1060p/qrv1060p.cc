// QRV1060P, account balances: the accounts in number order with their opening balances for the
// fiscal year; Enter or F3 changes an account's balance from the opening of the year, Alt-F7 from
// a month the operator gives. The increase is carried into every later month, and into a bank
// account's running balance.
//
//            ┌──────────────────────────[ ACCT # CHOICES ]──────────────────────────┐
//            │ CHECK1 First State Bank Checking              12,500.00              │
//            │ ┌──────────[ CHANGE ACCT AMOUNT ]──────────────┐                     │
//            │ │ Savings Account              [100.00       ] │                     │
//            │ │ ** WARNING!! ENTER AMOUNT TO INCREASE ACCOUNT│                     │
//            │ └──────────────────────────────────────────────┘                     │
//
// The installation may choose the build that also shows, while an account is changed, the grid
// of every amount of its master record (QUORVEL_BALANCE_GRID=1 in the environment); the change
// window then holds the grid above the amount.

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "common/acct_rec.h"
#include "common/browse_list.h"
#include "common/company_rec.h"
#include "common/data_files.h"
#include "common/entry.h"
#include "common/frame.h"
#include "common/keybar.h"
#include "common/link_parms.h"
#include "common/messages.h"
#include "common/window.h"
#include "platform/env.h"
#include "platform/field_accept.h"
#include "platform/keys.h"
#include "platform/program_control.h"
#include "setup/shared/account_balance.h"

namespace qrv {
namespace {

using namespace balances;

constexpr int llcc(int line, int column) { return line * 100 + column; }

// The list window and its rows.
constexpr int kListRow = 4, kListCol = 13, kListHeight = 17, kListWidth = 64;
constexpr int kRowWidth = 60;
constexpr int kBalanceWidth = 15;

// The change window: the description and the amount on one line, the warning below.
constexpr int kChangeRow = 9, kChangeCol = 13, kChangeWidth = 48;
// The grid build's change window: the grid above the description and the amount.
constexpr int kGridRow = 3, kGridCol = 4, kGridWidth = 74, kGridHeight = 21;
constexpr int kDescColumn = 15, kAmountColumn = 43, kAmountLength = 14, kDescLength = 27;

constexpr std::string_view kWarning = "** WARNING!! ";
constexpr std::string_view kIncreaseWarning = "ENTER AMOUNT TO INCREASE ACCOUNT";
constexpr std::string_view kMonthlyWarning = "CHANGING MONTHLY AMT?";

// Whether the installation chose the build with the grid: QUORVEL_BALANCE_GRID set to "1",
// "Y" or "YES" (any case).
bool balanceGridInstalled() {
  const char* setting = std::getenv("QUORVEL_BALANCE_GRID");
  if (setting == nullptr) return false;
  const std::string value = upperCase(setting);
  return value == "1" || value == "Y" || value == "YES";
}

std::string rightAligned(std::string_view text, int width) {
  if (static_cast<int>(text.size()) >= width) return std::string(text);
  return std::string(static_cast<std::size_t>(width) - text.size(), ' ') + std::string(text);
}

struct BalanceRow {
  AcctRec account;
  std::int64_t opening = 0;
};

class AccountBalances : public Program {
 public:
  explicit AccountBalances(Env& env) : env_(env), grid_(balanceGridInstalled()) {}

  Transfer run(std::vector<Bytes> params) override {
    parms_ = params.empty() ? LinkParms{} : LinkParms::from(params[0]);
    adoptLinkParms(env_, parms_);
    const CompanyRec company = readCompany(env_);
    master_.emplace(env_, fiscalYearOf(env_, company));

    env_.screen.clear();
    showFrame(env_.screen, parms_);
    showListKeyBar();
    if (master_->open(OpenMode::Input) == fs::kMissing) {
      err900(env_, std::string(kNoMasterFileFor) + master_->year());
      return backToMenu();
    }
    master_->close();

    WindowRec window = titledWindow(kListRow, kListCol, kListHeight, kListWidth,
                                    windowColor(parms_.number(LP_COLOR_1)), "[ ACCT # CHOICES ]");
    windDsp(env_.screen, window);
    BrowseList list({.firstLine = kListRow + 1,
                     .column = kListCol + 2,
                     .width = kRowWidth,
                     .normal = static_cast<unsigned char>(window.winFrameColor),
                     .highlight = attrs::kReverse,
                     .endText = "NO ACCTS REMAINING"},
                    {.upOnFirst = Paging::Nothing,
                     .downOnLast = Paging::NextPage,
                     .pgUpOnFirst = Paging::FirstPage,
                     .pgDnOnLast = Paging::NextPage});
    auto reader = [this](Page which) { return readPage(which); };
    list.show(env_.screen, readPage(Page::First));

    while (true) {
      BrowseKey k = list.run(env_, reader);
      if (k.key == keys::kEsc) return backToMenu();
      if (k.key == keys::kF1) {
        showNoHelp(env_, NoHelp::WithoutStop);
        continue;
      }
      std::optional<int> month;
      if (k.key == keys::kEnter || k.key == keys::kF3) month = 0;
      if (k.key == keys::kAltF7) month = askMonth();
      if (!month || k.row < 0) continue;
      change(rows_.at(static_cast<std::size_t>(k.row)), *month);
      list.show(env_.screen, rowsOf(), k.row);
    }
  }

 private:
  Transfer backToMenu() {
    return Transfer::chain("QRV0000P", {ByteVector(parms_.data.begin(), parms_.data.end())});
  }

  void showListKeyBar() {
    // The browse list's bar without delete, print and add; Alt-F7 for a month.
    KeyBar bar = maintenanceListKeyBar();
    bar.set(6, caption::kBlank).set(7, "AF7=MTH").set(8, caption::kBlank);
    bar.set(10, caption::kEscAbort);
    showKeyBar(env_.screen, bar);
  }

  // ---- The list -------------------------------------------------------------------------------

  // The page the list asks for: the first accounts, or those after the last one shown. The
  // rows of the page are kept for the keys that act on them.
  BrowsePage readPage(Page which) {
    if (which == Page::Next && (ended_ || rows_.empty())) return BrowsePage{.none = true};
    const bool first = which != Page::Next;
    std::vector<BalanceRow> rows;
    bool ended = true;
    AccountFile accounts(env_);
    (void)accounts.open(OpenMode::Input);
    AcctRec rec;
    rec.setNumber(ACCT_NO, first ? 0 : accountCode(rows_.back().account));
    if (accounts.start(rec) != fs::kNotFound) {
      while (accounts.readNext(rec) != fs::kEndOfFile) {
        if (!first && accountCode(rec) <= accountCode(rows_.back().account)) continue;
        if (rows.size() == BrowseList::kRows) {
          ended = false;  // one more account lies beyond the page
          break;
        }
        rows.push_back({rec, 0});
      }
    }
    accounts.close();

    if (master_->open(OpenMode::Input) != fs::kMissing) {
      for (BalanceRow& row : rows)
        if (std::optional<AcctMstr> m = readAccountMaster(*master_, accountCode(row.account)))
          row.opening = amountOf(*master_, *m, 0);
      master_->close();
    }
    rows_ = std::move(rows);
    ended_ = ended;
    return rowsOf();
  }

  BrowsePage rowsOf() const {
    BrowsePage page;
    for (const BalanceRow& row : rows_)
      page.rows.push_back(row.account.text(ACCT_ABBREV) + " " + row.account.text(ACCT_DESC) + " " +
                          rightAligned(groupedAmount(row.opening), kBalanceWidth));
    page.ended = ended_;
    return page;
  }

  // Alt-F7: the month from which the balance changes, read on line 25; nullopt for "00" or Esc.
  std::optional<int> askMonth() {
    const SavedLine saved = saveLine25(env_.screen);
    std::optional<int> month;
    while (true) {
      env_.screen.clearRow(24);
      env_.screen.display(2502, std::string(kWarning) + std::string(kMonthlyWarning),
                          attrs::kHighlight);
      std::string typed = "  ";
      const int key = acceptField(
          env_, FieldPlace{.llcc = 2571, .length = 2, .kind = AcceptKind::Digits}, typed);
      if (key == keynum::kEsc) break;
      const std::int64_t value = valueOfDigits(typed);
      if (value == 0 && !isBlank(typed)) break;
      if (value >= 1 && value <= 12) {
        month = static_cast<int>(value);
        break;
      }
      beep9987(env_);
    }
    restoreLine25(env_.screen, saved);
    return month;
  }

  // ---- The change -----------------------------------------------------------------------------

  void change(BalanceRow& row, int month) {
    const std::int64_t code = accountCode(row.account);
    std::optional<AcctMstr> onDisk;
    if (master_->open(OpenMode::Input) != fs::kMissing) {
      onDisk = readAccountMaster(*master_, code);
      if (onDisk) (void)amountOf(*master_, *onDisk, 0);  // a damaged record is the file error
      master_->close();
    }

    const int line = grid_ ? kGridRow + kGridHeight - 3 : kChangeRow + 1;
    WindowRec window =
        grid_ ? titledWindow(kGridRow, kGridCol, kGridHeight, kGridWidth,
                             windowColor(parms_.number(LP_COLOR_2)), "[ CHANGE ACCT AMOUNT ]")
              : titledWindow(kChangeRow, kChangeCol, 4, kChangeWidth,
                             windowColor(parms_.number(LP_COLOR_2)), "[ CHANGE ACCT AMOUNT ]");
    WinSaveTables tables;
    winSavScrn(env_.screen, window, tables);
    windDsp(env_.screen, window);
    const auto frame = static_cast<unsigned char>(window.winFrameColor);
    if (grid_) showGrid(onDisk.value_or(AcctMstr::create(kWholeAccount, code)), frame);
    env_.screen.display(llcc(line, kDescColumn), row.account.text(ACCT_DESC).substr(0, kDescLength),
                        frame);
    env_.screen.display(llcc(line + 1, kDescColumn),
                        std::string(kWarning) + std::string(kIncreaseWarning), frame);
    KeyBar bar;
    bar.set(1, caption::kHelp).set(7, caption::kQuickSave).set(10, caption::kEscAbort);
    const SavedLine keyBar = saveLine25(env_.screen);
    showKeyBar(env_.screen, bar);

    std::vector<EntryField> fields(1);
    fields[0].place = FieldPlace{.llcc = llcc(line, kAmountColumn),
                                 .length = kAmountLength,
                                 .kind = AcceptKind::Amount,
                                 .integerDigits = 9};
    EntryScreen screen(env_, fields, {.noHelp = NoHelp::WithoutStop});
    while (true) {
      EntryStop stop = screen.run(0);
      if (stop.nav == Nav::Abort) break;
      if (stop.nav != Nav::QuickSave) continue;  // Enter: the amount again
      const std::int64_t increase = parseAmount(fields[0].value, 9).value_or(0);
      BalanceChange done =
          increaseBalance(*master_, code, row.account.text(ACCT_TYPE) == "B", month, increase);
      if (done.status == fs::kMissing) {
        err900(env_, std::string(kNoMasterFileFor) + master_->year());
        break;
      }
      if (!done.message.empty()) {
        err900(env_, done.message);
        continue;
      }
      row.opening = amountOf(*master_, done.record, 0);
      break;
    }
    restoreLine25(env_.screen, keyBar);
    winErasScrn(env_.screen, window, tables);
  }

  // The grid of every amount of the master record, above the change line.
  void showGrid(const AcctMstr& rec, unsigned char attr) {
    constexpr int kLabelColumn = kGridCol + 2;
    constexpr int kColumns[3] = {26, 43, 60};  // PROJECTED, AMOUNT, UNITS
    constexpr int kFirstLine = kGridRow + 1;
    auto cell = [&](int line, int column, const std::string& text) {
      env_.screen.display(llcc(line, column), rightAligned(text, kBalanceWidth), attr);
    };
    cell(kFirstLine, kColumns[0], "PROJECTED");
    cell(kFirstLine, kColumns[1], "AMOUNT");
    cell(kFirstLine, kColumns[2], "UNITS");
    const Field groupFields[3] = {MST_PROJECTED, MST_AMOUNT, MST_UNITS};
    for (int group = 0; group < kMstGroups; ++group) {
      const int line = kFirstLine + 1 + group;
      env_.screen.display(llcc(line, kLabelColumn),
                          group == 0 ? std::string("LAST YEAR") : "MONTH " + std::to_string(group),
                          attr);
      for (int i = 0; i < 3; ++i)
        cell(line, kColumns[i],
             groupedAmount(rec.numberOr(groupFields[i].at(group, kMstGroupSize), 0)));
    }
    const int numbers = kFirstLine + 1 + kMstGroups;
    env_.screen.display(llcc(numbers, kLabelColumn), "LAST CHK, DEP, OTH", attr);
    const Field lastNumbers[3] = {MST_LAST_CHECK, MST_LAST_DEPOSIT, MST_LAST_OTHER};
    for (int i = 0; i < 3; ++i)
      cell(numbers, kColumns[i], std::to_string(rec.numberOr(lastNumbers[i], 0)));
    env_.screen.display(llcc(numbers + 1, kLabelColumn), "TEMPORARY BALANCE", attr);
    cell(numbers + 1, kColumns[1], groupedAmount(rec.numberOr(MST_TEMP_BALANCE, 0)));
  }

  Env& env_;
  bool grid_;
  LinkParms parms_;
  std::optional<MasterFile> master_;
  std::vector<BalanceRow> rows_;
  bool ended_ = false;
};

}  // namespace

QRV_REGISTER_PROGRAM("QRV1060P", AccountBalances)

}  // namespace qrv
