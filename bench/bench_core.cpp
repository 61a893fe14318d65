// Scene loading and the per-frame walk over components.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/io/register.h"

using namespace vx;

namespace {

// Two of these may sit on one object, as the frame benchmark does: each Update adds its own step
// to the same localPosition.x, with speed in units per second.
class Spin : public Component {
public:
    float speed = 1;
    Vec2 axis{0, 1};
    template <class V> void fields(V& v) {
        v("speed", speed);
        v("axis", axis);
    }
    void Update() override { transform().localPosition.x += speed * Time::deltaTime(); }
};
VX_COMPONENT(Spin)

class Tag : public Component {
public:
    std::string label;
    int n = 0;
    template <class V> void fields(V& v) {
        v("label", label);
        v("n", n);
    }
};
VX_COMPONENT(Tag)

class Link : public Component {
public:
    Ref<GameObject> next;
    template <class V> void fields(V& v) { v("next", next); }
};
VX_COMPONENT(Link)

std::string makeScene(int objects) {
    // Each object links to the next by name and the last wraps round: with 5000 objects, o0 names
    // o1 and o4999 names o0. All links but the last therefore point at an object that comes later
    // in the text.
    nlohmann::json objs = nlohmann::json::array();
    for (int i = 0; i < objects; ++i) {
        objs.push_back({{"name", "o" + std::to_string(i)},
                        {"position", {i * 0.1, 0}},
                        {"components",
                         {{{"type", "Spin"}, {"speed", 2}},
                          {{"type", "Tag"}, {"label", "t"}, {"n", i}},
                          {{"type", "Link"}, {"next", "o" + std::to_string((i + 1) % objects)}}}}});
    }
    return nlohmann::json{{"objects", objs}}.dump();
}

void BM_LoadScene5000x3(benchmark::State& state) {
    Log::setQuiet(true);
    Engine e;
    // Built once outside the loop, so the timing covers loading 5000 objects with three components
    // each, not writing the JSON.
    std::string text = makeScene(5000);
    for (auto _ : state) {
        bool ok = e.loadSceneFromText(text);
        benchmark::DoNotOptimize(ok);
    }
}
BENCHMARK(BM_LoadScene5000x3)->Unit(benchmark::kMillisecond);

void BM_Frame10000Components(benchmark::State& state) {
    Log::setQuiet(true);
    Engine e;
    e.loadSceneFromText(R"({"objects": []})");
    for (int i = 0; i < 5000; ++i) {
        auto* g = GameObject::Create("g");
        g->AddComponent<Spin>();
        g->AddComponent<Spin>();
    }
    // One untimed frame first, so that work done only on a component's first frame stays out of
    // the figure.
    e.runFrames(1);
    for (auto _ : state) e.frame(1.0 / 60);
}
BENCHMARK(BM_Frame10000Components)->Unit(benchmark::kMicrosecond);

}  // namespace
