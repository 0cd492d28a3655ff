/*
 * Turns a key script into a list of items, or into the first error with its position, and holds
 * the checks for shot names and clock times. parse_script runs a ScriptParser over the text from
 * left to right: parse_item takes one item at the cursor m_at, leaves plain characters and key
 * names to read_key and the text of AHEAD to parse_ahead, and the cursor then moves past what was
 * used. The first failure ends the parse, and the items gathered until then are not returned.
 * parse_clock works apart from the parser.
 */
#include "platform/headless/key_script.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// Keys typed by name: plain characters, and special keys as code 0 plus the PC scan code.
std::optional<std::string> named_key(const std::string& name) {
    struct NamedKey {
        const char* name;
        std::string key;
    };
    // The braces build a string of two characters, so UP is byte 0 followed by 0x48. Taken as a C
    // string it would look empty, so its size has to travel with it.
    auto special = [](unsigned char scan_code) { return std::string{'\0', char(scan_code)}; };
    static const NamedKey keys[] = {
        {"ENTER", "\r"},         {"BKSP", "\b"},          {"ESC", "\x1b"},
        {"TAB", "\t"},           {"SPACE", " "},          {"UP", special(0x48)},
        {"DOWN", special(0x50)}, {"LEFT", special(0x4B)}, {"RIGHT", special(0x4D)},
        {"HOME", special(0x47)}, {"END", special(0x4F)},  {"PGUP", special(0x49)},
        {"PGDN", special(0x51)}, {"INS", special(0x52)},  {"DEL", special(0x53)},
        {"F1", special(0x3B)},   {"F2", special(0x3C)},   {"F3", special(0x3D)},
        {"F4", special(0x3E)},   {"F5", special(0x3F)},   {"F6", special(0x40)},
        {"F7", special(0x41)},   {"F8", special(0x42)},   {"F9", special(0x43)},
        {"F10", special(0x44)},  {"F11", special(0x85)},  {"F12", special(0x86)},
    };
    // The match is exact and in capitals: "enter" finds nothing.
    for (const NamedKey& key : keys) {
        if (name == key.name) {
            return key.key;
        }
    }
    return std::nullopt;
}

// The longest pause a script may ask for; far beyond any run, and safe from overflow.
constexpr double longest_wait_seconds = 1e9;

// Seconds written as digits with an optional fraction ("2", "0.5", ".25", "3.").
std::optional<std::int64_t> parse_seconds(const std::string& text) {
    std::size_t digits = 0;
    std::size_t points = 0;
    for (char c : text) {
        if ((c >= '0' && c <= '9')) {
            ++digits;
        } else if (c == '.') {
            ++points;
        } else {
            return std::nullopt;
        }
    }
    // Refuses an empty text, a lone "." and "1.2.3". Signs, blanks and exponents were already
    // refused in the loop, so strtod sees only digits and at most one point.
    if (digits == 0 || points > 1) {
        return std::nullopt;
    }
    double seconds = std::strtod(text.c_str(), nullptr);
    // A very long row of digits becomes a huge value or infinity and has to stop here, before
    // llround. The largest pause let through is 1e15 microseconds, well within 64 bits; "0.25"
    // gives 250000.
    if (seconds > longest_wait_seconds) {
        return std::nullopt;
    }
    return std::llround(seconds * 1e6);
}

// One pass over one script. A step that succeeds moves m_at forward; one that fails sets m_error
// and leaves m_at alone. The items are moved out at the end, so an object serves for a single
// parse.
class ScriptParser {
  public:
    explicit ScriptParser(const std::string& script) : m_script(script) {}

    std::variant<std::vector<ScriptItem>, ScriptError> parse() {
        // A failed item does not move m_at, so without the test of m_error the loop would meet the
        // same item forever.
        while (m_at < m_script.size() && !m_error) {
            parse_item();
        }
        if (m_error) {
            return *m_error;
        }
        return std::move(m_items);
    }

