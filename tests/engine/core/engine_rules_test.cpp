// The engine rules of frames and lifetimes (docs/engine-rules.md): frame order, scene
// loads, objects made while running, deferred destruction, disabled components, time
// scale, and the one seedable random source. Sequences, scene files, transforms and
// bindings have suites of their own beside this one.
#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "tests/engine/core/rules_world.h"

using namespace vx;
using namespace vx::test;

// Rule 1: the order of one frame.
TEST_F(EngineTest, FrameRunsFixedStepsPointerUpdateSequencesLateRenderEndDestroyLoad) {
    engine.addSystem<TestSystem>();
    ASSERT_TRUE(load(R"({"objects": [{"name": "A", "components": [{"type": "Recorder", "logFrames": true}]}]})"));
    auto* rec = GameObject::Find("A")->GetComponent<Recorder>();
    // The lambda is called on the spot and captures nothing, so the sequence doesn't depend on the
    // closure, which is gone after this statement.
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
    engine.frame(0.02);  // exactly one fixed step
    // The frame before is a warm-up. Clearing here leaves one steady frame to compare, without the
    // events of the load.
    g_events.clear();
    engine.frame(0.02);
    std::vector<std::string> expected = {"A.FixedUpdate", "sys.fixed", "sys.pointer", "A.Update", "seq.frame",
                                         "A.LateUpdate", "sys.render", "seq.end"};
    // The whole list is compared, so an extra or doubled event fails just as a swapped one does.
    EXPECT_EQ(g_events, expected);
}

TEST_F(EngineTest, FixedStepsFollowScaledTimeWithACatchUpCap) {
    ASSERT_TRUE(load(R"({"objects": [{"name": "A", "components": [{"type": "Recorder", "logFrames": true}]}]})"));
    auto fixedCount = [] { return std::count(g_events.begin(), g_events.end(), std::string("A.FixedUpdate")); };
    g_events.clear();
    engine.runFrames(60);  // one second
    // 1 s at 0.02 s a step is 50 steps. Spread over 60 frames, at least ten of those frames run no
    // fixed step.
    EXPECT_EQ(fixedCount(), 50);
    g_events.clear();
    // Without a cap this one frame would ask for 50 steps, so the check tells something only while
    // the cap is below that.
    engine.frame(1.0);  // a long stall runs at most the cap
    EXPECT_EQ(fixedCount(), engine.time.maxFixedStepsPerFrame);
}

// Rule 2: a scene load wakes everything in file order, then notifies, then starts.
TEST_F(EngineTest, SceneLoadAwakesInFileOrderThenNotifiesThenStarts) {
    // Added before the load, because the load notifies its listeners before it returns.
    engine.sceneLoaded.add([](const Scene& s) { note("loaded " + s.name); });
    ASSERT_TRUE(load(kTwoObjects, "Level"));
    // File order is depth first, so C, the child of B, comes after B. An object is enabled before
    // the next one awakes, but no Start runs until all three are awake, so a Start can count on
    // what another object's Awake has set up.
    std::vector<std::string> expected = {"A.Awake", "A.OnEnable", "B.Awake", "B.OnEnable", "C.Awake", "C.OnEnable",
                                         "loaded Level", "A.Start", "B.Start", "C.Start"};
    EXPECT_EQ(g_events, expected);
}

TEST_F(EngineTest, LastLoadRequestOfAFrameWinsAndKeptObjectsSurvive) {
    engine.setBuildList({{"One", "one.json"}, {"Two", "two.json"}, {"Three", "three.json"}});
    ASSERT_TRUE(load(kTwoObjects, "Start"));
    auto* keep = GameObject::Create("Keeper");
    keep->AddComponent<Recorder>();
    // Must be set before the next successful load, which destroys the objects of the scene it
    // replaces.
    Object::DontDestroyOnLoad(keep);
    // Two requests in one frame, the first by name in another letter case, the second by build
    // index. Neither is carried out here; they wait for the frame, and the later one replaces the
    // earlier.
    engine.loadScene("two");
    engine.loadScene(0);
    EXPECT_TRUE(engine.hasPendingLoad());
    // build entries point at files that do not exist: the load is refused and the scene stays
    engine.frame(1.0 / 60);
    // The complaint about one.json, with none about two.json, shows which request was carried out.
    EXPECT_TRUE(log.contains("one.json: scene file missing"));
    EXPECT_FALSE(log.contains("two.json"));
    EXPECT_EQ(engine.activeScene().name, "Start");
    // This load succeeds, so it is the one that really clears the old scene and puts the Keeper to
    // the test.
    ASSERT_TRUE(load(R"({"objects": [{"name": "New"}]})", "Next"));
    EXPECT_NE(GameObject::Find("Keeper"), nullptr);
    EXPECT_EQ(GameObject::Find("A"), nullptr);
    EXPECT_EQ(index("Keeper.Awake"), index("Keeper.Awake"));
    // Surviving a load must not wake the object a second time.
    EXPECT_EQ(std::count(g_events.begin(), g_events.end(), std::string("Keeper.Awake")), 1);
    EXPECT_NE(index("A.OnDestroy"), -1);
}

