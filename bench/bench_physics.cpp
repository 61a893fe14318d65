// The physics step of a busy world: 1,000 boxes dropped in a heap onto a floor,
// falling through 200 trigger columns (a step is the world step plus contact
// tracking and the callbacks of every touching pair).
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/physics2d/box_collider2d.h"
#include "engine/physics2d/physics2d_system.h"
#include "engine/physics2d/rigidbody2d.h"

using namespace vx;

namespace {

class Pile {
public:
    Pile() {
        installBackends(engine_);
        physics_ = engine_.system<Physics2DSystem>();
        add("Floor", {0, -0.5f}, {200, 1}, false, false);
        for (int i = 0; i < 1000; ++i) add("Box", {-27.5f + (i % 50) * 1.1f, 1 + (i / 50) * 1.1f}, {1, 1}, true, false);
        for (int i = 0; i < 200; ++i) add("Trigger", {-30 + i * 0.3f, 3}, {0.2f, 6}, false, true);
    }
    void step() { physics_->fixedStep(); }

private:
    void add(const char* name, Vec2 p, Vec2 size, bool dynamic, bool trigger) {
        auto* g = GameObject::Create(name);
        g->transform.setPosition({p.x, p.y, 0});
        if (dynamic) g->AddComponent<Rigidbody2D>();
        auto* c = g->AddComponent<BoxCollider2D>();
        c->setSize(size);
        c->setIsTrigger(trigger);
    }
    Engine engine_;
    Physics2DSystem* physics_ = nullptr;
};

// From the drop until the heap is mostly still: each run of 250 steps (5 s) starts afresh.
void BM_PhysicsStep_Settling(benchmark::State& state) {
    Log::setQuiet(true);
    std::unique_ptr<Pile> pile;
    long n = 0;
    for (auto _ : state) {
        if (n++ % 250 == 0) {
            state.PauseTiming();
            pile.reset();
            pile = std::make_unique<Pile>();
            state.ResumeTiming();
        }
        pile->step();
    }
}
BENCHMARK(BM_PhysicsStep_Settling)->Unit(benchmark::kMicrosecond)->Iterations(2500);

// The heap at rest: what a quiet level full of touching boxes costs each step.
void BM_PhysicsStep_Settled(benchmark::State& state) {
    Log::setQuiet(true);
    Pile pile;
    for (int i = 0; i < 750; ++i) pile.step();
    for (auto _ : state) pile.step();
}
BENCHMARK(BM_PhysicsStep_Settled)->Unit(benchmark::kMicrosecond);

}  // namespace
