#include "platform/script/key_script.h"
#include "platform/common/key_vocabulary.h"
#include "platform/common/message_text.h"
#include "services/cp437.h"
#include "services/service_state.h"
#include "text/edition.h"
#include "text/messages.h"

#include <algorithm>
#include <array>
#include <limits>

namespace {

// Keys typed by name: plain characters, and special keys as code 0 plus the PC scan code.
struct NamedKey {
    std::string_view name;
    std::string_view key;
};

// The keys that are plain characters come first, then those with a scan code, in the order of
// their table.
constexpr NamedKey plain_named_keys[] = {
    {"ENTER", "\r"}, {"BKSP", "\b"}, {"ESC", "\x1b"}, {"TAB", "\t"}, {"SPACE", " "},
};
// A key's place in this array is the code that the store keeps for it.
constexpr auto named_keys = [] {
    std::array<NamedKey, std::size(plain_named_keys) + scan_code_keys.size()> all{};
    auto next = std::copy(std::begin(plain_named_keys), std::end(plain_named_keys), all.begin());
    for (const ScanCodeKey& entry : scan_code_keys) {
        *next++ = {entry.script_name, entry.key};
    }
    return all;
}();
// A code has to fit in one byte, so with the two brace codes behind them at most 254 names can
// stand in the table.
constexpr std::uint8_t named_key_count = std::size(named_keys);
// Two more keys are written in a way of their own: "{{" and, inside an item, "}}".
constexpr std::uint8_t open_brace_code = named_key_count;
constexpr std::uint8_t close_brace_code = named_key_count + 1;

// The names of the items that are not keys.
bool is_item_name(std::string_view name) {
    // Lets parse_ahead tell an item that may not stand inside it from a misspelt key name. A new
    // kind of item needs its name here as well as in parse_item.
    return name == "WAIT" || name == "AHEAD" || name == "SHOT" || name == "BREAK";
}

// The match is exact, case included: "enter" is no key name.
std::optional<std::uint8_t> named_key(std::string_view name) {
    for (std::uint8_t code = 0; code < named_key_count; ++code) {
        if (named_keys[code].name == name) {
            return code;
        }
    }
    return std::nullopt;
}

// In the store a key is one byte, the code page 437 byte of a plain character (never 0), or
// byte 0 and the code of a key written another way: these are its key, how it is written and
// how many characters that takes.
std::string_view written_key_value(std::uint8_t code) {
    // The brace codes lie past the end of named_keys, so they are ruled out before the array is
    // indexed.
    return code == open_brace_code ? "{" : code == close_brace_code ? "}" : named_keys[code].key;
}

std::string written_key_text(std::uint8_t code) {
    return code == open_brace_code    ? "{{"
           : code == close_brace_code ? "}}"
                                      : std::string("{").append(named_keys[code].name).append("}");
}

} // namespace

class ScriptParser {
  public:
    explicit ScriptParser(std::string_view text) : m_text(text) {}

    std::variant<KeyScript, ScriptError> parse() {
        if (m_text.size() > longest_script_bytes) {
            // Where the limit is passed: the character that does not fit whole.
            std::size_t cut = longest_script_bytes;
            while (cut > 0 && (static_cast<unsigned char>(m_text[cut]) & 0xC0) == 0x80) {
                --cut;
            }
            return ScriptError{position_of(cut), quoted_text(m_text.substr(cut)),
                               fill(edition().messages.script_too_long,
                                    {std::to_string(longest_script_bytes >> 20)})};
        }
        // Parsed twice: first to count the items, then into a list of that length, so that the
        // items are held once, never in a list grown to twice what they need.
        m_counting = true;
        parse_items();
        if (m_error) {
            return *m_error;
        }
        m_counting = false;
        m_script.m_items.reserve(m_counted_items);
        // No key or name takes more room in the store than it takes in the script.
        m_script.m_store.reserve(m_text.size());
        parse_items();
        return std::move(m_script);
    }

  private:
    void parse_items() {
        m_at = 0;
        m_run_open = false;
        while (m_at < m_text.size() && !m_error) {
            parse_item();
        }
    }

    // The character position (from 1) of a byte of the script; scans on from the last answer.
    std::uint64_t position_of(std::size_t byte) {
        // A byte before the last answer makes the count start again from 0. Items ask in rising
        // order, so a parse does not count the same text over and over. In "é{WAIT 1}" the '{' is
        // byte 2 but position 2 as well, since the two bytes of 'é' are one character.
        if (byte < m_counted_bytes) {
            m_counted_bytes = 0;
            m_counted_characters = 0;
        }
        while (m_counted_bytes < byte) {
            m_counted_bytes += decode_utf8(m_text, m_counted_bytes, Utf8Strictness::strict).length;
            ++m_counted_characters;
        }
        return m_counted_characters + 1;
    }

