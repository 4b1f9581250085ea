#pragma once
// The system date and the start-up switches, replaceable for tests (--today, --switch).

#include <set>
#include <string>

namespace qrv {

class Clock {
 public:
  // today: "YYMMDD"; empty means the real system date.
  explicit Clock(std::string today = {}) : fixed_(std::move(today)) {}
  // The date as YYMMDD.
  std::string today() const;
  // The full year of today's date (for the clock-year check).
  int year() const;
  // Time of day as HHMMSS (backup file names).
  std::string timeOfDay() const;

 private:
  std::string fixed_;
};

// The four on/off start-up switches 2, 4, 5 and 6 (--switch N). Switch 2 chooses the laser
// printer codes; switches 4, 5 and 6 the beep length (beepLengthFor).
class Switches {
 public:
  static bool valid(int number) { return number == 2 || number == 4 || number == 5 || number == 6; }
  void set(int number) { on_.insert(number); }
  bool on(int number) const { return on_.count(number) != 0; }

 private:
  std::set<int> on_;
};

// The beep length digit the switches give: 7 if switch 6 is on, else 5 if switch 5, else 3 if
// switch 4, else 1 (the highest-numbered switch that is on wins).
int beepLengthFor(const Switches& switches);

// Whether `yymmdd` is six digits naming a real date (years 00-99 taken as 1900 + yy when yy is
// 82 or more, else 2000 + yy).
bool validDate(const std::string& yymmdd);

}  // namespace qrv
