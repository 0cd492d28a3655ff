// The program in a browser page: one edition, its picture on the page's canvas, the lesson in the
// page's address typed into it, and the keys typed written back into the address.

#include "platform/script/live_run.h"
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
    // The address follows the keys, unless the address's own lesson is still being typed.
    LiveRun live(*web, std::move(lesson), std::move(lesson_done), [&live, &lesson_typed] {
        page_keys_recorded(live.recorder().script(),
                           !lesson_typed && !live.typing().user_took_over());
    });
    const int status = live.run(run_program, edition().break_key_stops);
    web->present_final_frame();
    page_program_ended(status);
    return status;
}
