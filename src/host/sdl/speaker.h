// The speaker's device, as the event wait sees it: the device stays open only
// while tones come, and the wait closes it once the speaker has been silent
// for a while. Internal to the sdl host.
#pragma once

#include <cstdint>

// Milliseconds until the silent speaker's device is due to close (0: due
// now), or -1 when nothing is open or a tone sounds.
int SpeakerMsUntilClose();
// Closes the device (and SDL's audio with its threads) once it is due.
void SpeakerCloseIfDue();
// Whether the audio device is open now.
bool SpeakerIsOpen();
// Samples the speaker has made since the program started: the audio thread
// has run once this grows.
uint64_t SpeakerSamplesMade();
