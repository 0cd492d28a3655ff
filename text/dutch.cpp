#include "text/texts.h"

const Texts dutch_texts = {
    .menu = {},

    .tilt = {},

    .terrestrial = {},

    .celestial = {},

    .solar = {},
};