  private:
    void fail(std::size_t position, std::string message) {
        if (!m_error) {
            m_error = ScriptError{position, std::move(message)};
        }
    }

    // The name after a '{' at `open`: the characters up to a blank or '}'.
    std::string read_name(std::size_t open) {
        std::size_t end = open + 1;
        // Without a blank or '}' the name runs to the end of the script. Callers notice this when
        // the index just after the name equals the script's size.
        while (end < m_script.size() && m_script[end] != ' ' && m_script[end] != '}') {
            ++end;
        }
        return m_script.substr(open + 1, end - open - 1);
    }

    // One key written as a plain character, "{{" or a key name, from `at` on; moves `at` past it.
    // Returns nothing after an error.
    std::optional<std::string> read_key(std::size_t& at) {
        if (m_script[at] != '{') {
            return std::string(1, m_script[at++]);
        }
        if (at + 1 < m_script.size() && m_script[at + 1] == '{') {
            at += 2;
            return "{";
        }
        std::size_t open = at;
        std::string name = read_name(open);
        // For "{ENTER}" at 0 the name has 5 characters, so this is 6, the index of the '}', and
        // the next key starts at 7.
        std::size_t after = open + 1 + name.size();
        if (after >= m_script.size()) {
            fail(open, "'{' without a closing '}'");
            return std::nullopt;
        }
        std::optional<std::string> key = named_key(name);
        if (!key) {
            fail(open, "unknown key name \"" + name + "\"");
            return std::nullopt;
        }
        // The name ended at a blank, as in "{ENTER 3}"; the error points at that blank, not at the
        // '{'.
        if (m_script[after] != '}') {
            fail(after, "\"" + name + "\" takes no argument");
            return std::nullopt;
        }
        at = after + 1;
        return key;
    }

    void parse_item() {
        std::size_t open = m_at;
        bool plain =
            m_script[open] != '{' || (open + 1 < m_script.size() && m_script[open + 1] == '{');
        // "{{" must be told apart before a name is read, since it stands for a typed '{'. The name
        // stays empty for plain characters, and `after` then has no meaning.
        std::string name = plain ? "" : read_name(open);
        std::size_t after = open + 1 + name.size();
        if (plain || named_key(name)) {
            // read_key reads the name again from m_at and moves m_at itself; `open` still holds
            // the start for the item's position.
            if (std::optional<std::string> key = read_key(m_at)) {
                add(ScriptItem::Kind::key, open).keys.push_back(*key);
            }
            return;
        }
        // From here on m_script[after] exists and is a blank or '}'.
        if (after >= m_script.size()) {
            fail(open, "'{' without a closing '}'");
            return;
        }
        if (name == "BREAK") {
            if (m_script[after] != '}') {
                fail(after, "\"BREAK\" takes no argument");
                return;
            }
            add(ScriptItem::Kind::press_break, open);
            m_at = after + 1;
        } else if (name == "AHEAD") {
            parse_ahead(open, after);
        } else if (name == "WAIT" || name == "SHOT") {
            std::size_t argument = after + 1;
            std::size_t close = m_script.find('}', after);
            if (close == std::string::npos) {
                fail(open, "'{' without a closing '}'");
                return;
            }
            // In "{WAIT}" the '}' comes directly after the name, so the argument would start one
            // past it and the length below would wrap around to a huge number. Pulled back to the
            // '}', the text is empty and is refused. In "{WAIT 2}" the argument starts at 6, the
            // '}' is at 7 and the text is "2".
            argument = std::min(argument, close);
            std::string text = m_script.substr(argument, close - argument);
            if (name == "WAIT") {
                std::optional<std::int64_t> wait_us = parse_seconds(text);
                if (!wait_us) {
                    fail(argument, "bad number of seconds \"" + text + "\"");
                    return;
                }
                add(ScriptItem::Kind::wait, open).wait_us = *wait_us;
            } else if (text.empty()) {
                fail(argument, "SHOT needs a name");
                return;
            } else if (!is_safe_shot_name(text)) {
                fail(argument, "unsafe SHOT name \"" + text +
                                   "\" (letters, digits, '-', '_', '.'; not starting with '.')");
                return;
            } else {
                add(ScriptItem::Kind::shot, open).name = text;
            }
            m_at = close + 1;
        } else {
            fail(open, "unknown name \"" + name + "\"");
        }
    }

