// The tests' edition: English unless a test switches it. The tests binary defines edition()
// itself, so one binary exercises both editions.
#pragma once

#include "platform/headless/headless.h"
#include "tests/support_globals.h"
#include "text/edition.h"

#include <string>

// Switches the edition for one scope and restores it, the tilt and pi after.
class EditionScope : public GlobalsScope {
  public:
    explicit EditionScope(const Edition& chosen) { select_edition(chosen); }
};

// Run options for the current edition (its Ctrl+Break rule) with this key script.
RunOptions edition_run_options(const std::string& keys = "");
