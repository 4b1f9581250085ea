#pragma once
// The three files of a fiscal year: transactions "QRVTX" + yy + "D.DAT" (TRANS-FILE, 100
// bytes), transaction details "QRVDT" + yy + "D.DAT" (TRANS-TBL, 65 bytes) and the account
// master "QRVMS" + yy + "D.DAT" (ACCT-MSTR, 269 bytes), all indexed; and the year-end
// adjusting files "QRVTY" / "QRVDY" + yy + "D.DAT" with the first two layouts.
//
// yy is CO-FY-END-YEAR + 1 kept to two digits (99 gives "00"). Account codes held as packed 9
// are the 8-digit code (main x 1000 + detail) taken as one number; money has 2 decimals.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "common/field.h"
#include "platform/file_handler.h"

namespace qrv {

// ---- TRANS-FILE (100 bytes) ----
inline constexpr Field TXN_KEY = textField(0, 12);            // prime key, unique
inline constexpr Field TXN_PERIOD = packedField(0, 3);        // packed, 3 digits: period 1-12
inline constexpr Field TXN_BANK_ACCT = packedField(2, 9);     // packed, 9 digits: account code
inline constexpr Field TXN_TYPE = textField(7, 1);            // "1" deposit "2" check "5" non-cash
inline constexpr Field TXN_NUMBER = packedField(8, 7);        // packed, 7 digits
inline constexpr Field TXN_TYPE_NUMBER = textField(7, 5);     // alternate key 1, duplicates
inline constexpr Field TXN_NAME_NO = packedField(12, 7);      // packed, 7 digits: alternate key 2
inline constexpr Field TXN_DATE = packedField(16, 7);         // packed, 7 digits: MMDDYY
inline constexpr Field TXN_NAME = textField(20, 30);          // pay-to / received-from name
inline constexpr Field TXN_AMOUNT = packedField(50, 11, 2);   // packed, 11 digits, 2 decimals
inline constexpr Field TXN_PURP_ACCT = packedField(56, 9);    // packed, 9 digits: account code
inline constexpr Field TXN_ENTERPRISE = packedField(61, 3);   // packed, 3 digits
inline constexpr Field TXN_DESC = textField(63, 18);          // description of the single line
inline constexpr Field TXN_VOID = textField(81, 1);           // "V" voided at printing, or space
inline constexpr Field TXN_QUANTITY = packedField(82, 9, 2);  // packed, 9 digits, 2 decimals
inline constexpr Field TXN_UNUSED = textField(87, 13);        // not used

inline constexpr char kTxnDeposit = '1';
inline constexpr char kTxnCheck = '2';
inline constexpr char kTxnNonCash = '5';

struct TransFile : FixedRecord<100> {
  // Spaces with every packed field zero (a record to fill for a new transaction).
  static TransFile blank();
};

// ---- TRANS-TBL (65 bytes) ----
inline constexpr Field DTL_KEY = textField(0, 14);            // prime key, unique
inline constexpr Field DTL_TXN_KEY = textField(0, 12);        // the owning transaction's key
inline constexpr Field DTL_PERIOD = packedField(0, 3);        // copy of TXN-PERIOD
inline constexpr Field DTL_BANK_ACCT = packedField(2, 9);     // copy of TXN-BANK-ACCT
inline constexpr Field DTL_TYPE = textField(7, 1);            // copy of TXN-TYPE
inline constexpr Field DTL_NUMBER = packedField(8, 7);        // copy of TXN-NUMBER
inline constexpr Field DTL_LINE_NO = zonedField(12, 2);       // "01"-"10"; non-cash "10"-"29"
inline constexpr Field DTL_ACCT = packedField(14, 9);         // packed, 9 digits: account code
inline constexpr Field DTL_ENTERPRISE = packedField(19, 3);   // packed, 3 digits (0 = none)
inline constexpr Field DTL_DESC = textField(21, 18);          // description
inline constexpr Field DTL_QUANTITY = packedField(39, 7, 2);  // packed, 7 digits, 2 decimals
inline constexpr Field DTL_AMOUNT = packedField(43, 9, 2);    // packed, 9 digits, 2 decimals
inline constexpr Field DTL_SPARE_NO = packedField(48, 7);     // packed, 7 digits, always 0
inline constexpr Field DTL_SPARE = textField(52, 13);         // spaces

struct TransTbl : FixedRecord<65> {
  // Spaces with the packed fields zero.
  static TransTbl blank();
  // A detail of `header` (its key bytes copied) with line number `lineNo`.
  static TransTbl forTransaction(const TransFile& header, int lineNo);
};

// ---- ACCT-MSTR (269 bytes) ----
inline constexpr Field MST_KEY = textField(0, 7);           // prime key, unique
inline constexpr Field MST_ENTERPRISE = packedField(0, 3);  // packed, 3 digits; 999 = account
inline constexpr Field MST_MAIN_ACCT = packedField(2, 5);   // packed, 5 digits
inline constexpr Field MST_SUB_ACCT = packedField(5, 3);    // packed, 3 digits
// MST-PERIOD-AMOUNTS: 13 groups of 18 bytes from byte 7 (group 0 "LAST YEAR", 1-12 the
// periods), each three packed 11 amounts with 2 decimals; use .at(group, kMstGroupSize).
inline constexpr int kMstGroups = 13;
inline constexpr int kMstGroupSize = 18;
inline constexpr Field MST_PROJECTED = packedField(7, 11, 2);
inline constexpr Field MST_AMOUNT = packedField(13, 11, 2);
inline constexpr Field MST_UNITS = packedField(19, 11, 2);
inline constexpr Field MST_TEMP_BALANCE = packedField(241, 11, 2);  // running bank balance
inline constexpr Field MST_LAST_CHECK = packedField(247, 7);        // last check number
inline constexpr Field MST_LAST_DEPOSIT = packedField(251, 7);      // last deposit number
inline constexpr Field MST_LAST_OTHER = packedField(255, 7);        // last non-cash number
inline constexpr Field MST_SPARE_AMOUNT = packedField(259, 11);     // 0 when created
inline constexpr Field MST_SPARE_NUMBER = packedField(265, 7);      // 0 when created

// The enterprise number of an account's record as a whole (the bank records).
inline constexpr std::int64_t kWholeAccount = 999;

struct AcctMstr : FixedRecord<269> {
  // A new record with this key and every amount and number zero.
  static AcctMstr create(std::int64_t enterprise, std::int64_t accountCode);
};

// The largest value a packed field of `digits` digits holds (999...9).
std::int64_t packedLimit(const Field& field);

// ---- File names and layouts ----

// yy from CO-FY-END-YEAR: (year + 1) mod 100, two digits ("98" gives "99", "99" gives "00").
std::string fiscalYearSuffix(int fyEndYear);
// From the two bytes of CO-FY-END-YEAR as stored; nullopt when they are not two digits.
std::optional<std::string> fiscalYearSuffix(std::string_view fyEndYearDigits);
// A two-digit year given by an operator ("07"): true when it is exactly two digits.
bool isTwoDigitYear(std::string_view yy);

std::string transFileName(std::string_view yy);         // "QRVTX" + yy + "D.DAT"
std::string detailFileName(std::string_view yy);        // "QRVDT" + yy + "D.DAT"
std::string masterFileName(std::string_view yy);        // "QRVMS" + yy + "D.DAT"
std::string adjustTransFileName(std::string_view yy);   // "QRVTY" + yy + "D.DAT"
std::string adjustDetailFileName(std::string_view yy);  // "QRVDY" + yy + "D.DAT"

// The transaction layout under a given name (also the year-end adjusting file): prime key
// 0-11; alternate keys 7-11 and 12-15 with duplicates.
FileLayout transFileLayout(std::string name);
FileLayout detailFileLayout(std::string name);  // prime key 0-13
FileLayout masterFileLayout(std::string name);  // prime key 0-6

// ---- Shared rules ----

// The period of a new transaction: CO-LAST-PERIOD + 1, 13 (or anything out of 1-12) giving 1.
int newTransactionPeriod(int lastPeriod);

// Whether a transaction program warns "PERFORM FINAL TXN PRINT" at start: today's calendar
// month `month` lies beyond the open period's month. The last updated period's month is
// CO-LAST-PERIOD + CO-FY-END-MONTH (less 12 when over 12), the open period's the month after
// it; neither of those two months warns, and a month before them counts as next year's.
bool finalPrintDue(int lastPeriod, int fyEndMonth, int month);
inline constexpr std::string_view kPerformFinalTxnPrint = "PERFORM FINAL TXN PRINT";

inline constexpr std::string_view kNoMasterFileFor = "NO MASTER FILE FOR ";
inline constexpr std::string_view kMasterFileRecNotFound = "MASTER FILE REC NOT FOUND";
inline constexpr std::string_view kMasterTempRecNotFound = "MASTER TEMP REC NOT FOUND";
inline constexpr std::string_view kCheckAlreadyUsed = "CHECK # ALREADY USED";
inline constexpr std::string_view kDepositAlreadyUsed = "DEPOSIT # ALREADY USED";
inline constexpr std::string_view kDepositUsedPriorMonth = "DEPOSIT # USED- PRIOR MTH";
inline constexpr std::string_view kCheckUsedPriorMonth = "CHECK # USED- PRIOR MTH";

}  // namespace qrv
