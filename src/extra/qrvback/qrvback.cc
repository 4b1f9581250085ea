// QRVBACK, the backup program: the menu's Data Backup leaves "QRVBACK" in the exit file, and the
// `quorvel` command starts this program once the menu's run has ended. It takes a consistent
// copy of the company's data store into BACKUP/ in the data directory (common/store_backup.h),
// shows its progress and a clear end message, and waits for a key.
//
//   ╔═══════════════[ DATA BACKUP ]════════════════╗
//   ║   COPYING THE COMPANY'S DATA STORE           ║
//   ║   ████████████████░░░░░░░░░░░░░░░░  50%      ║
//   ║   BACKUP COMPLETE                            ║
//   ║   /farm/BACKUP/QRV-20261212-151800.db        ║
//   ║   PRESS ANY KEY.                             ║
//   ╚══════════════════════════════════════════════╝

#include <string>

#include "common/frame.h"
#include "common/store_backup.h"
#include "common/window.h"
#include "platform/env.h"
#include "platform/program_control.h"

namespace qrv {

namespace {

constexpr int kBarCells = 30;

class BackupProgram : public Program {
 public:
  explicit BackupProgram(Env& env) : env_(env) {}

  Transfer run(std::vector<Bytes>) override {
    env_.screen.clear();
    window_ = titledWindow(8, 17, 9, 48, 65, "[ DATA BACKUP ]", 'D');
    windDsp(env_.screen, window_);
    line(1, "COPYING THE COMPANY'S DATA STORE");
    showProgress(0, 1);

    std::string stamp = std::to_string(env_.clock.year()) + env_.clock.today().substr(2, 4) + "-" +
                        env_.clock.timeOfDay();
    BackupOutcome outcome =
        takeBackup(env_.store.directory(), stamp,
                   [this](int copied, int total) { showProgress(copied, total); });
    if (outcome.ok) {
      line(4, "BACKUP COMPLETE:");
      line(5, outcome.file.filename().string());
      line(6, "IN " + outcome.file.parent_path().string());
    } else {
      line(4, outcome.message.substr(0, 40));
      if (outcome.message.size() > 40) line(5, outcome.message.substr(40, 40));
    }
    line(7, "PRESS ANY KEY.");
    env_.terminal.readKey(env_.screen);
    if (!outcome.ok) throw RunEnded{1, outcome.message};  // the shell hears it too
    return Transfer::exit(0);
  }

 private:
  // Text on row `row` inside the window, cut to its room.
  void line(int row, const std::string& text) {
    std::string shown = text.substr(0, 42);
    shown.resize(42, ' ');
    env_.screen.writeChars(window_.winRow - 1 + row, window_.winCol + 2, shown,
                           static_cast<unsigned char>(window_.winBrightColor));
  }

  void showProgress(int copied, int total) {
    int percent = total > 0 ? static_cast<int>(100LL * copied / total) : 100;
    int full = percent * kBarCells / 100;
    std::string bar(static_cast<std::size_t>(full), '\xDB');
    bar.append(static_cast<std::size_t>(kBarCells - full), cp437::kShade);
    line(2, bar + "  " + std::to_string(percent) + "%");
    env_.terminal.show(env_.screen);
  }

  Env& env_;
  WindowRec window_;
};

}  // namespace

QRV_REGISTER_PROGRAM("QRVBACK", BackupProgram)

}  // namespace qrv
