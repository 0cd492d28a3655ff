// The program in a browser page: one edition, its picture on the page's canvas, the lesson in the
// page's address typed into it, and the keys typed written back into the address.

#include "platform/script/key_recorder.h"
#include "platform/script/recording_backend.h"
#include "platform/script/typing_backend.h"
#include "platform/web/page_bridge.h"
#include "platform/web/page_lesson.h"
#include "platform/web/web_backend.h"
#include "services/service_state.h"
#include "shell/shell.h"
#include "text/edition.h"

#include <functional>
#include <utility>

int main() {
    std::unique_ptr<WebBackend> web = open_web_backend();
    KeyScript lesson = page_lesson_script();
    std::function<void()> lesson_done;
    // The keys after it are the user's.
    bool lesson_typed = lesson.items().empty();
    if (!lesson_typed) {
        // The prepared screen is shown the moment the lesson is done, cursor or no cursor due.
        lesson_done = [&web, &lesson_typed] {
            lesson_typed = true;
            web->present_final_frame();
            page_lesson_ready();
        };
    }
    TypingBackend typing(*web, std::move(lesson), std::move(lesson_done));
    KeyRecorder recorder(typing.now_us());
    auto tell_page = [&] {
        page_keys_recorded(recorder.script(), !lesson_typed && !typing.user_took_over());
    };
    RecordingBackend recording(typing, recorder, tell_page, &typing);
    int status = 0;
    try {
        start_services(recording, edition().break_key_stops);
        run_program();
    } catch (const ProgramExit& exit) {
        status = exit.status;
    }
    // The key that ended the program is not part of the way: the address shows the screen before.
    const std::size_t keys_before = recorder.key_count();
    note_program_end(recorder, recording, status);
    if (recorder.key_count() != keys_before) {
        tell_page();
    }
    web->present_final_frame();
    page_program_ended(status);
    return status;
}
