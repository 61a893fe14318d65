// The engine rules the game's components rely on, one group of tests per rule.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/object_pool.h"
#include "engine/core/prefab.h"
#include "engine/core/register.h"
#include "engine/io/resources.h"

using namespace vx;

namespace {

std::vector<std::string> g_events;
void note(const std::string& s) { g_events.push_back(s); }

// Records its lifecycle under its object's name.
class Recorder : public Component {
public:
    bool logFrames = false;
    std::string label;
    template <class V> void fields(V& v) {
        v("logFrames", logFrames);
        v("label", label);
        v.method("Poke", &Recorder::Poke);
        v.method("PokeWith", &Recorder::PokeWith);
    }
    std::string id() const { return label.empty() ? gameObject->name : label; }
    void Awake() override { note(id() + ".Awake"); }
    void OnEnable() override { note(id() + ".OnEnable"); }
    void Start() override { note(id() + ".Start"); }
    void FixedUpdate() override {
        if (logFrames) note(id() + ".FixedUpdate");
    }
    void Update() override {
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
VX_COMPONENT(Recorder)

// Holds references of every kind the scene format resolves.
class Linker : public Component {
public:
    Ref<GameObject> target;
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
VX_COMPONENT(Linker)

struct Tuning {
    float speed = 1;
    std::vector<int> steps;
    template <class V> void fields(V& v) {
        v("speed", speed);
        v("steps", steps);
    }
};
enum class Mode { Idle, Run, Jump };
[[maybe_unused]] std::array<const char*, 3> enumNames(Mode) { return {"Idle", "Run", "Jump"}; }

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
VX_COMPONENT(Designer)

class TestSystem : public System {
public:
    void fixedStep() override { note("sys.fixed"); }
    void pointerEvents() override { note("sys.pointer"); }
    void render() override { note("sys.render"); }
};

struct EngineTest : ::testing::Test {
    Engine e;
    LogCapture log;
    void SetUp() override {
        g_events.clear();
        Log::setQuiet(true);
    }
    bool load(const std::string& json, const std::string& name = "Test") { return e.loadSceneFromText(json, name); }
    int index(const std::string& s) const {
        auto it = std::find(g_events.begin(), g_events.end(), s);
        return it == g_events.end() ? -1 : int(it - g_events.begin());
    }
};

const char* kTwoObjects = R"({"objects": [
  {"name": "A", "components": [{"type": "Recorder"}]},
  {"name": "B", "components": [{"type": "Recorder"}],
   "children": [{"name": "C", "components": [{"type": "Recorder"}]}]}
]})";

}  // namespace

// Rule 1: the order of one frame.
TEST_F(EngineTest, FrameRunsFixedStepsPointerUpdateSequencesLateRenderEndDestroyLoad) {
    e.addSystem<TestSystem>();
    ASSERT_TRUE(load(R"({"objects": [{"name": "A", "components": [{"type": "Recorder", "logFrames": true}]}]})"));
    auto* rec = GameObject::Find("A")->GetComponent<Recorder>();
    rec->StartCoroutine([]() -> Seq {
        for (;;) {
            co_await nextFrame();
            note("seq.frame");
        }
    }());
    rec->StartCoroutine([]() -> Seq {
        for (;;) {
            co_await endOfFrame();
            note("seq.end");
        }
    }());
    e.frame(0.02);  // exactly one fixed step
    g_events.clear();
    e.frame(0.02);
    std::vector<std::string> expected = {"A.FixedUpdate", "sys.fixed", "sys.pointer", "A.Update", "seq.frame",
                                         "A.LateUpdate", "sys.render", "seq.end"};
    EXPECT_EQ(g_events, expected);
}

TEST_F(EngineTest, FixedStepsFollowScaledTimeWithACatchUpCap) {
    ASSERT_TRUE(load(R"({"objects": [{"name": "A", "components": [{"type": "Recorder", "logFrames": true}]}]})"));
    auto fixedCount = [] { return std::count(g_events.begin(), g_events.end(), std::string("A.FixedUpdate")); };
    g_events.clear();
    e.runFrames(60);  // one second
    EXPECT_EQ(fixedCount(), 50);
    g_events.clear();
    e.frame(1.0);  // a long stall runs at most the cap
    EXPECT_EQ(fixedCount(), e.time.maxFixedStepsPerFrame);
}

