// The events a host has taken in and not handed out yet, and the wait for
// them: every host's HostNextEvent is this wait over its own source.
//
// One thing from a host's source can give several events (typed text, a click
// that also moves the pointer), and a page or a signal handler gives events
// while the program is busy; they queue here, in the order they came, and go
// out one per HostNextEvent. The wait's rules are host.h's (HostNextEvent);
// the loop that keeps them, the deadline included, is written once here, and a
// host supplies what differs: how it takes in what came, what it does while
// nothing is queued (present a frame that is due) and how it sleeps.
#pragma once

#include "host/host.h"

// Adds an event behind the ones queued.
void QueueHostEvent(HostEvent event);
// Forgets every queued event (what came for a run that has ended).
void DropHostEvents();

// A host's side of the wait. Any part may be null.
struct HostEventSource {
    // Moves what has come into the queue, without waiting. Called before
    // every look at the queue; it may stop once it has queued something, so
    // that what comes later stays where it is until then.
    void (*takeIn)() = nullptr;
    // Called whenever the queue was found empty, before the deadline is
    // looked at: even a wait of 0 ms comes here.
    void (*idle)() = nullptr;
    // Sleeps at most ms (at least 1), or less: until something may have come
    // in, or until the host has something of its own to do. It may also queue
    // what it saw.
    void (*sleep)(int ms) = nullptr;
};

// Takes the next event; waits up to timeoutMs (0: does not wait) on the
// host's clock, HostMilliseconds. Returns false when none came.
bool WaitForHostEvent(HostEvent& event, int timeoutMs, const HostEventSource& source);
