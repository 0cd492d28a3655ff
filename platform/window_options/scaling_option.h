// The desktop programs' --scaling option: how the picture fills a window larger than itself.
#pragma once

#include "platform/command_line/command_line.h"
#include "platform/scaling/window_scaling.h"

// --scaling fill|exact, setting `scaling`; any other value is refused.
CommandOption scaling_option(Scaling& scaling);