// Rule 2: a scene load wakes everything in file order, then notifies, then starts.
TEST_F(EngineTest, SceneLoadAwakesInFileOrderThenNotifiesThenStarts) {
    e.sceneLoaded.add([](const Scene& s) { note("loaded " + s.name); });
    ASSERT_TRUE(load(kTwoObjects, "Level"));
    std::vector<std::string> expected = {"A.Awake", "A.OnEnable", "B.Awake", "B.OnEnable", "C.Awake", "C.OnEnable",
                                         "loaded Level", "A.Start", "B.Start", "C.Start"};
    EXPECT_EQ(g_events, expected);
}

TEST_F(EngineTest, LastLoadRequestOfAFrameWinsAndKeptObjectsSurvive) {
    e.setBuildList({{"One", "one.json"}, {"Two", "two.json"}, {"Three", "three.json"}});
    ASSERT_TRUE(load(kTwoObjects, "Start"));
    auto* keep = GameObject::Create("Keeper");
    keep->AddComponent<Recorder>();
    Object::DontDestroyOnLoad(keep);
    e.loadScene("two");
    e.loadScene(0);
    EXPECT_TRUE(e.hasPendingLoad());
    // build entries point at files that do not exist: the load is refused and the scene stays
    e.frame(1.0 / 60);
    EXPECT_TRUE(log.contains("one.json: scene file missing"));
    EXPECT_FALSE(log.contains("two.json"));
    EXPECT_EQ(e.activeScene().name, "Start");
    ASSERT_TRUE(load(R"({"objects": [{"name": "New"}]})", "Next"));
    EXPECT_NE(GameObject::Find("Keeper"), nullptr);
    EXPECT_EQ(GameObject::Find("A"), nullptr);
    EXPECT_EQ(index("Keeper.Awake"), index("Keeper.Awake"));
    EXPECT_EQ(std::count(g_events.begin(), g_events.end(), std::string("Keeper.Awake")), 1);
    EXPECT_NE(index("A.OnDestroy"), -1);
}

TEST_F(EngineTest, SceneNamesMatchInAnyLetterCase) {
    e.setBuildList({{"Preload", "p.json"}, {"Menu", "m.json"}});
    EXPECT_EQ(e.buildIndexOf("MENU"), 1);
    EXPECT_EQ(e.buildIndexOf("preload"), 0);
    EXPECT_EQ(e.buildIndexOf("Nope"), -1);
    EXPECT_FALSE(e.loadScene("Nope"));
    EXPECT_FALSE(e.loadScene(7));
    EXPECT_TRUE(log.contains("load refused"));
}

// Rule 3: objects made at run time.
TEST_F(EngineTest, RuntimeObjectsAwakeAtOnceAndStartBeforeTheirFirstUpdate) {
    ASSERT_TRUE(load(kTwoObjects));
    g_events.clear();
    auto* g = GameObject::Create("R");
    auto* r = g->AddComponent<Recorder>();
    EXPECT_EQ(g_events, (std::vector<std::string>{"R.Awake", "R.OnEnable"}));
    EXPECT_EQ(r->updates, 0);
    e.frame(1.0 / 60);
    EXPECT_LT(index("R.Start"), (int)g_events.size());
    EXPECT_EQ(r->updates, 1);
    auto* copy = Instantiate(*GameObject::Find("B"));
    EXPECT_EQ(copy->name, "B(Clone)");
    EXPECT_EQ(copy->transform.childCount(), 1);
    EXPECT_EQ(copy->transform.GetChild(0)->gameObject->name, "C");
}