    // The item starting at `open` as written, up to its '}', as a message quotes it.
    std::string quoted_item(std::size_t open) const {
        // The search stops at the first '}', which in {AHEAD a{ENTER}b} is the one of {ENTER};
        // where parse_ahead knows the item's real end it calls quoted_span itself.
        const std::size_t close = m_text.find('}', open);
        return quoted_span(open, close == std::string_view::npos ? m_text.size() : close + 1);
    }

    // The script from `open` to `end`, as a message quotes it.
    std::string quoted_span(std::size_t open, std::size_t end) const {
        return quoted_text(m_text.substr(open, end - open));
    }

    void fail(std::size_t byte, std::string item, std::string reason) {
        // The first mistake stays; a later call changes nothing.
        if (!m_error) {
            m_error = ScriptError{position_of(byte), std::move(item), std::move(reason)};
        }
    }
    // A mistake inside the item that starts at `open` is placed where the item starts, as the
    // item is quoted from there.
    void fail_in_item(std::size_t open, std::string message) {
        fail(open, quoted_item(open), std::move(message));
    }

    // The code page 437 byte of the plain character at `at`, moving `at` past it; nothing after
    // an error.
    std::optional<unsigned char> read_character(std::size_t& at) {
        const Utf8Character character = decode_utf8(m_text, at, Utf8Strictness::strict);
        if (!character.code_point) {
            fail(at, byte_text(static_cast<unsigned char>(m_text[at])),
                 edition().messages.script_bad_byte);
            return std::nullopt;
        }
        const char32_t code_point = *character.code_point;
        if (code_point < 0x20 || code_point == 0x7F) {
            fail(at, code_point_text(code_point), edition().messages.script_control_character);
            return std::nullopt;
        }
        const std::optional<unsigned char> byte = unicode_to_cp437(code_point);
        if (!byte) {
            fail(at, shown_text(m_text.substr(at, character.length)),
                 fill(edition().messages.script_outside_code_page, {code_point_text(code_point)}));
            return std::nullopt;
        }
        at += character.length;
        return byte;
    }

    // The name after a '{' at `open`: the characters up to a blank or '}'.
    std::string_view read_name(std::size_t open) const {
        // A '{' does not end a name: "{EN{TAB}" asks for the name "EN{TAB". A name that nothing
        // ends runs to the end of the text, so callers must check the index behind it before they
        // read there.
        std::size_t end = open + 1;
        while (end < m_text.size() && m_text[end] != ' ' && m_text[end] != '}') {
            ++end;
        }
        return m_text.substr(open + 1, end - open - 1);
    }

    void unknown_name(std::size_t open, std::string_view name) {
        fail_in_item(open, name.empty()
                               ? std::string(edition().messages.script_needs_name)
                               : fill(edition().messages.script_unknown_name, {quoted_text(name)}));
    }

    // A named key at `open` ("{ENTER}"); moves `at` past it. Nothing after an error.
    std::optional<std::uint8_t> read_named_key(std::size_t& at) {
        const std::size_t open = at;
        const std::string_view name = read_name(open);
        const std::size_t after = open + 1 + name.size();
        const std::optional<std::uint8_t> key = named_key(name);
        if (after >= m_text.size()) {
            fail_in_item(open, edition().messages.script_unclosed);
        } else if (!key) {
            unknown_name(open, name);
        } else if (m_text[after] != '}') {
            fail_in_item(open, fill(edition().messages.script_no_argument, {name}));
        } else {
            at = after + 1;
            return key;
        }
        return std::nullopt;
    }

    ScriptItem& add(ScriptItem::Kind kind, std::size_t open) {
        m_run_open = false;
        ++m_counted_items;
        ScriptItem& item = m_counting ? (m_scratch = {}) : m_script.m_items.emplace_back();
        item.kind = kind;
        // Both fit: the script is no longer than longest_script_bytes.
        item.position = static_cast<std::uint32_t>(position_of(open));
        item.data = static_cast<std::uint32_t>(m_script.m_store.size());
        return item;
    }

    ScriptItem& last_item() { return m_counting ? m_scratch : m_script.m_items.back(); }
    void store(std::string_view bytes) {
        if (!m_counting) {
            m_script.m_store += bytes;
        }
    }
    void store_plain(unsigned char byte) {
        store(std::string_view(reinterpret_cast<const char*>(&byte), 1));
    }
    void store_written(std::uint8_t code) {
        const char written[2] = {'\0', static_cast<char>(code)};
        store(std::string_view(written, 2));
    }

