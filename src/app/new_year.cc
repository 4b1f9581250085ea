// `quorvel new-year [--data DIR] YY`: creates the three empty files of fiscal year YY
// ("QRVTX" + YY + "D.DAT", "QRVDT" + YY + "D.DAT", "QRVMS" + YY + "D.DAT"), the two digits the
// programs put in the names (the fiscal-year-end year + 1). It refuses to touch a year whose
// files exist, so no year's transactions are ever emptied.

#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "app/command.h"
#include "common/company_files.h"
#include "common/fiscal_recs.h"

namespace qrv {

namespace {

constexpr const char* kNewYearHelp =
    "new-year [--data DIR] YY: create the empty transaction, detail and master files of fiscal "
    "year YY (QRVTXyyD.DAT, QRVDTyyD.DAT, QRVMSyyD.DAT); existing files are never touched";

int fail(const std::string& message) {
  std::cerr << "quorvel new-year: " << message << "\n";
  return 2;
}

int runNewYear(const std::vector<std::string>& args) {
  std::filesystem::path data = ".";
  std::string yy;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--data") {
      if (i + 1 >= args.size()) return fail("--data needs a directory");
      data = args[++i];
    } else if (a.rfind("--data=", 0) == 0) {
      data = a.substr(7);
    } else if (a.rfind("--", 0) == 0) {
      return fail("unknown option " + a);
    } else if (yy.empty()) {
      yy = a;
    } else {
      return fail("one year only (" + a + ")");
    }
  }
  if (yy.empty()) return fail("name the year: new-year [--data DIR] YY");
  if (!isTwoDigitYear(yy)) return fail("the year is two digits, e.g. 27 (not \"" + yy + "\")");
  std::error_code ec;
  if (!DataStore::existsIn(data))
    return fail("no company in " + data.string() + " (make one with quorvel init)");
  try {
    auto store = DataStore::open(data);
    if (std::string found = existingFiscalYearFiles(*store, yy); !found.empty())
      return fail("the files of year " + yy + " exist already (" + found +
                  "); nothing was changed");
    createFiscalYearFiles(*store, yy);
  } catch (const StoreError& e) {
    return fail(e.what());
  }
  std::cout << "Created " << transFileName(yy) << ", " << detailFileName(yy) << " and "
            << masterFileName(yy) << " in " << data.string() << "\n";
  return 0;
}

}  // namespace

}  // namespace qrv

QRV_REGISTER_COMMAND("new-year", qrv::kNewYearHelp, qrv::runNewYear)