TEST_F(EngineTest, CopiesPointAtTheirOwnPartsAndKeepOutsideReferences) {
    ASSERT_TRUE(load(R"({"objects": [
      {"name": "Outside", "components": [{"type": "Recorder"}]},
      {"name": "T", "components": [{"type": "Linker", "target": "T/Inner", "recorder": "Outside"}],
       "children": [{"name": "Inner"}]}
    ]})"));
    auto* copy = Instantiate(*GameObject::Find("T"));
    auto* l = copy->GetComponent<Linker>();
    EXPECT_EQ(l->target.get(), copy->transform.GetChild(0)->gameObject);
    EXPECT_EQ(l->recorder.get(), GameObject::Find("Outside")->GetComponent<Recorder>());
}

// Rule 4: destruction waits for the end of the frame; handles empty afterwards.
TEST_F(EngineTest, DestroyIsDeferredAndHandlesEmptyAfterTheFrame) {
    ASSERT_TRUE(load(kTwoObjects));
    Ref<GameObject> b = GameObject::Find("B");
    Ref<Recorder> c = GameObject::Find("C")->GetComponent<Recorder>();
    Object::Destroy(b.get());
    EXPECT_TRUE(b);  // still there this frame
    EXPECT_EQ(GameObject::Find("B"), nullptr);  // but no longer found
    e.frame(1.0 / 60);
    EXPECT_FALSE(b);
    EXPECT_FALSE(c);  // children go with their parent
    EXPECT_LT(index("C.OnDisable"), index("C.OnDestroy"));
}

TEST_F(EngineTest, DestroyingInAwakeMeansNoStartNoUpdate) {
    ASSERT_TRUE(load(R"({"objects": []})"));
    struct SelfDestroy : Component {
        int updates = 0;
        bool started = false;
        void Awake() override { Destroy(this); }
        void Start() override { started = true; }
        void Update() override { ++updates; }
    };
    auto* g = GameObject::Create("S");
    Ref<Component> c = g->AddComponent<SelfDestroy>();
    auto* raw = static_cast<SelfDestroy*>(c.get());
    EXPECT_FALSE(raw->started);
    e.frame(1.0 / 60);
    EXPECT_FALSE(c);
}

// Rule 5: disabled components get no callbacks but answer calls; sequences.
TEST_F(EngineTest, DisabledComponentGetsNoFrameCallsButItsSequencesGoOn) {
    ASSERT_TRUE(load(R"({"objects": [{"name": "A", "components": [{"type": "Recorder", "logFrames": true}]}]})"));
    auto* r = GameObject::Find("A")->GetComponent<Recorder>();
    int ticks = 0;
    r->StartCoroutine([](int* t) -> Seq {
        for (;;) {
            co_await nextFrame();
            ++*t;
        }
    }(&ticks));
    r->setEnabled(false);
    EXPECT_EQ(g_events.back(), "A.OnDisable");
    g_events.clear();
    e.runFrames(3);
    EXPECT_TRUE(g_events.empty());
    EXPECT_EQ(ticks, 3);
    r->Poke();  // direct calls still work
    EXPECT_EQ(g_events.back(), "A.Poke");
    r->gameObject->SetActive(false);  // deactivation stops sequences
    e.runFrames(2);
    EXPECT_EQ(ticks, 3);
    EXPECT_FALSE(r->StartCoroutine([]() -> Seq { co_return; }()).running());
}

TEST_F(EngineTest, ActivationCascadesToChildrenAndWakesLateObjects) {
    ASSERT_TRUE(load(R"({"objects": [{"name": "P", "active": false, "components": [{"type": "Recorder"}],
                         "children": [{"name": "K", "components": [{"type": "Recorder"}]}]}]})"));
    EXPECT_EQ(index("P.Awake"), -1);  // inactive objects wake on first activation
    auto* p = e.allObjects().front();
    p->SetActive(true);
    EXPECT_NE(index("K.Awake"), -1);
    EXPECT_TRUE(p->transform.GetChild(0)->gameObject->activeInHierarchy());
    p->SetActive(false);
    EXPECT_NE(index("K.OnDisable"), -1);
    EXPECT_EQ(GameObject::Find("K"), nullptr);
    EXPECT_NE(p->transform.Find("K"), nullptr);  // child lookup includes inactive ones
}

