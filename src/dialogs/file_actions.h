// What the file selector's controls do: opening the current selection (OK,
// or a second click on the same name), closing the current directory
// (Close), picking a row of the list, and editing the name field by keys.
//
// A selection is opened by name: DOS changes to the directory that
// CurrentName names, so a typed name is entered as readily as a picked one.
#pragma once

#include <cstddef>

// Each returns true when the selector is to close and hand back CurrentName.
bool OpenSelection();
void CloseDirectory();
// Picks the row under the cursor; a second click on the same name opens it.
bool PickListRow();

// Backspace removes the name's last character; another character is added
// while the name has fewer than kMaxTypedLength, else the selector beeps.
constexpr size_t kMaxTypedLength = 14;
void EraseLastCharacter();
void TypeCharacter(char c);
