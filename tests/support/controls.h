// The table of controls the tests click (support/controls.txt): one point on
// each control, with the zone the program finds there. Shared with the
// real-window tests, which read the same file.
#pragma once

#include <string>
#include <string_view>
#include <vector>

struct Control {
    std::string name;
    int x = 0;
    int y = 0;
    std::string table;  // menu, yes_no, choice, file_selector
    int zone = 0;
};

// Every line of the table, in its order (read once).
const std::vector<Control>& Controls();
// The control of that name; a name not in the table fails the test at once.
const Control& ControlNamed(std::string_view name);