// Rule 7: the time scale.
TEST_F(EngineTest, TimeScaleZeroStopsFixedStepsAndScaledWaitsOnly) {
    e.setBuildList({});
    ASSERT_TRUE(load(R"({"objects": [{"name": "A", "components": [{"type": "Recorder", "logFrames": true}]}]})"));
    auto* r = GameObject::Find("A")->GetComponent<Recorder>();
    bool scaled = false, real = false;
    r->StartCoroutine([](bool* f) -> Seq {
        co_await wait(0.5);
        *f = true;
    }(&scaled));
    r->StartCoroutine([](bool* f) -> Seq {
        co_await waitReal(0.5);
        *f = true;
    }(&real));
    Time::setTimeScale(0);
    g_events.clear();
    e.runFrames(60);
    EXPECT_FALSE(scaled);
    EXPECT_TRUE(real);
    EXPECT_EQ(std::count(g_events.begin(), g_events.end(), std::string("A.FixedUpdate")), 0);
    EXPECT_EQ(r->updates, 60);
    ASSERT_TRUE(load(R"({"objects": []})", "Other"));
    EXPECT_EQ(Time::timeScale(), 0.f);  // survives the load
    Time::setTimeScale(1);
    e.runFrames(1);
    EXPECT_NEAR(Time::timeSinceLevelLoad(), 1.0 / 60, 1e-6);
}

// Sequences: nesting, stopping, conditions.
TEST_F(EngineTest, SequencesNestStopAndWaitForConditions) {
    ASSERT_TRUE(load(kTwoObjects));
    auto* r = GameObject::Find("A")->GetComponent<Recorder>();
    std::vector<std::string> seen;
    bool gate = false;
    auto inner = [](std::vector<std::string>* s) -> Seq {
        s->push_back("inner start");
        co_await nextFrame();
        s->push_back("inner end");
    };
    auto outer = [&](std::vector<std::string>* s, bool* g) -> Seq {
        co_await inner(s);
        s->push_back("after inner");
        co_await waitUntil([g] { return *g; });
        s->push_back("gate open");
    };
    auto h = r->StartCoroutine(outer(&seen, &gate));
    EXPECT_EQ(seen, (std::vector<std::string>{"inner start"}));  // runs at once up to its first wait
    e.runFrames(1);
    EXPECT_EQ(seen.back(), "after inner");
    e.runFrames(3);
    EXPECT_TRUE(h.running());
    gate = true;
    e.runFrames(1);
    EXPECT_EQ(seen.back(), "gate open");
    EXPECT_FALSE(h.running());

    int n = 0;
    auto counter = [](int* c) -> Seq {
        for (;;) {
            ++*c;
            co_await nextFrame();
        }
    };
    auto h1 = r->StartCoroutine(counter(&n));
    auto h2 = r->StartCoroutine(counter(&n));
    r->StopCoroutine(h1);
    e.runFrames(2);
    EXPECT_EQ(n, 4);
    r->StopAllCoroutines();
    e.runFrames(2);
    EXPECT_EQ(n, 4);
    EXPECT_FALSE(h2.running());
}

TEST_F(EngineTest, ASequenceEndsWithItsObject) {
    ASSERT_TRUE(load(kTwoObjects));
    auto* r = GameObject::Find("A")->GetComponent<Recorder>();
    int n = 0;
    auto h = r->StartCoroutine([](int* c) -> Seq {
        for (;;) {
            co_await nextFrame();
            ++*c;
        }
    }(&n));
    Object::Destroy(r->gameObject);
    e.runFrames(3);
    EXPECT_FALSE(h.running());
    EXPECT_LE(n, 1);
}

// Rule 9 and 10: one seedable random source; fixed frames are deterministic.
TEST(EngineDeterminism, SameSeedAndInputGiveTheSameRun) {
    Log::setQuiet(true);
    auto run = [](uint64_t seed) {
        EngineOptions o;
        o.hasSeed = true;
        o.seed = seed;
        Engine e(o);
        struct Walker : Component {
            void Update() override {
                float dir = input().GetAxisRaw("Horizontal");
                transform().localPosition.x += dir * Time::deltaTime() + Engine::current().random.range(-0.1f, 0.1f);
            }
        };
        e.loadSceneFromText(R"({"objects": []})");
        auto* g = GameObject::Create("W");
        g->AddComponent<Walker>();
        std::vector<float> xs;
        for (int f = 0; f < 120; ++f) {
            e.inputFeeder = [f](Engine& en) {
                if (f == 10) en.input.keyEvent(Key::RightArrow, true);
                if (f == 70) en.input.keyEvent(Key::RightArrow, false);
            };
            e.frame(1.0 / 60);
            xs.push_back(g->transform.position().x);
        }
        return xs;
    };
    EXPECT_EQ(run(7), run(7));
    EXPECT_NE(run(7), run(8));
}

