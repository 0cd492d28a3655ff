#include "text/texts.h"

const Texts english_texts = {
    .menu = {},

    .tilt = {},

    .terrestrial = {},

    .celestial = {},

    .solar = {},
};
