#pragma once
// Accepting a field in place, as every entry screen does: the field is shown in the input
// attribute at its position and edited there, and the key that ended it comes back as the key
// number (keys.h: 0 Enter, 1 Esc, 2-11 F1-F10, 16, 38, 99).
//
// Editing: typing replaces the character under the cursor and moves right (on the last cell the
// cursor stays); Backspace deletes the character left of the cursor and Delete the one under
// it, the rest of the field moving left; Left/Right move within the field; Home goes to the
// first cell, End after the last character typed; Ctrl-K erases from the cursor to the end of
// the field and Ctrl-U erases the whole field. Keys that neither edit nor end the field are
// ignored; a character the field refuses sounds a short beep.
//
// The first character typed while the cursor is still on the first cell, before any other key,
// replaces the whole field: the operator types a new value over the one shown. Once the cursor
// was moved (or anything erased), typing edits in place.
//
// Kinds:
//   Text    any character (letters upper-cased when `upperCase`)
//   Digits  0-9 only; the field is a number: when it ends, its digits stand right-aligned with
//           leading zeros ("5" in five cells is "00005"); a field left without a digit stays
//           as it is (blank stays blank)
//   Amount  a signed amount with two decimals, typed as "1234.56", "-12.5", "12-" or "1,234";
//           an edit that would leave no readable amount is refused, so the text always reads
//           (parseAmount) when the field ends
//   NoEcho  any character, nothing shown: the cells keep what they showed (passwords)
//
// A field with `moveOnWhenFull` ends by itself, as if Enter were pressed, when a character is
// typed into its last cell: one group of digits of a longer number (a zip code's five and four)
// moves on to the next group without an Enter between.
//
// When the field ends, its cells keep the text with the attributes they had before the accept
// (NoEcho: the cells are left as they were). The caller redisplays the value in its own format.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/screen.h"
#include "platform/terminal.h"

namespace qrv {

struct Env;

enum class AcceptKind : std::uint8_t { Text, Digits, Amount, NoEcho };

struct FieldPlace {
  int llcc = 0;    // the first cell, LLCC counted from 1; 0: right after the last display
  int length = 1;  // cells
  AcceptKind kind = AcceptKind::Text;
  bool upperCase = false;              // letters are upper-cased as typed
  unsigned char attr = attrs::kInput;  // shown while the field is accepted
  int integerDigits = 9;               // Amount: digits allowed before the point
  bool moveOnWhenFull = false;         // typing into the last cell ends the field (Enter)
};

// Accepts `value` (cut or padded to the field's length) and answers the key number that ended
// the accept; `value` holds the field as it then stands, `length` characters. `beepDuration`
// is the length of the refusal beep in milliseconds.
int acceptField(Screen& screen, Terminal& terminal, const FieldPlace& place, std::string& value,
                int beepDuration = 50);
// The same on a program's screen and terminal, beeping for env.beepLength.
int acceptField(Env& env, const FieldPlace& place, std::string& value);

// An amount field: shows `cents` as amountText (blank for zero), accepts it, and stores the
// amount read back in `cents`.
int acceptAmount(Env& env, const FieldPlace& place, std::int64_t& cents);
int acceptAmount(Screen& screen, Terminal& terminal, const FieldPlace& place, std::int64_t& cents,
                 int beepDuration = 50);

// The text of an amount field in cents: spaces ignored, commas ignored in the whole part, one
// '-' first or last, at most one '.', at most two decimals, at most `integerDigits` digits before
// the point. Blank, "-" and "." read as zero. nullopt when the text does not read.
std::optional<std::int64_t> parseAmount(std::string_view text, int integerDigits = 16);
// Cents as plain text for an amount field: "1234.56", "-0.05", "12.00".
std::string amountText(std::int64_t cents);

// The digits of a text right-aligned in `length` cells with leading zeros, other characters
// dropped ("12 " in 3 is "012"); the leftmost digits go when there are more than `length`.
std::string rightAlignedDigits(std::string_view text, int length);

// Upper-cases the ASCII letters of a field.
std::string upperCase(std::string_view text);

}  // namespace qrv