    // {AHEAD text}: the text's keys as in the script itself, up to the closing '}'.
    void parse_ahead(std::size_t open, std::size_t after) {
        ScriptItem item;
        item.kind = ScriptItem::Kind::ahead;
        item.position = open;
        // Only the one blank after the name is a separator; further blanks are typed as keys.
        std::size_t at = after + (m_script[after] == ' ' ? 1 : 0);
        while (at < m_script.size() && m_script[at] != '}') {
            // A key name inside the text brings its own '}', which read_key consumes, so "{AHEAD
            // a{ENTER}}" gives two keys and ends at the last '}'.
            std::optional<std::string> key = read_key(at);
            if (!key) {
                return;
            }
            item.keys.push_back(*key);
        }
        if (at >= m_script.size()) {
            fail(open, "'{' without a closing '}'");
            return;
        }
        if (item.keys.empty()) {
            fail(at, "AHEAD needs a text");
            return;
        }
        // The item joins the list only once it is complete.
        m_items.push_back(std::move(item));
        m_at = at + 1;
    }

    // Appends an item and returns it for the caller to fill in. The reference holds only until the
    // next item is added, as the vector may then move its contents.
    ScriptItem& add(ScriptItem::Kind kind, std::size_t position) {
        ScriptItem& item = m_items.emplace_back();
        item.kind = kind;
        item.position = position;
        return item;
    }

    // Refers to the caller's string, which must outlive the parser.
    const std::string& m_script;
    std::size_t m_at = 0;
    std::vector<ScriptItem> m_items;
    std::optional<ScriptError> m_error;
};

} // namespace

std::variant<std::vector<ScriptItem>, ScriptError> parse_script(const std::string& keys) {
    return ScriptParser(keys).parse();
}

// Runs the full parse and keeps only the error; nothing returned means that the script is well
// formed.
std::optional<ScriptError> check_script(const std::string& keys) {
    auto parsed = parse_script(keys);
    if (const ScriptError* error = std::get_if<ScriptError>(&parsed)) {
        return *error;
    }
    return std::nullopt;
}

bool is_safe_shot_name(const std::string& name) {
    // Emptiness is tested first because front() needs a character. Refusing a leading '.' also
    // rules out "." and "..".
    if (name.empty() || name.front() == '.') {
        return false;
    }
    for (char c : name) {
        // Plain ASCII ranges do not depend on the locale, and bytes of accented letters fail them.
        // '/' is not in the list either, so a name cannot lead into another directory.
        bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        bool digit = c >= '0' && c <= '9';
        if (!letter && !digit && c != '-' && c != '_' && c != '.') {
            return false;
        }
    }
    return true;
}

std::optional<std::int64_t> parse_clock(const std::string& clock) {
    // With the size fixed at 8, the pairs start at 0, 3 and 6, which is part * 3 below.
    if (clock.size() != 8 || clock[2] != ':' || clock[5] != ':') {
        return std::nullopt;
    }
    int parts[3];
    for (int part = 0; part < 3; ++part) {
        char tens = clock[part * 3];
        char ones = clock[part * 3 + 1];
        if (tens < '0' || tens > '9' || ones < '0' || ones > '9') {
            return std::nullopt;
        }
        parts[part] = (tens - '0') * 10 + (ones - '0');
    }
    if (parts[0] > 23 || parts[1] > 59 || parts[2] > 59) {
        return std::nullopt;
    }
    // "01:02:03" is 3723 seconds, so 3723000000 microseconds. That no longer fits in 32 bits,
    // hence the 64-bit factor; the seconds, at most 86399, fit in an int.
    return ((parts[0] * 60 + parts[1]) * 60 + parts[2]) * std::int64_t{1'000'000};
}
