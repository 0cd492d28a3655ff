// The lesson in the page's address (page-lesson.js reads it): the key script to type as the
// program starts, parsed as the desktop programs parse --keys.
#pragma once

#include "platform/script/key_script.h"

#include <string>

// The address's script, read as script_as_written() reads a script file; none when it has none.
// A malformed one (one longer than longest_script_bytes too) is shown on the page, naming its
// position and item, and the program starts as without one.
KeyScript page_lesson_script();

// Tells the page that the script is done and the program waits: the prepared screen is shown.
void page_lesson_ready();

// The keys typed so far, as a script, for the page's address; `lesson_typing` while the address's
// own lesson is still being typed, when the address stays as it is.
void page_keys_recorded(const std::string& script, bool lesson_typing);
