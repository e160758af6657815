// The main program's quit flag, kept apart from the loop that reads it and the
// action that sets it, so that neither of the two needs the other.
#include "app/quit_request.h"

bool QuitRequested = false;