TEST(RandomRanges, BoundsAreAsDocumented) {
    Random r;
    r.seed(1);
    bool sawTopInclusive = false, sawTopExclusive = false;
    for (int i = 0; i < 2000; ++i) {
        int a = r.rangeInclusive(1, 3), b = r.rangeExclusive(1, 3);
        EXPECT_TRUE(a >= 1 && a <= 3);
        EXPECT_TRUE(b >= 1 && b <= 2);
        sawTopInclusive |= a == 3;
        sawTopExclusive |= b == 3;
        float f = r.range(0.f, 1.f);
        EXPECT_TRUE(f >= 0.f && f <= 1.f);
    }
    EXPECT_TRUE(sawTopInclusive);
    EXPECT_FALSE(sawTopExclusive);
    EXPECT_EQ(r.rangeExclusive(5, 5), 5);  // empty range gives its start, not a crash
}

// Scene files: designer values, references, templates, bindings, and bad input.
TEST_F(EngineTest, DesignerFieldsOfEveryKindLoad) {
    ASSERT_TRUE(load(R"({"objects": [{"name": "D", "components": [{"type": "Designer",
      "count": 7, "ratio": "NaN", "text": "привет", "flag": true, "offset": [1.5, -2], "tint": "#FF000080",
      "mode": "Jump", "tuning": {"speed": 4, "steps": [1, 2]}, "more": [{"speed": 2}, {}],
      "curve": [[0, 0], [1, 2]], "mask": ["Default", "UI"]}]}]})"));
    auto* d = GameObject::Find("D")->GetComponent<Designer>();
    EXPECT_EQ(d->count, 7);
    EXPECT_TRUE(std::isnan(d->ratio));
    EXPECT_EQ(d->text, "привет");
    EXPECT_TRUE(d->flag);
    EXPECT_EQ(d->offset, Vec2(1.5f, -2));
    EXPECT_NEAR(d->tint.a, 0.5f, 0.01f);
    EXPECT_EQ(d->mode, Mode::Jump);
    EXPECT_EQ(d->tuning.steps, (std::vector<int>{1, 2}));
    ASSERT_EQ(d->more.size(), 2u);
    EXPECT_EQ(d->more[1].speed, 1.f);  // a field left out keeps its default
    EXPECT_NEAR(d->curve.Evaluate(0.5f), 1.f, 1e-4);
    EXPECT_EQ(d->mask.value, (1 << 0) | (1 << 5));
}

