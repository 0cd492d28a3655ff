#include "tests/support_globals.h"

#include "services/run_values.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

namespace {

const Edition* current_edition = &english_edition;

// What a test must leave behind: the globals as the program's start-up sets them.
struct Values {
    const Edition* edition;
    float tilt;
    float pi;
};

Values start_up_values() {
    return {&english_edition, 23.5f, 4 * std::atan(1.0f)};
}

Values current_values() {
    return {&edition(), tilt, pi};
}

void set_values(const Values& values) {
    current_edition = values.edition;
    tilt = values.tilt;
    pi = values.pi;
}

// Fails the test that leaves a global changed, and puts the value back, so that only that test
// fails and every test after it starts from the same values whatever the order.
class LeftGlobalsGuard : public testing::EmptyTestEventListener {
    void OnTestProgramStart(const testing::UnitTest&) override { set_values(start_up_values()); }

    void OnTestEnd(const testing::TestInfo&) override {
        const Values expected = start_up_values();
        const Values left = current_values();
        std::ostringstream changed;
        if (left.edition != expected.edition) {
            changed << " the edition " << left.edition->program_name;
        }
        if (left.tilt != expected.tilt) {
            changed << " the tilt " << left.tilt;
        }
        if (left.pi != expected.pi) {
            changed << " pi " << left.pi;
        }
        if (!changed.str().empty()) {
            ADD_FAILURE() << "the test left" << changed.str()
                          << " behind: keep a GlobalsScope or EditionScope";
            set_values(expected);
        }
    }
};

const bool guard_installed = [] {
    testing::UnitTest::GetInstance()->listeners().Append(new LeftGlobalsGuard);
    return true;
}();

} // namespace

const Edition& edition() {
    return *current_edition;
}

void select_edition(const Edition& chosen) {
    current_edition = &chosen;
}

GlobalsScope::GlobalsScope() : m_edition(edition()), m_tilt(tilt), m_pi(pi) {}

GlobalsScope::~GlobalsScope() {
    select_edition(m_edition);
    tilt = m_tilt;
    pi = m_pi;
}
