// The four menu actions. Three open a dialog and show its answer right of the
// menu for two seconds; the fourth asks before quitting.
#pragma once

#include <array>
#include <string>

// Colour i of the four-colour palette is named kColorNames[i - 1].
extern const std::array<std::string, 3> kColorNames;

void LoadFileAction();
void ChooseColorAction();
void HitKeyAction();
void QuitAction();
