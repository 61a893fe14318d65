#pragma once
// The developers' frame read-out (`--stats`): once a second the log gets the mean
// frame time (CPU of the whole process and wall), draw calls, quads and heap
// allocations per frame, how many frames were quiet (not drawn: they looked like the
// last one) and how many were drawn only where they changed, so a regression shows
// without a profiler.
#include <chrono>
#include <cstdint>

namespace vx {

class Engine;

// Heap allocations made through operator new since the program started.
uint64_t allocationCount();

class FrameStats {
public:
    void beginFrame();
    // After the frame: adds it, and writes the line when a second has gone by.
    void endFrame(const Engine& e);

private:
    using Clock = std::chrono::steady_clock;
    Clock::time_point frameStart_, periodStart_;
    double cpuStart_ = 0;
    uint64_t allocStart_ = 0;
    bool started_ = false;
    int frames_ = 0, quiet_ = 0, partial_ = 0;
    double wall_ = 0, cpu_ = 0;
    long drawCalls_ = 0, quads_ = 0;
    uint64_t allocs_ = 0;
};

}  // namespace vx
