#pragma once
// Creating a company's data files (init, new-year and demo; the programs never create them):
// the standard accounts files from the delivered charts, the enterprise file with its one
// table record, and the three files of a fiscal year. Each throws StoreError with a clear
// message when the store refuses.

#include <array>
#include <string>
#include <string_view>

#include "platform/file_handler.h"

namespace qrv {

// QRV103n D.DAT (n = '1', '2', '3') with the table of the delivered chart.
void createStdAccountFile(DataStore& store, char variantDigit);

// QRV1040D.DAT with one ENT-TABLE record whose 30 entries are free.
void createEnterpriseFile(DataStore& store);

// "QRVTX" / "QRVDT" / "QRVMS" + yy + "D.DAT".
std::array<std::string, 3> fiscalYearFileNames(std::string_view yy);

// The names of the files of year yy that exist already (empty when none).
std::string existingFiscalYearFiles(DataStore& store, std::string_view yy);

// Creates the three empty files of year yy. Refuses (StoreError, nothing created) when any of
// them exists, so no year's transactions are ever emptied.
void createFiscalYearFiles(DataStore& store, std::string_view yy);

}  // namespace qrv
