/*
 * Two linear searches over the shared key table, one by script name and one by browser name, both
 * matching case exactly; apart from them, a decoder that reads one character per call and leaves
 * stepping by the returned length to its caller.
 */
#include "platform/common/key_vocabulary.h"

std::optional<std::string_view> scan_code_key_named(std::string_view script_name) {
    for (const ScanCodeKey& entry : scan_code_keys) {
        if (entry.script_name == script_name) {
            return entry.key;
        }
    }
    return std::nullopt;
}

std::optional<std::string_view> scan_code_key_of_web_name(std::string_view web_name) {
    for (const ScanCodeKey& entry : scan_code_keys) {
        if (entry.web_name == web_name) {
            return entry.key;
        }
    }
    return std::nullopt;
}

Utf8Character decode_utf8(std::string_view text, std::size_t at, Utf8Strictness strictness) {
    const auto lead = static_cast<unsigned char>(text[at]);
    if (lead < 0x80) {
        return {lead, 1};
    }
    std::size_t continuation = 0;
    char32_t code_point = 0;
    char32_t least = 0; // shorter forms of a code point are not UTF-8
    // The lead byte's high bits give the sequence length, its low bits the top of the value: 0xE2
    // 0x82 0xAC goes 0x2, 0x82, 0x20AC.
    if ((lead & 0xE0) == 0xC0) {
        continuation = 1, code_point = lead & 0x1F, least = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        continuation = 2, code_point = lead & 0x0F, least = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        continuation = 3, code_point = lead & 0x07, least = 0x10000;
    } else {
        return {};
    }
    // The remaining bytes include the lead, so equality is already one too few; checked before the
    // loop reads ahead.
    if (text.size() - at <= continuation) {
        return {};
    }
    for (std::size_t i = 1; i <= continuation; ++i) {
        const auto byte = static_cast<unsigned char>(text[at + i]);
        if ((byte & 0xC0) != 0x80) {
            return {};
        }
        code_point = (code_point << 6) | (byte & 0x3F);
    }
    // 0xC0 0x80 decodes to 0, below its least of 0x80: refused here, but accepted with length 2
    // when lenient.
    if (strictness == Utf8Strictness::strict && (code_point < least || code_point > 0x10FFFF ||
                                                 (code_point >= 0xD800 && code_point <= 0xDFFF))) {
        return {};
    }
    return {code_point, continuation + 1};
}