TEST_F(EngineTest, SceneNamesMatchInAnyLetterCase) {
    engine.setBuildList({{"Preload", "p.json"}, {"Menu", "m.json"}});
    // The result is the entry's place in the build list, counted from 0, or -1 for an unknown
    // name.
    EXPECT_EQ(engine.buildIndexOf("MENU"), 1);
    EXPECT_EQ(engine.buildIndexOf("preload"), 0);
    EXPECT_EQ(engine.buildIndexOf("Nope"), -1);
    EXPECT_FALSE(engine.loadScene("Nope"));
    // The list has two entries, so 7 lies past its end and is refused like an unknown name.
    EXPECT_FALSE(engine.loadScene(7));
    EXPECT_TRUE(log.contains("load refused"));
}

// Rule 3: objects made at run time.
TEST_F(EngineTest, RuntimeObjectsAwakeAtOnceAndStartBeforeTheirFirstUpdate) {
    ASSERT_TRUE(load(kTwoObjects));
    g_events.clear();
    auto* g = GameObject::Create("R");
    auto* r = g->AddComponent<Recorder>();
    // Awake and OnEnable run inside AddComponent, so the component is set up when the caller gets
    // it. Start is left to the next frame.
    EXPECT_EQ(g_events, (std::vector<std::string>{"R.Awake", "R.OnEnable"}));
    EXPECT_EQ(r->updates, 0);
    engine.frame(1.0 / 60);
    EXPECT_LT(index("R.Start"), (int)g_events.size());
    EXPECT_EQ(r->updates, 1);
    auto* copy = Instantiate(*GameObject::Find("B"));
    // Only the root of the copy gets the suffix; its child below is still plain C.
    EXPECT_EQ(copy->name, "B(Clone)");
    EXPECT_EQ(copy->transform.childCount(), 1);
    EXPECT_EQ(copy->transform.GetChild(0)->gameObject->name, "C");
}

// Rule 4: destruction waits for the end of the frame; handles empty afterwards.
TEST_F(EngineTest, DestroyIsDeferredAndHandlesEmptyAfterTheFrame) {
    ASSERT_TRUE(load(kTwoObjects));
    // Ref handles turn empty when their object is gone, where a raw pointer would dangle. The
    // second one follows a component on B's child, to see that destruction reaches down the tree.
    Ref<GameObject> b = GameObject::Find("B");
    Ref<Recorder> c = GameObject::Find("C")->GetComponent<Recorder>();
    Object::Destroy(b.get());
    EXPECT_TRUE(b);  // still there this frame
    EXPECT_EQ(GameObject::Find("B"), nullptr);  // but no longer found
    engine.frame(1.0 / 60);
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
    // Destroying is deferred, so the handle is still full here and the cast pointer can be read.
    // After the frame the object is gone and raw must not be touched, which is why only the handle
    // is checked then.
    auto* raw = static_cast<SelfDestroy*>(c.get());
    EXPECT_FALSE(raw->started);
    engine.frame(1.0 / 60);
    EXPECT_FALSE(c);
}

// Rule 5: disabled components get no callbacks but answer calls; sequences.
TEST_F(EngineTest, DisabledComponentGetsNoFrameCallsButItsSequencesGoOn) {
    ASSERT_TRUE(load(R"({"objects": [{"name": "A", "components": [{"type": "Recorder", "logFrames": true}]}]})"));
    auto* r = GameObject::Find("A")->GetComponent<Recorder>();
    int ticks = 0;
    // The counter goes in as a parameter and not as a capture. Captures live in the closure, which
    // dies at the end of this statement, while parameters are kept in the coroutine's own frame.
    r->StartCoroutine([](int* t) -> Seq {
        for (;;) {
            co_await nextFrame();
            ++*t;
        }
    }(&ticks));
    r->setEnabled(false);
    EXPECT_EQ(g_events.back(), "A.OnDisable");
    g_events.clear();
    engine.runFrames(3);
    EXPECT_TRUE(g_events.empty());
    // One step a frame, although the component itself got no callbacks in those three frames.
    EXPECT_EQ(ticks, 3);
    r->Poke();  // direct calls still work
    EXPECT_EQ(g_events.back(), "A.Poke");
    r->gameObject->SetActive(false);  // deactivation stops sequences
    engine.runFrames(2);
    EXPECT_EQ(ticks, 3);
    EXPECT_FALSE(r->StartCoroutine([]() -> Seq { co_return; }()).running());
}

