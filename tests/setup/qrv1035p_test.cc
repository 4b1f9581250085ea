// The account look-up window QRV1035P, called headless as a transaction program calls it: what
// comes back in ACCT-REC, what the operator sees, and that the caller's screen is intact.

#include <gtest/gtest.h>

#include "setup/account_fixture.h"
#include "setup/shared/account_rules.h"

namespace qrv {
namespace {

using test::AccountCompany;
using test::AccountSpec;
using test::padTo;

// Runs the account look-up QRV1035P through the AccountCompany fixture, with the operator's keys
// scripted in the fixture's constructor. callLookUp starts from the session's link parameters and
// puts the filter and request letter into them. It passes the parms, a company record and the
// account as byte buffers, so what the program writes back is read from the returned LookUp.
// Screens are checked as they stood before a given key through lineBefore. A painted caller's
// screen is compared after the call to show that each window was taken down.
struct LookUp {
  // What c.run answers on return; each test here expects "back".
  std::string ended;
  // The ACCT-REC bytes after the run: the chosen, read or changed account, or the no-account form.
  AcctRec account;
  LinkParms parms;
};

// Calls QRV1035P with `request` and `filter` on `account`, as a caller would.
LookUp callLookUp(AccountCompany& c, char request, const AcctRec& account, char filter = ' ') {
  LookUp result;
  // Starting from the session's parms means only the two fields set below differ from
  // c.s.linkParms(), which the Enter test relies on when it compares the whole record.
  result.parms = c.s.linkParms();
  // The filter letter travels in LP_WRITE_FLAG; with the default blank the list shows CHK and FEED
  // alike, while 'E' lists only that type.
  result.parms.setText(LP_WRITE_FLAG, std::string(1, filter));
  result.parms.setText(LP_REQUEST, std::string(1, request));
  result.account = account;
  CompanyRec company = c.companyRec;
  // The account and parms are passed as the result's own buffers, so what QRV1035P writes into
  // them is what the caller gets back.
  result.ended = c.run("QRV1035P", {result.parms.bytes(), company.bytes(), result.account.bytes()});
  return result;
}

AcctRec byAbbrev(std::string_view abbrev) {
  // Only the abbreviation is set; the list opens at the first abbreviation not below it, so "FE"
  // starts at FEED and "ZZZ" starts beyond the last one.
  AcctRec a = accounts::newAccount();
  a.setText(ACCT_ABBREV, abbrev);
  return a;
}

AcctRec byNumber(std::string_view number) {
  AcctRec a = accounts::newAccount();
  a.setText(ACCT_NO, number);
  return a;
}

// A caller's screen: every cell a different character and attribute.
void paintCallerScreen(Screen& screen) {
  // The character follows r + col round the alphabet and the attribute follows r * 7 + col modulo
  // 256, so a window not restored cell for cell makes the screen differ from its snapshot.
  for (int r = 0; r < Screen::kRows; ++r)
    for (int col = 0; col < Screen::kCols; ++col)
      screen.writeChars(r, col, std::string(1, static_cast<char>('A' + (r + col) % 26)),
                        static_cast<unsigned char>((r * 7 + col) % 256));
}

// The 36 characters from column 39 of `line` as it stood before key number `key`, counting keys
// from 1: one row of the choices window, so row(c, 1, 5) is the first list row before any key is
// read.
std::string row(const AccountCompany& c, std::size_t key, int line) {
  return c.lineBefore(key, line).substr(39, 36);
}

// Request 'R' reads without a window: no key is read and the painted screen is unchanged, for a
// found account and for a missing one.
TEST(AccountLookUp, ReadByNumberNeedsNoScreen) {
  AccountCompany c;
  paintCallerScreen(c.s.env.screen);
  const Screen before = c.s.env.screen;

  LookUp found = callLookUp(c, 'R', byNumber("05100000"));
  EXPECT_EQ(found.ended, "back");
  EXPECT_EQ(found.account, AccountCompany::record(test::kChart[3]));

  // The units set first show that the no-account answer leaves the rest of the record as it came
  // in.
  AcctRec missing = byNumber("07000000");
  missing.setText(ACCT_UNITS, "BU");
  LookUp none = callLookUp(c, 'R', missing);
  EXPECT_EQ(none.ended, "back");
  EXPECT_TRUE(accounts::isNoAccount(none.account));
  EXPECT_EQ(none.account.text(ACCT_UNITS), "BU  ");  // the other bytes as passed
  EXPECT_EQ(c.s.terminal.keysRead(), 0u);
  EXPECT_TRUE(c.s.env.screen == before);
}

TEST(AccountLookUp, EnterReturnsTheChosenAccountAndTheCallersScreenIsIntact) {
  AccountCompany c("{Down}{F1}{Enter}{Enter}");
  paintCallerScreen(c.s.env.screen);
  const Screen before = c.s.env.screen;
  LookUp chosen = callLookUp(c, ' ', byAbbrev("FE"));
  EXPECT_EQ(chosen.ended, "back");
  EXPECT_EQ(chosen.account, AccountCompany::record(test::kChart[3]));  // FERT, the second row
  // The window was there while the operator chose.
  EXPECT_NE(c.lineBefore(1, 4).find("[ ACCT # CHOICES ]"), std::string::npos);
  EXPECT_EQ(row(c, 1, 5).substr(0, 6), "FEED  ");
  EXPECT_NE(c.lineBefore(3, 25).find("NO HELP ON THIS SCREEN"), std::string::npos);
  EXPECT_TRUE(c.s.env.screen == before);
  // LINK-PARMS are not changed.
  LinkParms expected = c.s.linkParms();
  expected.setText(LP_WRITE_FLAG, " ");
  expected.setText(LP_REQUEST, " ");
  EXPECT_EQ(chosen.parms, expected);
}

TEST(AccountLookUp, FilterBInAFileWithoutBankAccountsShowsOnlyTheRemainingLine) {
  std::vector<AccountSpec> noBank(test::kChart.begin() + 1, test::kChart.end());
  AccountCompany c("{Enter}{Esc}", noBank);
  LookUp result = callLookUp(c, ' ', byAbbrev(""), 'B');
  EXPECT_EQ(result.ended, "back");
  // With nothing of type B the end marker is the first row and the row under it stays blank.
  EXPECT_EQ(row(c, 1, 5), padTo("NO ACCT #  REMAINING", 36));
  EXPECT_EQ(row(c, 1, 6), std::string(36, ' '));
  EXPECT_TRUE(accounts::isNoAccount(result.account));  // Enter on no row chooses nothing
}

TEST(AccountLookUp, FilterListsOnlyThatType) {
  AccountCompany c("{Esc}");
  (void)callLookUp(c, ' ', byAbbrev(""), 'E');
  EXPECT_EQ(row(c, 1, 5).substr(0, 6), "FEED  ");
  EXPECT_EQ(row(c, 1, 6).substr(0, 6), "FERT  ");
  EXPECT_EQ(row(c, 1, 7), padTo("NO ACCT #  REMAINING", 36));
}

TEST(AccountLookUp, StartBeyondTheLastAbbrevReturnsNoAccountWithItsMessage) {
  AccountCompany c("{Enter}");
  paintCallerScreen(c.s.env.screen);
  const Screen before = c.s.env.screen;
  AcctRec passed = byAbbrev("ZZZ");
  // The number set here does not come back: the not-found answer has a zero number and a blank
  // abbreviation.
  passed.setText(ACCT_NO, "05000000");
  LookUp result = callLookUp(c, ' ', passed);
  EXPECT_EQ(result.ended, "back");
  EXPECT_NE(c.lineBefore(1, 25).find("ACCOUNT NOT FOUND(F8=ADD)"), std::string::npos);
  EXPECT_EQ(result.account.text(ACCT_NO), "00000000");
  EXPECT_EQ(result.account.text(ACCT_ABBREV), "      ");
  EXPECT_TRUE(c.s.env.screen == before);
}

TEST(AccountLookUp, AddFromTheListIsNotReturnedAndTheListStartsAgainFromTheFirst) {
  // F8 adds NEW, type E, number 06000 and F9 saves it; counting from 1, the Esc is key 16, and it
  // still answers no account though the new account stays in the file.
  AccountCompany c("{F8}NEW{Enter}E{Enter}06000{Enter}{Enter}{F9}{Esc}");
  paintCallerScreen(c.s.env.screen);
  const Screen before = c.s.env.screen;
  LookUp result = callLookUp(c, ' ', byAbbrev("FEED"));
  EXPECT_EQ(result.ended, "back");
  EXPECT_TRUE(accounts::isNoAccount(result.account));
  EXPECT_TRUE(c.account("06000000").has_value());
  // Before the Esc (key 16): the list from the first account.
  EXPECT_EQ(row(c, 16, 5).substr(0, 6), "CHK   ");
  EXPECT_TRUE(c.s.env.screen == before);
}

TEST(AccountLookUp, EscReturnsNoAccountEvenAfterAChange) {
  AccountCompany c("{F3}X{F9}{Esc}");
  AcctRec passed = byAbbrev("FEED");
  passed.setText(ACCT_UNITS, "LBS");
  LookUp result = callLookUp(c, ' ', passed);
  EXPECT_EQ(result.ended, "back");
  EXPECT_TRUE(accounts::isNoAccount(result.account));
  EXPECT_EQ(result.account.text(ACCT_UNITS), "LBS ");
  EXPECT_EQ(c.account("05000000")->text(ACCT_ABBREV), "X     ");  // typed over the whole field
}

TEST(AccountLookUp, DeleteFromTheListStartsItAgain) {
  // The second F6 confirms the delete; before key 3, the Esc, the list has restarted at CHK.
  AccountCompany c("{F6}{F6}{Esc}");
  LookUp result = callLookUp(c, ' ', byAbbrev("FEED"));
  EXPECT_TRUE(accounts::isNoAccount(result.account));
  EXPECT_FALSE(c.account("05000000").has_value());
  EXPECT_EQ(row(c, 3, 5).substr(0, 6), "CHK   ");
}

TEST(AccountLookUp, PgUpOnRowOneGoesBackToTheFirstPagePgDnOnRowFifteenGoesOn) {
  std::vector<AccountSpec> many;
  // Forty type-E accounts A00 to A39; i = 0 gives "0600" + "10" + "00", that is 06001000, up to
  // 06004900 for i = 39.
  for (int i = 0; i < 40; ++i) {
    char abbrev[8];
    std::snprintf(abbrev, sizeof abbrev, "A%02d", i);
    many.push_back({"0600" + std::to_string(10 + i) + "00", abbrev, "ACCOUNT", 'E'});
  }
  AccountCompany c("{PgDn}{PgDn}{PgDn}{PgDn}{PgUp}{PgUp}{Esc}", many);
  (void)callLookUp(c, ' ', byAbbrev("A05"));
  EXPECT_EQ(row(c, 3, 5).substr(0, 3), "A20");  // PgDn, PgDn: the second page
  EXPECT_EQ(row(c, 5, 5).substr(0, 3), "A35");  // and the third
  EXPECT_EQ(row(c, 5, 10), padTo("NO ACCT #  REMAINING", 36));
  EXPECT_EQ(row(c, 7, 5).substr(0, 3), "A05");  // PgUp on a row, then on row 1: the first page
}

TEST(AccountLookUp, RequestEChangesTheAccountPassed) {
  // Request 'E' opens the change window on kChart[2], FEED, number 05000000; TONS typed after two
  // Enters is saved by F9 to both the file and the returned record.
  AccountCompany c("{Enter}{Enter}TONS{F9}");
  paintCallerScreen(c.s.env.screen);
  const Screen before = c.s.env.screen;
  LookUp result = callLookUp(c, 'E', AccountCompany::record(test::kChart[2]));
  EXPECT_EQ(result.ended, "back");
  EXPECT_EQ(result.account.text(ACCT_UNITS), "TONS");
  EXPECT_EQ(result.account.text(ACCT_ABBREV), "FEED  ");
  EXPECT_EQ(c.account("05000000")->text(ACCT_UNITS), "TONS");
  EXPECT_NE(c.lineBefore(1, 5).find("[ ACCT # CHANGE ]"), std::string::npos);
  EXPECT_TRUE(c.s.env.screen == before);
}

TEST(AccountLookUp, RequestEAbandonedClearsTheEntryFields) {
  // Esc twice abandons the change: number and type come back, the other entry fields blank, and
  // the file keeps FERT.
  AccountCompany c("{Esc}{Esc}");
  LookUp result = callLookUp(c, 'E', AccountCompany::record(test::kChart[3]));
  EXPECT_EQ(result.account.text(ACCT_NO), "05100000");
  EXPECT_EQ(result.account.text(ACCT_TYPE), "E");
  EXPECT_EQ(result.account.text(ACCT_ABBREV), "      ");
  EXPECT_EQ(result.account.text(ACCT_DESC), std::string(30, ' '));
  EXPECT_EQ(result.account.text(ACCT_AUTO_ALLOC), " ");
  EXPECT_EQ(c.account("05100000")->text(ACCT_ABBREV), "FERT  ");
}

TEST(AccountLookUp, RequestAAddsOrHandsBackTheNumbersTyped) {
  // The digits 06000 typed for the number come back as 06000000 whether F9 saves or Esc abandons;
  // only the saved account is in the file and returns its abbreviation.
  AccountCompany saved("NEW{Enter}E{Enter}06000{Enter}{Enter}{F9}");
  LookUp added = callLookUp(saved, 'A', byAbbrev("FEED"));
  EXPECT_EQ(added.account.text(ACCT_NO), "06000000");
  EXPECT_EQ(added.account.text(ACCT_ABBREV), "NEW   ");
  EXPECT_NE(saved.lineBefore(1, 5).find("[ ACCOUNT # ADD ]"), std::string::npos);
  EXPECT_TRUE(saved.account("06000000").has_value());

  AccountCompany abandoned("NEW{Enter}E{Enter}06000{Enter}{Esc}{Esc}");
  LookUp none = callLookUp(abandoned, 'A', byAbbrev("FEED"));
  EXPECT_EQ(none.account.text(ACCT_NO), "06000000");
  EXPECT_EQ(none.account.text(ACCT_ABBREV), "      ");
  EXPECT_FALSE(abandoned.account("06000000").has_value());
}

TEST(AccountLookUp, TypeHelpOpensAtLineFive) {
  AccountCompany c("AB{Enter}{F1}{Esc}{Esc}{Esc}");
  (void)callLookUp(c, 'A', byAbbrev(""));
  EXPECT_NE(c.lineBefore(5, 5).find("[ ACCT TYPE HELP ]"), std::string::npos);
  EXPECT_EQ(c.lineBefore(5, 6).substr(53, 16), "E = EXPENSE ACCT");
}

TEST(AccountLookUp, EveryCallStartsAfresh) {
  AccountCompany c("{Esc}{Esc}");
  (void)callLookUp(c, ' ', byAbbrev(""), 'E');
  // The key script and key count run across both calls, so key 2 is the second call's first Esc,
  // showing the unfiltered list from CHK.
  LookUp second = callLookUp(c, ' ', byAbbrev(""));
  EXPECT_EQ(row(c, 1, 5).substr(0, 6), "FEED  ");
  EXPECT_EQ(row(c, 2, 5).substr(0, 6), "CHK   ");  // no filter left over from the first call
  EXPECT_TRUE(accounts::isNoAccount(second.account));
}

}  // namespace
}  // namespace qrv
