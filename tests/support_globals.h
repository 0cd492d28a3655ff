// The program's globals as the tests share them. Between two tests they hold the values of the
// program's start-up: the English edition, the Earth's tilt and pi. A test that changes one, or
// runs a part of the program that does, keeps a scope that puts them back; a test that leaves one
// changed fails (the guard below), so the order of the tests never matters.
#pragma once

#include "text/edition.h"

// Keeps the edition, the tilt and pi as they are and restores them at the end of the scope.
class GlobalsScope {
  public:
    GlobalsScope();
    ~GlobalsScope();
    GlobalsScope(const GlobalsScope&) = delete;
    GlobalsScope& operator=(const GlobalsScope&) = delete;

  private:
    const Edition& m_edition;
    float m_tilt;
    float m_pi;
};

// For the scopes only: from now on edition() is this one.
void select_edition(const Edition& chosen);
