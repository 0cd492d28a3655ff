// The program in a browser page: one edition, its picture on the page's canvas.

#include "platform/web/page_bridge.h"
#include "platform/web/web_backend.h"
#include "services/service_state.h"
#include "shell/shell.h"
#include "text/edition.h"

int main() {
    std::unique_ptr<WebBackend> web = open_web_backend();
    int status = 0;
    try {
        start_services(*web, edition().break_key_stops);
        run_program();
    } catch (const ProgramExit& exit) {
        status = exit.status;
    }
    web->present_final_frame();
    page_program_ended(status);
    return status;
}
