// QRV0000P, the main menu: the program the operator starts and to which every other program
// hands control back.
//
//   first start (LP_CO_NAME blank): switches -> clock year -> company record -> frame -> title
//   window -> password -> LINK-PARMS; every start: frame, key bar, the pull-down of
//   LP_MENU_MAIN with the item after LP_MENU_SUB highlighted, then keys:
//
//   Right/Left   next/previous pull-down (wrapping), item 1     Down/Up   next/previous item
//   S T B Y R    open a pull-down                               hot letter  highlight its item
//   Enter        hand over to the item's program (rank check)   Esc        exit confirmation
//   F1 or ";"    "NO HELP ON THIS SCREEN", back to Set-up
//
// The run ends with the exit file QRVEND.BAT in the data directory: "ECHO ON" after a confirmed
// exit, a wrong clock year or a wrong password; "QRVBACK" after Data Backup.

#include <chrono>
#include <optional>
#include <string>

#include "common/entry.h"
#include "common/exit_file.h"
#include "common/frame.h"
#include "common/keybar.h"
#include "common/link_parms.h"
#include "common/messages.h"
#include "common/store_backup.h"
#include "common/window.h"
#include "menu/company_access.h"
#include "menu/menu_table.h"
#include "platform/env.h"
#include "platform/field_accept.h"
#include "platform/program_control.h"

namespace qrv::menu {

namespace {

// Attributes. The pull-down colours 30 (window, highlighted item) and 23 (other items) are the
// system's; the menu bar is black on grey with its hot letters in red, and a pull-down item's
// hot letter is bright white on blue, on the bar and off it.
constexpr unsigned char kMenuBarAttr = 0x70;
constexpr unsigned char kMenuBarHotAttr = 0x74;
constexpr unsigned char kPullDownColor = 30;
constexpr unsigned char kItemAttr = 23;
constexpr unsigned char kItemSelectedAttr = 30;
constexpr unsigned char kItemHotAttr = 31;
constexpr unsigned char kShadeAttr = attrs::kNormal;
constexpr int kPasswordColor = 97;

constexpr int kMenuLine = 4;

// Key values as the menu reads them: the character, or the scan code of an extended key.
constexpr int kRight = 77, kLeft = 75, kDown = 80, kUp = 72;
constexpr int kEnter = 13, kEsc = 27, kF1 = 59;

// How long the title window stays when no key is pressed.
constexpr std::chrono::milliseconds kTitleHold{1500};

class MainMenu : public Program {
 public:
  explicit MainMenu(Env& env) : env_(env) {}

  Transfer run(std::vector<Bytes> params) override {
    if (!params.empty()) parms_ = LinkParms::from(params[0]);
    tables_.clear();
    if (trimRight(parms_.text(LP_CO_NAME)).empty()) {
      if (std::optional<Transfer> ended = firstStart()) return *ended;
    } else {
      adoptLinkParms(env_, parms_);
    }
    showFrameAndBar();
    placeFromParms();
    return menuLoop();
  }

 private:
  // Steps 4 to 12 of the start; an answer ends the run.
  std::optional<Transfer> firstStart() {
    parms_.setText(LP_PRINTER, env_.switches.on(2) ? "2" : "1");
    parms_.setNumber(LP_BEEP_LEN, beepLengthFor(env_.switches));
    adoptLinkParms(env_, parms_);

    if (!clockYearAcceptable(env_.clock.year())) {
      err900(env_, "CORRECT DATE NOT ENTERED");
      return leave(kExitEchoOn, 1);
    }
    CompanySession::holdForRun(env_.store.directory(), [this] { showFileInUse(env_); });
    CompanyFacts company = readCompanyFacts(env_);
    parms_.setText(LP_DATE, env_.clock.today());
    parms_.setText(LP_CO_NAME, company.name);
    parms_.setNumber(LP_NUM_41, company.num209);
    parms_.setNumber(LP_COLOR_1, company.color1);
    parms_.setNumber(LP_COLOR_2, company.color2);
    parms_.setText(LP_PKG_TYPE, std::string(1, company.pkgType));
    parms_.setText(LP_ACCT_METHOD, std::string(1, company.acctMethod));
    parms_.setText(LP_FLAG_57, std::string(1, company.flag11));
    parms_.setText(LP_REQUEST, " ");

    env_.screen.clear();
    showFrame(env_.screen, parms_);
    showTitle();
    std::optional<char> rank = askPassword(company);
    if (!rank) {
      err900(env_, "INVALID PASSWORD");
      return leave(kExitEchoOn, 1);
    }
    parms_.setText(LP_RANK, std::string(1, *rank));
    return std::nullopt;
  }

  void showTitle() {
    WindowRec title = titledWindow(5, 24, 16, 32, windowColor(parms_.number(LP_COLOR_2)), "", 'D');
    windDsp(env_.screen, title);
    env_.screen.display(630, kBanner, attrs::kHighlight);
    env_.terminal.pause(kTitleHold);
  }

