// The software cursor's three pictures as a person draws them: the reference
// that tests check drawn pixels against. It is kept apart from the program's
// own table on purpose, so that a wrong image there is caught.
#pragma once

#include <array>
#include <string_view>

namespace cursor_reference {

// Legend: '.' see-through, 'x' colour 1, '+' colour 7, 'o' colour 8, '*' colour
// 15, the numbers as the program hands them to PutPixel.
using Picture = std::array<std::string_view, 16>;
// clang-format off
inline constexpr std::array<Picture, 3> kCursorPictures = {{
    {   // 1: open hand
        "...ooooo....",
        "..o*o*o*o...",
        "..o+o+o+oo..",
        "..o*o*o*o*o.",
        "..o+o+o+o+o.",
        ".oo*o*o*o*o.",
        "o*o+o+o+o+o.",
        "o+o**+***+o.",
        "o+oo++++++o.",
        "o++**+++*+o.",
        "o+++*****+o.",
        ".o+++*o*++o.",
        "..o+++o++o..",
        "...oooo+oo..",
        "..o+******..",
        "...ooooooo..",
    },
    {   // 2: pointing hand
        "oo..........",
        "o*o.........",
        "o**o........",
        ".o**o.......",
        "..o**o......",
        "..oo**o.....",
        ".o**o**o....",
        "o*+*x***o...",
        "ooo+x****o..",
        "o**x**++*o..",
        ".o***+++++o.",
        "..o+++++++xo",
        "...oo++++xxo",
        ".....ooooxxo",
        "......oo++o.",
        ".......ooo..",
    },
    {   // 3: arrow
        "o...........",
        "oo..........",
        "o*o.........",
        "o**o........",
        "o***o.......",
        "o****o......",
        "o*****o.....",
        "o******o....",
        "o****.......",
        "o*.**.......",
        "o...**......",
        "....**......",
        ".....**.....",
        ".....**.....",
        "......**....",
        "......**....",
    },
}};
// clang-format on

// The colour number of a legend character, or -1 for see-through.
constexpr int LegendColor(char legend) {
    switch (legend) {
        case 'x':
            return 1;
        case '+':
            return 7;
        case 'o':
            return 8;
        case '*':
            return 15;
        default:
            return -1;
    }
}

}  // namespace cursor_reference
