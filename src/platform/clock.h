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

// The four on/off start-up switches 2, 4, 5 and 6.
class Switches {
 public:
  void set(int number) { on_.insert(number); }
  bool on(int number) const { return on_.count(number) != 0; }

 private:
  std::set<int> on_;
};

}  // namespace qrv
