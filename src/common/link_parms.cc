/*
 * Copies LINK-PARMS into and out of byte spans and derives the beep length from it.
 */
#include "common/link_parms.h"

#include <algorithm>

#include "platform/env.h"

namespace qrv {

LinkParms LinkParms::from(ConstBytes bytes) {
  LinkParms parms;
  // Only min(span size, kSize) bytes are copied; the rest keeps the record's default.
  std::copy_n(bytes.begin(), std::min(bytes.size(), kSize), parms.data.begin());
  return parms;
}

void LinkParms::copyTo(Bytes bytes) const {
  std::copy_n(data.begin(), std::min(bytes.size(), kSize), bytes.begin());
}

int beepLengthOf(const LinkParms& parms) {
  std::optional<std::int64_t> digit = parms.number(LP_BEEP_LEN);
  // An absent number, or any digit other than 1, 3, 5 or 7, falls back to 1.
  if (digit && (*digit == 1 || *digit == 3 || *digit == 5 || *digit == 7))
    return static_cast<int>(*digit);
  return 1;
}

void adoptLinkParms(Env& env, const LinkParms& parms) { env.beepLength = beepLengthOf(parms); }

}  // namespace qrv