  // The password window and its accept without echo; the rank of the matching line.
  std::optional<char> askPassword(const CompanyFacts& company) {
    WindowRec window = titledWindow(19, 40, 4, 32, kPasswordColor, "");
    windDsp(env_.screen, window);
    env_.screen.display(2142, "Enter security password ....",
                        static_cast<unsigned char>(window.winFrameColor));
    std::string typed(4, ' ');
    acceptField(env_, FieldPlace{.llcc = 2166, .length = 4, .kind = AcceptKind::NoEcho}, typed);
    return matchPassword(env_, company, typed);
  }

  // Step 13 and the key bar.
  void showFrameAndBar() {
    showFrame(env_.screen, parms_.text(LP_CO_NAME),
              suppressLeadingZeros(frameDate(parms_.text(LP_DATE))));
    KeyBar bar;
    bar.set(1, caption::kHelp).set(7, caption::kArrows).set(9, caption::kEnter);
    bar.set(10, caption::kEscAbort);
    showKeyBar(env_.screen, bar);
  }

  // Step 14: where the menu opens.
  void placeFromParms() {
    std::string mainDigit = parms_.text(LP_MENU_MAIN);
    std::string subDigit = parms_.text(LP_MENU_SUB);
    main_ = 1;
    item_ = 0;
    if (mainDigit[0] >= '1' && mainDigit[0] <= '5' && !(mainDigit == "0" && subDigit == "0")) {
      main_ = mainDigit[0] - '0';
      item_ = positionFromMenuSub(main_, subDigit[0]).value_or(1) - 1;
      parms_.setText(LP_REQUEST, " ");
    }
  }

  Transfer menuLoop() {
    redisplay();
    while (true) {
      Key key = env_.terminal.readKey(env_.screen);
      int value = key.isExtended() ? key.scan : key.ch;
      // The arrows are extended keys only, so the hot letters H, K, M and P (which share their
      // values) stay hot letters; 59 is F1 and the plain ";" alike.
      if (value == kF1) {
        showNoHelp(env_, NoHelp::WithoutStop);
        main_ = 1;
        item_ = 0;
        redisplay();
      } else if (key.isExtended() && value == kRight) {
        main_ = main_ % kPullDownCount + 1;
        item_ = 0;
        redisplay();
      } else if (key.isExtended() && value == kLeft) {
        main_ = (main_ + kPullDownCount - 2) % kPullDownCount + 1;
        item_ = 0;
        redisplay();
      } else if (key.isExtended() && value == kDown) {
        downStep();
      } else if (key.isExtended() && value == kUp) {
        upStep();
      } else if (!key.isExtended() && value == kEnter) {
        if (std::optional<Transfer> handOver = dispatch()) return *handOver;
      } else if (!key.isExtended() && value == kEsc) {
        if (confirmExit()) return leave(kExitEchoOn, 0);
        keepItem();
        redisplay();
      } else if (!key.isExtended()) {
        hotLetter(static_cast<char>(key.ch));
        redisplay();
      } else {
        keepItem();
        redisplay();
      }
    }
  }

  // A redisplay's Down step highlights the item after item_: one back keeps the highlight where
  // it is.
  void keepItem() {
    if (item_ > 0) --item_;
  }

  void hotLetter(char letter) {
    std::size_t main = kMainHotLetters.find(letter);
    if (main != std::string_view::npos) {
      main_ = static_cast<int>(main) + 1;
      item_ = 0;
    } else if (std::optional<int> position = itemForHotLetter(main_, letter)) {
      item_ = *position - 1;
    } else {
      keepItem();
    }
  }

  // Menu display: the bar, the shaded work area, the pull-down, its tab and items, Down step.
  void redisplay() {
    Screen& s = env_.screen;
    for (int line = 3; line <= 23; ++line) {
      if (line != kMenuLine) s.writeChars(line - 1, 0, shadeLine(), kShadeAttr);
    }
    s.writeChars(kMenuLine - 1, 0, std::string(80, ' '), kMenuBarAttr);
    s.display(kMenuLine * 100 + 1, "MAIN MENU:", kMenuBarAttr);
    for (int m = 1; m <= kPullDownCount; ++m) {
      const PullDown& p = pullDown(m);
      s.display(kMenuLine * 100 + p.titleColumn, p.title, kMenuBarAttr);
      s.writeAttr(kMenuLine - 1, p.titleColumn - 1, 1, kMenuBarHotAttr);
    }

    const PullDown& p = pullDown(main_);
    WindowRec window =
        titledWindow(kPullDownRow, p.leftColumn, p.height, kPullDownWidth, kPullDownColor, "", 'D');
    windDsp(s, window);
    std::string tab = std::string(1, cp437::kDoubleVertical) + padRight(p.tabTitle, 13) +
                      std::string(1, cp437::kDoubleVertical);
    s.display(kMenuLine * 100 + p.tabColumn, tab, attrs::kHighlight);
    std::string tabFoot = std::string(1, cp437::kDoubleBottomRight) + std::string(13, ' ') +
                          std::string(1, cp437::kDoubleBottomLeft);
    s.display(kPullDownRow * 100 + p.tabColumn, tabFoot, attrs::kHighlight);
    for (int position = 1; position <= p.itemCount; ++position) paintItem(position, kItemAttr);

    if (item_ > p.itemCount) item_ = 0;
    downStep();
  }

