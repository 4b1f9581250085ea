// The pocket check QRV2020P on the entry form, driven by keys on the scripted terminal: what
// the operator sees and what the files hold afterwards.

#include <gtest/gtest.h>

#include "common/data_files.h"
#include "common/templates.h"
#include "transactions/form/entry_form.h"
#include "txn_fixture.h"

namespace qrv {
namespace {

using test::form::kChecking;
using test::form::kCoop;
using test::form::kFuel;
using test::form::kSavings;
using test::form::kSeed;
using test::form::TxnCompany;

// From the check number (where the form starts) to the amount, with CO-OP SUPPLY as payee.
constexpr std::string_view kToAmount =
    "{Enter}030526{Enter}CO-OP{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}";
// The detail window from the purpose code, lines typed as "code{Enter}{Enter}" (look-up,
// choose), enterprise, description and quantity passed with Enter, then the amount.
std::string detailLine(std::string_view code, std::string_view amount) {
  // Amounts are typed in whole dollars and stored in cents: "60" becomes a detail amount of 6000.
  return std::string(code) + "{Enter}{Enter}{Enter}{Enter}{Enter}" + std::string(amount) +
         "{Enter}";
}

TEST(PocketCheck, FirstCheckOnANewBankAccountProposesOneWithBalanceZero) {
  TxnCompany c;
  // With no keys, the script runs out while the form waits on the check number, so the screen
  // checked is the one the form opens with.
  EXPECT_EQ(c.run("QRV2020P"), "keys ran out");
  EXPECT_EQ(c.s.line(5).substr(6, 27), "Acct Code: [CHECK ] Farm Ch");
  EXPECT_EQ(c.s.line(6).substr(6, 20), "Check No.: [0000001]");
  EXPECT_EQ(c.s.line(6).substr(35, 23), "Balance:           0.00");
  EXPECT_EQ(c.s.line(10).substr(5, 14), "[ CHECK DATE ]");
  EXPECT_EQ(c.s.line(11).substr(6, 16), "Date: [        ]");
  EXPECT_EQ(c.s.line(25).substr(40, 7), "F7=RCRD");
  EXPECT_EQ(c.master(kChecking).number(MST_TEMP_BALANCE), 0);
  EXPECT_EQ(c.master(kChecking).number(MST_LAST_CHECK), 0);
  // Packs row and column into one number, 5 * 100 + 18 = 518, so a failure shows both at once.
  EXPECT_EQ(c.s.env.screen.cursorRow() * 100 + c.s.env.screen.cursorCol(), 5 * 100 + 18)
      << "the cursor waits on the check number";
}

TEST(PocketCheck, RecordsTheCheckWithTheTypedDateAndProposesTheNextNumber) {
  TxnCompany c(std::string(kToAmount) + "125.50{Enter}FUEL{Enter}{Enter}{F7}{Enter}");
  // A balance of 1000.00 in cents and a last check number of 0, so the form proposes check 1.
  c.putMaster(kChecking, 100000, 0);
  c.run("QRV2020P");
  auto txns = c.transactions();
  ASSERT_EQ(txns.size(), 1u) << c.s.screenText();
  EXPECT_EQ(txns[0].text(TXN_TYPE), "2");
  EXPECT_EQ(txns[0].number(TXN_NUMBER), 1);
  EXPECT_EQ(txns[0].number(TXN_DATE), 30526);  // 03/05/26 as MMDDYY, the leading zero gone
  EXPECT_EQ(txns[0].number(TXN_NAME_NO), kCoop);
  EXPECT_EQ(trimRight(txns[0].text(TXN_NAME)), "CO-OP SUPPLY");
  EXPECT_EQ(txns[0].number(TXN_AMOUNT), 12550);
  EXPECT_EQ(txns[0].number(TXN_PURP_ACCT), kFuel);
  EXPECT_TRUE(c.details().empty());
  EXPECT_EQ(c.master(kChecking).number(MST_LAST_CHECK), 1);
  EXPECT_EQ(c.master(kChecking).number(MST_TEMP_BALANCE), 100000 - 12550);
  EXPECT_TRUE(c.sawOnLine25("\x11\xD9=CONT"));
  // The next check: number + 1, the new balance, the date kept, the payee gone.
  EXPECT_EQ(c.s.line(6).substr(6, 20), "Check No.: [0000002]");
  EXPECT_EQ(c.s.line(6).substr(44, 14), "        874.50");
  EXPECT_EQ(c.s.line(11).substr(6, 16), "Date: [03/05/26]");
  EXPECT_EQ(c.s.line(16).substr(9, 30), std::string(30, ' '));
}

// With the amount split by F4, the header's purpose account stays 0 and each detail line holds its
// own account and amount.
TEST(PocketCheck, SplitOverTwoLinesWritesTwoDetails) {
  TxnCompany c(std::string(kToAmount) + "100{Enter}{F4}" + detailLine("FUEL", "60") +
               detailLine("SEED", "40") + "{Esc}{F7}{Enter}");
  c.run("QRV2020P");
  auto txns = c.transactions();
  ASSERT_EQ(txns.size(), 1u) << c.s.screenText();
  EXPECT_EQ(txns[0].number(TXN_PURP_ACCT), 0);
  auto details = c.details();
  ASSERT_EQ(details.size(), 2u);
  EXPECT_EQ(details[0].number(DTL_ACCT), kFuel);
  EXPECT_EQ(details[0].number(DTL_AMOUNT), 6000);
  EXPECT_EQ(details[1].number(DTL_ACCT), kSeed);
  EXPECT_EQ(details[1].number(DTL_AMOUNT), 4000);
}

// The details add to 60 + 40 = 100 against a check amount of 90. The save is refused with nothing
// written, and the cursor goes back to the bank account code.
TEST(PocketCheck, DetailsThatDoNotAddUpToTheAmountAreRefused) {
  TxnCompany c(std::string(kToAmount) + "90{Enter}{F4}" + detailLine("FUEL", "60") +
               detailLine("SEED", "40") + "{Esc}{F7}{Enter}");
  c.run("QRV2020P");
  EXPECT_TRUE(c.sawOnLine25("CHK DETAIL NOT = CHK AMT"));
  EXPECT_TRUE(c.transactions().empty());
  EXPECT_EQ(c.s.env.screen.cursorRow(), 4) << "back on the bank account code";
}

TEST(PocketCheck, DeletingLineThreeOfFiveMovesTheRestUp) {
  // Lines of 1, 2, 3, 4 and 5 dollars; line 3 goes: 1 + 2 + 4 + 5 = 12.
  std::string keys = std::string(kToAmount) + "12{Enter}{F4}" + detailLine("FUEL", "1") +
                     detailLine("SEED", "2") + detailLine("FUEL", "3") + detailLine("SEED", "4") +
                     detailLine("FUEL", "5") + "{Up}{Up}{Up}{F6}{F6}{Esc}{F7}{Enter}";
  TxnCompany c(keys);
  c.run("QRV2020P");
  auto details = c.details();
  ASSERT_EQ(details.size(), 4u) << c.s.screenText();
  const std::int64_t expected[] = {100, 200, 400, 500};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(details[i].number(DTL_AMOUNT), expected[i]) << i;
  EXPECT_EQ(details[3].text(DTL_LINE_NO), "04");
}

// A savings purpose turns the check into a transfer. The check gets kTransferAccount as its
// purpose, and a deposit (type "1") is written on savings as its number 1. 250.00 moves from
// 1000.00 checking to leave 750.00, and savings goes from nothing to 250.00.
TEST(PocketCheck, PurposeOnTheSavingsAccountIsATransfer) {
  // Shift-F5 searches without the expense filter, so the bank account can be chosen.
  TxnCompany c(std::string(kToAmount) + "250{Enter}SAVING{Shift-F5}{Enter}{F7}{Enter}");
  c.putMaster(kChecking, 100000, 0);
  c.run("QRV2020P");
  auto txns = c.transactions();
  ASSERT_EQ(txns.size(), 2u) << c.s.screenText();
  EXPECT_EQ(txns[0].number(TXN_PURP_ACCT), kTransferAccount);
  EXPECT_EQ(txns[1].number(TXN_BANK_ACCT), kSavings);
  EXPECT_EQ(txns[1].text(TXN_TYPE), "1");
  EXPECT_EQ(txns[1].number(TXN_NUMBER), 1);
  EXPECT_EQ(c.master(kSavings).number(MST_TEMP_BALANCE), 25000);
  EXPECT_EQ(c.master(kChecking).number(MST_TEMP_BALANCE), 75000);
}

TEST(PocketCheck, F3OnAnAccountCodeOpensTheChangeWindowOnTheWholeRecord) {
  // The change window was handed only the number and abbreviation the form held: the type,
  // description and units stood blank, and F9 there was refused as "INVALID TYPE".
  struct Case {
    std::string keys;
    std::string type, desc;
  };
  // Two ways in: {Up} from the check number to the bank account code, and {Up} from the amount
  // back to a purpose code already filled with FUEL. Each needs the account's type and description
  // shown.
  for (const Case& k : {Case{"{Up}{F3}", "[B]", "[Farm Checking"},
                        Case{std::string(kToAmount) + "10{Enter}FUEL{Enter}{Enter}{Up}{F3}", "[E]",
                             "[Fuel and Oil"}}) {
    TxnCompany c(k.keys);
    c.run("QRV2020P");
    std::string shown;
    // Reads the last screen the terminal showed, the one left when the keys ran out with the
    // change window open.
    for (int row = 0; row < Screen::kRows; ++row)
      shown += c.s.terminal.lastShown().text(row) + "\n";
    EXPECT_NE(shown.find("ACCT # CHANGE"), std::string::npos) << k.keys << "\n" << shown;
    EXPECT_NE(shown.find("Acct Type: " + k.type), std::string::npos) << k.keys << "\n" << shown;
    EXPECT_NE(shown.find("Acct Desc: " + k.desc), std::string::npos) << k.keys << "\n" << shown;
  }
}

// The Enters after the name skip the date, so it is saved as 0. The last two Enters answer the
// confirmation after F7 and the hand-typed name notice.
TEST(PocketCheck, AHandTypedPayeeIsSavedAfterTheNoticeWithNameNumberZero) {
  // "ACE HARDWARE" opens the name list from "ACE"; Esc there keeps the typed text.
  TxnCompany c(
      "{Enter}{Enter}ACE HARDWARE{Enter}{Esc}{Enter}{Enter}{Enter}{Enter}"
      "10{Enter}FUEL{Enter}{Enter}{F7}{Enter}{Enter}");
  c.run("QRV2020P");
  EXPECT_TRUE(c.sawOnLine25("CANNOT SEARCH TXN BY NAME"));
  auto txns = c.transactions();
  ASSERT_EQ(txns.size(), 1u) << c.s.screenText();
  EXPECT_EQ(txns[0].number(TXN_NAME_NO), 0);
  EXPECT_EQ(trimRight(txns[0].text(TXN_NAME)), "ACE HARDWARE");
  EXPECT_EQ(txns[0].number(TXN_DATE), 0);  // the date left blank
}

// Esc on the notice, in place of the Enter of the test above, leaves the check unsaved.
TEST(PocketCheck, EscOnTheHandTypedNameNoticeKeepsItPending) {
  TxnCompany c(
      "{Enter}{Enter}ACE HARDWARE{Enter}{Esc}{Enter}{Enter}{Enter}{Enter}"
      "10{Enter}FUEL{Enter}{Enter}{F7}{Esc}");
  c.run("QRV2020P");
  EXPECT_TRUE(c.transactions().empty());
}

TEST(PocketCheck, ANumberAlreadyUsedIsShownAsSoonAsItIsTyped) {
  // Enter accepts the proposed 0000001, which is already used in the open period 12.
  TxnCompany c("{Enter}{Enter}");
  c.putMaster(kChecking, 0, 0);
  c.putTransaction(test::form::txnRecord(12, kChecking, kTxnCheck, 1));  // this period
  c.putTransaction(test::form::txnRecord(3, kChecking, kTxnCheck, 7));   // an earlier one
  c.run("QRV2020P");
  EXPECT_TRUE(c.sawOnLine25("CHECK # ALREADY USED"));

  // {End}{Backspace}7 turns the proposed 0000006 into 0000007. That number was used in period 3,
  // so the prior-month notice comes up instead.
  TxnCompany prior("{End}{Backspace}7{Enter}{Enter}");
  prior.putMaster(kChecking, 0, 5);  // proposes 0000006
  prior.putTransaction(test::form::txnRecord(3, kChecking, kTxnCheck, 7));
  prior.run("QRV2020P");
  EXPECT_TRUE(prior.sawOnLine25("CHECK # USED- PRIOR MTH"));
}

TEST(PocketCheck, ATemplateMemorizedForAPayeeLoadsWithItsLines) {
  TxnCompany c(std::string(kToAmount) + "100{Enter}{F4}" + detailLine("FUEL", "60") +
               detailLine("SEED", "40") + "{Esc}{F9}{Enter}");
  c.run("QRV2020P");
  EXPECT_TRUE(c.sawOnLine25("CHECK TEMPLATE SAVED"));
  TemplateFile file(c.s.env);
  auto lines = loadTemplate(file, kCoop);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[1].number(LINE_ACCT_NO), kSeed);

