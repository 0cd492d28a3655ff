// Key scripts: the keys a run types, with pauses, type-ahead, Ctrl+Break and snapshots, written as
// one text ("c50{ENTER}{WAIT 3}{SHOT vault}"). The headless backend and the render tools read
// them; so may any other front end, as this needs nothing but the code page 437 table and the
// size of the program's key queue.
//
// A script is parsed once into a compact list of items: keys that follow each other are one item
// whose keys cost a byte each (two for a key written by name), so a script of millions of keys
// takes less than its own size.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

struct ScriptItem {
    enum class Kind : std::uint8_t {
        keys,        // `count` keys typed one at a time, each once the program took the one before
        ahead,       // `count` keys put into the queue at once
        press_break, // Ctrl+Break
        wait,        // program time passes before the next item
        shot,        // the screen recorded under a name
    };
    // 16 bytes an item, as a script may hold millions: every number fits 32 bits in a script of
    // at most longest_script_bytes, but a pause's microseconds, which take `count` for their
    // upper half (KeyScript::wait_us).
    Kind kind = Kind::keys;
    // keys, ahead: how many keys; shot: the length of the name.
    std::uint32_t count = 0;
    // The character of the script where the item starts, counted from 1.
    std::uint32_t position = 0;
    // wait: the lower half of its microseconds; keys, ahead, shot: where its keys or name start in
    // the script's store.
    std::uint32_t data = 0;
};

// Where a typist stands in the keys of an item: how many are typed, and where the next one is in
// the store and in the script.
struct KeyCursor {
    std::uint32_t index = 0;
    std::uint64_t byte = 0;
    std::uint64_t position = 0;
};

// A parsed script: its items and the keys and names they refer to.
class KeyScript {
  public:
    const std::vector<ScriptItem>& items() const { return m_items; }
    // The keys of a `keys` or `ahead` item one by one: from first_key() on, key() and next()
    // while the cursor's index is below the item's count.
    static KeyCursor first_key(const ScriptItem& item);
    // One code page 437 byte, or byte 0 and a scan code.
    std::string_view key(const KeyCursor& cursor) const;
    void next(KeyCursor& cursor) const;
    // Every key of a `keys` or `ahead` item, in order.
    std::vector<std::string_view> keys(const ScriptItem& item) const;
    // The name of a `shot` item.
    std::string_view shot_name(const ScriptItem& item) const;
    // The pause of a `wait` item.
    static std::int64_t wait_us(const ScriptItem& item) {
        return std::int64_t(std::uint64_t{item.count} << 32 | item.data);
    }
    // How the item, or the key at the cursor, is written in the script ("{WAIT 3}", "x",
    // "{ENTER}"), as a message quotes it (message_text.h); a `keys` item as its first key.
    std::string describe(const ScriptItem& item) const;
    std::string describe(const KeyCursor& cursor) const;

  private:
    friend class ScriptParser;
    std::vector<ScriptItem> m_items;
    std::string m_store;
};

// What is wrong with a script: where (the character, counted from 1 as an editor counts), in
// which item as written (as a message quotes it: cut when long, a character that prints nothing
// shown as "U+0009", a byte that is no UTF-8 as "0xC3"; message_text.h), and why, which repeats
// script text only as quoted.
struct ScriptError {
    std::uint64_t position = 1;
    std::string item;
    std::string reason;
};

// One line for a person: `position 7, item "{WAIT x}": WAIT needs ...`.
std::string describe(const ScriptError& error);

std::variant<KeyScript, ScriptError> parse_script(std::string_view text);

// The longest script that any of the programs reads, from a file, the command line or the page's
// address: a lesson of some hundred keys is a few kB, and a script this long types keys for months
// of program time while its parsed items stay far below the render tool's 64 MB.
inline constexpr std::size_t longest_script_bytes = std::size_t{16} << 20;

// The script as a file, an argument or an address holds it, without the byte order mark that an
// editor may put before it and the one line end (LF or CR LF) that closes its last line: neither
// is one of the keys. Every reader of a script takes its text through this.
std::string_view script_as_written(std::string_view text);

// How a key (one code page 437 byte, or byte 0 and a scan code) is written in a script: "x",
// "{{", "{ENTER}", "\xE2\x94\x82"; nothing for a key the language has no way to write.
std::optional<std::string> written_key(std::string_view key);

// Seconds written as decimal digits with an optional fraction ("2", "0.5", ".25", "3."), at
// most `most_seconds`, as whole microseconds (rounded half up). Nothing else is read: no sign,
// blank, exponent or hexadecimal.
std::optional<std::int64_t> parse_decimal_seconds(std::string_view text, std::int64_t most_seconds);

// Microseconds as seconds are written in a script: "2", "0.5", "0.000001".
std::string seconds_text(std::int64_t microseconds);

// The longest pause a script may ask for; far beyond any run, and safe from overflow.
inline constexpr std::int64_t longest_wait_seconds = 1'000'000'000;

// A snapshot name must be a plain file name in the current directory: letters, digits, '-', '_'
// and '.', starting with neither '.' nor '-'.
bool is_safe_shot_name(std::string_view name);

// The longest snapshot name: "NAME.png" is then the longest name that a folder holds.
inline constexpr std::size_t longest_shot_name = 255 - 4;
