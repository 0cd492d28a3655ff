/*
 * Makes the build English: edition(), and through it texts(), answers with english_edition.
 */
#include "text/edition.h"

const Edition& edition() {
    return english_edition;
}
