/*
 * Builds the command-line option whose handler turns the given word into a Scaling value or
 * returns the message refusing it.
 */
#include "platform/window_options/scaling_option.h"
#include "platform/common/message_text.h"
#include "text/edition.h"
#include "text/messages.h"

CommandOption scaling_option(Scaling& scaling) {
    // The handler holds `scaling` by reference, so the variable must outlive the option.
    return {"--scaling", "MODE",
            "fill: the picture as large as fits (the default), exact: at whole scales",
            [&scaling](const std::string& value) -> std::optional<std::string> {
                if (value == "fill") {
                    scaling = Scaling::fill;
                } else if (value == "exact") {
                    scaling = Scaling::exact;
                } else {
                    return fill(edition().messages.value_scaling, {quoted_text(value)});
                }
                return std::nullopt;
            }};
}
