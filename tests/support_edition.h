// The tests' edition: English unless a test switches it. The tests binary defines edition()
// itself, so one binary exercises both editions.
#pragma once

#include "platform/headless/headless.h"
#include "text/edition.h"

#include <string>

// From now on edition() is this one.
void use_edition(const Edition& chosen);

// Switches the edition for one scope and restores the one before.
class EditionScope {
  public:
    explicit EditionScope(const Edition& chosen);
    ~EditionScope();
    EditionScope(const EditionScope&) = delete;
    EditionScope& operator=(const EditionScope&) = delete;

  private:
    const Edition& m_previous;
};

// Run options for the current edition (its Ctrl+Break rule) with this key script.
RunOptions edition_run_options(const std::string& keys = "");
