/*
 * Builds, once each, the indexed file layouts of the two automatic-check work files, taking each
 * record size from its record type and the keys as FileLayout entries.
 */
#include "common/auto_check_recs.h"

namespace qrv {

const FileLayout& autoCheckFileLayout() {
  // A function-local static is built on the first call only, so every caller shares this one
  // layout object.
  static const FileLayout layout{std::string(kAutoCheckFileName),
                                 Organisation::Indexed,
                                 AutoCheckTemp::kSize,
                                 {0, 12, false},
                                 {{7, 5, true}, {12, 4, true}}};
  return layout;
}

const FileLayout& autoDetailFileLayout() {
  // Unlike the check layout, this one lists no keys after the first.
  static const FileLayout layout{std::string(kAutoDetailFileName),
                                 Organisation::Indexed,
                                 AutoDetailTemp::kSize,
                                 {0, 14, false},
                                 {}};
  return layout;
}

}  // namespace qrv
