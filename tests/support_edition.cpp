#include "tests/support_edition.h"

namespace {
const Edition* current_edition = &english_edition;
}

const Edition& edition() {
    return *current_edition;
}

void use_edition(const Edition& chosen) {
    current_edition = &chosen;
}

EditionScope::EditionScope(const Edition& chosen) : m_previous(edition()) {
    use_edition(chosen);
}

EditionScope::~EditionScope() {
    use_edition(m_previous);
}

RunOptions edition_run_options(const std::string& keys) {
    RunOptions options;
    options.keys = keys;
    options.break_key_stops = edition().break_key_stops;
    return options;
}
