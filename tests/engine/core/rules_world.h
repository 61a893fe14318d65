/*
 * Turns engine callbacks into text that a test can compare. The recorder and the system push short
 * strings through note into one list, in the order the engine calls them; the fixture empties it
 * before each test, and index finds where an event fell. The fields templates connect the
 * components to scene files: a visitor is handed each key with the member it stands for, so a key
 * not given there is refused as unknown.
 */
#pragma once
// The components and the fixture the engine-rule suites share: a recorder that
// notes its lifecycle in one event list, holders of every kind of reference and
// designer field, and a system that notes its steps.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "tests/support/engine_fixture.h"

namespace vx::test {


// Being inline, the list is one object for the whole test program, however many suites include
// this header.
inline std::vector<std::string> g_events;
inline void note(const std::string& s) { g_events.push_back(s); }

// Records its lifecycle under its object's name.
class Recorder : public Component {
public:
    bool logFrames = false;
    std::string label;
    // Methods given to v.method are those a binding can call by name. The update counter is left
    // out, so a scene file can't set it.
    template <class V> void fields(V& v) {
        v("logFrames", logFrames);
        v("label", label);
        v.method("Poke", &Recorder::Poke);
        v.method("PokeWith", &Recorder::PokeWith);
    }
    // The label goes before the name, so a test can tell a copy from its original when both have
    // the same name. It is looked up anew for each event.
    std::string id() const { return label.empty() ? gameObject->name : label; }
    void Awake() override { note(id() + ".Awake"); }
    void OnEnable() override { note(id() + ".OnEnable"); }
    void Start() override { note(id() + ".Start"); }
    void FixedUpdate() override {
        if (logFrames) note(id() + ".FixedUpdate");
    }
    void Update() override {
        // Counted even when frame logging is off, so a test can check updates without filling the
        // list.
        ++updates;
        if (logFrames) note(id() + ".Update");
    }
    void LateUpdate() override {
        if (logFrames) note(id() + ".LateUpdate");
    }
    void OnDisable() override { note(id() + ".OnDisable"); }
    void OnDestroy() override { note(id() + ".OnDestroy"); }
    void Poke() { note(id() + ".Poke"); }
    void PokeWith(int n) { note(id() + ".Poke" + std::to_string(n)); }
    int updates = 0;
};

// Holds references of every kind the scene format resolves.
class Linker : public Component {
public:
    Ref<GameObject> target;
    // The path must lead to an object that has a Recorder, or the load fails.
    Ref<Recorder> recorder;
    std::vector<Ref<GameObject>> list;
    UEvent<> onPoke;
    template <class V> void fields(V& v) {
        v("target", target);
        v("recorder", recorder);
        v("list", list);
        v("onPoke", onPoke);
    }
};

struct Tuning {
    // Not zero, so a kept default can be told from a cleared value.
    float speed = 1;
    std::vector<int> steps;
    template <class V> void fields(V& v) {
        v("speed", speed);
        v("steps", steps);
    }
};
enum class Mode { Idle, Run, Jump };
// The order must follow the enum: a name's position is its value, so Jump is 2, and the array's
// size bounds the numbers a file may give. The argument only picks the overload.
inline std::array<const char*, 3> enumNames(Mode) { return {"Idle", "Run", "Jump"}; }

class Designer : public Component {
public:
    int count = 3;
    float ratio = 0.5f;
    std::string text = "x";
    bool flag = false;
    Vec2 offset{0, 0};
    Color tint = Color::white();
    Mode mode = Mode::Idle;
    Tuning tuning;
    std::vector<Tuning> more;
    AnimationCurve curve;
    LayerMask mask;
    template <class V> void fields(V& v) {
        v("count", count);
        v("ratio", ratio);
        v("text", text);
        v("flag", flag);
        v("offset", offset);
        v("tint", tint);
        v("mode", mode);
        v("tuning", tuning);
        v("more", more);
        v("curve", curve);
        v("mask", mask);
    }
};

class TestSystem : public System {
public:
    void fixedStep() override { note("sys.fixed"); }
    void pointerEvents() override { note("sys.pointer"); }
    void render() override { note("sys.render"); }
};

struct EngineTest : EngineFixture {
    void SetUp() override { g_events.clear(); }
    int index(const std::string& s) const {
        // Finds the first match only; an event noted twice needs a count instead.
        auto it = std::find(g_events.begin(), g_events.end(), s);
        return it == g_events.end() ? -1 : int(it - g_events.begin());
    }
};

inline const char* kTwoObjects = R"({"objects": [
  {"name": "A", "components": [{"type": "Recorder"}]},
  {"name": "B", "components": [{"type": "Recorder"}],
   "children": [{"name": "C", "components": [{"type": "Recorder"}]}]}
]})";

}  // namespace vx::test
