#include "transactions/shared/transaction_list.h"

#include <cstdlib>

#include "common/entry.h"
#include "common/messages.h"

namespace qrv::txnlist {

namespace {

// Detail line numbers that belong to the non-cash lines; lower lines are skipped and a higher line
// ends the scan.
constexpr int kFirstNonCashLine = 10;
constexpr int kLastNonCashLine = 29;

std::string twoDigits(std::int64_t n) {
  // Keeps only the last two digits: 7 gives "07" and 2027 gives "27"; n must not be negative.
  return std::string(1, static_cast<char>('0' + n / 10 % 10)) + static_cast<char>('0' + n % 10);
}

}  // namespace

std::string_view labelOf(char type) {
  switch (type) {
    case kTxnDeposit:
      return "DP";
    case kTxnCheck:
      return "CK";
    case kTxnNonCash:
      return "NC";
    default:
      return "  ";
  }
}

std::string listAmount(std::int64_t cents) {
  const bool negative = cents < 0;
  // Negates through -(cents+1)+1 in unsigned arithmetic, so the most negative int64 does not
  // overflow; -10000 gives a magnitude of 10000.
  const std::uint64_t magnitude =
      negative ? static_cast<std::uint64_t>(-(cents + 1)) + 1 : static_cast<std::uint64_t>(cents);
  const std::uint64_t whole = magnitude / 100 % 10000000;  // seven integer digits
  const std::uint64_t decimals = magnitude % 100;
  // A zero whole part prints nothing before the point, so 5 cents becomes ".05". Worked case:
  // 123456 cents gives whole 1234 and decimals 56, which become "1,234.56".
  std::string digits = whole == 0 ? std::string() : std::to_string(whole);
  if (digits.size() > 3) digits.insert(digits.size() - 3, 1, ',');
  std::string text = digits + "." + twoDigits(static_cast<std::int64_t>(decimals));
  if (negative) text.insert(0, 1, '-');
  // Right-aligns to 12 characters. The longest possible text is seven digits, a comma, the point,
  // two decimals and the sign, which is exactly 12, so the count never goes below zero.
  return std::string(12 - text.size(), ' ') + text;
}

std::string listDate(std::int64_t mmddyy) {
  // Uses the low six digits of the magnitude: 31427 gives "03/14/27".
  const std::int64_t n = std::llabs(mmddyy) % 1000000;
  return twoDigits(n / 10000) + "/" + twoDigits(n / 100 % 100) + "/" + twoDigits(n % 100);
}

std::string listLine(std::string_view label, std::int64_t number, std::string_view date,
                     std::string_view text, std::int64_t cents) {
  // The number is zero-padded to six digits: 104 gives "000104", and 1234567 keeps 234567.
  std::string digits = std::to_string(std::llabs(number) % 1000000);
  std::string line = padRight(label, 2) + " " + std::string(6 - digits.size(), '0') + digits + " " +
                     padRight(date, 8) + " " + padRight(text.substr(0, 29), 29) + listAmount(cents);
  return line;
}

TransactionReader::TransactionReader(Env& env, ListQuery query)
    : env_(env),
      query_(std::move(query)),
      transactions_(env, query_.transFile),
      details_(env, query_.detailFile) {}

TransactionReader::Opened TransactionReader::open() {
  // Reading state is reset so that a reopened reader starts again from the start key and drops any
  // non-cash transaction that was only partly shown.
  close();
  ended_ = false;
  pendingHeader_.reset();
  pendingDetails_.clear();
  if (transactions_.open(OpenMode::Input) == fs::kMissing) return Opened::NoFile;
  if (details_.open(OpenMode::Input) == fs::kMissing) {
    // The transaction file is closed before the fatal file error is raised for the missing detail
    // file.
    transactions_.close();
    abort999(env_, details_.name(), fs::kMissing);
  }
  if (transactions_.start(query_.start, query_.keyOfReference, query_.keyLength) == fs::kNotFound) {
    close();
    return Opened::NotFound;
  }
  return Opened::Ok;
}

void TransactionReader::close() {
  transactions_.close();
  details_.close();
}

bool TransactionReader::readHeader(TransFile& header) {
  // ended_ keeps an End verdict or end of file in force, so later calls read nothing more;
  // PassOver just reads the next header.
  while (!ended_) {
    if (transactions_.readNext(header) == fs::kEndOfFile) {
      ended_ = true;
      break;
    }
    const Verdict verdict = query_.verdict ? query_.verdict(header) : Verdict::Show;
    if (verdict == Verdict::Show) return true;
    if (verdict == Verdict::End) ended_ = true;
  }
  return false;
}

std::vector<TransTbl> TransactionReader::nonCashDetails(const TransFile& header) {
  std::vector<TransTbl> found;
  TransTbl probe = TransTbl::forTransaction(header, kFirstNonCashLine);
  if (details_.start(probe, 0, DTL_KEY.length) == fs::kNotFound) return found;
  const std::string key = header.text(TXN_KEY);
  TransTbl detail;
  while (details_.readNext(detail) != fs::kEndOfFile) {
    if (detail.text(DTL_TXN_KEY) != key) break;
    // An unreadable line number becomes -1, which is below 10, so that detail is skipped.
    const std::int64_t line = detail.numberOr(DTL_LINE_NO, -1);
    if (line > kLastNonCashLine) break;
    if (line >= kFirstNonCashLine) found.push_back(detail);
  }
  return found;
}

ListPage TransactionReader::nextPage() {
  ListPage page;
  // Keeps rows and entries in step, so entries[i] describes rows[i].
  auto add = [&](const TransFile& header, std::string line) {
    page.rows.rows.push_back(std::move(line));
    page.entries.push_back(
        ListEntry{header.text(TXN_KEY), header.text(TXN_TYPE)[0], header.text(TXN_VOID) == "V"});
  };
  // A detail line reuses its header's number and date but takes the detail's description and
  // amount.
  auto detailLine = [&](const TransFile& header, const TransTbl& detail) {
    return listLine("NC", transactions_.numberIn(header.bytes(), TXN_NUMBER),
                    listDate(transactions_.numberIn(header.bytes(), TXN_DATE)),
                    detail.text(DTL_DESC), details_.numberIn(detail.bytes(), DTL_AMOUNT));
  };

  // Fills up to BrowseList::kRows lines. Leftover details from the previous call are shown before
  // any new header is read.
  while (static_cast<int>(page.rows.rows.size()) < BrowseList::kRows) {
    if (pendingHeader_) {
      add(*pendingHeader_, detailLine(*pendingHeader_, pendingDetails_.front()));
      pendingDetails_.pop_front();
      // The header is cleared after its last detail, so the next pass reads a new header.
      if (pendingDetails_.empty()) pendingHeader_.reset();
      continue;
    }
    TransFile header;
    if (!readHeader(header)) break;
    const char type = header.text(TXN_TYPE)[0];
    const bool voided = header.text(TXN_VOID) == "V";
    const std::int64_t number = transactions_.numberIn(header.bytes(), TXN_NUMBER);
    const std::string date = listDate(transactions_.numberIn(header.bytes(), TXN_DATE));
    if (type == kTxnNonCash && query_.nonCash == NonCashLines::EachDetail) {
      std::vector<TransTbl> details = nonCashDetails(header);
      if (details.empty()) continue;
      pendingHeader_ = header;
      pendingDetails_.assign(details.begin(), details.end());
      continue;
    }
    std::string text = voided ? std::string(kVoidedTransaction) : header.text(TXN_NAME);
    std::int64_t amount = transactions_.numberIn(header.bytes(), TXN_AMOUNT);
    // Here only FirstDetail mode reaches a non-cash header. An unvoided one takes its first
    // detail's description and amount; a voided one keeps the header amount and the voided text.
    if (type == kTxnNonCash && !voided) {
      std::vector<TransTbl> details = nonCashDetails(header);
      if (!details.empty()) {
        text = details.front().text(DTL_DESC);
        amount = details_.numberIn(details.front().bytes(), DTL_AMOUNT);
      }
    }
    add(header, listLine(labelOf(type), number, date, text, amount));
  }
  // A page that read nothing shows the query's none-remaining line with an empty entry, which
  // run() reports as no transaction.
  if (page.rows.rows.empty()) {
    page.rows.rows.push_back(query_.noneRemaining);
    page.entries.push_back(ListEntry{});
  }
  return page;
}

namespace {

ListQuery historyQuery(std::string_view yy) {
  ListQuery query;
  query.transFile = transFileName(yy);
  query.detailFile = detailFileName(yy);
  query.start = TransFile::blank();
  // History lists show each non-cash detail as a line of its own.
  query.nonCash = NonCashLines::EachDetail;
  // "000000 NO TRANSACTIONS REMAINING" from column 40.
  query.noneRemaining = std::string(26, ' ') + "000000 " + std::string(kNoTransactionsRemaining);
  return query;
}

}  // namespace

ListQuery historyByDate(std::string_view yy, int period) {
  ListQuery query = historyQuery(yy);
  query.keyOfReference = 0;
  query.keyLength = TXN_KEY.length;
  // Only the period is set in the otherwise blank start key, so reading starts at the first header
  // of that period in prime-key order.
  query.start.setNumber(TXN_PERIOD, period);
  return query;
}

ListQuery historyByName(std::string_view yy, std::int64_t payee) {
  ListQuery query = historyQuery(yy);
  query.keyOfReference = TransactionFile::kByNameNo;
  query.keyLength = TXN_NAME_NO.length;
  query.start.setNumber(TXN_NAME_NO, payee);
  query.verdict = [payee](const TransFile& header) {
    // Headers come in name-number order, so the first header of another payee ends the list; an
    // unreadable number (-1) ends it too.
    return header.numberOr(TXN_NAME_NO, -1) == payee ? Verdict::Show : Verdict::End;
  };
  return query;
}

ListQuery historyByType(std::string_view yy, char type, std::int64_t bank, std::int64_t beginning) {
  ListQuery query = historyQuery(yy);
  query.keyOfReference = TransactionFile::kByTypeNumber;
  query.keyLength = TXN_TYPE_NUMBER.length;
  query.start.setText(TXN_TYPE, std::string(1, type));
  query.start.setNumber(TXN_NUMBER, beginning);
  // Non-cash transactions are listed for every bank account; deposits and checks are listed only
  // for `bank`.
  const bool byBank = type != kTxnNonCash;
  query.verdict = [type, byBank, bank](const TransFile& header) {
    const char other = header.text(TXN_TYPE)[0];
    // In type order no header of the type can follow one of a greater type.
    if (other > type) return Verdict::End;
    if (other != type) return Verdict::PassOver;
    if (byBank && header.numberOr(TXN_BANK_ACCT, -1) != bank) return Verdict::PassOver;
    return Verdict::Show;
  };
  return query;
}

namespace {

BrowseList listRows(int color) {
  BrowseLayout layout{.firstLine = kFirstLine,
                      .column = kColumn,
                      .width = kWidth,
                      .normal = static_cast<unsigned char>(windowFrameColor(color)),
                      .highlight = attrs::kReverse,
                      .endText = {}};
  // Up on the first row and Down on the last do no paging. Down wraps instead, PgUp on the first
  // row rebuilds the first page, and PgDn on the last row reads the next page.
  BrowseRules rules{.upOnFirst = Paging::Nothing,
                    .downOnLast = Paging::Nothing,
                    .pgUpOnFirst = Paging::FirstPage,
                    .pgDnOnLast = Paging::NextPage,
                    .downWraps = true};
  return BrowseList(layout, rules);
}

}  // namespace

ListWindow::ListWindow(Env& env, int color, TransactionReader& reader)
    : env_(env),
      reader_(reader),
      window_(titledWindow(4, 12, 17, 64, color, "[ TRANSACTION LIST ]")),
      rows_(listRows(color)) {
  // The screen under the window is saved before anything is drawn, so close() can restore it. The
  // first page comes from the reader that is already open.
  winSavScrn(env_.screen, window_, tables_);
  showPage();
}

BrowsePage ListWindow::read(Page which) {
  // Page::First reopens the reader so the list starts again from the start key. If the reopen
  // fails, the page holds only the none-remaining line.
  if (which == Page::First && reader_.open() != TransactionReader::Opened::Ok) {
    // Every transaction of the list went meanwhile.
    entries_ = {ListEntry{}};
    return BrowsePage{.rows = {reader_.query().noneRemaining}};
  }
  ListPage page = reader_.nextPage();
  windDsp(env_.screen, window_);
  entries_ = std::move(page.entries);
  return std::move(page.rows);
}

void ListWindow::showPage() { rows_.show(env_.screen, read(Page::Next)); }

ListWindow::Choice ListWindow::run(const KeyBar& keyBar) {
  showKeyBar(env_.screen, keyBar);
  while (true) {
    const BrowseKey k = rows_.run(env_, [this](Page which) { return read(which); });
    // F1 shows the no-help message and keeps the list running; any other key that BrowseList
    // returns ends run().
    if (k.key == keys::kF1) {
      showNoHelp(env_, NoHelp::WithoutStop);
      continue;
    }
    const ListEntry* entry = nullptr;
    // No row, or a row with an empty key such as the none-remaining line, gives a null entry.
    if (k.row >= 0 && !entries_[static_cast<std::size_t>(k.row)].key.empty())
      entry = &entries_[static_cast<std::size_t>(k.row)];
    return Choice{k.key, entry};
  }
}

void ListWindow::close() {
  // open_ lets close() act only once, so an explicit close followed by the destructor restores the
  // screen a single time.
  if (!open_) return;
  reader_.close();
  winErasScrn(env_.screen, window_, tables_);
  open_ = false;
}

}  // namespace qrv::txnlist
