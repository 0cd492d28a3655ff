/*
 * Selects dutch_edition for whatever program is linked with this edition().
 */
#include "text/edition.h"

const Edition& edition() {
    return dutch_edition;
}
