#pragma once
// The enterprise file as enterprise maintenance and the enterprise look-up window use it: the
// table is read whole, and every change is made to the table as it then stands on disk and
// written back whole, as one unit of work, so one operator's add never puts back a table that
// lacks another operator's enterprise. The file is open only while it is read or written; a
// status that no step expects ends the run with the file error naming "QRV1040D.DAT".

#include <functional>

#include "common/ent_rec.h"
#include "platform/env.h"
#include "setup/shared/enterprise_rules.h"

namespace qrv::enterprises {

// "98": a used entry holds numbers that are not packed data (a damaged record).
inline constexpr FileStatus kDamagedTable{'9', '8'};

// ENT-TABLE from QRV1040D.DAT: open input, read, close. A damaged table ends the run with the
// file error (never a crash, never garbage shown as numbers).
EntTable readTable(Env& env);

// Opens the file input-output (waiting while another user holds it), then in one unit of work
// reads the table, applies `edit` to it and, when `edit` answers Done, rewrites it; closes.
// `table` receives the table as it stands afterwards (refused or not). Answers what `edit` did.
EditOutcome updateTable(Env& env, const std::function<EditOutcome(EntTable&)>& edit,
                        EntTable& table);

}  // namespace qrv::enterprises
