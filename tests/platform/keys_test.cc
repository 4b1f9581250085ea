/*
 * Checks the byte-stream key decoder against escape sequences from several terminal types, along
 * with its handling of Esc, split reads and unknown sequences. It also checks the key-number
 * mapping, that names read back as the same key, and key script parsing. The decode helper feeds a
 * whole string to a fresh decoder, optionally flushes it, and then drains next() until it is
 * empty. Flushing stands for the Esc delay having run out, so a trailing lone Esc or an unfinished
 * sequence is settled rather than held. Each parameterised case expects exactly one key from its
 * bytes.
 */
#include "platform/keys.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/scripted_terminal.h"

namespace qrv {
namespace {

// With flush=false, a trailing Esc or unfinished sequence stays held in the decoder and yields no
// key. The order feed, flush, then next is what lets a flushed lone Esc come out as kEsc.
std::vector<Key> decode(std::string_view bytes, bool flush = true) {
  KeyDecoder decoder;
  decoder.feed(bytes);
  if (flush) decoder.flush();
  std::vector<Key> out;
  while (auto key = decoder.next()) out.push_back(*key);
  return out;
}

// The terminal field only labels failure messages; only bytes and key are checked.
struct SequenceCase {
  const char* terminal;
  const char* bytes;
  Key key;
};

class KeySequence : public testing::TestWithParam<SequenceCase> {};

// Compares by keyName rather than by Key equality, so a failure prints readable names. The size
// assertion comes first so keys[0] is never read from an empty vector.
TEST_P(KeySequence, DecodesToThePcKey) {
  const SequenceCase& c = GetParam();
  std::vector<Key> keys = decode(c.bytes);
  ASSERT_EQ(keys.size(), 1u) << c.terminal << " " << keyName(c.key);
  EXPECT_EQ(keyName(keys[0]), keyName(c.key)) << c.terminal;
}

// One key can arrive in several byte forms: Up comes from "\x1b[A", from "\x1bOA" and from
// "\x1b[1;5A". That last form still gives plain Up, while "\x1b[15;2~" keeps its modifier as
// Shift-F5. An Esc placed before a whole sequence turns F6 into Alt-F6, and a multibyte UTF-8
// character gives a single character key.
INSTANTIATE_TEST_SUITE_P(
    Terminals, KeySequence,
    testing::Values(
        // xterm (and tmux, which sends the same)
        SequenceCase{"xterm", "\x1bOP", keys::kF1}, SequenceCase{"xterm", "\x1bOQ", keys::kF2},
        SequenceCase{"xterm", "\x1bOR", keys::kF3}, SequenceCase{"xterm", "\x1bOS", keys::kF4},
        SequenceCase{"xterm", "\x1b[15~", keys::kF5}, SequenceCase{"xterm", "\x1b[17~", keys::kF6},
        SequenceCase{"xterm", "\x1b[18~", keys::kF7}, SequenceCase{"xterm", "\x1b[19~", keys::kF8},
        SequenceCase{"xterm", "\x1b[20~", keys::kF9}, SequenceCase{"xterm", "\x1b[21~", keys::kF10},
        SequenceCase{"xterm", "\x1b[15;2~", keys::kShiftF5},
        SequenceCase{"xterm", "\x1b[17;3~", keys::kAltF6},
        SequenceCase{"xterm", "\x1b[18;3~", keys::kAltF7},
        SequenceCase{"xterm", "\x1b[1;2P", Key::extended(84)},  // Shift-F1
        SequenceCase{"xterm", "\x1b[A", keys::kUp}, SequenceCase{"xterm", "\x1b[B", keys::kDown},
        SequenceCase{"xterm", "\x1b[C", keys::kRight}, SequenceCase{"xterm", "\x1b[D", keys::kLeft},
        SequenceCase{"xterm app mode", "\x1bOA", keys::kUp},
        SequenceCase{"xterm app mode", "\x1bOH", keys::kHome},
        SequenceCase{"xterm", "\x1b[H", keys::kHome}, SequenceCase{"xterm", "\x1b[F", keys::kEnd},
        SequenceCase{"xterm", "\x1b[5~", keys::kPgUp},
        SequenceCase{"xterm", "\x1b[6~", keys::kPgDn},
        SequenceCase{"xterm", "\x1b[2~", keys::kInsert},
        SequenceCase{"xterm", "\x1b[3~", keys::kDelete},
        SequenceCase{"xterm", "\x1b[Z", keys::kShiftTab},
        SequenceCase{"xterm", "\x1b[1;5A", keys::kUp},
        // tmux
        SequenceCase{"tmux", "\x1b[1~", keys::kHome}, SequenceCase{"tmux", "\x1b[4~", keys::kEnd},
        // the Linux console
        SequenceCase{"linux", "\x1b[[A", keys::kF1}, SequenceCase{"linux", "\x1b[[E", keys::kF5},
        SequenceCase{"linux", "\x1b[31~", keys::kShiftF5},
        SequenceCase{"linux", "\x1b[25~", Key::extended(84)},  // Shift-F1
        SequenceCase{"linux", "\x1b[34~", Key::extended(91)},  // Shift-F8
        // rxvt
        SequenceCase{"rxvt", "\x1b[11~", keys::kF1}, SequenceCase{"rxvt", "\x1b[7~", keys::kHome},
        SequenceCase{"rxvt", "\x1b[8~", keys::kEnd},
        // Alt sent as an Esc before the key's sequence
        SequenceCase{"meta", "\x1b\x1b[17~", keys::kAltF6},
        // plain bytes
        SequenceCase{"any", "\r", keys::kEnter}, SequenceCase{"any", "\n", keys::kEnter},
        SequenceCase{"any", "\x7f", keys::kBackspace},
        SequenceCase{"any", "\x08", keys::kBackspace}, SequenceCase{"any", "\t", keys::kTab},
        SequenceCase{"any", "\x1b", keys::kEsc},
        SequenceCase{"utf-8", "\xc3\xa9", Key::character(130)},        // é
        SequenceCase{"utf-8", "\xe2\x95\x90", Key::character(205)}));  // ═

// Two Escs in a row are not merged into one Alt key; each is its own kEsc. This differs from the
// meta case, where the second Esc begins a full sequence.
TEST(KeyDecoder, EscEscIsTwoEscapes) {
  std::vector<Key> keys = decode("\x1b\x1b");
  ASSERT_EQ(keys.size(), 2u);
  EXPECT_EQ(keys[0], keys::kEsc);
  EXPECT_EQ(keys[1], keys::kEsc);
}

// Esc followed by a plain letter gives back both keys, not one Alt-modified letter.
TEST(KeyDecoder, EscFollowedByALetterIsEscThenTheLetter) {
  std::vector<Key> keys = decode("\x1bx");
  ASSERT_EQ(keys.size(), 2u);
  EXPECT_EQ(keys[0], keys::kEsc);
  EXPECT_EQ(keys[1], Key::character('x'));
}

// Without a flush, a lone Esc could still be the start of a sequence, so next() gives nothing
// while pending() reports the held byte.
TEST(KeyDecoder, ALoneEscWaitsForTheDelayThenIsEsc) {
  KeyDecoder decoder;
  decoder.feed("\x1b");
  EXPECT_FALSE(decoder.next());
  EXPECT_TRUE(decoder.pending());
  decoder.flush();
  EXPECT_EQ(decoder.next(), keys::kEsc);
}

// The first feed stops after "\x1b[1", so nothing comes out. The second feed completes
// "\x1b[15;2~" and leaves "A" as a separate key after it.
TEST(KeyDecoder, SequencesSplitAcrossReadsStillDecode) {
  KeyDecoder decoder;
  decoder.feed("\x1b[1");
  EXPECT_FALSE(decoder.next());
  decoder.feed("5;2~A");
  EXPECT_EQ(decoder.next(), keys::kShiftF5);
  EXPECT_EQ(decoder.next(), Key::character('A'));
}

// Both "\x1b[99~" and "\x1b[200x" are read through to their final byte and thrown away. No stray
// '9', '~' or 'x' leaks out as a character, so only Z remains.
TEST(KeyDecoder, UnknownSequencesAreDroppedWhole) {
  std::vector<Key> keys = decode("\x1b[99~\x1b[200xZ");
  ASSERT_EQ(keys.size(), 1u);
  EXPECT_EQ(keys[0], Key::character('Z'));
}

// Flush throws away the incomplete "\x1b[15" rather than turning its bytes into Esc plus
// characters.
TEST(KeyDecoder, AnUnfinishedSequenceIsDroppedOnFlush) { EXPECT_TRUE(decode("\x1b[15").empty()); }

// Enter gives 0, Esc 1, F1 to F10 give 2 to 11, and Shift-F5 gives 16. Tab and Down share 38, and
// Up and Shift-Tab share 99. Keys with no number, F11 among them, give an empty optional.
TEST(KeyNumber, TheKeysThatEndAField) {
  struct {
    Key key;
    std::optional<int> number;
  } cases[] = {
      {keys::kEnter, 0},  {keys::kEsc, 1},           {keys::kF1, 2},         {keys::kF5, 6},
      {keys::kF10, 11},   {keys::kShiftF5, 16},      {keys::kTab, 38},       {keys::kDown, 38},
      {keys::kUp, 99},    {keys::kShiftTab, 99},     {keys::kLeft, {}},      {keys::kPgDn, {}},
      {keys::kAltF6, {}}, {Key::character('a'), {}}, {keys::kBackspace, {}}, {keys::kF11, {}},
  };
  for (const auto& c : cases) EXPECT_EQ(keyNumberOf(c.key), c.number) << keyName(c.key);
}

// Every character and extended code from 1 to 255 must come back unchanged through keyName and
// then keyFromName; code 0 is not tried. A name with an unknown modifier gives no key.
TEST(KeyName, NamesReadBackAsTheSameKey) {
  for (int ch = 1; ch < 256; ++ch) {
    Key key = Key::character(static_cast<unsigned char>(ch));
    EXPECT_EQ(keyFromName(keyName(key)), key) << ch << " " << keyName(key);
  }
  for (int scan = 1; scan < 256; ++scan) {
    Key key = Key::extended(static_cast<unsigned char>(scan));
    EXPECT_EQ(keyFromName(keyName(key)), key) << scan << " " << keyName(key);
  }
  EXPECT_EQ(keyName(keys::kAltF6), "Alt-F6");
  EXPECT_EQ(keyName(keys::kShiftF5), "Shift-F5");
  EXPECT_EQ(keyName(Key::character('a')), "a");
  EXPECT_FALSE(keyFromName("Hyper-F5"));
}

// Only index 6, the Esc right after {Waiting}, is expected to be marked waiting. So {Waiting}
// marks the key that follows it and adds no key of its own. A brace left unclosed, or an unknown
// name, throws invalid_argument.
TEST(KeyScript, NamedKeysBracesAndWaitingKeys) {
  std::vector<ScriptedKey> keys = parseKeyScript("Ab{Enter}{{}{F5}{Waiting}{Esc}{Alt-F7}é");
  std::vector<Key> expected = {Key::character('A'), Key::character('b'), keys::kEnter,
                               Key::character('{'), Key::character('}'), keys::kF5,
                               keys::kEsc,          keys::kAltF7,        Key::character(130)};
  ASSERT_EQ(keys.size(), expected.size());
  for (std::size_t i = 0; i < keys.size(); ++i) {
    EXPECT_EQ(keys[i].key, expected[i]) << i;
    EXPECT_EQ(keys[i].waiting, i == 6) << i;
  }
  EXPECT_THROW(parseKeyScript("{Enter"), std::invalid_argument);
  EXPECT_THROW(parseKeyScript("{Foo}"), std::invalid_argument);
}

}  // namespace
}  // namespace qrv
