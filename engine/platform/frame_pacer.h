#pragma once
// Paces the frames of a windowed run. Where the swap waits for the display (vsync),
// the display sets the rate and nothing here waits; where it returns at once (no
// vsync, a hidden window, some drivers) the loop would spin, so frames are capped at
// the display's own refresh rate (60 per second when that is unknown).
#include <deque>

namespace vx {

class FramePacer {
public:
    // `elapsed`: seconds from the start of this frame to the end of its swap, without
    // the wait given here last time (so capping does not feed itself). `refreshRate`
    // in hertz, 0 when unknown. `presented`: false for a frame that was not drawn (it
    // looked like the last one), which no swap held back: it always waits out its
    // refresh period, and does not count towards judging the swap. Gives how long to
    // wait before the next frame.
    double waitAfter(double elapsed, int refreshRate, bool presented = true);
    bool capping() const { return capping_; }

private:
    std::deque<double> recent_;
    bool capping_ = false;
};

}  // namespace vx
