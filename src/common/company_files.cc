/*
 * Creates a company's data files in the store. The standard accounts file and the enterprise file
 * each get one record through writeOneRecord. A fiscal year's three files are created empty inside
 * one unit of work, but only after the year is checked and none of them exists. Failures come back
 * as StoreError naming the file or the problem.
 */
#include "common/company_files.h"

#include <variant>

#include "common/data_file_registry.h"
#include "common/ent_rec.h"
#include "common/fiscal_recs.h"
#include "common/std_charts.h"

namespace qrv {

namespace {

void writeOneRecord(DataStore& store, const FileLayout& layout, ConstBytes record) {
  DataFile file(store, layout);
  // close runs even after a failed open or write. The status reported is the first one that
  // failed, because write is tried only after a good open.
  FileStatus status = file.open(OpenMode::Output, LockMode::Exclusive);
  if (status == fs::kOk) status = file.write(record);
  (void)file.close();
  if (!(status == fs::kOk))
    throw StoreError("cannot create " + layout.name + " (status " + std::string(status.str()) +
                     ")");
}

}  // namespace

void createStdAccountFile(DataStore& store, char variantDigit) {
  auto parsed = parseStdChart(stdChartText(variantDigit));
  // A chart text that does not parse gives a string that describes the problem, in place of a
  // table.
  if (auto* problem = std::get_if<std::string>(&parsed))
    throw StoreError(std::string("standard chart ") + variantDigit + ": " + *problem);
  writeOneRecord(store, stdFileLayout(variantDigit), std::get<StdTable>(parsed).bytes());
}

void createEnterpriseFile(DataStore& store) {
  writeOneRecord(store, enterpriseFileLayout(), EntTable::blank().bytes());
}

std::array<std::string, 3> fiscalYearFileNames(std::string_view yy) {
  return {transFileName(yy), detailFileName(yy), masterFileName(yy)};
}

std::string existingFiscalYearFiles(DataStore& store, std::string_view yy) {
  std::string found;
  for (const std::string& name : fiscalYearFileNames(yy))
    if (store.exists(name)) found += (found.empty() ? "" : " ") + name;
  return found;
}

void createFiscalYearFiles(DataStore& store, std::string_view yy) {
  if (!isTwoDigitYear(yy))
    throw StoreError("the year is two digits, not \"" + std::string(yy) + "\"");
  if (std::string found = existingFiscalYearFiles(store, yy); !found.empty())
    throw StoreError("the files of year " + std::string(yy) + " exist already (" + found + ")");
  // If any creation throws, commit is never reached.
  UnitOfWork unit(store);
  createEmptyFile(store, transFileLayout(transFileName(yy)));
  createEmptyFile(store, detailFileLayout(detailFileName(yy)));
  createEmptyFile(store, masterFileLayout(masterFileName(yy)));
  unit.commit();
}

}  // namespace qrv
