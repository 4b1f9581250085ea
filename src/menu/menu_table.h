#pragma once
// The main menu's tables: the five pull-downs with their items and hot letters, where each
// pull-down and its tab stand, and the dispatch table (highest rank and entry name per item).
//
//   line 4:  MAIN MENU:  Set-up        Transactions    Budget      Year-end      Reports
//   a pull-down opens under its tab at row 5, width 32, colour 30, double frame, items from
//   line 6; the highlighted item is a 30-cell bar in attribute 30, the others are 23.
//
// Item numbers run 1 to 29 over all pull-downs: the position in the pull-down plus the
// pull-down's offset (Set-up 0, Transactions 6, Budget 14, Year-end 15, Reports 18).

#include <array>
#include <optional>
#include <string_view>

namespace qrv::menu {

struct MenuItem {
  std::string_view text;   // as shown in the pull-down
  char hotLetter;          // the key that selects it (upper case, or '1')
  int highestRank;         // the item is allowed when LP-RANK is not greater
  std::string_view entry;  // the program it hands control to; empty for Data Backup
};

struct PullDown {
  std::string_view title;     // in the menu bar
  int titleColumn;            // column of the title on line 4
  std::string_view tabTitle;  // the 13-character title inside the tab
  int tabColumn;              // column of the tab's left ║ on line 4
  int leftColumn;             // left border of the window
  int height;                 // rows including both borders
  int itemColumn;             // column of the item texts
  int offset;                 // item number = position + offset
  std::array<MenuItem, 11> items;
  int itemCount;
};

inline constexpr int kPullDownCount = 5;
inline constexpr int kPullDownRow = 5;
inline constexpr int kPullDownWidth = 32;
inline constexpr int kItemBarWidth = 30;

inline constexpr std::array<PullDown, kPullDownCount> kPullDowns{{
    {"Set-up",
     12,
     " Set-up",
     10,
     2,
     8,
     4,
     0,
     {{{"Company", 'C', 1, "QRV1010P"},
       {"System", 'M', 1, "QRV1020P"},
       {"Account", 'A', 9, "QRV1030P"},
       {"Enterprise", 'E', 9, "QRV1040P"},
       {"Name/Address", 'N', 9, "QRV1050P"},
       {"Account Balance", 'L', 1, "QRV1060P"}}},
     6},
    {"Transactions",
     26,
     " Transactions",
     24,
     14,
     10,
     16,
     6,
     {{{"Deposit", 'D', 9, "QRV2010P"},
       {"Pocket Check", 'P', 9, "QRV2020P"},
       {"Single Check", 'C', 5, "QRV2030P"},
       {"Automatic Check", 'A', 5, "QRV2040P"},
       {"Non cash/Non check", 'N', 9, "QRV2050P"},
       {"Void/Correct (Unposted Only)", 'V', 9, "QRV2060P"},
       {"History", 'H', 9, "QRV2070P"},
       {"Data Backup", 'K', 9, ""}}},
     8},
    {"Budget", 42, "   Budget", 38, 27, 3, 29, 14, {{{"Cash flow", 'C', 9, "QRV3010P"}}}, 1},
    {"Year-end",
     54,
     " Year-end",
     52,
     37,
     5,
     39,
     15,
     {{{"Adjusting Transactions", 'A', 9, "QRV4010P"},
       {"Print/Post Adjustments", 'P', 9, "QRV4020P"},
       {"Close/Create Year", 'C', 5, "QRV4030P"}}},
     3},
    {"Reports",
     68,
     "    Reports",
     63,
     47,
     13,
     49,
     18,
     {{{"Transaction List", 'L', 9, "QRV5010P"},
       {"Account Activity(Check Regst)", 'A', 9, "QRV5020P"},
       {"Vendor Activity", 'V', 9, "QRV5030P"},
       {"Reconcile Bank Acct", 'O', 9, "QRV5040P"},
       {"Cash Flow", 'F', 9, "QRV5050P"},
       {"Budget Performance", 'P', 9, "QRV5060P"},
       {"Management summary", 'M', 9, "QRV5070P"},
       {"Income statement", 'I', 9, "QRV5080P"},
       {"Balance Sheet", 'N', 9, "QRV5090P"},
       {"Capital Asset Activity", 'C', 9, "QRV5100P"},
       {"1099", '1', 9, "QRV5110P"}}},
     11},
}};

// The letters that open a pull-down: "S", "T", "B", "Y", "R" for main choices 1 to 5.
inline constexpr std::string_view kMainHotLetters = "STBYR";

// The item number of the Data Backup item, which leaves the menu instead of handing over.
inline constexpr int kBackupItem = 14;
// The item number of Automatic Check, which hands over to QRV2045P for package type "P".
inline constexpr int kAutomaticCheckItem = 10;
inline constexpr std::string_view kAutomaticCheckTypeP = "QRV2045P";

// The pull-down of main choice 1-5.
constexpr const PullDown& pullDown(int mainChoice) {
  return kPullDowns[static_cast<std::size_t>(mainChoice - 1)];
}

// Where the hot letter stands in the item's text: the first upper-case match, else the first
// match in either case ("System" shows its "m").
int hotLetterIndex(std::string_view text, char hotLetter);

// The position (1-based) of the item of `mainChoice` that `letter` selects, or nullopt. Letters
// are compared exactly: lower case selects nothing.
std::optional<int> itemForHotLetter(int mainChoice, char letter);

// The item of an item number 1-29.
const MenuItem& itemByNumber(int itemNumber);

// The entry name of an item number, with the package type deciding Automatic Check.
std::string_view entryFor(int itemNumber, char packageType);

// Whether an operator of `rank` (a digit character) may choose the item.
bool rankAllows(char rank, int itemNumber);

// LP-MENU-SUB for a position: the position minus 1 as a digit. The eleventh Reports item (1099)
// has no digit of its own; it is kept as the character after "9" (":"), so the menu reopens on
// 1099 like on every other item.
char menuSubFor(int position);
// The position a returning program's LP-MENU-SUB names (inverse of menuSubFor); nullopt when
// the byte names no item of the pull-down.
std::optional<int> positionFromMenuSub(int mainChoice, char menuSub);

}  // namespace qrv::menu
