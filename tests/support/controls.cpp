// The table of controls (see controls.h), read from the source tree.
#include "support/controls.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {

std::vector<Control> ReadControls() {
    std::ifstream in(BRINDLEWICK_CONTROLS_FILE);
    if (!in) {
        ADD_FAILURE() << "cannot read " << BRINDLEWICK_CONTROLS_FILE;
        std::abort();
    }
    std::vector<Control> controls;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        Control control;
        if (!(fields >> control.name >> control.x >> control.y >> control.table >> control.zone)) {
            ADD_FAILURE() << "a line of " << BRINDLEWICK_CONTROLS_FILE
                          << " is not name x y table zone: " << line;
            std::abort();
        }
        controls.push_back(control);
    }
    return controls;
}

}  // namespace

const std::vector<Control>& Controls() {
    static const std::vector<Control> controls = ReadControls();
    return controls;
}

const Control& ControlNamed(std::string_view name) {
    for (const Control& control : Controls()) {
        if (control.name == name) return control;
    }
    ADD_FAILURE() << "no control named " << name << " in " << BRINDLEWICK_CONTROLS_FILE;
    std::abort();
}
