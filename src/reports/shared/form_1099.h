#pragma once
// The 1099 list of a calendar year: every name of type "C" (and "V" when asked) paid at least
// a threshold by checks dated in that year, with its address, tax number and the total paid.
// A voided check pays nothing; deposits from a name do not lower what it was paid.
//
// A fiscal year that is not the calendar year holds part of it in two sets of files: the
// year ending in the calendar year and the one after it (whichever of them exist); only checks
// dated in the calendar year count.
//
// The tax number is the name's alone: on screen, in the text of `quorvel report` and by
// default in its CSV it is masked but the last four digits ("***-**-6789"); it is printed in
// full only on the form printed for the tax filing, and in CSV only when asked for.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/env.h"

namespace qrv {

struct Options1099 {
  int year = 0;                    // calendar year, four digits
  bool vendors = false;            // "V" names as well as "C"
  std::int64_t threshold = 60000;  // cents
};

struct Payee1099 {
  std::int64_t name = 0;
  std::string nameText;
  char form = 'C';  // NAME-FORM: "C" company (an employer number), "P" person
  std::string addr1;
  std::string addr2;
  std::string cityLine;        // "Garrison, IA 52329-0000"
  std::int64_t taxNumber = 0;  // NAME-SSN, 0 when not kept
  std::int64_t paid = 0;
};

struct List1099 {
  int year = 0;
  std::int64_t threshold = 0;
  std::vector<Payee1099> payees;  // by name number
  std::int64_t total = 0;
  int yearsRead = 0;  // sets of fiscal-year files found
};

List1099 list1099(Env& env, const Options1099& options);

// The tax number as shown: a person's as "***-**-6789", a company's as "**-***6789"; in full
// "123-45-6789" / "12-3456789"; blank when none is kept.
std::string taxNumberText(const Payee1099& payee, bool full);

std::vector<std::string> lines1099(const List1099& list, bool fullTaxNumbers);
std::vector<std::string> headings1099();
std::string title1099(const List1099& list);  // "1099 PAYMENTS 2026 - 600.00 OR MORE"
std::string csv1099(const List1099& list, bool fullTaxNumbers);

}  // namespace qrv
