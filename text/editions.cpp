/*
 * Defines the two edition records, each tied to its own text table.
 */
#include "text/edition.h"
#include "text/texts.h"

const Edition english_edition = {"solvaren", "Solvardo (English edition)", false, english_texts};
const Edition dutch_edition = {"solvarnl", "Solvardo (Nederlandse editie)", true, dutch_texts};