    // A key joins the run of keys before it: the key items that follow each other are one.
    void begin_key(std::size_t open) {
        if (!m_run_open || last_item().count == std::numeric_limits<std::uint32_t>::max()) {
            add(ScriptItem::Kind::keys, open);
            m_run_open = true;
        }
        ++last_item().count;
    }

    void parse_item() {
        const std::size_t open = m_at;
        if (m_text[open] != '{') {
            if (std::optional<unsigned char> byte = read_character(m_at)) {
                begin_key(open);
                store_plain(*byte);
            }
            return;
        }
        if (open + 1 < m_text.size() && m_text[open + 1] == '{') {
            begin_key(open);
            store_written(open_brace_code);
            m_at += 2;
            return;
        }
        const std::string_view name = read_name(open);
        const std::size_t after = open + 1 + name.size();
        if (named_key(name)) {
            if (std::optional<std::uint8_t> code = read_named_key(m_at)) {
                begin_key(open);
                store_written(*code);
            }
        } else if (after >= m_text.size()) {
            fail_in_item(open, edition().messages.script_unclosed);
        } else if (name == "BREAK") {
            if (m_text[after] != '}') {
                fail_in_item(open, fill(edition().messages.script_no_argument, {"BREAK"}));
                return;
            }
            add(ScriptItem::Kind::press_break, open);
            m_at = after + 1;
        } else if (name == "AHEAD") {
            parse_ahead(open, after);
        } else if (name == "WAIT" || name == "SHOT") {
            parse_argument_item(open, name, after);
        } else {
            unknown_name(open, name);
        }
    }

    // {WAIT seconds} and {SHOT name}.
    void parse_argument_item(std::size_t open, std::string_view name, std::size_t after) {
        const std::size_t close = m_text.find('}', after);
        if (close == std::string_view::npos) {
            fail_in_item(open, edition().messages.script_unclosed);
            return;
        }
        const std::size_t argument = std::min(after + 1, close);
        const std::string_view text = m_text.substr(argument, close - argument);
        if (name == "WAIT") {
            std::optional<std::int64_t> wait_us = parse_decimal_seconds(text, longest_wait_seconds);
            if (!wait_us) {
                fail_in_item(open, fill(edition().messages.script_wait_seconds,
                                        {std::to_string(longest_wait_seconds)}));
                return;
            }
            ScriptItem& item = add(ScriptItem::Kind::wait, open);
            item.data = static_cast<std::uint32_t>(*wait_us);
            item.count = static_cast<std::uint32_t>(*wait_us >> 32);
        } else if (text.empty()) {
            fail_in_item(open, edition().messages.script_shot_needs_name);
            return;
        } else if (text.size() > longest_shot_name) {
            fail_in_item(open, fill(edition().messages.script_shot_name_length,
                                    {std::to_string(longest_shot_name)}));
            return;
        } else if (!is_safe_shot_name(text)) {
            fail_in_item(open, edition().messages.script_shot_name_characters);
            return;
        } else {
            ScriptItem& item = add(ScriptItem::Kind::shot, open);
            item.count = static_cast<std::uint32_t>(text.size());
            store(text);
        }
        m_at = close + 1;
    }

    // {AHEAD text}: the text's keys as in the script itself, with "}}" for '}', up to the '}'.
    void parse_ahead(std::size_t open, std::size_t after) {
        const std::size_t store_before = m_script.m_store.size();
        std::uint64_t count = 0;
        std::size_t at = after + (m_text[after] == ' ' ? 1 : 0);
        while (at < m_text.size()) {
            if (m_text[at] == '}') {
                if (at + 1 >= m_text.size() || m_text[at + 1] != '}') {
                    break;
                }
                store_written(close_brace_code);
                at += 2;
            } else if (m_text[at] == '{' && at + 1 < m_text.size() && m_text[at + 1] == '{') {
                store_written(open_brace_code);
                at += 2;
            } else if (m_text[at] == '{') {
                if (is_item_name(read_name(at))) {
                    fail_in_item(at, fill(edition().messages.script_inside_ahead,
                                          {"{" + std::string(read_name(at)) + "}"}));
                    break;
                }
                std::optional<std::uint8_t> code = read_named_key(at);
                if (!code) {
                    break;
                }
                store_written(*code);
            } else if (std::optional<unsigned char> byte = read_character(at)) {
                store_plain(*byte);
            } else {
                break;
            }
            if (++count > std::numeric_limits<std::uint32_t>::max()) {
                fail_in_item(open, edition().messages.script_ahead_too_long);
                break;
            }
        }
        if (!m_error && at >= m_text.size()) {
            fail_in_item(open, edition().messages.script_ahead_unclosed);
        } else if (!m_error && count == 0) {
            fail_in_item(open, edition().messages.script_ahead_needs_text);
        } else if (!m_error && count > key_queue_capacity) {
            // The program's queue would drop the rest without a word.
            fail(open, quoted_span(open, at + 1),
                 fill(edition().messages.script_ahead_too_many,
                      {std::to_string(key_queue_capacity), std::to_string(count)}));
        }
        if (m_error) {
            return; // the whole script is refused
        }
        ScriptItem& item = add(ScriptItem::Kind::ahead, open);
        item.data = static_cast<std::uint32_t>(store_before);
        item.count = static_cast<std::uint32_t>(count);
        m_at = at + 1;
    }