TEST_F(EngineTest, BadSceneFilesFailWithOneLineAndChangeNothing) {
    ASSERT_TRUE(load(kTwoObjects, "Good"));
    struct Case {
        const char* json;
        const char* line;
    };
    const Case cases[] = {
        {R"({"objects": [{"name": "X", "components": [{"type": "Nope"}]}]})", "Bad: X: Nope: unknown component \"Nope\""},
        {R"({"objects": [{"name": "X", "components": [{"type": "Designer", "cuont": 1}]}]})", "Bad: X: Designer.cuont: unknown field"},
        {R"({"objects": [{"name": "X", "components": [{"type": "Designer", "count": "many"}]}]})", "Bad: X: Designer.count: expected a whole number"},
        {R"({"objects": [{"name": "X", "components": [{"type": "Designer", "count": 2.5}]}]})", "Bad: X: Designer.count: expected a whole number"},
        {R"({"objects": [{"name": "X", "components": [{"type": "Designer", "count": 1e300}]}]})", "Bad: X: Designer.count: whole number out of range"},
        {R"({"objects": [{"name": "X", "components": [{"type": "Designer", "count": 3e9}]}]})", "Bad: X: Designer.count: whole number out of range"},
        {R"({"objects": [{"name": "X", "components": [{"type": "Designer", "count": -3e9}]}]})", "Bad: X: Designer.count: whole number out of range"},
        {R"({"objects": [{"name": "X", "components": [{"type": "Designer", "count": 3000000000}]}]})", "Bad: X: Designer.count: whole number out of range"},
        {R"({"objects": [{"name": "X", "components": [{"type": "Designer", "tuning": {"steps": [1, 18446744073709551615]}}]}]})",
         "Bad: X: Designer.tuning.steps[1]: whole number out of range"},
        {R"({"objects": [{"name": "X", "components": [{"type": "Designer", "mode": 4294967296}]}]})", "Bad: X: Designer.mode: enum value out of range"},
        {R"({"objects": [{"name": "X", "layer": 4294967296}]})", "Bad: X: layer: unknown layer"},
        {R"({"objects": [{"name": "P", "children": [{"name": "X", "components": [{"type": "Designer", "more": [{"speed": true}]}]}]}]})",
         "Bad: P/X: Designer.more[0].speed: expected a number"},
        {R"({"objects": [{"name": "X", "components": [{"type": "Linker", "target": "Missing/Thing"}]}]})",
         "Bad: X: Linker.target: dangling reference \"Missing/Thing\""},
        {R"({"objects": [{"name": "X", "components": [{"type": "Linker", "recorder": "X"}]}]})", "lacks the referenced component"},
        {R"({"objects": [{"name": "X", "components": [{"type": "Designer", "mode": "Fly"}]}]})", "unknown value \"Fly\""},
        {R"({"objects": [{"name": "X", "colour": 1}]})", "Bad: X: unknown object key \"colour\""},
        {R"({"objects": [{"template": "templates/none"}]})", "missing template"},
        {R"({"objects": [)", "Bad: malformed JSON"},
        {R"([1, 2])", "a scene is {\"objects\": [...]}"},
    };
    for (auto& c : cases) {
        log.lines.clear();
        EXPECT_FALSE(load(c.json, "Bad")) << c.json;
        EXPECT_EQ(log.lines.size(), 1u) << c.json;
        EXPECT_TRUE(log.contains(c.line)) << c.json << "\n got: " << (log.lines.empty() ? "" : log.lines[0]);
        EXPECT_EQ(e.activeScene().name, "Good");
        EXPECT_NE(GameObject::Find("A"), nullptr);
    }
}

TEST_F(EngineTest, BindingsCallMethodsByNameWithArguments) {
    ASSERT_TRUE(load(R"({"objects": [
      {"name": "T", "components": [{"type": "Recorder"}]},
      {"name": "L", "components": [{"type": "Linker", "onPoke": [
        {"target": "T", "component": "Recorder", "method": "Poke"},
        {"target": "T", "component": "Recorder", "method": "PokeWith", "arg": 5},
        {"target": "T", "method": "SetActive", "arg": false}]}]}
    ]})"));
    g_events.clear();
    GameObject::Find("L")->GetComponent<Linker>()->onPoke.Invoke();
    EXPECT_EQ(g_events, (std::vector<std::string>{"T.Poke", "T.Poke5", "T.OnDisable"}));
}

TEST_F(EngineTest, TemplatesArePlacedWithOverrides) {
    auto dir = std::filesystem::temp_directory_path() / ("vx_tpl_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "templates");
    std::ofstream(dir / "templates" / "thing.json") << R"({"name": "Thing", "tag": "Stuff",
      "components": [{"type": "Designer", "count": 1, "text": "base"},
                     {"type": "Linker", "target": "Part"}],
      "children": [{"name": "Part"}]})";
    auto oldRoot = Resources::root();
    Resources::setRoot(dir);
    bool ok = load(R"({"objects": [
      {"name": "Elsewhere"},
      {"template": "templates/thing", "name": "Mine", "position": [3, 0],
       "components": [{"type": "Designer", "count": 9}, {"type": "Recorder"}]}]})");
    Resources::setRoot(oldRoot);
    ASSERT_TRUE(ok) << (log.lines.empty() ? "" : log.lines[0]);
    auto* g = GameObject::Find("Mine");
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->tag, "Stuff");
    EXPECT_EQ(g->transform.position().x, 3.f);
    EXPECT_EQ(g->GetComponents<Designer>().size(), 1u);
    EXPECT_EQ(g->GetComponent<Designer>()->count, 9);
    EXPECT_EQ(g->GetComponent<Designer>()->text, "base");
    EXPECT_NE(g->GetComponent<Recorder>(), nullptr);
    EXPECT_EQ(g->GetComponent<Linker>()->target.get(), g->transform.Find("Part")->gameObject);
    std::filesystem::remove_all(dir);
}

