/*
 * Supplies today's date, its year and the time of day as digit strings from the local clock, or a
 * fixed YYMMDD date when one was given, along with date checking and the beep length the switches
 * give.
 */
#include "platform/clock.h"

#include <ctime>

namespace qrv {

namespace {

std::tm now() {
  std::time_t t = std::time(nullptr);
  std::tm local{};
  // localtime_r fills the caller's struct rather than a shared static one.
  localtime_r(&t, &local);
  return local;
}

std::string twoDigits(int n) {
  return std::string{static_cast<char>('0' + n / 10 % 10), static_cast<char>('0' + n % 10)};
}

}  // namespace

std::string Clock::today() const {
  if (!fixed_.empty()) return fixed_;
  std::tm t = now();
  return twoDigits(t.tm_year % 100) + twoDigits(t.tm_mon + 1) + twoDigits(t.tm_mday);
}

int Clock::year() const {
  if (!fixed_.empty()) {
    int yy = (fixed_[0] - '0') * 10 + (fixed_[1] - '0');
    // Two-digit years 82-99 fall in the 1900s and 00-81 in the 2000s, the same pivot validDate
    // uses.
    return yy >= 82 ? 1900 + yy : 2000 + yy;
  }
  return now().tm_year + 1900;
}

std::string Clock::timeOfDay() const {
  std::tm t = now();
  return twoDigits(t.tm_hour) + twoDigits(t.tm_min) + twoDigits(t.tm_sec);
}

int beepLengthFor(const Switches& switches) {
  if (switches.on(6)) return 7;
  if (switches.on(5)) return 5;
  if (switches.on(4)) return 3;
  return 1;
}

bool validDate(const std::string& yymmdd) {
  if (yymmdd.size() != 6) return false;
  for (char c : yymmdd)
    if (c < '0' || c > '9') return false;
  int yy = (yymmdd[0] - '0') * 10 + (yymmdd[1] - '0');
  int mm = (yymmdd[2] - '0') * 10 + (yymmdd[3] - '0');
  int dd = (yymmdd[4] - '0') * 10 + (yymmdd[5] - '0');
  if (mm < 1 || mm > 12 || dd < 1) return false;
  int year = yy >= 82 ? 1900 + yy : 2000 + yy;
  static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  int limit = days[mm - 1];
  // Gregorian leap rule on the full year: "000229" is valid (2000), "990229" is not (1999).
  if (mm == 2 && (year % 4 == 0 && (year % 100 != 0 || year % 400 == 0))) limit = 29;
  return dd <= limit;
}

}  // namespace qrv
