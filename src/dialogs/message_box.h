// A one-line message that waits for a key or a click anywhere.
#pragma once

#include <string>

// Returns the key that ended the wait, or the character 0 for a click (and for
// a key that arrives as two codes, whose second code stays pending).
// Only the first 255 characters of text are shown.
char MessageBox(const std::string& text);