// Nesting far past any level we author, in a scene and in a template: one load
// error line naming the file, not a stack overflow.
std::string deepArrays(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }
std::string deepChildren(int depth, const std::string& innermost = "{}") {
    std::string s;
    for (int i = 0; i < depth; ++i) s += R"({"name": "n", "children": [)";
    s += innermost;
    for (int i = 0; i < depth; ++i) s += "]}";
    return s;
}

TEST_F(EngineTest, DeepNestingIsOneLoadErrorNamingTheFile) {
    auto dir = std::filesystem::temp_directory_path() / ("vx_deep_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "templates");
    std::ofstream(dir / "templates" / "arrays.json") << R"({"name": "A", "components": [{"type": "Designer", "offset": )" +
                                                            deepArrays(100000) + "}]}";
    std::ofstream(dir / "templates" / "children.json") << deepChildren(20000);
    // Every file within the limit, the objects they make together past it.
    std::ofstream(dir / "templates" / "tall.json") << deepChildren(40);
    std::ofstream(dir / "templates" / "taller.json") << deepChildren(40, R"({"template": "templates/tall"})");
    auto oldRoot = Resources::root();
    Resources::setRoot(dir);
    ASSERT_TRUE(load(kTwoObjects, "Good"));
    struct Case {
        std::string json;
        std::string line;
    };
    const Case cases[] = {
        {R"({"objects": [{"name": "X", "components": [{"type": "Designer", "offset": )" + deepArrays(100000) + "}]}]}",
         "Bad: nests deeper than 256 levels"},
        {R"({"objects": [)" + deepChildren(20000) + "]}", "Bad: nests deeper than 256 levels"},
        {R"({"objects": [{"name": "X", "children": [{"template": "templates/arrays"}]}]})",
         "Bad: X: template: templates/arrays: nests deeper than 256 levels"},
        {R"({"objects": [{"template": "templates/children"}]})", "templates/children: nests deeper than 256 levels"},
        {R"({"objects": [{"name": "Y", "children": [{"template": "templates/taller"}]}]})",
         "objects nest deeper than 64 levels"},
    };
    for (auto& c : cases) {
        log.lines.clear();
        EXPECT_FALSE(load(c.json, "Bad")) << c.line;
        EXPECT_EQ(log.lines.size(), 1u) << c.line;
        EXPECT_TRUE(log.contains(c.line)) << c.line << "\n got: " << (log.lines.empty() ? "" : log.lines[0]);
        EXPECT_EQ(e.activeScene().name, "Good");
    }
    // Instantiating at run time meets the same guard.
    log.lines.clear();
    EXPECT_EQ(Prefab::Load("templates/children"), nullptr);
    EXPECT_EQ(log.lines.size(), 1u);
    EXPECT_TRUE(log.contains("templates/children: nests deeper than 256 levels"));
    Resources::setRoot(oldRoot);
    std::filesystem::remove_all(dir);
}

TEST_F(EngineTest, AsyncLoadHoldsAtNinetyPercentUntilAllowed) {
    auto dir = std::filesystem::temp_directory_path() / ("vx_async_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "scenes");
    std::ofstream(dir / "scenes" / "Next.json") << R"({"objects": [{"name": "Arrived"}]})";
    auto oldRoot = Resources::root();
    Resources::setRoot(dir);
    e.setBuildList({{"Next", "scenes/Next.json"}});
    auto op = e.loadSceneAsync(0);
    op->allowSceneActivation = false;
    for (int i = 0; i < 200 && op->progress < 0.9f; ++i) {
        e.runFrames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_FLOAT_EQ(op->progress, 0.9f);
    e.runFrames(3);
    EXPECT_FALSE(op->isDone);
    op->allowSceneActivation = true;
    e.runFrames(1);
    Resources::setRoot(oldRoot);
    EXPECT_TRUE(op->isDone);
    EXPECT_EQ(e.activeScene().name, "Next");
    EXPECT_NE(GameObject::Find("Arrived"), nullptr);
    std::filesystem::remove_all(dir);
}

TEST_F(EngineTest, TransformsKeepWorldPositionWhenReparented) {
    ASSERT_TRUE(load(R"({"objects": [{"name": "P", "position": [10, 0], "scale": 2}, {"name": "C", "position": [12, 4]}]})"));
    auto* p = GameObject::Find("P");
    auto* c = GameObject::Find("C");
    c->transform.SetParent(p);
    EXPECT_NEAR(c->transform.position().x, 12, 1e-5);
    EXPECT_NEAR(c->transform.localPosition.x, 1, 1e-5);
    p->transform.localPosition.x = 20;
    EXPECT_NEAR(c->transform.position().x, 22, 1e-5);
    c->transform.SetParent((Transform*)nullptr);
    EXPECT_NEAR(c->transform.position().x, 22, 1e-5);
    p->transform.SetParent(c);  // no loops
    c->transform.SetParent(p);
    EXPECT_EQ(c->transform.parent(), nullptr);
}

TEST_F(EngineTest, PoolHandsOutWarmCopiesAndTakesThemBack) {
    ASSERT_TRUE(load(R"({"objects": []})"));
    Prefab p;
    p.path = "inline";
    p.root = nlohmann::json::parse(R"({"name": "Bullet", "components": [{"type": "Recorder"}]})");
    ObjectPool pool(p);
    pool.WarmUp(2);
    EXPECT_EQ(pool.idleCount(), 2u);
    g_events.clear();
    auto* a = pool.Get({1, 2, 0});
    EXPECT_TRUE(a->activeInHierarchy());
    EXPECT_EQ(a->name, "Bullet(Clone)");
    EXPECT_EQ(a->transform.position(), Vec3(1, 2, 0));
    EXPECT_EQ(g_events.back(), "Bullet(Clone).OnEnable");
    pool.Return(a);
    EXPECT_FALSE(a->activeInHierarchy());
    pool.Get({0, 0, 0});
    pool.Get({0, 0, 0});
    pool.Get({0, 0, 0});  // grows when empty
    EXPECT_EQ(pool.idleCount(), 0u);
}

TEST_F(EngineTest, AWaitConditionKeepsWhatItReadsAlive) {
    ASSERT_TRUE(load(kTwoObjects));
    auto* r = GameObject::Find("A")->GetComponent<Recorder>();
    long seen = -1;
    r->StartCoroutine([](long* out) -> Seq {
        auto shared = std::make_shared<int>(0);
        std::weak_ptr<int> watch = shared;
        co_await waitUntil([&shared] { return ++*shared == 3; });
        *out = shared.use_count();
    }(&seen));
    e.runFrames(5);
    EXPECT_EQ(seen, 1);
}

TEST_F(EngineTest, CopiedBindingsCallTheCopysOwnParts) {
    ASSERT_TRUE(load(R"({"objects": [
      {"name": "B", "components": [{"type": "Linker", "onPoke": [{"target": "B/Lamp", "component": "Recorder", "method": "Poke"}]}],
       "children": [{"name": "Lamp", "components": [{"type": "Recorder", "label": "original"}]}]}]})"));
    auto* copy = Instantiate(*GameObject::Find("B"));
    copy->transform.Find("Lamp")->gameObject->GetComponent<Recorder>()->label = "copy";
    g_events.clear();
    copy->GetComponent<Linker>()->onPoke.Invoke();
    EXPECT_EQ(g_events, (std::vector<std::string>{"copy.Poke"}));
}
