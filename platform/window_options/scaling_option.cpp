#include "platform/window_options/scaling_option.h"
#include "platform/common/message_text.h"

CommandOption scaling_option(Scaling& scaling) {
    return {"--scaling", "MODE",
            "fill: the picture as large as fits (the default), exact: at whole scales",
            [&scaling](const std::string& value) -> std::optional<std::string> {
                if (value == "fill") {
                    scaling = Scaling::fill;
                } else if (value == "exact") {
                    scaling = Scaling::exact;
                } else {
                    return "--scaling is fill or exact, not \"" + quoted_text(value) + "\"";
                }
                return std::nullopt;
            }};
}