  // The item's line in `attr` (the 30-cell bar), its text, and its hot letter in its highlight.
  void paintItem(int position, unsigned char attr) {
    const PullDown& p = pullDown(main_);
    const MenuItem& item = p.items[static_cast<std::size_t>(position - 1)];
    const int row = kPullDownRow - 1 + position;  // 0-based; the item's line is position + 5
    env_.screen.writeAttr(row, p.leftColumn, kItemBarWidth, attr);
    env_.screen.writeChars(row, p.itemColumn - 1, item.text, attr);
    env_.screen.writeAttr(row, p.itemColumn - 1 + hotLetterIndex(item.text, item.hotLetter), 1,
                          kItemHotAttr);
  }

  void downStep() {
    const int count = pullDown(main_).itemCount;
    if (item_ > 0) paintItem(item_, kItemAttr);
    item_ = item_ >= count ? 1 : item_ + 1;
    paintItem(item_, kItemSelectedAttr);
  }

  void upStep() {
    const int count = pullDown(main_).itemCount;
    if (item_ > 0) paintItem(item_, kItemAttr);
    item_ = item_ <= 1 ? count : item_ - 1;
    paintItem(item_, kItemSelectedAttr);
  }

  // Enter: the rank check, then the hand-over (or the backup prompt). No answer: the menu goes
  // on reading keys as it stands.
  std::optional<Transfer> dispatch() {
    if (item_ < 1) return std::nullopt;
    const int number = item_ + pullDown(main_).offset;
    char rank = parms_.text(LP_RANK)[0];
    if (!rankAllows(rank, number)) {
      err900(env_, "INVALID SECURITY CODE");
      return std::nullopt;
    }
    if (number == kBackupItem) {
      if (!confirmBackup()) return std::nullopt;
      return leave(kExitBackup, 0);
    }
    parms_.setText(LP_MENU_MAIN, std::string(1, static_cast<char>('0' + main_)));
    parms_.setText(LP_MENU_SUB, std::string(1, menuSubFor(item_)));
    std::string entry(entryFor(number, parms_.text(LP_PKG_TYPE)[0]));
    return Transfer::chain(entry, {ByteVector(parms_.data.begin(), parms_.data.end())});
  }

  // A one-character accept on line 25 after a prompt; answers its key number.
  int promptKey(int promptLlcc, std::string_view prompt, int acceptLlcc) {
    const SavedLine line25 = saveLine25(env_.screen);
    env_.screen.clearRow(24, attrs::kNormal);
    if (!prompt.empty()) env_.screen.display(promptLlcc, prompt, attrs::kHighlight);
    beep9987(env_);
    std::string answer = " ";
    int keyNumber = acceptField(env_, FieldPlace{.llcc = acceptLlcc, .length = 1}, answer);
    restoreLine25(env_.screen, line25);
    return keyNumber;
  }

  bool confirmBackup() {
    return promptKey(2517, "Press Enter to BACKUP, ESC to abort.", 2553) != keynum::kEsc;
  }

  // The exit confirmation window; true when Esc confirms.
  bool confirmExit() {
    WindowRec window = titledWindow(16, 5, 6, 48, windowColor(parms_.number(LP_COLOR_2)), "", 'D');
    windDsp(env_.screen, window);
    const auto bright = static_cast<unsigned char>(window.winBrightColor);
    const auto plain = static_cast<unsigned char>(window.winFrameColor);
    env_.screen.display(1716, "******* WARNING!!! *******", bright);
    env_.screen.display(1907, "PREPARING TO EXIT QUORVEL & RETURN TO DOS", plain);
    env_.screen.display(2007, "** PRESS ESC TO CONFIRM", plain);
    env_.screen.display(2030, " ENTER TO CONTINUE **", plain);
    return promptKey(0, {}, 2579) == keynum::kEsc;
  }

  // A run that cannot leave its exit file says so and ends with a failure: after Data Backup
  // nothing would be backed up.
  Transfer leave(std::string_view exitLine, int code) {
    if (!writeExitFile(env_.store.directory(), exitLine)) {
      const bool backup = exitLine == kExitBackup;
      notice(env_,
             backup ? "CANNOT WRITE QRVEND.BAT - NO BACKUP TAKEN" : "CANNOT WRITE QRVEND.BAT");
      throw RunEnded{1, std::string("cannot write the exit file ") + std::string(kExitFileName) +
                            " in " + env_.store.directory().string() +
                            (backup ? ": no backup was taken" : "")};
    }
    return Transfer::exit(code);
  }

  Env& env_;
  LinkParms parms_;
  WinSaveTables tables_;
  int main_ = 1;  // the open pull-down, 1-5
  int item_ = 0;  // the highlighted item, 0 = none
};

}  // namespace

QRV_REGISTER_PROGRAM("QRV0000P", MainMenu)

}  // namespace qrv::menu
