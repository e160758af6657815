// The PC speaker as a square wave through the page's Web Audio. The page
// starts audio at the first user gesture, as browsers require; until then, or
// where a browser has no audio, tones are silent and the program runs on.
#include "host/web/page.h"

void HostToneOn(double hz) {
    web_tone(hz > 0.0 ? hz : 0.0);
}

void HostToneOff() {
    web_tone(0.0);
}