  // A new check to the same payee: amount and purpose from the template.
  TxnCompany again("{Enter}{Enter}CO-OP{Enter}{Enter}");
  {
    TemplateFile f(again.s.env);
    memorizeTemplate(f, kCoop, lines);
  }
  again.run("QRV2020P");
  EXPECT_EQ(again.s.line(11).substr(59, 16), "[        100.00]") << again.s.screenText();
  EXPECT_EQ(again.s.line(16).substr(54, 8), "[FUEL  ]");
  EXPECT_EQ(again.s.line(17).substr(45, 12), "Fuel and Oil");
  // Line 1 had no description: the account's, cut to 18.
  EXPECT_EQ(again.s.line(20).substr(54, 20), "[Fuel and Oil      ]");
}

TEST(PocketCheck, MissingMasterFileEndsTheProgram) {
  // The second argument builds the company without its master file of 27. The program shows the
  // notice and chains to QRV0000P rather than opening the form.
  TxnCompany c("{Enter}", false);
  EXPECT_EQ(c.run("QRV2020P"), "chain QRV0000P");
  EXPECT_TRUE(c.sawOnLine25("NO MASTER FILE FOR 27"));
}

// ---- the form's pure pieces ----

TEST(EntryFormRules, PayeeNameAndCityLine) {
  // A name of form "C" is used as it stands. Form "P" puts the first name before the last. Both
  // are padded to 30.
  NameRec company = newNameRecord(1);
  company.setText(NAME_TEXT, "CO-OP SUPPLY");
  company.setText(NAME_FORM, "C");
  EXPECT_EQ(txn::payeeName(company), padRight("CO-OP SUPPLY", 30));
  NameRec person = newNameRecord(2);
  setPersonName(person, "SMITH", "JOHN");
  person.setText(NAME_FORM, "P");
  EXPECT_EQ(txn::payeeName(person), padRight("JOHN SMITH", 30));

  // An empty city gives an empty line whatever the rest holds. A zip of 0 drops the zip. A zip
  // with fewer than nine digits is padded, so 12345678 becomes 01234-5678.
  struct Case {
    const char* city;
    const char* state;
    std::int64_t zip;
    const char* line;
  } cases[] = {
      {"", "IA", 506020300, ""},
      {"MILLBROOK", "IA", 506020300, "MILLBROOK, IA 50602-0300"},
      {"MILLBROOK", "IA", 506020000, "MILLBROOK, IA 50602-0000"},
      {"MILLBROOK", "IA", 0, "MILLBROOK, IA"},
      {"CEDAR RAPIDS N", "IA", 12345678, "CEDAR RAPIDS N, IA 01234-5678"},
      {"VERYLONGCITYNAM", "MN", 556011234, "VERYLONGCITYNAM, MN 55601-1234"},
  };
  for (const Case& k : cases) {
    NameRec n = newNameRecord(3);
    n.setText(NAME_CITY, k.city);
    n.setText(NAME_STATE, k.state);
    n.setNumber(NAME_ADDR_ZIP, k.zip);
    EXPECT_EQ(txn::cityLine(n), k.line) << k.city;
  }
}

TEST(EntryFormRules, EditedAmounts) {
  // Amounts in cents are edited to the given width with a trailing minus. The true flag adds a
  // trailing blank to positive amounts, so they line up with negatives. The largest amount,
  // 99999999999, fills all 14 places.
  EXPECT_EQ(txn::editedAmount(0, 14, false), "          0.00");
  EXPECT_EQ(txn::editedAmount(123456789, 14, false), "  1,234,567.89");
  EXPECT_EQ(txn::editedAmount(-5, 14, false), "         0.05-");
  EXPECT_EQ(txn::editedAmount(99999999999, 14, false), "999,999,999.99");
  EXPECT_EQ(txn::editedAmount(-100000, 13, true), "    1,000.00-");
  EXPECT_EQ(txn::editedAmount(100000, 13, true), "    1,000.00 ");
}

}  // namespace
}  // namespace qrv
