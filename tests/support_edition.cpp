/*
 * Reads the break rule at call time, so select the edition beforehand.
 */
#include "tests/support_edition.h"

RunOptions edition_run_options(const std::string& keys) {
    RunOptions options;
    options.keys = keys;
    options.break_key_stops = edition().break_key_stops;
    return options;
}
