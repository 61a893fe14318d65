// Frame pacing of windowed runs: the display's vsync where the swap waits for it, a
// cap at the display's rate where it does not.
#include "engine/platform/frame_pacer.h"

#include <gtest/gtest.h>

using namespace vx;

namespace {
// Frames per second that `frames` frames of `work` seconds each (swap included) run at.
double rateOf(FramePacer& p, double work, int refreshRate, int frames = 120) {
    double total = 0;
    for (int i = 0; i < frames; ++i) total += work + p.waitAfter(work, refreshRate);
    return frames / total;
}
}  // namespace

TEST(FramePacer, ASwapThatWaitsForTheDisplayRunsAtItsRateAndOneThatDoesNotIsCappedThere) {
    struct Case {
        int refresh;       // 0: unknown
        double work;       // seconds a frame takes, swap included
        double rate;       // frames per second the loop runs at
        bool capping;
    } cases[] = {
        {144, 1.0 / 144, 144, false},  // vsync at 144 Hz: never slowed to 60
        {120, 1.0 / 120, 120, false},
        {60, 1.0 / 60, 60, false},
        {144, 0.001, 144, true},       // no vsync: capped at the display's rate
        {90, 0.0005, 90, true},
        {0, 0.001, 60, true},          // unknown display: 60
        {144, 1.0 / 30, 30, false},    // a slow machine is never made slower
    };
    for (auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.refresh << " Hz, " << c.work << " s");
        FramePacer p;
        rateOf(p, c.work, c.refresh);  // the pacer has judged the swap by now
        EXPECT_NEAR(rateOf(p, c.work, c.refresh), c.rate, c.rate * 0.01);
        EXPECT_EQ(p.capping(), c.capping);
    }
}

TEST(FramePacer, AWindowWhoseSwapStopsWaitingIsCappedAndFreedAgainWhenItWaitsOnceMore) {
    FramePacer p;
    rateOf(p, 1.0 / 144, 144);
    EXPECT_FALSE(p.capping());
    rateOf(p, 0.0002, 144, 30);  // hidden: the swap returns at once
    EXPECT_TRUE(p.capping());
    rateOf(p, 1.0 / 144, 144, 30);
    EXPECT_FALSE(p.capping());
}

// A quiet frame is not presented, so no swap holds it back: on a display whose swap
// paces the loop it must still last its refresh period, and leave the judgement of
// the swap as it was.
TEST(FramePacer, FramesNotPresentedStillLastARefreshPeriod) {
    for (int refresh : {60, 144, 0}) {
        SCOPED_TRACE(refresh);
        FramePacer p;
        rateOf(p, 1.0 / (refresh ? refresh : 60), refresh);
        ASSERT_FALSE(p.capping());
        const double period = 1.0 / (refresh ? refresh : 60);
        for (int i = 0; i < 40; ++i) EXPECT_NEAR(0.0004 + p.waitAfter(0.0004, refresh, false), period, 1e-9);
        EXPECT_FALSE(p.capping());
        EXPECT_EQ(p.waitAfter(period * 2, refresh, false), 0);  // a slow frame is not made slower
    }
}
