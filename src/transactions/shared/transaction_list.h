#pragma once
// The list of saved transactions that the void and correct list (QRV2060P) and the history
// (QRV2070P) show in their "[ TRANSACTION LIST ]" window: 15 lines of 60 characters from column
// 14, read from the transaction and detail files of a fiscal year from a start key.
//
//   DP 000104 03/14/27 GRAIN ELEVATOR CO-OP               250.00
//   CK 001041 03/15/27 VOIDED TRANSACTION                    .00
//   NC 000012 03/16/27 LOAN PROCEEDS                     -100.00
//   ^  ^      ^        ^ text (29)                  ^ amount (12)
//
// A reader keeps its place in the files between pages (key-set paging: nothing is held between
// two reads), including the detail lines of a non-cash transaction that did not all fit on a
// page. It never writes.

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/browse_list.h"
#include "common/data_files.h"
#include "common/fiscal_recs.h"
#include "common/keybar.h"
#include "common/window.h"
#include "platform/env.h"

namespace qrv::txnlist {

inline constexpr int kFirstLine = 5;  // screen line of list line 1
inline constexpr int kColumn = 14;    // column of the lines
inline constexpr int kWidth = 60;

inline constexpr std::string_view kNoTransactionFound = "NO TRANSACTION FOUND";
inline constexpr std::string_view kNoTransactionsRemaining = "NO TRANSACTIONS REMAINING";
inline constexpr std::string_view kVoidedTransaction = "VOIDED TRANSACTION";
inline constexpr std::string_view kTransSourceTypeError = "TRANS SOURCE TYPE ERROR";

// "DP", "CK", "NC"; two spaces for any other type.
std::string_view labelOf(char type);
// The 12-character amount: seven integer digits with leading zeros as spaces, a comma before the
// last three when a digit stands before it, the point and two decimals, a minus sign just
// before the first digit when negative ("    1,234.56", "     -100.00", "         .00"). Ten
// million and more lose their high digits.
std::string listAmount(std::int64_t cents);
// MMDDYY as "MM/DD/YY".
std::string listDate(std::int64_t mmddyy);
// A whole line: label (2), number (low six digits), date, text (29), amount, with a space
// after each of the first three.
std::string listLine(std::string_view label, std::int64_t number, std::string_view date,
                     std::string_view text, std::int64_t cents);

// What a header read in key order means for the list.
enum class Verdict { Show, PassOver, End };

// How a non-cash transaction (type "5") is shown: one line from its first detail (or "VOIDED
// TRANSACTION" when voided), or one line for each detail it has (none when it has none).
enum class NonCashLines { FirstDetail, EachDetail };

struct ListQuery {
  std::string transFile;   // "QRVTX" + yy + "D.DAT", or the adjusting "QRVTY" + yy
  std::string detailFile;  // "QRVDT" + yy + "D.DAT", or the adjusting "QRVDY" + yy
  int keyOfReference = 0;  // 0 prime key, 1 type and number, 2 name number
  std::size_t keyLength = 0;
  TransFile start = TransFile::blank();                   // the start key in the header record
  std::function<Verdict(const TransFile&)> verdict = {};  // empty: every header is shown
  NonCashLines nonCash = NonCashLines::FirstDetail;
  std::string noneRemaining = {};  // line 1 of a page that ends before its first line
};

// What a line of the page stands for (the page table).
struct ListEntry {
  std::string key;  // the 12-byte header key; empty on the "none remaining" line
  char type = ' ';
  bool voided = false;
};

struct ListPage {
  BrowsePage rows;
  std::vector<ListEntry> entries;  // one per row
};

class TransactionReader {
 public:
  TransactionReader(Env& env, ListQuery query);

  enum class Opened { Ok, NoFile, NotFound };
  // Opens both files for input and starts at the start key: NoFile when the transaction file
  // is not there, NotFound when no header lies at or after the start key (both files are then
  // closed again). A missing detail file is the fatal file error.
  Opened open();
  // The next page: up to 15 lines from where the reading stopped.
  ListPage nextPage();
  void close();
  const ListQuery& query() const { return query_; }

 private:
  bool readHeader(TransFile& header);
  // The details "10" to "29" of a non-cash header that exist, in line order.
  std::vector<TransTbl> nonCashDetails(const TransFile& header);

  Env& env_;
  ListQuery query_;
  TransactionFile transactions_;
  DetailFile details_;
  bool ended_ = false;
  // The detail cursor: the header and the details of a non-cash transaction still to show.
  std::optional<TransFile> pendingHeader_;
  std::deque<TransTbl> pendingDetails_;
};

// The lists of the history (QRV2070P) on the files of year `yy`, a non-cash transaction one
// line per detail:
// every transaction from fiscal period `period` on (0: the whole year), in key order;
ListQuery historyByDate(std::string_view yy, int period);
// the transactions of one name (its payee number), ending at the first of another name;
ListQuery historyByName(std::string_view yy, std::int64_t payee);
// the transactions of one type from a number on: non-cash ("5"), or the deposits ("1") or
// checks ("2") of bank account `bank`, those of other bank accounts passed over.
ListQuery historyByType(std::string_view yy, char type, std::int64_t bank, std::int64_t beginning);

// The list on the screen: "[ TRANSACTION LIST ]" at line 4, column 12, 17 lines by 64, in the
// window colour, over the screen it saved; its lines read by a reader that open() started.
// Down on the last line goes back to line 1, PgUp on line 1 builds the first page again, PgDn
// on line 15 shows the next page; F1 is "NO HELP ON THIS SCREEN".
class ListWindow {
 public:
  ListWindow(Env& env, int color, TransactionReader& reader);
  ~ListWindow() { close(); }
  ListWindow(const ListWindow&) = delete;
  ListWindow& operator=(const ListWindow&) = delete;

  struct Choice {
    Key key;
    const ListEntry* entry;  // the highlighted line's transaction; nullptr for none
  };
  // Shows `keyBar` and reads keys until one the list does not handle itself.
  Choice run(const KeyBar& keyBar);
  // Shows the next page read (after the reader was opened again: the first).
  void showPage();
  // Closes the reader and puts back the screen under the window.
  void close();

 private:
  BrowsePage read(Page which);

  Env& env_;
  TransactionReader& reader_;
  WinSaveTables tables_;
  WindowRec window_;
  BrowseList rows_;
  std::vector<ListEntry> entries_;
  bool open_ = true;
};

}  // namespace qrv::txnlist
