// The record layouts: every field where the byte tables put it (the fields of each record tile
// it exactly), values round-trip through the bytes, and a few records byte for byte.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/acct_rec.h"
#include "common/auto_check_recs.h"
#include "common/ent_rec.h"
#include "common/entry_rec.h"
#include "common/fiscal_recs.h"
#include "common/name_rec.h"
#include "common/template_rec.h"

namespace qrv {
namespace {

// One record's layout as a list of fields; FieldsTileEachRecordExactly checks that these fields,
// sorted by offset, cover bytes 0 to size with no gap or overlap, and roundTrip writes and reads
// back each of them.
struct Tiling {
  const char* record;
  std::size_t size;
  std::vector<Field> fields;  // the fields of the byte table, reserved areas included
};

// Builds the ACCT-MSTR list: the three key fields, then, for each of kMstGroups groups, the three
// repeating fields moved by at(g, kMstGroupSize), then the six trailing fields, so every repeat is
// tiled along with the rest.
std::vector<Field> mstFields() {
  std::vector<Field> f{MST_ENTERPRISE, MST_MAIN_ACCT, MST_SUB_ACCT};
  for (int g = 0; g < kMstGroups; ++g)
    for (Field x : {MST_PROJECTED, MST_AMOUNT, MST_UNITS}) f.push_back(x.at(g, kMstGroupSize));
  for (Field x : {MST_TEMP_BALANCE, MST_LAST_CHECK, MST_LAST_DEPOSIT, MST_LAST_OTHER,
                  MST_SPARE_AMOUNT, MST_SPARE_NUMBER})
    f.push_back(x);
  return f;
}

// Lists every field of every line in table order, each placed by DtlTable::field, so the tiling
// check covers all kDtlLines lines of the table and not just one DtlLine.
std::vector<Field> dtlTableFields() {
  std::vector<Field> f;
  for (int i = 0; i < kDtlLines; ++i)
    for (Field x : {LINE_ACCT_CODE, LINE_ACCT_NO, LINE_ENT_CODE, LINE_ENT_NO, LINE_DESC,
                    LINE_QUANTITY, LINE_AMOUNT})
      f.push_back(DtlTable::field(x, i));
  return f;
}

// Built once on first use. The order is fixed because EveryFieldRoundTrips picks entries by index,
// t[0] for ACCT-REC through t[11] for DTL-TABLE. A new record must be appended, or the indexes
// there updated.
const std::vector<Tiling>& tilings() {
  static const std::vector<Tiling> t{
      {"ACCT-REC",
       AcctRec::kSize,
       {ACCT_MAIN_NO, ACCT_DETAIL_NO, ACCT_ABBREV, ACCT_DESC, ACCT_UNITS, ACCT_AUTO_ALLOC,
        ACCT_TYPE, ACCT_RESERVED}},
      {"STD-ENTRY", kStdEntrySize, {STD_DESC, STD_MAIN_NO}},
      {"ENT-ENTRY", EntEntry::kSize, {ENT_ABBREV, ENT_DESC, ENT_NO, ENT_ALLOC_PCT, ENT_ACRES}},
      {"NAME-REC",
       NameRec::kSize,
       {NAME_NO,         NAME_LAST,    NAME_FIRST,      NAME_FORM,        NAME_ADDR_1,
        NAME_ADDR_2,     NAME_CITY,    NAME_STATE,      NAME_ADDR_ZIP,    NAME_SSN,
        NAME_PHONE,      NAME_FAX,     NAME_TYPE,       NAME_RESERVED_NO, NAME_CHECK_AMT,
        NAME_AUTO_CHECK, NAME_ACCT_NO, NAME_RESERVED_1, NAME_TERMS,       NAME_RESERVED_2}},
      {"TRANS-FILE",
       TransFile::kSize,
       {TXN_PERIOD, TXN_BANK_ACCT, TXN_TYPE, TXN_NUMBER, TXN_NAME_NO, TXN_DATE, TXN_NAME,
        TXN_AMOUNT, TXN_PURP_ACCT, TXN_ENTERPRISE, TXN_DESC, TXN_VOID, TXN_QUANTITY, TXN_UNUSED}},
      {"TRANS-TBL",
       TransTbl::kSize,
       {DTL_PERIOD, DTL_BANK_ACCT, DTL_TYPE, DTL_NUMBER, DTL_LINE_NO, DTL_ACCT, DTL_ENTERPRISE,
        DTL_DESC, DTL_QUANTITY, DTL_AMOUNT, DTL_SPARE_NO, DTL_SPARE}},
      {"ACCT-MSTR", AcctMstr::kSize, mstFields()},
      {"DTL-LINE",
       DtlLine::kSize,
       {LINE_ACCT_CODE, LINE_ACCT_NO, LINE_ENT_CODE, LINE_ENT_NO, LINE_DESC, LINE_QUANTITY,
        LINE_AMOUNT}},
      {"TMPL-REC",
       TmplRec::kSize,
       {TPL_PREFIX, TPL_TYPE, TPL_NAME_NO, TPL_LINE_NO, TPL_LINE, TPL_SPARE_NO, TPL_SPARE}},
      {"AUTO-CHECK-TEMP", AutoCheckTemp::kSize, {ACT_TXN, ACT_SPARE, ACT_ENTRY}},
      {"ENTRY-REC",
       EntryRec::kSize,
       {ENTRY_NUMBER, ENTRY_BANK_CODE, ENTRY_NAME, ENTRY_ADDR_1, ENTRY_ADDR_2, ENTRY_CITY_LINE,
        ENTRY_AMOUNT, ENTRY_MEMO, ENTRY_PAYEE_ACCT_NO, ENTRY_NAME_TYPE, ENTRY_PURP_CODE,
        ENTRY_PURP_DESC, ENTRY_DESC, ENTRY_ENT_CODE, ENTRY_QUANTITY, ENTRY_ENT_DESC}},
      {"DTL-TABLE", DtlTable::kSize, dtlTableFields()},
  };
  return t;
}

TEST(RecordLayouts, FieldsTileEachRecordExactly) {
  for (const Tiling& t : tilings()) {
    std::vector<Field> fields = t.fields;
    // Sorting by offset makes the table order irrelevant. next is where the following field must
    // begin, and after the last field it must equal the record size; for example, the seven
    // DTL-LINE fields must end at byte 50.
    std::sort(fields.begin(), fields.end(),
              [](const Field& a, const Field& b) { return a.offset < b.offset; });
    std::size_t next = 0;
    for (const Field& f : fields) {
      EXPECT_EQ(f.offset, next) << t.record << ": gap or overlap at byte " << next;
      next = f.offset + f.length;
    }
    EXPECT_EQ(next, t.size) << t.record;
  }
}

// The tiling test only checks fields against kSize, so these fixed byte counts pin each kSize
// itself.
TEST(RecordLayouts, RecordSizes) {
  EXPECT_EQ(AcctRec::kSize, 85u);
  EXPECT_EQ(StdTable::kSize, 4950u);
  EXPECT_EQ(EntEntry::kSize, 44u);
  EXPECT_EQ(EntTable::kSize, 1320u);
  EXPECT_EQ(NameRec::kSize, 340u);
  EXPECT_EQ(TransFile::kSize, 100u);
  EXPECT_EQ(TransTbl::kSize, 65u);
  EXPECT_EQ(AcctMstr::kSize, 269u);
  EXPECT_EQ(TmplRec::kSize, 77u);
  EXPECT_EQ(DtlLine::kSize, 50u);
  EXPECT_EQ(AutoCheckTemp::kSize, 410u);
  EXPECT_EQ(AutoDetailTemp::kSize, 65u);
  EXPECT_EQ(EntryRec::kSize, 294u);
  EXPECT_EQ(DtlTable::kSize, 500u);
  // An AUTO-CHECK-TEMP holds a whole ENTRY-REC in its ACT_ENTRY field, so the two sizes must move
  // together.
  EXPECT_EQ(ACT_ENTRY.length, EntryRec::kSize);
}

// Sets every number field of the tiling to a value that fits (negative where packed) and every
// text field to a pattern, copies the bytes into a fresh record and reads them back.
template <typename Rec>
void roundTrip(const Tiling& t) {
  Rec rec;
  std::vector<std::pair<Field, std::string>> texts;
  std::vector<std::pair<Field, std::int64_t>> numbers;
  // n counts fields from 1, so each field gets its own text pattern and its own number. A field
  // that read its neighbour's bytes would then show the neighbour's value.
  int n = 0;
  for (const Field& f : t.fields) {
    ++n;
    if (f.kind == FieldKind::Text) {
      std::string v;
      // Letters cycle from 'A' shifted by n and the byte index, e.g. field 3 of length 4 gets
      // "DEFG".
      for (std::size_t i = 0; i < f.length; ++i) v += static_cast<char>('A' + (n + i) % 26);
      rec.setText(f, v);
      texts.emplace_back(f, v);
    } else {
      std::int64_t limit = packedLimit(f);
      // A value well inside packedLimit(f), plus n so that it still differs from field to field.
      std::int64_t v = (limit / 7) + n;
      // Every second packed field is stored negative to exercise the sign; other number kinds stay
      // positive.
      if (f.kind == FieldKind::Packed && n % 2 == 0) v = -v;
      rec.setNumber(f, v);
      numbers.emplace_back(f, v);
    }
  }
  Rec copy;
  // Copying only the data bytes into a new record shows that every value lives in those bytes and
  // nowhere else in the object.
  std::copy(rec.data.begin(), rec.data.end(), copy.data.begin());
  for (auto& [f, v] : texts) EXPECT_EQ(copy.text(f), v) << t.record << " @" << f.offset;
  for (auto& [f, v] : numbers) EXPECT_EQ(copy.number(f), v) << t.record << " @" << f.offset;
}

std::string hex(ConstBytes b) {
  static const char* digits = "0123456789ABCDEF";
  std::string out;
  for (char c : b) {
    // The cast to unsigned makes bytes of 0x80 and above split into their true high and low
    // nibbles, e.g. 0x7C gives "7C".
    auto u = static_cast<unsigned char>(c);
    out += digits[u >> 4];
    out += digits[u & 15];
  }
  return out;
}

TEST(RecordLayouts, EveryFieldRoundTrips) {
  const auto& t = tilings();
  roundTrip<AcctRec>(t[0]);
  // STD-ENTRY has no record type of its own in the list, so it is written through a FixedRecord of
  // kStdEntrySize bytes.
  roundTrip<FixedRecord<kStdEntrySize>>(t[1]);
  roundTrip<EntEntry>(t[2]);
  roundTrip<NameRec>(t[3]);
  roundTrip<TransFile>(t[4]);
  roundTrip<TransTbl>(t[5]);
  roundTrip<AcctMstr>(t[6]);
  roundTrip<DtlLine>(t[7]);
  roundTrip<TmplRec>(t[8]);
  roundTrip<AutoCheckTemp>(t[9]);
  roundTrip<EntryRec>(t[10]);
  roundTrip<DtlTable>(t[11]);
}

// The print programs read these records by offset: the offsets they rely on, byte for byte.
TEST(RecordLayouts, BlankEntryRecordAndItsOffsets) {
  EntryRec e = EntryRec::blank();
  std::string bytes(e.data.begin(), e.data.end());
  // A blank record has zeros in its number areas and spaces in its text areas: zeros at 0..6,
  // 133..143 and 255..263, spaces elsewhere, giving 7+126+11+111+9+30 = 294 bytes.
  EXPECT_EQ(bytes.substr(0, 7), "0000000");
  EXPECT_EQ(bytes.substr(133, 11), "00000000000");
  EXPECT_EQ(bytes.substr(255, 9), "000000000");
  EXPECT_EQ(bytes.substr(7, 126), std::string(126, ' '));
  EXPECT_EQ(bytes.substr(144, 111), std::string(111, ' '));
  EXPECT_EQ(bytes.substr(264, 30), std::string(30, ' '));

  e.setNumber(ENTRY_AMOUNT, 123456);  // 1,234.56
  e.setText(ENTRY_PAYEE_ACCT_NO, "ACCT-77");
  e.setText(ENTRY_NAME_TYPE, "E");
  e.setText(ENTRY_DESC, "SEED");
  bytes.assign(e.data.begin(), e.data.end());
  // The amount sits right-aligned and zero-filled in its 11 bytes starting at 133.
  EXPECT_EQ(bytes.substr(133, 11), "00000123456");
  EXPECT_EQ(bytes.substr(169, 7), "ACCT-77");
  EXPECT_EQ(bytes[194], 'E');
  EXPECT_EQ(bytes.substr(231, 4), "SEED");
}

TEST(RecordLayouts, DetailTableLinesAndTotal) {
  DtlTable t = DtlTable::blank();
  // A blank table holds a blank line at every one of its kDtlLines positions and totals zero.
  for (int i = 0; i < kDtlLines; ++i) EXPECT_EQ(t.line(i), DtlLine::blank()) << i;
  EXPECT_EQ(t.total(), 0);

  DtlLine fuel = DtlLine::blank();
  fuel.setText(LINE_ACCT_CODE, "FUEL");
  fuel.setNumber(LINE_ACCT_NO, 5100000);
  fuel.setNumber(LINE_AMOUNT, 2500);
  // Each line is 50 bytes, so index 2 starts at byte 100; that is where the FUEL and
  // account-number checks below look.
  t.setLine(2, fuel);
  fuel.setNumber(LINE_AMOUNT, -700);  // a credit line
  t.setLine(9, fuel);
  // 2500 + (-700) = 1800; the blank lines add nothing.
  EXPECT_EQ(t.total(), 1800);
  EXPECT_EQ(std::string(t.data.begin() + 100, t.data.begin() + 104), "FUEL");
  EXPECT_EQ(std::string(t.data.begin() + 106, t.data.begin() + 114), "05100000");
  // Index 9 spans bytes 450..499, so its amount, the last field of the line, fills 495..499 at the
  // very end of the table.
  EXPECT_EQ(hex(ConstBytes(t.data.data() + 495, 5)), "000000700D");
  EXPECT_EQ(t.line(9).number(LINE_AMOUNT), -700);
  // Index 1 was never set, so writing indexes 2 and 9 left it untouched.
  EXPECT_EQ(t.line(1), DtlLine::blank());
}

TEST(RecordLayouts, TemplateKeyBytes) {
  TmplRec t = TmplRec::forLine(801234567, 3);  // low seven digits 1234567
  EXPECT_EQ(hex(ConstBytes(t.data.data(), 9)),
            "000C32123456"
            "7C3033");
  // forLine fills only the key; the spare number and spare text stay zero and blank.
  EXPECT_EQ(t.number(TPL_SPARE_NO), 0);
  EXPECT_EQ(t.text(TPL_SPARE), std::string(14, ' '));
}

TEST(RecordLayouts, TransactionKeyBytes) {
  TransFile t = TransFile::blank();
  t.setNumber(TXN_PERIOD, 4);
  t.setNumber(TXN_BANK_ACCT, 1000001);
  t.setText(TXN_TYPE, "2");
  t.setNumber(TXN_NUMBER, 1234);
  EXPECT_EQ(hex(ConstBytes(t.data.data(), 12)),
            "004C"
            "001000001C"
            "32"
            "0001234C");
  // forTransaction copies the transaction key into the detail record and sets the line number,
  // stored as the two characters "02".
  TransTbl d = TransTbl::forTransaction(t, 2);
  EXPECT_EQ(d.text(DTL_TXN_KEY), t.text(TXN_KEY));
  EXPECT_EQ(d.text(DTL_LINE_NO), "02");
  EXPECT_EQ(d.number(DTL_SPARE_NO), 0);
}

TEST(RecordLayouts, NewMasterRecordIsAllZero) {
  AcctMstr m = AcctMstr::create(kWholeAccount, 1000001);
  EXPECT_EQ(hex(ConstBytes(m.data.data(), 7)),
            "999C"
            "01000C"
            "001C");
  // Every group's units and every trailing amount of a new master start at zero.
  for (int g = 0; g < kMstGroups; ++g) EXPECT_EQ(m.number(MST_UNITS.at(g, kMstGroupSize)), 0);
  for (Field f : {MST_TEMP_BALANCE, MST_LAST_CHECK, MST_LAST_DEPOSIT, MST_LAST_OTHER,
                  MST_SPARE_AMOUNT, MST_SPARE_NUMBER})
    EXPECT_EQ(m.number(f), 0);
}

TEST(RecordLayouts, EnterpriseTableEntries) {
  EntTable table = EntTable::blank();
  // usedCount counts entries from the front and stops at the first free one.
  EXPECT_EQ(table.usedCount(), 0);
  EntEntry wheat = EntEntry::blank();
  wheat.setText(ENT_ABBREV, "WHEAT");
  wheat.setNumber(ENT_NO, 111);
  wheat.setNumber(ENT_ALLOC_PCT, 4550);  // 45.50 %
  table.setEntry(0, wheat);
  table.setEntry(2, wheat);  // after a free entry: not counted
  EXPECT_EQ(table.usedCount(), 1);
  EXPECT_EQ(table.entry(0), wheat);
  EXPECT_EQ(table.entry(1).number(ENT_NO), 0);
  // These are the last eight bytes of entry 0 (entries are 44 bytes each), checked against the
  // packed numbers written above.
  EXPECT_EQ(hex(ConstBytes(table.data.data() + 36, 8)),
            "111C"
            "04550C"
            "00000C");
}

TEST(RecordLayouts, DamagedPackedBytesReadAsInvalid) {
  AcctMstr m = AcctMstr::create(kWholeAccount, 1000000);
  // Writing text over the packed field leaves bytes that are not packed digits, so number yields
  // no value rather than a wrong one.
  m.setText(MST_TEMP_BALANCE, "garbag");
  EXPECT_EQ(m.number(MST_TEMP_BALANCE), std::nullopt);
}

}  // namespace
}  // namespace qrv