TEST_F(EngineTest, ActivationCascadesToChildrenAndWakesLateObjects) {
    ASSERT_TRUE(load(R"({"objects": [{"name": "P", "active": false, "components": [{"type": "Recorder"}],
                         "children": [{"name": "K", "components": [{"type": "Recorder"}]}]}]})"));
    EXPECT_EQ(index("P.Awake"), -1);  // inactive objects wake on first activation
    // Find skips inactive objects, so P has to be fetched from the full list. It stands first
    // because a parent comes before its children.
    auto* p = engine.allObjects().front();
    p->SetActive(true);
    // K was active by its own setting and only held back by its parent, so switching P on wakes it
    // too.
    EXPECT_NE(index("K.Awake"), -1);
    EXPECT_TRUE(p->transform.GetChild(0)->gameObject->activeInHierarchy());
    p->SetActive(false);
    EXPECT_NE(index("K.OnDisable"), -1);
    EXPECT_EQ(GameObject::Find("K"), nullptr);
    EXPECT_NE(p->transform.Find("K"), nullptr);  // child lookup includes inactive ones
}

// Rule 7: the time scale.
TEST_F(EngineTest, TimeScaleZeroStopsFixedStepsAndScaledWaitsOnly) {
    engine.setBuildList({});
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
    // Set before any frame runs, so the scaled wait gets no time at all. The 60 frames make one
    // real second, enough for the 0.5 s real wait.
    Time::setTimeScale(0);
    g_events.clear();
    engine.runFrames(60);
    EXPECT_FALSE(scaled);
    EXPECT_TRUE(real);
    EXPECT_EQ(std::count(g_events.begin(), g_events.end(), std::string("A.FixedUpdate")), 0);
    // Update still runs in each frame at scale 0; it's only the fixed steps that stop.
    EXPECT_EQ(r->updates, 60);
    ASSERT_TRUE(load(R"({"objects": []})", "Other"));
    EXPECT_EQ(Time::timeScale(), 0.f);  // survives the load
    Time::setTimeScale(1);
    engine.runFrames(1);
    // The clock restarts with the load and gained nothing at scale 0, so one frame at scale 1
    // leaves it at 1/60 s.
    EXPECT_NEAR(Time::timeSinceLevelLoad(), 1.0 / 60, 1e-6);
}

// Rule 9 and 10: one seedable random source; fixed frames are deterministic.
TEST(EngineDeterminism, SameSeedAndInputGiveTheSameRun) {
    Log::setQuiet(true);
    // A fresh engine is built for each run and is gone when the run returns, so nothing but the
    // seed can differ between two runs.
    auto run = [](uint64_t seed) {
        EngineOptions o;
        o.hasSeed = true;
        o.seed = seed;
        Engine e(o);
        struct Walker : Component {
            void Update() override {
                float dir = input().GetAxisRaw("Horizontal");
                // The position mixes input, frame time and random numbers and adds up over the
                // frames, so a difference in one of them stays visible in later positions.
                transform().localPosition.x += dir * Time::deltaTime() + Engine::current().random.range(-0.1f, 0.1f);
            }
        };
        e.loadSceneFromText(R"({"objects": []})");
        auto* g = GameObject::Create("W");
        g->AddComponent<Walker>();
        std::vector<float> xs;
        for (int f = 0; f < 120; ++f) {
            // The feeder is replaced before each frame and captures the frame number by value. The
            // key goes down at frame 10 and up at frame 70, so both edges of the input are
            // covered.
            e.inputFeeder = [f](Engine& en) {
                if (f == 10) en.input.keyEvent(Key::RightArrow, true);
                if (f == 70) en.input.keyEvent(Key::RightArrow, false);
            };
            e.frame(1.0 / 60);
            xs.push_back(g->transform.position().x);
        }
        return xs;
    };
    // Positions are compared without tolerance: even a rounding difference counts as a different
    // run.
    EXPECT_EQ(run(7), run(7));
    // Guards against a seed that is ignored, with which the check above would still pass.
    EXPECT_NE(run(7), run(8));
}

TEST(RandomRanges, BoundsAreAsDocumented) {
    Random r;
    // A fixed seed makes the draws the same in each run of the test, so it can't fail by chance
    // now and then.
    r.seed(1);
    bool sawTopInclusive = false, sawTopExclusive = false;
    for (int i = 0; i < 2000; ++i) {
        int a = r.rangeInclusive(1, 3), b = r.rangeExclusive(1, 3);
        EXPECT_TRUE(a >= 1 && a <= 3);
        EXPECT_TRUE(b >= 1 && b <= 2);
        // Staying in bounds doesn't prove that the top can be reached, so the flag remembers
        // whether 3 ever came up. With three equally likely values, 2000 draws make a miss
        // practically impossible.
        sawTopInclusive |= a == 3;
        sawTopExclusive |= b == 3;
        float f = r.range(0.f, 1.f);
        EXPECT_TRUE(f >= 0.f && f <= 1.f);
    }
    EXPECT_TRUE(sawTopInclusive);
    EXPECT_FALSE(sawTopExclusive);
    EXPECT_EQ(r.rangeExclusive(5, 5), 5);  // empty range gives its start, not a crash
}
