#include "engine/platform/frame_pacer.h"

#include <cstddef>
#include <numeric>

namespace vx {

namespace {
// Frames judged together: enough to ride out a late frame or two.
constexpr size_t kWindow = 16;
// A swap that waits for the display makes frames last about one refresh; the
// margin leaves room for a display that runs a little fast.
constexpr double kPacedShare = 0.8;
}  // namespace

double FramePacer::waitAfter(double elapsed, int refreshRate, bool presented) {
    const double period = 1.0 / (refreshRate > 0 ? refreshRate : 60);
    if (!presented) return elapsed < period ? period - elapsed : 0;
    recent_.push_back(elapsed);
    if (recent_.size() > kWindow) recent_.pop_front();
    if (recent_.size() == kWindow)
        capping_ = std::accumulate(recent_.begin(), recent_.end(), 0.0) / (double)kWindow < kPacedShare * period;
    return capping_ && elapsed < period ? period - elapsed : 0;
}

}  // namespace vx