    std::string_view m_text;
    std::size_t m_at = 0;
    std::size_t m_counted_bytes = 0;
    std::uint64_t m_counted_characters = 0;
    bool m_run_open = false; // the last item is a run of keys
    // The first pass only counts the items, each made in m_scratch.
    bool m_counting = false;
    std::size_t m_counted_items = 0;
    ScriptItem m_scratch;
    KeyScript m_script;
    std::optional<ScriptError> m_error;
};

// Only for runs of keys and ahead items, as the `data` of a wait is a time and that of a shot
// leads to a name.
KeyCursor KeyScript::first_key(const ScriptItem& item) {
    return {0, item.data, item.position};
}

// The cursor must stand on a key, not behind the item's last one. The view of a plain character
// points into this script's store, so it must not outlive the script.
std::string_view KeyScript::key(const KeyCursor& cursor) const {
    if (m_store[cursor.byte] != '\0') {
        return std::string_view(m_store).substr(cursor.byte, 1);
    }
    return written_key_value(static_cast<std::uint8_t>(m_store[cursor.byte + 1]));
}

void KeyScript::next(KeyCursor& cursor) const {
    ++cursor.index;
    // A plain character is one byte in the store and one position in the script, however many
    // bytes it took there as UTF-8.
    if (m_store[cursor.byte] != '\0') {
        ++cursor.byte;
        ++cursor.position;
        return;
    }
    const auto code = static_cast<std::uint8_t>(m_store[cursor.byte + 1]);
    cursor.byte += 2;
    // A name counts with its two braces: after {ENTER} at position 1 the next key is at 1 + 5 + 2
    // = 8. Either doubled brace counts 2.
    cursor.position += code < named_key_count ? named_keys[code].name.size() + 2 : 2;
}

std::string KeyScript::describe(const KeyCursor& cursor) const {
    const auto byte = static_cast<unsigned char>(m_store[cursor.byte]);
    return byte != 0 ? cp437_to_utf8(byte)
                     : written_key_text(static_cast<std::uint8_t>(m_store[cursor.byte + 1]));
}

std::vector<std::string_view> KeyScript::keys(const ScriptItem& item) const {
    std::vector<std::string_view> keys;
    keys.reserve(item.count);
    for (KeyCursor cursor = first_key(item); cursor.index < item.count; next(cursor)) {
        keys.push_back(key(cursor));
    }
    return keys;
}

std::string_view KeyScript::shot_name(const ScriptItem& item) const {
    return std::string_view(m_store).substr(item.data, item.count);
}

std::string KeyScript::describe(const ScriptItem& item) const {
    switch (item.kind) {
    case ScriptItem::Kind::keys:
        // A run is described by its first key, the one that stands at the item's position.
        return describe(first_key(item));
    case ScriptItem::Kind::ahead: {
        // Only as much as a message quotes.
        std::string text = "{AHEAD ";
        for (KeyCursor cursor = first_key(item);
             cursor.index < item.count && text.size() <= longest_quoted_text; next(cursor)) {
            text += describe(cursor);
        }
        return quoted_text(text + "}");
    }
    case ScriptItem::Kind::press_break:
        return "{BREAK}";
    case ScriptItem::Kind::wait:
        return "{WAIT " + seconds_text(wait_us(item)) + "}";
    case ScriptItem::Kind::shot:
        return quoted_text("{SHOT " + std::string(shot_name(item).substr(0, longest_quoted_text)) +
                           "}");
    }
    return {};
}

