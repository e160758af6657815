// Takes the host's events into the emulated machine: pointer and buttons go to
// the mouse driver, keys to the key buffer, Ctrl-Break to its flag, and an end
// request (window closed, signal) ends the program through Halt.
//
// The program busy-polls by design. A poll that finds nothing new waits
// briefly for the next event instead, so an idle program does not burn a core;
// an event ends the wait at once. The frame is shown before any wait.
#pragma once

#include <cstdint>

// How long a poll that found nothing new waits for the next event; once
// kPollsBeforeQuiet polls in a row have found nothing, kQuietWaitMs instead.
// Any event ends the wait at once and brings back the short wait: the long
// one only lets an idle program wake less often.
constexpr int kIdleWaitMs = 20;
constexpr int kQuietWaitMs = 250;
constexpr int kPollsBeforeQuiet = 50;

// One poll from the program's busy loops (the mouse read, the key test):
// takes what the host has; if nothing came and no button change waits for
// the mouse driver's next read, waits up to kIdleWaitMs (or kQuietWaitMs).
void PollHost();

// Takes the events the host already has, without waiting: the keys that came
// while the program was busy reach the key buffer in the order they came.
void TakeHostEvents();

// Takes host events for up to timeoutMs milliseconds, returning early only
// when stopWhen() holds. Used by the wait and the blocking key read, which do
// not read the mouse: a click made and ended meanwhile is dropped.
void WaitForHost(uint64_t timeoutMs, bool (*stopWhen)());

void ResetInput();
