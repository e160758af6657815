// The event queue and wait that every host is built on: events come out in
// the order they were queued, each once; a host's own source is looked at
// before every look at the queue; a wait of 0 ms never sleeps but still gives
// the host its idle turn (where the window presents a frame that is due); a
// longer wait sleeps only for what is left, and what the sleep took in comes
// out at once. The clock is the script host's, which stands still here.
#include "host/event_queue.h"

#include <gtest/gtest.h>

#include <vector>

#include "host/script/script_host.h"
#include "support/printers.h"

namespace {

struct SourceLog {
    int takeIns = 0;
    int idles = 0;
    std::vector<int> sleeps;
};
SourceLog sourceLog;

class EventQueueTest : public ::testing::Test {
protected:
    void SetUp() override {
        ScriptReset();
        DropHostEvents();
        sourceLog = SourceLog{};
    }
    void TearDown() override { DropHostEvents(); }
};

constexpr HostEventSource kCountingSource{
    [] { ++sourceLog.takeIns; },
    [] { ++sourceLog.idles; },
    [](int ms) {
        sourceLog.sleeps.push_back(ms);
        QueueHostEvent(HostEvent::ButtonsChanged(1));
    },
};

TEST_F(EventQueueTest, EventsComeOutInTheirOrderEachOnce) {
    QueueHostEvent(HostEvent::PointerMoved(3, 4));
    QueueHostEvent(HostEvent::TextTyped('a'));
    QueueHostEvent(HostEvent::EndRequested(143));
    HostEvent event;
    ASSERT_TRUE(WaitForHostEvent(event, 0, {}));
    EXPECT_EQ(event.kind, HostEventKind::PointerMoved);
    EXPECT_EQ(event.x, 3);
    EXPECT_EQ(event.y, 4);
    ASSERT_TRUE(WaitForHostEvent(event, 0, {}));
    EXPECT_EQ(event.kind, HostEventKind::TextTyped);
    EXPECT_EQ(event.codePoint, uint32_t{'a'});
    ASSERT_TRUE(WaitForHostEvent(event, 0, {}));
    EXPECT_EQ(event.exitCode, 143);
    EXPECT_FALSE(WaitForHostEvent(event, 0, {}));
}

TEST_F(EventQueueTest, AWaitOfNothingTakesInAndIdlesButNeverSleeps) {
    HostEvent event;
    EXPECT_FALSE(WaitForHostEvent(event, 0, kCountingSource));
    EXPECT_EQ(sourceLog.takeIns, 1);
    EXPECT_EQ(sourceLog.idles, 1) << "a frame due must come out even in a busy poll";
    EXPECT_TRUE(sourceLog.sleeps.empty());
}

TEST_F(EventQueueTest, AQueuedEventIsGivenBeforeAnyIdleOrSleep) {
    QueueHostEvent(HostEvent::KeyPressed(HostKey::Enter));
    HostEvent event;
    ASSERT_TRUE(WaitForHostEvent(event, 1000, kCountingSource));
    EXPECT_EQ(event.kind, HostEventKind::KeyPressed);
    EXPECT_EQ(sourceLog.takeIns, 1);
    EXPECT_EQ(sourceLog.idles, 0);
    EXPECT_TRUE(sourceLog.sleeps.empty());
}

TEST_F(EventQueueTest, ASleepSleepsForTheWaitAndWhatItTookInComesOut) {
    HostEvent event;
    ASSERT_TRUE(WaitForHostEvent(event, 250, kCountingSource));
    EXPECT_EQ(event.kind, HostEventKind::ButtonsChanged);
    EXPECT_EQ(event.buttons, 1);
    EXPECT_EQ(sourceLog.sleeps, std::vector<int>{250});
    EXPECT_EQ(sourceLog.takeIns, 2) << "the source is looked at again after the sleep";
}

TEST_F(EventQueueTest, DroppedEventsAreGone) {
    QueueHostEvent(HostEvent::DriveMapped(3, "/somewhere"));
    DropHostEvents();
    HostEvent event;
    EXPECT_FALSE(WaitForHostEvent(event, 0, {}));
}

}  // namespace
