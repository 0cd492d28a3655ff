// What the desktop window's key presses mean to the program, the keypad's two layers above all.

#include "platform/desktop/sdl_keys.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace std::string_literals;

struct KeyCase {
    const char* name;
    SDL_Keycode key;
    Uint16 modifiers;
    KeyPress::Meaning meaning;
    std::string program_key;
};

SDL_KeyboardEvent pressed(SDL_Keycode key, Uint16 modifiers) {
    SDL_KeyboardEvent event{};
    event.type = SDL_KEYDOWN;
    event.state = SDL_PRESSED;
    event.keysym.sym = key;
    event.keysym.mod = modifiers;
    return event;
}

constexpr auto none = KeyPress::Meaning::none;
constexpr auto key = KeyPress::Meaning::key;

class SdlKeyMeaning : public testing::TestWithParam<KeyCase> {};

TEST_P(SdlKeyMeaning, IsTheKeyPrintedOnIt) {
    const KeyCase& c = GetParam();
    const KeyPress press = key_press_from(pressed(c.key, c.modifiers));
    EXPECT_EQ(press.meaning, c.meaning);
    EXPECT_EQ(press.key, c.program_key);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, SdlKeyMeaning,
    testing::Values(
        // Num Lock off: the keypad is the cursor and editing keys printed beneath its digits.
        KeyCase{"Keypad8IsUp", SDLK_KP_8, KMOD_NONE, key, "\0\x48"s},
        KeyCase{"Keypad2IsDown", SDLK_KP_2, KMOD_NONE, key, "\0\x50"s},
        KeyCase{"Keypad4IsLeft", SDLK_KP_4, KMOD_NONE, key, "\0\x4B"s},
        KeyCase{"Keypad6IsRight", SDLK_KP_6, KMOD_NONE, key, "\0\x4D"s},
        KeyCase{"Keypad7IsHome", SDLK_KP_7, KMOD_NONE, key, "\0\x47"s},
        KeyCase{"Keypad1IsEnd", SDLK_KP_1, KMOD_NONE, key, "\0\x4F"s},
        KeyCase{"Keypad9IsPageUp", SDLK_KP_9, KMOD_NONE, key, "\0\x49"s},
        KeyCase{"Keypad3IsPageDown", SDLK_KP_3, KMOD_SHIFT, key, "\0\x51"s},
        KeyCase{"Keypad0IsInsert", SDLK_KP_0, KMOD_NONE, key, "\0\x52"s},
        KeyCase{"KeypadPointIsDelete", SDLK_KP_PERIOD, KMOD_NONE, key, "\0\x53"s},
        KeyCase{"Keypad5IsNothing", SDLK_KP_5, KMOD_NONE, none, ""},
        // Num Lock on: its digits and point come as typed text, not from the key going down.
        KeyCase{"Keypad8WithNumLockIsText", SDLK_KP_8, KMOD_NUM, none, ""},
        KeyCase{"KeypadPointWithNumLockIsText", SDLK_KP_PERIOD, KMOD_NUM, none, ""},
        // The keypad's Enter is Enter in either layer; the editing block stays as it was.
        KeyCase{"KeypadEnterIsEnter", SDLK_KP_ENTER, KMOD_NUM, key, "\r"},
        KeyCase{"UpIsUp", SDLK_UP, KMOD_NUM, key, "\0\x48"s},
        KeyCase{"DeleteIsDelete", SDLK_DELETE, KMOD_NONE, key, "\0\x53"s},
        KeyCase{"AltKeypadEnterIsFullScreen", SDLK_KP_ENTER, KMOD_LALT,
                KeyPress::Meaning::toggle_full_screen, ""}),
    [](const testing::TestParamInfo<KeyCase>& info) { return std::string(info.param.name); });

} // namespace
