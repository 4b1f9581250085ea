/*
 * Turns a key script into a list of keys, each flagged when {Waiting} came before it, and replays
 * that list. readKey records the screen, calls the optional hook and hands over keys in order
 * until the list is spent. pollKey takes only the next key, and only when it was flagged waiting.
 * Beeps are logged with the count of keys read so far.
 */
#include "platform/scripted_terminal.h"

#include <stdexcept>
#include <string>

#include "platform/program_control.h"

namespace qrv {

std::vector<ScriptedKey> parseKeyScript(std::string_view script) {
  std::vector<ScriptedKey> keys;
  // Set by {Waiting} and cleared by the next key added, so the flag marks exactly one key.
  bool waiting = false;
  auto add = [&](Key key) {
    keys.push_back({key, waiting});
    waiting = false;
  };
  KeyDecoder decoder;
  std::size_t i = 0;
  while (i < script.size()) {
    char c = script[i];
    if (c == '{') {
      if (i + 1 < script.size() && script[i + 1] == '{') {
        add(Key::character('{'));
        i += 2;
        continue;
      }
      std::size_t close = script.find('}', i + 1);
      // "{}}" names the key "}".
      if (close == i + 1 && i + 2 < script.size() && script[i + 2] == '}') close = i + 2;
      if (close == std::string_view::npos)
        throw std::invalid_argument("key script: \"{\" at position " + std::to_string(i + 1) +
                                    " is not closed (type \"{{\" for a brace)");
      std::string_view name = script.substr(i + 1, close - i - 1);
      i = close + 1;
      if (name == "Waiting") {
        waiting = true;
        continue;
      }
      std::optional<Key> key = keyFromName(name);
      if (!key) throw std::invalid_argument("key script: unknown key {" + std::string(name) + "}");
      add(*key);
      continue;
    }
    // A plain character, UTF-8; control characters are taken as they are.
    auto byte = static_cast<unsigned char>(c);
    // Bytes below 0x80, control characters included, become character keys without decoding.
    if (byte < 0x80) {
      add(Key::character(byte));
      ++i;
      continue;
    }
    // The sequence length comes from the lead byte; a continuation or invalid lead byte counts as
    // one byte. The slice is fed and flushed, and it must yield a key or the script is rejected.
    std::size_t length = (byte & 0xE0) == 0xC0   ? 2
                         : (byte & 0xF0) == 0xE0 ? 3
                         : (byte & 0xF8) == 0xF0 ? 4
                                                 : 1;
    decoder.feed(script.substr(i, length));
    decoder.flush();
    std::optional<Key> key = decoder.next();
    if (!key)
      throw std::invalid_argument("key script: bad UTF-8 at position " + std::to_string(i + 1));
    add(*key);
    i += length;
  }
  return keys;
}

ScriptedTerminal::ScriptedTerminal(std::string_view script) : keys_(parseKeyScript(script)) {}

void ScriptedTerminal::addKeys(std::string_view script) {
  for (const ScriptedKey& key : parseKeyScript(script)) keys_.push_back(key);
}

void ScriptedTerminal::show(const Screen& screen) {
  ++shows_;
  lastShown_ = screen;
}

Key ScriptedTerminal::readKey(const Screen& screen) {
  show(screen);
  // The screen is recorded before the check, so lastShown holds the screen that asked for the key
  // the script did not have.
  if (next_ >= keys_.size()) throw RunEnded{0, "keys ran out"};
  Key key = keys_[next_].key;
  if (hook_) hook_(screen, next_ + 1, key);
  ++next_;
  return key;
}

std::optional<Key> ScriptedTerminal::pollKey() {
  if (next_ >= keys_.size() || !keys_[next_].waiting) return std::nullopt;
  return keys_[next_++].key;
}

void ScriptedTerminal::beep(int frequency, int duration) {
  beeps_.push_back(Beep{frequency, duration, next_});
}

}  // namespace qrv
