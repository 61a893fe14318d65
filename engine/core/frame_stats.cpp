/*
 * Replaces the global operator new and delete with malloc and free plus a counter, and averages
 * what frames cost over periods of at least a second. beginFrame takes the starting readings of
 * wall clock, CPU clock and allocation count; endFrame adds the differences to running sums, so
 * the two must be called in pairs on the same object. Once the period is over, the sums are
 * divided by the frame count, logged and cleared.
 */
#include "engine/core/frame_stats.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <new>

#include "engine/core/engine.h"
#include "engine/core/log.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VX_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define VX_ASAN 1
#endif

namespace {
std::atomic<uint64_t> allocations{0};
}  // namespace

// Counted so that `--stats` can show allocations per frame; the rest is the usual heap.
// Sanitizer builds keep their own operator new, which checks more (the count reads 0).
#ifndef VX_ASAN
namespace {
void* allocate(std::size_t n) {
    // Relaxed order is enough: only the total matters, and no other data is published through it.
    allocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which would look like exhausted memory here, so an empty request
    // asks for one byte.
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
}  // namespace

void* operator new(std::size_t n) { return allocate(n); }
void* operator new[](std::size_t n) { return allocate(n); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
#endif

namespace vx {

uint64_t allocationCount() { return allocations.load(std::memory_order_relaxed); }

namespace {
// Every thread of the process: the GL driver rasterises on threads of its own.
double processCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return (double)t.tv_sec + (double)t.tv_nsec * 1e-9;
}
}  // namespace

void FrameStats::beginFrame() {
    frameStart_ = Clock::now();
    // Only the first frame opens a period here; endFrame opens the later ones.
    if (!started_) {
        periodStart_ = frameStart_;
        started_ = true;
    }
    cpuStart_ = processCpuSeconds();
    allocStart_ = allocationCount();
}

void FrameStats::endFrame(const Engine& e) {
    const auto now = Clock::now();
    allocs_ += allocationCount() - allocStart_;
    wall_ += std::chrono::duration<double>(now - frameStart_).count();
    cpu_ += processCpuSeconds() - cpuStart_;
    drawCalls_ += e.drawn.drawCalls;
    quads_ += e.drawn.quads;
    quiet_ += e.drawn.quiet;
    partial_ += e.drawn.partial;
    ++frames_;
    if (now - periodStart_ < std::chrono::seconds(1)) return;
    char line[240];
    const double n = frames_;
    // Seconds become milliseconds per frame: 0.5 s of CPU over 50 frames prints 10.00.
    std::snprintf(line, sizeof line,
                  "stats: %d frames (%d quiet, %d in part), frame %.2f ms CPU %.2f ms wall, %.1f draw calls, %.0f quads, %.1f allocations per frame",
                  frames_, quiet_, partial_, cpu_ / n * 1000, wall_ / n * 1000, (double)drawCalls_ / n, (double)quads_ / n, (double)allocs_ / n);
    Log::info(line);
    *this = FrameStats();
    // The reset cleared this too; left false, the next beginFrame would move the period's start.
    started_ = true;
    periodStart_ = now;
}

}  // namespace vx
