#pragma once
// The selection window of a statement program: a titled window at line 5, column 2 with its
// fields (labels at column 5, values in brackets at column 19), run by the entry engine. Esc,
// Esc leaves; Enter on the last field or F9 answers the values.

#include <optional>
#include <string>
#include <vector>

#include "common/entry.h"
#include "common/link_parms.h"
#include "platform/bytes.h"
#include "platform/env.h"

namespace qrv {

// The start every report program makes: LINK-PARMS from the first parameter, adopted, and the
// screen cleared to the common frame. The run ends (RunEnded 1) when the first parameter is
// missing or short; `entry` names the program in that message.
LinkParms startReport(Env& env, const std::vector<Bytes>& params, const std::string& entry);

struct SelectionField {
  std::string label;  // "From Period:"
  int length = 2;
  AcceptKind kind = AcceptKind::Digits;
  std::string value;
  // nullopt to accept the value, or the message to show.
  std::function<std::optional<std::string>(std::string& value)> check = {};
};

// Answers the values as accepted, or nullopt when the operator left with Esc, Esc.
std::optional<std::vector<std::string>> runSelection(Env& env, const LinkParms& parms,
                                                     const std::string& title,
                                                     std::vector<SelectionField> fields);

// A period field's check: two digits from `low` to 12 ("INVALID PERIOD").
std::function<std::optional<std::string>(std::string&)> periodCheck(int low);
// A Y/N field's check ("ENTER Y OR N").
std::optional<std::string> yesNoCheck(std::string& value);

}  // namespace qrv
