/*
 * Carries the lesson and the recorded keys between the program and the page's SolvardoPage object.
 * page_lesson_script() asks for the script's size, copies the text into a buffer made to fit and
 * parses it; a fault goes back to the page. The other two functions only pass their call on to the
 * page.
 */
#include "platform/web/page_lesson.h"

#include "platform/script/live_script.h"

#include <emscripten/em_js.h>
#include <emscripten/emscripten.h>

#include <string>
#include <variant>

// The script's length in UTF-8 bytes, or -1 when the address holds none. (JavaScript's strict
// comparisons are kept out: the C++ formatter would split them.)
EM_JS(int, page_lesson_script_size, (), {
    const script = SolvardoPage.lessonScript;
    return script == null ? -1 : lengthBytesUTF8(script);
});

EM_JS(void, page_lesson_script_copy, (char* into, int size),
      { stringToUTF8(SolvardoPage.lessonScript, into, size + 1); });

EM_JS(void, page_lesson_fault, (double position, const char* item),
      { SolvardoPage.lessonFault(position, UTF8ToString(item)); });

EM_JS(void, page_lesson_done, (), { SolvardoPage.lessonReady(); });

EM_JS(void, page_address_keys, (const char* script, int lesson_typing),
      { SolvardoPage.keysRecorded(UTF8ToString(script), lesson_typing != 0); });

KeyScript page_lesson_script() {
    const int size = page_lesson_script_size();
    // An empty script has size 0 and is still parsed; only a negative size means none.
    if (size < 0) {
        return {};
    }
    // stringToUTF8 also writes a terminating zero: a script of 5 bytes needs a buffer of 6, and
    // the resize below drops the zero again.
    std::string text(static_cast<std::size_t>(size) + 1, '\0');
    page_lesson_script_copy(text.data(), size);
    text.resize(static_cast<std::size_t>(size));
    auto parsed = parse_live_script(script_as_written(text));
    if (const ScriptError* fault = std::get_if<ScriptError>(&parsed)) {
        page_lesson_fault(static_cast<double>(fault->position), fault->item.c_str());
        return {};
    }
    return std::get<KeyScript>(std::move(parsed));
}

void page_lesson_ready() {
    page_lesson_done();
}

void page_keys_recorded(const std::string& script, bool lesson_typing) {
    page_address_keys(script.c_str(), lesson_typing ? 1 : 0);
}