// The named keys are tried first, so a blank is written as {SPACE} and "\r" as {ENTER}. A "}"
// comes out as itself, since outside an item the parser reads it as a plain character.
std::optional<std::string> written_key(std::string_view key) {
    for (std::uint8_t code = 0; code < named_key_count; ++code) {
        if (named_keys[code].key == key) {
            return written_key_text(code);
        }
    }
    if (key == "{") {
        return written_key_text(open_brace_code);
    }
    // An empty key, a lone 0 byte and a key of several bytes that the table does not name have no
    // written form.
    if (key.size() != 1 || key[0] == '\0') {
        return std::nullopt;
    }
    // Every other byte has a character of its own, control bytes too (0x01 is U+263A).
    const std::string text = cp437_to_utf8(static_cast<unsigned char>(key[0]));
    const Utf8Character character = decode_utf8(text, 0, Utf8Strictness::strict);
    // The same limits as in read_character, so that no text is returned which the parser would
    // refuse as a control character.
    if (!character.code_point || *character.code_point < 0x20 || *character.code_point == 0x7F) {
        return std::nullopt;
    }
    return text;
}

std::string_view script_as_written(std::string_view text) {
    if (text.starts_with("\xEF\xBB\xBF")) {
        text.remove_prefix(3);
    }
    if (text.ends_with("\r\n")) {
        text.remove_suffix(2);
    } else if (text.ends_with("\n")) {
        text.remove_suffix(1);
    }
    return text;
}

std::string seconds_text(std::int64_t microseconds) {
    std::string text = std::to_string(microseconds / 1'000'000);
    if (std::int64_t fraction = microseconds % 1'000'000) {
        // Adding 1'000'000 before the first digit is cut off keeps the leading zeros: 1'050'000
        // has the fraction 50'000, which becomes "050000" and then "05", so the text is "1.05".
        // The fraction is not 0 here, so a digit is left after the trimming.
        std::string digits = std::to_string(fraction + 1'000'000).substr(1);
        digits.erase(digits.find_last_not_of('0') + 1);
        text += "." + digits;
    }
    return text;
}

std::string describe(const ScriptError& error) {
    return fill(edition().messages.script_fault,
                {std::to_string(error.position), error.item, error.reason});
}

std::variant<KeyScript, ScriptError> parse_script(std::string_view text) {
    return ScriptParser(text).parse();
}

std::optional<std::int64_t> parse_decimal_seconds(std::string_view text,
                                                  std::int64_t most_seconds) {
    const std::size_t point = text.find('.');
    const std::string_view whole = text.substr(0, point);
    const std::string_view fraction =
        point == std::string_view::npos ? std::string_view{} : text.substr(point + 1);
    auto all_digits = [](std::string_view digits) {
        return std::all_of(digits.begin(), digits.end(),
                           [](char c) { return c >= '0' && c <= '9'; });
    };
    // One side of the point may be empty: "5", "5." and ".5" are numbers, "" and "." are not. A
    // second point falls into the fraction and fails the digit test below, as does a sign on
    // either side.
    if (whole.empty() && fraction.empty()) {
        return std::nullopt;
    }
    if (!all_digits(whole) || !all_digits(fraction)) {
        return std::nullopt;
    }
    std::int64_t seconds = 0;
    for (char digit : whole) {
        seconds = seconds * 10 + (digit - '0');
        // Tested at each digit, so that a long row of digits is refused before `seconds` can
        // overflow.
        if (seconds > most_seconds) {
            return std::nullopt;
        }
    }
    std::int64_t microseconds = 0;
    // Missing digits count as 0, so ".05" gives 050000, which is 50'000 microseconds.
    for (std::size_t at = 0; at < 6; ++at) {
        microseconds = microseconds * 10 + (at < fraction.size() ? fraction[at] - '0' : 0);
    }
    // The seventh digit alone decides the rounding: ".1234565" gives 123'457. ".9999995" gives
    // 1'000'000, which the sum below carries into the seconds.
    if (fraction.size() > 6 && fraction[6] >= '5') {
        ++microseconds;
    }
    const std::int64_t total = seconds * 1'000'000 + microseconds;
    // The whole seconds alone can be at the limit and the fraction still pass it: with at most 10
    // seconds, "10.5" is refused only here.
    if (total > most_seconds * 1'000'000) {
        return std::nullopt;
    }
    return total;
}

bool is_safe_shot_name(std::string_view name) {
    // A leading '-' would make the file's name read as an option to the commands a batch script
    // runs over the snapshots ("rm *.png").
    if (name.empty() || name.front() == '.' || name.front() == '-') {
        return false;
    }
    // A '/' is not among these characters, so a name cannot lead into another folder. Letters
    // outside ASCII are refused as well, as their UTF-8 bytes fall in none of the ranges.
    for (char c : name) {
        bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        bool digit = c >= '0' && c <= '9';
        if (!letter && !digit && c != '-' && c != '_' && c != '.') {
            return false;
        }
    }
    return true;
}
