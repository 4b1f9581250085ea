/*
 * Builds the 1099 list for one calendar year and renders it as report lines or as CSV. list1099
 * first collects candidate payees from the name file (type C, and V when asked). It then walks
 * each fiscal-year transaction file that may hold checks dated in the year, reading by the
 * name-number index and summing the non-void checks whose date ends in the year's two digits.
 * Payees paid above zero and at least the threshold are kept, in name-number order. lines1099 and
 * csv1099 only read the resulting List1099 and share taxNumberText for masking.
 */
#include "reports/shared/form_1099.h"

#include <map>

#include "common/company_rec.h"
#include "common/data_files.h"
#include "common/fiscal_recs.h"
#include "common/messages.h"
#include "common/name_rec.h"
#include "print/shared/print_format.h"
#include "reports/shared/report_text.h"
#include "transactions/form/entry_form.h"

namespace qrv {

namespace {

constexpr std::size_t kWidth = 70;

std::string textOf(std::string_view bytes) { return trimRight(printableText(bytes)); }

std::string twoDigits(int n) { return editNumber(n, "99"); }

// The suffixes of the fiscal-year files that may hold checks dated in `year`: those of the
// fiscal year ending in it, and of the next one when the fiscal year does not end in December.
std::vector<std::string> suffixesFor(int year, int fyEndMonth) {
  // Traced: year 2026 gives "27", and with a fiscal year ending in any month but December it also
  // gives "28".
  std::vector<std::string> out{twoDigits((year + 1) % 100)};
  if (fyEndMonth != 12) out.push_back(twoDigits((year + 2) % 100));
  return out;
}

}  // namespace

List1099 list1099(Env& env, const Options1099& options) {
  const CompanyRec company = readCompany(env);
  // When the company record holds no end month it counts as December, so only one set of files is
  // read.
  const int fyEndMonth = static_cast<int>(company.numberOr(CO_FY_END_MONTH, 12));
  List1099 list;
  list.year = options.year;
  list.threshold = options.threshold;

  // Keyed by payeeNumber so the scan can seek by TXN_NAME_NO; the ordered map also gives the
  // lowest and highest number for that one pass.
  std::map<std::int64_t, Payee1099> candidates;  // by payee number as transactions keep it
  {
    NameFile names(env);
    // A missing name file leaves no candidates, so the list comes out empty while yearsRead still
    // counts the transaction files found.
    if (names.open(OpenMode::Input) != fs::kMissing) {
      NameRec rec;
      while (names.readNext(rec) != fs::kEndOfFile) {
        const char type = rec.text(NAME_TYPE)[0];
        // Names of any other type never become candidates, and their checks are passed over in the
        // scan.
        if (type != 'C' && !(options.vendors && type == 'V')) continue;
        Payee1099 p;
        p.name = rec.numberOr(NAME_NO, 0);
        p.nameText = textOf(txn::payeeName(rec));
        // Any NAME-FORM other than "P" is treated as a company, which decides how the tax number
        // is edited.
        p.form = rec.text(NAME_FORM) == "P" ? 'P' : 'C';
        p.addr1 = textOf(rec.text(NAME_ADDR_1));
        p.addr2 = textOf(rec.text(NAME_ADDR_2));
        p.cityLine = textOf(txn::cityLine(rec));
        p.taxNumber = rec.numberOr(NAME_SSN, 0);
        candidates.emplace(payeeNumber(p.name), std::move(p));
      }
      names.close();
    }
  }

  // Only the last two digits are compared because dates are MMDDYY: year 2026 gives 26, and a
  // check dated 031526 matches.
  const std::int64_t yy = options.year % 100;
  for (const std::string& suffix : suffixesFor(options.year, fyEndMonth)) {
    TransactionFile headers(env, transFileName(suffix));
    // A missing fiscal-year file is skipped and is not counted in yearsRead.
    if (headers.open(OpenMode::Input) == fs::kMissing) continue;
    ++list.yearsRead;
    // One pass in the order of the name numbers, from the first candidate to the last.
    if (candidates.empty()) {
      // With no candidates there is nothing to seek, but the file has already been counted as
      // read.
      headers.close();
      continue;
    }
    // A blank key holding the lowest candidate number positions the index at the first transaction
    // that can matter.
    TransFile key = TransFile::blank();
    key.setNumber(TXN_NAME_NO, candidates.begin()->first);
    const std::int64_t last = candidates.rbegin()->first;
    if (headers.start(key, TransactionFile::kByNameNo) != fs::kNotFound) {
      TransFile h;
      auto payee = candidates.end();
      // Starting at -1 forces a lookup on the first record; after that the map is searched only
      // when the name number changes, since records arrive grouped by number.
      std::int64_t current = -1;
      while (headers.readNext(h) != fs::kEndOfFile) {
        const std::int64_t number = h.numberOr(TXN_NAME_NO, 0);
        if (number > last) break;
        if (number != current) {
          current = number;
          payee = candidates.find(number);
        }
        // Transactions of names that are not candidates are read past but add nothing.
        if (payee == candidates.end()) continue;
        // Only checks count; a check marked "V" is void and pays nothing.
        if (h.text(TXN_TYPE)[0] != kTxnCheck || h.text(TXN_VOID) == "V") continue;
        const std::optional<std::int64_t> date = h.number(TXN_DATE);
        const std::optional<std::int64_t> amount = h.number(TXN_AMOUNT);
        // A check without a numeric date or amount ends the run through abort999 on this file.
        if (!date || !amount) abort999(env, headers.name(), fs::kStoreFailed);
        // Traced: amounts are in cents, so two checks of 40000 and 25000 give paid 65000, which
        // meets the default threshold of 60000.
        if (*date % 100 == yy) payee->second.paid += *amount;
      }
    }
    headers.close();
  }

  // Rekeyed by the name's own number so the list follows name order rather than payeeNumber order;
  // a total of zero or less is dropped even when the threshold is 0.
  std::map<std::int64_t, Payee1099> byName;
  for (auto& [number, payee] : candidates)
    if (payee.paid > 0 && payee.paid >= options.threshold) byName.emplace(payee.name, payee);
  // The total covers only the payees listed, not every candidate.
  for (auto& [name, payee] : byName) {
    list.total += payee.paid;
    list.payees.push_back(std::move(payee));
  }
  return list;
}

std::string taxNumberText(const Payee1099& payee, bool full) {
  // A tax number of zero or less shows as blank.
  if (payee.taxNumber <= 0) return {};
  // Edited to nine digits with leading zeros, so the substrings below always have their positions.
  const std::string d = editNumber(payee.taxNumber, "999999999");
  // Traced with 123456789: a person's comes out "123-45-6789" in full and "***-**-6789" masked.
  if (payee.form == 'P')
    return full ? d.substr(0, 3) + "-" + d.substr(3, 2) + "-" + d.substr(5)
                : "***-**-" + d.substr(5);
  // A company's comes out "12-3456789" in full, or "**-***6789" masked.
  return full ? d.substr(0, 2) + "-" + d.substr(2) : "**-***" + d.substr(5);
}

std::vector<std::string> headings1099() {
  return {LineBuilder(kWidth)
              .at(1, "NO.")
              .at(7, "NAME / ADDRESS")
              .at(40, "TAX NUMBER")
              .endingAt(70, "PAID")
              .str()};
}

std::string title1099(const List1099& list) {
  return "1099 PAYMENTS " + std::to_string(list.year) + " - " + editedAmount(list.threshold) +
         " OR MORE";
}

std::vector<std::string> lines1099(const List1099& list, bool fullTaxNumbers) {
  std::vector<std::string> lines;
  for (const Payee1099& p : list.payees) {
    // The payee's first line: the number in five digits at column 1, the name cut to 30
    // characters, the tax number at column 40 and the amount ending at column 70.
    lines.push_back(LineBuilder(kWidth)
                        .at(1, editNumber(p.name, "99999"))
                        .at(7, p.nameText.substr(0, 30))
                        .at(40, taxNumberText(p, fullTaxNumbers))
                        .endingAt(70, editedAmount(p.paid))
                        .str());
    lines.push_back(LineBuilder(kWidth).at(7, p.addr1).str());
    // The second address line appears only when present; the first address line and the city line
    // are always printed, even when blank.
    if (!p.addr2.empty()) lines.push_back(LineBuilder(kWidth).at(7, p.addr2).str());
    lines.push_back(LineBuilder(kWidth).at(7, p.cityLine).str());
    // A blank line separates one payee from the next.
    lines.push_back(std::string(kWidth, ' '));
  }
  // An empty list still gets its "NO NAMES PAID" line and then the total line.
  if (list.payees.empty()) lines.push_back(LineBuilder(kWidth).at(7, "NO NAMES PAID").str());
  lines.push_back(LineBuilder(kWidth)
                      .at(7, "TOTAL " + std::to_string(list.payees.size()) + " NAMES")
                      .endingAt(70, editedAmount(list.total))
                      .str());
  return lines;
}

std::string csv1099(const List1099& list, bool fullTaxNumbers) {
  // A header row comes first; each payee row holds the name number unedited and the amount in
  // plain form with no thousands separators.
  std::string out = csvLine(
      {"name_no", "name", "address_1", "address_2", "city_state_zip", "tax_number", "paid"});
  for (const Payee1099& p : list.payees)
    out += csvLine({std::to_string(p.name), csvText(p.nameText), csvText(p.addr1), csvText(p.addr2),
                    csvText(p.cityLine), taxNumberText(p, fullTaxNumbers), amountText(p.paid)});
  return out;
}

}  // namespace qrv
