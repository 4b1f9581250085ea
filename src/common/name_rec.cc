/*
 * Builds and fills records of the indexed name file: its layout, a new record with its packed
 * fields zeroed, a person's split name, the next name number from the company counter, and the
 * help line of a name type.
 */
#include "common/name_rec.h"

namespace qrv {

const FileLayout& nameFileLayout() {
  static const FileLayout layout{std::string(kNameFileName),
                                 Organisation::Indexed,
                                 NameRec::kSize,
                                 {0, 9, false},
                                 {{9, 5, true, true}}};  // the Name Code, any letter case
  return layout;
}

NameRec newNameRecord(std::int64_t nameNumber) {
  NameRec rec;
  rec.setNumber(NAME_NO, nameNumber);
  // Only the packed fields are set to zero; every text field keeps the spaces of the new record.
  for (Field f : {NAME_ADDR_ZIP, NAME_SSN, NAME_PHONE, NAME_FAX, NAME_RESERVED_NO, NAME_CHECK_AMT})
    rec.setNumber(f, 0);
  return rec;
}

void setPersonName(NameRec& rec, std::string_view last, std::string_view first) {
  rec.setText(NAME_LAST, last);
  rec.setText(NAME_FIRST, first);
  rec.setText(NAME_FORM, "P");
}

std::optional<std::int64_t> nextNameNumber(std::int64_t lastVendor) {
  // A negative counter, or one already at 99999, gives nullopt: 99998 gives 99999, while 99999
  // gives nullopt.
  if (lastVendor < 0 || lastVendor >= kLastNameNumber) return std::nullopt;
  return lastVendor + 1;
}

std::string_view nameTypeHelpLine(char type) {
  switch (type) {
    case 'R':
      return "R = RECEIVABLE ACCOUNT";
    case 'E':
      return "E = EMPLOYEE";
    case 'C':
      return "C = CONTRACT EMPLOYEE";
    case 'V':
      return "V = VENDOR";
    default:
      // Any other character, a lower-case letter included, gives an empty view.
      return {};
  }
}

}  // namespace qrv
