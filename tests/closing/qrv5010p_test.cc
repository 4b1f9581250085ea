// QRV5010P, the transaction list: the preliminary list on screen and on paper, the final list
// that posts the open period, and the periods it offers.

#include <gtest/gtest.h>

#include "closing/shared/transaction_listing.h"
#include "common/period_posting.h"
#include "platform/program_control.h"
#include "print/shared/plain_text.h"
#include "support/books.h"

namespace qrv {
namespace {

using test::Books;
using test::kChecking;
using test::kEntDairy;
using test::kFeed;
using test::kFuel;
using test::kMilk;
using test::kOpLoan;

// A month of the fixture: a split check, a deposit, a non-cash loan and a voided check.
void aMonth(Books& b) {
  // The check's 250.00 is split into 150.00 of feed charged to the dairy enterprise and 100.00 of
  // fuel with no enterprise.
  b.check(1041, 25000,
          {{kFeed, kEntDairy, 15000, 0, "Dairy ration"}, {kFuel, 0, 10000, 0, "Diesel"}});
  b.deposit(5, 50000, {{kMilk, kEntDairy, 50000, 0, "Milk check"}});
  // The second list holds both sides, so the loan's 1,000.00 and checking's 1,000.00 offset each
  // other.
  b.nonCash(7, {}, {{kOpLoan, 0, 100000, 0, "Operating loan"}, {kChecking, 0, 100000}});
  TransFile v = b.check(1042, 9900, {{kFeed, 0, 9900}});
  // The voided 99.00 check stays on the list but adds nothing to the totals or to the posted
  // amounts.
  b.voidTransaction(v);
}

// Runs the program on the scripted keys until it ends and returns how it ended, here the chain
// back to the menu.
std::string run(test::ScriptedEnv& s) {
  LinkParms parms = s.linkParms();
  return test::runUntilEnd(s.env, "QRV5010P", {parms.bytes()});
}

std::string printedText(const test::ScriptedEnv& s) { return printStreamAsText(s.printed()); }

TEST(TransactionList, APreliminaryListShowsAndPrintsThePeriodAndPostsNothing) {
  test::ScriptedEnv s("{Enter}{Enter}{F7}{Esc}{Esc}");
  Books b(s, 0);
  aMonth(b);
  EXPECT_EQ(run(s), "chain QRV0000P") << s.screenText();

  const std::string text = printedText(s);
  // The totals trace as 250.00 + 500.00 + 1,000.00 = 1,750.00 each way, with the voided check left
  // out. Checking's own line shows 500.00 + 1,000.00 = 1,500.00 debited and the 250.00 check
  // credited. The voided check still counts in TRANSACTIONS: 4.
  for (std::string_view want :
       {"PRELIMINARY TRANSACTION LIST - PERIOD 01", "CK 001041 12/15/26 SOMEONE",
        "  05100-000 FEED   322 Dairy ration               150.00",
        "  05200-000 FUEL       Diesel                     100.00",
        "  01000-000 CHECK      SOMEONE                                  250.00",
        "NC 000007 12/15/26 NON-CASH TRANSACTION",
        "  02100-000 OPLOAN     Operating loan                         1,000.00",
        "CK 001042 12/15/26 *** VOIDED ***",
        "  01000-000 CHECK  Farm Checking                1,500.00        250.00",
        "TOTALS          1,750.00      1,750.00", "TRANSACTIONS: 4   VOIDED: 1",
        "DEBITS EQUAL CREDITS", "-*- END OF REPORT -*-"}) {
    EXPECT_NE(text.find(want), std::string::npos) << want << "\n" << text;
  }
  // A preliminary list posts nothing: no period is marked posted and no master record exists for
  // feed.
  EXPECT_EQ(b.company().number(CO_LAST_PERIOD), 0);
  EXPECT_FALSE(b.hasMaster(kFeed));
}

TEST(TransactionList, TheFinalListPostsThePeriodOnceItHasPrinted) {
  // F9 before printing is refused; F7 prints and asks; F9 posts.
  test::ScriptedEnv s("{Down}{Enter}{F9}{Enter}{F7}{F9}{Enter}{Esc}");
  // The keys start with {Down}{Enter}, which takes the second choice, the final list.
  Books b(s, 0);
  aMonth(b);
  EXPECT_EQ(run(s), "chain QRV0000P") << s.screenText();

  EXPECT_NE(printedText(s).find("FINAL TRANSACTION LIST - PERIOD 01"), std::string::npos);
  EXPECT_EQ(b.company().number(CO_LAST_PERIOD), 1);
  // Checking for period 1 is the -250.00 check, the 500.00 deposit and the 1,000.00 loan, and the
  // voided check is absent.
  EXPECT_EQ(b.amount(kChecking, 1), -25000 + 50000 + 100000);
  EXPECT_EQ(b.amount(kFeed, 1, kEntDairy), 15000);
  EXPECT_EQ(b.amount(kOpLoan, 12), 100000);
  // Posting period 1 opens period 2.
  EXPECT_EQ(b.openPeriod(), 2);
}

TEST(TransactionList, TheFinalListIsNotPostedWhenTheOperatorDoesNotConfirm) {
  // Enter answers the posting question without F9, so the printed final list posts nothing.
  test::ScriptedEnv s("{Down}{Enter}{F7}{Enter}{Esc}{Esc}");
  Books b(s, 0);
  aMonth(b);
  EXPECT_EQ(run(s), "chain QRV0000P") << s.screenText();
  EXPECT_EQ(b.company().number(CO_LAST_PERIOD), 0);
  EXPECT_FALSE(b.hasMaster(kFeed));
}

TEST(TransactionList, APreliminaryListOffersTheOpenPeriodAndThePostedOnes) {
  // Period 05 is neither open (03) nor posted: refused; 01, posted, lists its transactions.
  test::ScriptedEnv s("{Enter}05{Enter}{Enter}01{Enter}{F7}{Esc}{Esc}");
  // Periods 01 and 02 are posted and 03 is open. Check 900 is in period 1 and check 950 in period
  // 3, so only check 900 may appear on the list for 01.
  Books b(s, 2);
  b.check(900, 1234, {{kFeed, 0, 1234}}, 1);
  b.check(950, 4321, {{kFeed, 0, 4321}}, 3);
  EXPECT_EQ(run(s), "chain QRV0000P") << s.screenText();
  const std::string text = printedText(s);
  EXPECT_NE(text.find("PERIOD 01"), std::string::npos);
  EXPECT_NE(text.find("CK 000900"), std::string::npos);
  EXPECT_EQ(text.find("CK 000950"), std::string::npos);
}

TEST(TransactionList, AFinalListIsRefusedOnceTheYearIsPosted) {
  // With all twelve periods posted, the final list is refused after it is chosen; Enter
  // acknowledges the refusal and Esc leaves.
  test::ScriptedEnv s("{Down}{Enter}{Enter}{Esc}");
  Books b(s, 12);
  EXPECT_EQ(run(s), "chain QRV0000P") << s.screenText();
  EXPECT_EQ(b.company().number(CO_LAST_PERIOD), 12);
}

TEST(TransactionList, NothingIsPostedThatWasNotOnTheList) {
  test::ScriptedEnv s;
  Books b(s, 0);
  aMonth(b);
  TransactionListing listed = buildTransactionListing(s.env, TxnFiles::Regular, "27", 1);
  b.check(1043, 777, {{kFeed, 0, 777}});  // saved by another operator after the list printed
  // The digest covers what was listed, and the check saved after it makes the period differ, so
  // posting is refused with nothing changed.
  PeriodPosting r = postOpenPeriod(s.env, 1, listed.digest);
  EXPECT_EQ(r.outcome, PeriodPosting::Outcome::Changed);
  EXPECT_EQ(r.message, kTransactionsChanged);
  EXPECT_EQ(b.company().number(CO_LAST_PERIOD), 0);

  TransactionListing again = buildTransactionListing(s.env, TxnFiles::Regular, "27", 1);
  // A listing built again takes in check 1043, so its digest matches and feed for period 1 posts
  // as 150.00 + 7.77.
  EXPECT_EQ(postOpenPeriod(s.env, 1, again.digest).outcome, PeriodPosting::Outcome::Posted);
  EXPECT_EQ(b.amount(kFeed, 1), 15000 + 777);
}

TEST(TransactionList, AnUnbalancedPeriodIsSaidSoAndNotPosted) {
  test::ScriptedEnv s;
  Books b(s, 0);
  // A non-cash transaction that does not offset (written by something other than the program).
  b.nonCash(9, {{kFeed, 0, 5000}}, {{kMilk, 0, 5000}});
  TransactionListing listing = buildTransactionListing(s.env, TxnFiles::Regular, "27", 1);
  EXPECT_FALSE(listing.balanced());
  EXPECT_EQ(listing.lines.back(), kDebitsNotCredits);
  // Without a digest the posting still refuses a period whose debits and credits differ.
  EXPECT_EQ(postOpenPeriod(s.env, 1).outcome, PeriodPosting::Outcome::NotBalanced);
  EXPECT_EQ(b.company().number(CO_LAST_PERIOD), 0);
}

}  // namespace
}  // namespace qrv
