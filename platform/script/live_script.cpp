/*
 * Parses with parse_script(), passes its error on, and turns the first snapshot item into the same
 * kind of error.
 */
#include "platform/script/live_script.h"

std::variant<KeyScript, ScriptError> parse_live_script(std::string_view script) {
    auto parsed = parse_script(script);
    if (const ScriptError* error = std::get_if<ScriptError>(&parsed)) {
        return *error;
    }
    KeyScript& items = std::get<KeyScript>(parsed);
    for (const ScriptItem& item : items.items()) {
        if (item.kind == ScriptItem::Kind::shot) {
            return ScriptError{item.position, items.describe(item),
                               "{SHOT} writes pictures for the render tool only"};
        }
    }
    // A plain return would copy the script, as items is a reference.
    return std::move(items);
}
