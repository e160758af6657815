// The host's event queue and its wait (see event_queue.h).
#include "host/event_queue.h"

#include <algorithm>
#include <climits>
#include <deque>
#include <utility>

namespace {

struct EventQueueState {
    std::deque<HostEvent> queued;
};

EventQueueState state;

bool TakeQueued(HostEvent& event) {
    if (state.queued.empty()) return false;
    event = std::move(state.queued.front());
    state.queued.pop_front();
    return true;
}

}  // namespace

void QueueHostEvent(HostEvent event) {
    state.queued.push_back(std::move(event));
}

void DropHostEvents() {
    state.queued.clear();
}

bool WaitForHostEvent(HostEvent& event, int timeoutMs, const HostEventSource& source) {
    const uint64_t deadline = HostMilliseconds() + static_cast<uint64_t>(std::max(timeoutMs, 0));
    for (;;) {
        if (source.takeIn) source.takeIn();
        if (TakeQueued(event)) return true;
        if (source.idle) source.idle();
        const uint64_t now = HostMilliseconds();
        if (now >= deadline) return false;
        const auto left = static_cast<int>(std::min<uint64_t>(deadline - now, INT_MAX));
        if (source.sleep) source.sleep(left);
    }
}
