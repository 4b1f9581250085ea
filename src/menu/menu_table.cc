/*
 * Maps item numbers, hot letters and LP-MENU-SUB bytes onto the constant pull-down tables, and
 * reads an item's entry name and rank limit from them.
 */
#include "menu/menu_table.h"

#include <cctype>

namespace qrv::menu {

int hotLetterIndex(std::string_view text, char hotLetter) {
  // Exact case is tried first, then the first match in either case; "System" with 'M' gives 4, and
  // a letter absent from the text gives 0.
  std::size_t exact = text.find(hotLetter);
  if (exact != std::string_view::npos) return static_cast<int>(exact);
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (std::toupper(static_cast<unsigned char>(text[i])) ==
        std::toupper(static_cast<unsigned char>(hotLetter)))
      return static_cast<int>(i);
  }
  return 0;
}

std::optional<int> itemForHotLetter(int mainChoice, char letter) {
  const PullDown& p = pullDown(mainChoice);
  for (int i = 0; i < p.itemCount; ++i) {
    if (p.items[static_cast<std::size_t>(i)].hotLetter == letter) return i + 1;
  }
  return std::nullopt;
}

const MenuItem& itemByNumber(int itemNumber) {
  // Scans back from the last pull-down to the first whose offset is below the number: item 16
  // passes Year-end (offset 15) and gives its first item.
  for (int m = kPullDownCount; m >= 1; --m) {
    const PullDown& p = pullDown(m);
    if (itemNumber > p.offset) return p.items[static_cast<std::size_t>(itemNumber - p.offset - 1)];
  }
  return kPullDowns[0].items[0];
}

std::string_view entryFor(int itemNumber, char packageType) {
  if (itemNumber == kAutomaticCheckItem && packageType == 'P') return kAutomaticCheckTypeP;
  return itemByNumber(itemNumber).entry;
}

bool rankAllows(char rank, int itemNumber) {
  // A rank that is not a digit counts as the least privileged rank, 9.
  int value = std::isdigit(static_cast<unsigned char>(rank)) ? rank - '0' : 9;
  // Rank '5' may choose Single Check (highest rank 5); rank '9' may not.
  return value <= itemByNumber(itemNumber).highestRank;
}

char menuSubFor(int position) { return static_cast<char>('0' + position - 1); }

std::optional<int> positionFromMenuSub(int mainChoice, char menuSub) {
  int position = static_cast<unsigned char>(menuSub) - '0' + 1;
  if (position < 1 || position > pullDown(mainChoice).itemCount) return std::nullopt;
  return position;
}

}  // namespace qrv::menu
