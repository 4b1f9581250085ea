#pragma once
// A payee's check template: load and memorize. The key is 0, "2", the low seven digits of the
// payee's NAME-NO and the line number, so two payees whose numbers share the low seven digits
// share one template.

#include <cstdint>
#include <vector>

#include "common/data_files.h"
#include "common/template_rec.h"

namespace qrv {

// Lines "01", "02", ... read by key until one is not found (at most ten).
std::vector<DtlLine> loadTemplate(TemplateFile& file, std::int64_t nameNumber);

// Stores `lines` (at most ten; more are not stored) as lines "01" upwards, each rewritten when
// it exists and written otherwise, then deletes the lines after the last one up to "10", so a
// shorter template replaces a longer one completely. One unit of work.
void memorizeTemplate(TemplateFile& file, std::int64_t nameNumber,
                      const std::vector<DtlLine>& lines);

}  // namespace qrv
