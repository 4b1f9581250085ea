#pragma once
// The two work files of the automatic checks, rebuilt empty at every capture and left on disk:
// QRVTMP1D.DAT (AUTO-CHECK-TEMP, 410 bytes, keyed like TRANS-FILE) holds one captured check;
// QRVTMP2D.DAT (AUTO-DETAIL-TEMP, 65 bytes, laid out and keyed as TRANS-TBL) holds the
// distribution lines of a captured split check.

#include <algorithm>
#include <string_view>

#include "common/field.h"
#include "common/fiscal_recs.h"
#include "platform/file_handler.h"

namespace qrv {

// ---- AUTO-CHECK-TEMP (410 bytes) ----
inline constexpr Field ACT_TXN = textField(0, 100);      // the check's TRANS-FILE record
inline constexpr Field ACT_SPARE = textField(100, 16);   // spaces
inline constexpr Field ACT_ENTRY = textField(116, 294);  // the check's ENTRY-REC

struct AutoCheckTemp : FixedRecord<410> {
  TransFile txn() const {
    TransFile t;
    std::copy_n(data.begin(), TransFile::kSize, t.data.begin());
    return t;
  }
  void setTxn(const TransFile& t) { std::copy_n(t.data.begin(), TransFile::kSize, data.begin()); }
};

// AUTO-DETAIL-TEMP is a TRANS-TBL record.
using AutoDetailTemp = TransTbl;

inline constexpr std::string_view kAutoCheckFileName = "QRVTMP1D.DAT";
inline constexpr std::string_view kAutoDetailFileName = "QRVTMP2D.DAT";
const FileLayout& autoCheckFileLayout();   // keys of TRANS-FILE
const FileLayout& autoDetailFileLayout();  // key of TRANS-TBL

}  // namespace qrv
