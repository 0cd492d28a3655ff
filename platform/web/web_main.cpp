// The program in a browser page: one edition, its picture on the page's canvas, and the lesson
// in the page's address typed into it.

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
    if (!lesson.items().empty()) {
        // The prepared screen is shown the moment the lesson is done, cursor or no cursor due.
        lesson_done = [&web] {
            web->present_final_frame();
            page_lesson_ready();
        };
    }
    TypingBackend typing(*web, std::move(lesson), std::move(lesson_done));
    int status = 0;
    try {
        start_services(typing, edition().break_key_stops);
        run_program();
    } catch (const ProgramExit& exit) {
        status = exit.status;
    }
    web->present_final_frame();
    page_program_ended(status);
    return status;
}
