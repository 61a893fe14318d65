// Animators from content: transitions, clips on sprites and properties, events, and
// what a bad controller or a missing name does.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "engine/io/register.h"
#include "engine/io/resources.h"
#include "engine/render/animator.h"
#include "render_world.h"

using namespace vx;

namespace {

// Stands in for a game component that animation events call: each call adds a line, so a test can
// check which events came, how often and in what order. The animator tests around it build a
// controller from JSON or from the shipped content, put it on an object, run frames of a known
// length and compare state, time, sprite and pose. The frame lengths are chosen so that the
// expected times can be added up by hand.
class AnimProbe : public Component {
public:
    std::vector<std::string> calls;
    void Hit(int n) { calls.push_back("hit " + std::to_string(n)); }
    void Mark() { calls.push_back("mark"); }
    // An event in a clip names its method as text, and these are the names it can use. Hit takes
    // the event's "arg"; Mark is called without one.
    template <class V> void fields(V& v) {
        v.method("Hit", &AnimProbe::Hit);
        v.method("Mark", &AnimProbe::Mark);
    }
};
VX_COMPONENT(AnimProbe)

struct AnimatorTest : vx::test::RenderWorld {
    std::shared_ptr<AnimatorController> parse(const std::string& text) {
        auto c = AnimatorController::parse(text, "test.json");
        // A failed parse returns null and leaves its reason in the log, so the last line is shown
        // as the message.
        EXPECT_TRUE(c) << (log.lines.empty() ? "" : log.lines.back());
        return c;
    }
    // No frame runs here, so a test can still change the animator, its parameters or the object
    // before the first state is played. The name matters where a test looks for "Animator on
    // Actor" in the log.
    Animator* animator(std::shared_ptr<AnimatorController> c, const std::string& name = "Actor") {
        auto* g = GameObject::Create(name);
        g->AddComponent<SpriteRenderer>();
        auto* a = g->AddComponent<Animator>();
        a->controller = std::move(c);
        return a;
    }
    // Each frame adds dt to the play time, the first one included: three frames of 0.25 s put a
    // one-second clip at 0.75.
    void step(float dt, int frames = 1) {
        for (int i = 0; i < frames; ++i) engine.frame(dt);
    }
    // Loading the same path again gives the same sprite, so comparing pointers tells which frame
    // is shown.
    static std::shared_ptr<Sprite> sprite(const std::string& path) { return Sprite::Load(path); }
};

}  // namespace

TEST_F(AnimatorTest, ConditionsOnEachParameterTypeDriveTransitions) {
    // A chain with one parameter type per link, and a way back to A from any state. A condition
    // without a mode on a Bool asks for true, and on a Trigger for it to be set.
    Animator* a = animator(parse(R"({
      "parameters": [{"name": "Open", "type": "Bool"}, {"name": "Speed", "type": "Float"},
                     {"name": "Count", "type": "Int"}, {"name": "Go", "type": "Trigger"}],
      "states": [{"name": "A"}, {"name": "B"}, {"name": "C"}, {"name": "D"}, {"name": "E"}],
      "transitions": [
        {"from": "A", "to": "B", "conditions": [{"parameter": "Open"}]},
        {"from": "B", "to": "C", "conditions": [{"parameter": "Speed", "mode": "Greater", "value": 0.5}]},
        {"from": "C", "to": "D", "conditions": [{"parameter": "Count", "mode": "Equals", "value": 2}]},
        {"from": "D", "to": "E", "conditions": [{"parameter": "Go"}]},
        {"from": "Any", "to": "A", "conditions": [{"parameter": "Open", "mode": "False"}]}]})"));
    // Makes the change, runs a single frame and returns the state, so each line below shows what
    // one frame makes of one change.
    auto after = [&](auto set) {
        set();
        step(0.25f);
        return a->currentState();
    };
    EXPECT_EQ(after([] {}), "A");
    EXPECT_EQ(after([&] { a->SetBool("Open", true); }), "B");
    EXPECT_TRUE(a->GetBool("Open"));
    EXPECT_EQ(after([&] { a->SetFloat("Speed", 0.5f); }), "B");  // not greater
    EXPECT_EQ(after([&] { a->SetFloat("Speed", 0.75f); }), "C");
    EXPECT_EQ(after([&] { a->SetInteger("Count", 1); }), "C");
    EXPECT_EQ(after([&] { a->SetInteger("Count", 2); }), "D");
    EXPECT_EQ(a->GetInteger("Count"), 2);
    EXPECT_EQ(after([&] { a->SetTrigger("Go"); }), "E");
    // Taking the transition used the trigger up; a reset one never fires.
    EXPECT_EQ(after([&] { a->Play("D"); }), "D");
    EXPECT_EQ(after([&] {
                  a->SetTrigger("Go");
                  a->ResetTrigger("Go");
              }),
              "D");
    EXPECT_EQ(after([&] { a->SetBool("Open", false); }), "A");
    // "Any" does not restart the state it leads to.
    step(0.25f, 2);
    EXPECT_EQ(a->currentState(), "A");
    // A was entered at time 0 and has no clip, so its time counts in seconds: 2 × 0.25 = 0.5. Open
    // is still false, so if the transition from "Any" fired again the time would be back at 0.
    EXPECT_FLOAT_EQ(a->normalizedTime(), 0.5f);
    // The message is built only when the check fails, so front() is not called on an empty list.
    EXPECT_TRUE(log.lines.empty()) << log.lines.front();
}

TEST_F(AnimatorTest, ExitTimeWaitsForTheClipEndOrTheLoopPoint) {
    Animator* a = animator(parse(R"({
      "parameters": [{"name": "Stop", "type": "Bool"}],
      "states": [{"name": "Once", "clip": "once"}, {"name": "After"}, {"name": "Cycle", "clip": "cycle"}, {"name": "Done"}],
      "transitions": [
        {"from": "Once", "to": "After", "hasExitTime": true, "exitTime": 1},
        {"from": "Cycle", "to": "Done", "hasExitTime": true, "exitTime": 0.5, "conditions": [{"parameter": "Stop"}]}],
      "clips": {"once": {"length": 1, "loop": false}, "cycle": {"length": 1}}})"));
    // Three frames reach 0.75 of the one-second clip, short of the exit time of 1; the fourth
    // lands on it and the state changes in that same frame.
    step(0.25f, 3);
    EXPECT_EQ(a->currentState(), "Once");
    step(0.25f);
    EXPECT_EQ(a->currentState(), "After");

    // On a loop the condition alone is not enough: it waits for the next half-way point.
    a->Play("Cycle");
    // Seven frames bring the play time to 1.75, past the half-way points at 0.5 and 1.5 while Stop
    // was still false. Set now, it finds the next one at 2.5: the frames at 2.0 and 2.25 stay in
    // Cycle and the one after them leaves.
    step(0.25f, 7);
    a->SetBool("Stop", true);
    for (float t : {2.0f, 2.25f}) {
        step(0.25f);
        EXPECT_EQ(a->currentState(), "Cycle") << t;
    }
    step(0.25f);
    EXPECT_EQ(a->currentState(), "Done");
}

TEST_F(AnimatorTest, PlayerContentSwapsSpriteFramesAsItsBoolsChange) {
    // Uses the game's own content, so the state names, bools and frame times below must match the
    // files in Animations and Sprites.
    Animator* a = animator(AnimatorController::Load("Animations/player"), "Player");
    ASSERT_TRUE(a->controller);
    auto* r = a->GetComponent<SpriteRenderer>();
    step(0.125f);
    EXPECT_EQ(a->currentState(), "Idle");
    EXPECT_EQ(r->sprite, sprite("Sprites/Player/idle_0"));
    // Half a second of play in all, the point where the second idle frame begins.
    step(0.125f, 3);
    EXPECT_EQ(r->sprite, sprite("Sprites/Player/idle_1"));

    // As the player's controller does it: the old state's bool off, the new one's on.
    a->SetBool("Idle", false);
    a->SetBool("Walk", true);
    step(0.125f);
    EXPECT_EQ(a->currentState(), "Walk");
    // The frame that entered Walk already shows walk_0, so each sprite is checked before the step.
    // Each lasts 0.125 s, and after four the loop starts over.
    for (const char* frame : {"walk_0", "walk_1", "walk_2", "walk_3", "walk_0", "walk_1"}) {
        EXPECT_EQ(r->sprite, sprite(std::string("Sprites/Player/") + frame)) << frame;
        step(0.125f);
    }

    a->SetBool("Walk", false);
    a->SetBool("Jump", true);
    step(0.125f);
    EXPECT_EQ(r->sprite, sprite("Sprites/Player/jump"));
    step(0.125f, 3);
    EXPECT_EQ(r->sprite, sprite("Sprites/Player/fall"));
    step(0.5f, 4);  // a jump does not loop: the last frame holds
    EXPECT_EQ(r->sprite, sprite("Sprites/Player/fall"));
    // The time runs on past the end of a clip that does not loop; it is the pose that stops.
    EXPECT_GT(a->normalizedTime(), 1.f);
    EXPECT_TRUE(log.lines.empty()) << log.lines.front();
}

TEST_F(AnimatorTest, CurvesMoveTheCameraAndSwitchAndTintItsChildren) {
    Camera* cam = camera(0, 0);
    GameObject* lamp = GameObject::Create("Lamp", cam->gameObject);
    auto* lampSprite = lamp->AddComponent<SpriteRenderer>();
    GameObject* glow = GameObject::Create("Glow", lamp);
    // Glow starts inactive, so the path "Lamp/Glow" must reach a child that is switched off in
    // order to switch it on.
    glow->SetActive(false);
    auto* a = cam->gameObject->AddComponent<Animator>();
    // A key is a time and a value, with two optional slopes after them. x goes from 0 to 4 in one
    // second, so a slope of 4 at both ends makes it a straight line. Paths start at the animator's
    // object, and a curve without one moves that object itself.
    a->controller = parse(R"({"states": [{"name": "Move", "clip": "move"}],
      "clips": {"move": {"length": 1, "loop": false, "curves": [
        {"property": "position.x", "keys": [[0, 0, 4, 4], [1, 4, 4, 4]]},
        {"property": "rotation.z", "keys": [[0, 0, 90, 90], [1, 90, 90, 90]]},
        {"path": "Lamp", "property": "scale.x", "keys": [[0, 1], [1, 3]]},
        {"path": "Lamp", "property": "color.a", "keys": [[0, 1, -1, -1], [1, 0, -1, -1]]},
        {"path": "Lamp", "property": "enabled", "component": "SpriteRenderer", "keys": [[0, true], [0.5, false]]},
        {"path": "Lamp/Glow", "property": "active", "keys": [[0, false], [0.75, true]]}]}}})");
    // One row per quarter second. Without slopes the scale follows 1 + 2 × (3t² - 2t³): at t =
    // 0.25 that is 1 + 2 × 0.15625 = 1.3125, where a straight line would give 1.5.
    struct Row {
        float x, angle, scale, alpha;
        bool lampOn, glowOn;
    };
    // Tangents make x, the angle and alpha straight lines; the scale, without them, eases.
    const Row rows[] = {{1, 22.5f, 1.3125f, 0.75f, true, false},
                        {2, 45, 2, 0.5f, false, false},
                        {3, 67.5f, 2.6875f, 0.25f, false, true},
                        {4, 90, 3, 0, false, true}};
    for (const Row& r : rows) {
        step(0.25f);
        const float t = a->normalizedTime();
        EXPECT_NEAR(cam->transform().localPosition.x, r.x, 1e-4f) << t;
        EXPECT_NEAR(cam->transform().localEulerAngles().z, r.angle, 1e-3f) << t;
        EXPECT_NEAR(lamp->transform.localScale.x, r.scale, 1e-4f) << t;
        EXPECT_NEAR(lampSprite->color.a, r.alpha, 1e-4f) << t;
        // True and false are not blended: each holds until the next key and changes on the frame
        // that reaches it. So the lamp is off from the second row, at 0.5, and Glow is on from the
        // third, at 0.75.
        EXPECT_EQ(lampSprite->enabled(), r.lampOn) << t;
        EXPECT_EQ(glow->activeSelf(), r.glowOn) << t;
    }
    // Another second after the end: a clip that does not loop keeps its last pose and does not
    // jump back.
    step(0.25f, 4);
    EXPECT_NEAR(cam->transform().localPosition.x, 4, 1e-4f);
    EXPECT_FLOAT_EQ(cam->transform().localPosition.z, -10);  // not animated, not touched
    EXPECT_TRUE(log.lines.empty()) << log.lines.front();
}

TEST_F(AnimatorTest, EventsCallOncePerPassingAcrossLoopsAndLongFrames) {
    // The events are not listed in time order, and one names a method that AnimProbe does not
    // have: it must not keep the others from being called.
    Animator* a = animator(parse(R"({"states": [{"name": "Loop", "clip": "loop"}, {"name": "Once", "clip": "once"}],
      "clips": {"loop": {"length": 1, "events": [
                  {"time": 0, "component": "AnimProbe", "method": "Mark"},
                  {"time": 0.75, "component": "AnimProbe", "method": "Hit", "arg": 3},
                  {"time": 0.5, "component": "AnimProbe", "method": "Missing"}]},
                "once": {"length": 0.75, "loop": false, "events": [{"time": 0.75, "component": "AnimProbe", "method": "Hit", "arg": 1}]}}})"));
    // The events find the component on the animator's own object.
    auto* probe = a->gameObject->AddComponent<AnimProbe>();
    // Frames of 0.375 s: one lands exactly on 0.75, others straddle the wrap at 1 and 2.
    const std::vector<std::vector<std::string>> expected = {
        {"mark"}, {"mark", "hit 3"}, {"mark", "hit 3", "mark"}, {"mark", "hit 3", "mark"},
        {"mark", "hit 3", "mark", "hit 3"}, {"mark", "hit 3", "mark", "hit 3", "mark"}};
    for (size_t i = 0; i < expected.size(); ++i) {
        // The lists hold every call so far. The time goes 0.375, 0.75, 1.125, 1.5, 1.875, 2.25:
        // the first frame includes the event at 0, the second lands on 0.75, the third and sixth
        // pass the start of a new loop, the fourth adds nothing and the fifth passes 1.75.
        step(0.375f);
        EXPECT_EQ(probe->calls, expected[i]) << "frame " << i;
    }
    // A frame longer than a loop calls each event once, in the order play passed them.
    probe->calls.clear();
    // Play goes from 2.25 to 4.75 and passes 0.75 three times and the start twice, yet each is
    // called once. "hit 3" comes first because from 0.25 into the loop 0.75 is met before the
    // wrap.
    step(2.5f);
    EXPECT_EQ(probe->calls, (std::vector<std::string>{"hit 3", "mark"}));
    // The missing method was due in several loops, but its line is logged once.
    EXPECT_EQ(log.count("has no method Missing"), 1);

    // Without a loop, the event at the end comes once, on the frame that reaches it.
    probe->calls.clear();
    a->Play("Once");
    // Two frames of 0.375 s land exactly on 0.75, which is both the clip's length and the time of
    // its event.
    step(0.375f, 2);
    EXPECT_EQ(probe->calls, (std::vector<std::string>{"hit 1"}));
    step(0.375f, 3);
    EXPECT_EQ(probe->calls, (std::vector<std::string>{"hit 1"}));
}

TEST_F(AnimatorTest, ZeroSpeedOrStoppedTimeHoldsThePose) {
    // The state's speed is put into the JSON as text. The clip moves x from 0 to 1 in a second
    // with slope 1, so x equals the time within the loop.
    auto slide = [&](const std::string& stateSpeed) {
        return parse(R"({"states": [{"name": "Slide", "clip": "slide", "speed": )" + stateSpeed + R"(}],
          "clips": {"slide": {"length": 1, "curves": [{"property": "position.x", "keys": [[0, 0, 1, 1], [1, 1, 1, 1]]}]}}})");
    };
    struct Row {
        const char* name;
        const char* stateSpeed;
        float animatorSpeed, timeScale;
        AnimatorUpdateMode mode;
        float expectedTime;
    };
    const Row rows[] = {{"animator speed 0", "1", 0, 1, AnimatorUpdateMode::Normal, 0},
                        {"state speed 0", "0", 1, 1, AnimatorUpdateMode::Normal, 0},
                        {"negative speed", "1", -1, 1, AnimatorUpdateMode::Normal, 0},
                        {"time scale 0", "1", 1, 0, AnimatorUpdateMode::Normal, 0},
                        {"time scale 0, unscaled", "1", 1, 0, AnimatorUpdateMode::UnscaledTime, 0.5f},
                        {"double speed", "1", 2, 1, AnimatorUpdateMode::Normal, 1.0f}};
    for (const Row& r : rows) {
        Animator* a = animator(slide(r.stateSpeed), r.name);
        a->speed = r.animatorSpeed;
        a->updateMode = r.mode;
        // No key gives 7, so it shows whether the clip wrote the position at all. Where no time
        // passes, x must stay 7 and not be set to the clip's first value, 0.
        a->transform().localPosition.x = 7;
        // The time scale is global and outlives a row, so each row sets its own; the last one
        // leaves it at 1.
        Time::setTimeScale(r.timeScale);
        step(0.25f, 2);
        // Two frames of 0.25 s give 0.5, or 1.0 at double speed. A negative speed does not play
        // backwards: the time stays at 0.
        EXPECT_FLOAT_EQ(a->normalizedTime(), r.expectedTime) << r.name;
        // At double speed the time is exactly 1.0, which in a loop is its start again, so fmod
        // gives 0 and x is 0 rather than 1.
        EXPECT_FLOAT_EQ(a->transform().localPosition.x, r.expectedTime > 0 ? std::fmod(r.expectedTime, 1.f) : 7) << r.name;
        // Removed at once, so this animator does not run in the next row's frames.
        Object::DestroyImmediate(a->gameObject);
    }
}

TEST_F(AnimatorTest, DisabledAnimatorNeitherAdvancesNorTouchesTheSprite) {
    Animator* a = animator(AnimatorController::Load("Animations/player"), "Player");
    auto* r = a->GetComponent<SpriteRenderer>();
    step(0.25f);
    a->setEnabled(false);
    // What a death scene does: stop the animator, then show its own sprite.
    auto dead = solid();
    // Set after the animator is off: while it runs, its clip writes the sprite and would replace
    // this one.
    r->sprite = dead;
    step(0.25f, 8);
    EXPECT_EQ(r->sprite, dead);
    // The two seconds spent disabled are not counted, neither now nor later: the next frame goes
    // from 0.25 to 0.5.
    EXPECT_FLOAT_EQ(a->normalizedTime(), 0.25f);
    // Back on, it goes on from where it stopped.
    a->setEnabled(true);
    step(0.25f);
    EXPECT_FLOAT_EQ(a->normalizedTime(), 0.5f);
    EXPECT_EQ(r->sprite, sprite("Sprites/Player/idle_1"));

    // Parameters still answer while it is off; their transitions wait for it.
    a->setEnabled(false);
    a->SetBool("Idle", false);
    a->SetBool("Walk", true);
    EXPECT_TRUE(a->GetBool("Walk"));
    step(0.25f, 2);
    // Both bools already ask for Walk, but a disabled animator does not check its transitions. The
    // first frame after it is enabled takes the one to Walk and shows that clip's first sprite.
    EXPECT_EQ(a->currentState(), "Idle");
    a->setEnabled(true);
    step(0.25f);
    EXPECT_EQ(a->currentState(), "Walk");
    EXPECT_EQ(r->sprite, sprite("Sprites/Player/walk_0"));
}

TEST_F(AnimatorTest, BadControllerGivesOneClearLineAndAnAnimatorThatDoesNothing) {
    // Each row pairs a controller with one mistake and the text its log line must hold: the place
    // in the file, with indexes from 0, and what is wrong there.
    struct Row {
        const char* text;
        const char* says;
    };
    const Row rows[] = {
        {R"({"states": [{"name": "A"})", "test.json: not valid JSON: parse error at line 1"},
        {R"([])", "test.json: expected an object"},
        {R"({"states": []})", "states: a controller needs at least one state"},
        {R"({"states": [{"name": "A", "speeed": 2}]})", "states[0].speeed: unknown field"},
        {R"({"states": [{"name": "A", "clip": "nope"}]})", "states[0]: no clip \"nope\""},
        {R"({"states": [{"name": "A"}, {"name": "A"}]})", "states[1]: a second state \"A\""},
        {R"({"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "B"}]})", "transitions[0]: no state \"B\" to enter"},
        {R"({"parameters": [{"name": "On", "type": "Bool"}], "states": [{"name": "A"}],
             "transitions": [{"from": "Any", "to": "A", "conditions": [{"parameter": "On", "mode": "Greater"}]}]})",
         "transitions[0].conditions[0]: mode \"Greater\" does not test a Bool parameter"},
        {R"({"parameters": [{"name": "On", "type": "Boolean"}], "states": [{"name": "A"}]})",
         "parameters[0].type: unknown value \"Boolean\""},
        {R"({"parameters": [{"name": "On", "type": "Bool", "default": 1}], "states": [{"name": "A"}]})",
         "parameters[0].default: expected true or false"},
        {R"({"states": [{"name": "A"}], "clips": {"c": {"length": 0}}})", "clips.c: a clip's length must be above 0"},
        {R"({"states": [{"name": "A"}], "clips": {"c": {"curves": [{"property": "sprite", "keys": [[0, "Sprites/none"]]}]}}})",
         "clips.c.curves[0].keys: missing asset \"Sprites/none\""},
        {R"({"states": [{"name": "A"}], "clips": {"c": {"curves": [{"property": "position.q", "keys": [[0, 1]]}]}}})",
         "clips.c.curves[0].property: unknown value \"position.q\""},
        {R"({"states": [{"name": "A"}], "clips": {"c": {"curves": [{"property": "scale.x", "keys": [[0.5, 1], [0.25, 2]]}]}}})",
         "clips.c.curves[0].keys: keys must be in time order"},
        {R"({"states": [{"name": "A"}], "clips": {"c": {"curves": [{"property": "enabled", "keys": [[0, true]]}]}}})",
         "clips.c.curves[0]: \"enabled\" needs a known component type"},
        {R"({"states": [{"name": "A"}], "clips": {"c": {"events": [{"time": 2, "component": "AnimProbe", "method": "Mark"}]}}})",
         "clips.c.events[0]: an event's time must lie within the clip's length"},
        {R"({"states": [{"name": "A"}], "clips": {"c": {"events": [{"time": 0, "component": "Nobody", "method": "Mark"}]}}})",
         "clips.c.events[0]: unknown component type \"Nobody\""},
    };
    for (const Row& r : rows) {
        // Emptied for each row, so the count below is of this row's lines alone.
        log.lines.clear();
        EXPECT_EQ(AnimatorController::parse(r.text, "test.json"), nullptr) << r.says;
        // An ASSERT, because the next lines read lines[0] and must not do so when nothing was
        // logged.
        ASSERT_EQ(log.lines.size(), 1u) << r.says;
        EXPECT_NE(log.lines[0].find("AnimatorController not loaded: test.json"), std::string::npos) << log.lines[0];
        EXPECT_NE(log.lines[0].find(r.says), std::string::npos) << log.lines[0];
    }

    log.lines.clear();
    // Parsed directly and not through the fixture's parse(), which expects success. The animator
    // gets a null controller, and one line is in the log from here on.
    Animator* a = animator(AnimatorController::parse("{", "test.json"));
    auto* sr = a->GetComponent<SpriteRenderer>();
    auto mine = solid();
    sr->sprite = mine;
    a->SetBool("Walk", true);
    a->SetTrigger("Go");
    a->Play("Walk");
    step(0.25f, 4);
    // Without a controller there are no parameters, so the value set above is not kept. The calls
    // and frames add no log line, and the renderer keeps the sprite it was given.
    EXPECT_FALSE(a->GetBool("Walk"));
    EXPECT_EQ(a->currentState(), "");
    EXPECT_EQ(a->normalizedTime(), 0.f);
    EXPECT_EQ(sr->sprite, mine);
    EXPECT_EQ(log.lines.size(), 1u);
}

TEST_F(AnimatorTest, MissingNamesAreLoggedOnceAndIgnored) {
    // The clip moves a child named Arm that does not exist yet.
    Animator* a = animator(parse(R"({"parameters": [{"name": "On", "type": "Bool"}],
      "states": [{"name": "A", "clip": "c"}, {"name": "B"}],
      "clips": {"c": {"length": 1, "curves": [{"path": "Arm", "property": "position.y", "keys": [[0, 1]]}]}}})"));
    // Three rounds of the same mistakes: each is met three times, but the counts below allow one
    // line for each.
    for (int i = 0; i < 3; ++i) {
        a->SetBool("Jmup", true);
        // The wrong type gives 0 rather than the Bool turned into a number.
        EXPECT_EQ(a->GetFloat("On"), 0.f);
        a->Play("Nowhere");
        step(0.25f);
    }
    EXPECT_EQ(log.count("Animator on Actor: no parameter \"Jmup\""), 1);
    EXPECT_EQ(log.count("Animator on Actor: parameter \"On\" is a Bool, not a Float"), 1);
    EXPECT_EQ(log.count("Animator on Actor: no state \"Nowhere\""), 1);
    EXPECT_EQ(log.count("Animator on Actor: no object \"Arm\" for clip \"c\""), 1);
    // Play with an unknown name leaves the current state running.
    EXPECT_EQ(a->currentState(), "A");
    // Once the child is there, the curve reaches it.
    GameObject* arm = GameObject::Create("Arm", a->gameObject);
    step(0.25f);
    // The path is looked up again after a miss, so a child added later is found even though its
    // absence has been logged. A single key holds its value at every time, so y is 1 wherever the
    // loop stands.
    EXPECT_FLOAT_EQ(arm->transform.localPosition.y, 1);
}

TEST_F(AnimatorTest, SceneFilesSetUpAnAnimatorOnTheWireContent) {
    // The settings come from the scene text and the states and colours from the shipped wire
    // controller, so a change to that content can break the numbers below.
    ASSERT_TRUE(engine.loadSceneFromText(R"({"objects": [{"name": "Wire", "components": [
      {"type": "SpriteRenderer", "sprite": "Sprites/Tiles/block"},
      {"type": "Animator", "controller": "Animations/wire", "speed": 2, "updateMode": "UnscaledTime"}]}]})"));
    auto* a = GameObject::Find("Wire")->GetComponent<Animator>();
    auto* sr = a->GetComponent<SpriteRenderer>();
    EXPECT_FLOAT_EQ(a->speed, 2);
    EXPECT_EQ(a->updateMode, AnimatorUpdateMode::UnscaledTime);
    step(0.1f);
    EXPECT_EQ(a->currentState(), "Off");
    EXPECT_NEAR(sr->color.r, 0.35f, 1e-4f);
    a->SetBool("Active", true);
    // The frame that takes the transition shows On at its start, with green at 0.75; the pulse is
    // counted from there.
    step(0.1f);
    EXPECT_EQ(a->currentState(), "On");
    EXPECT_NEAR(sr->color.r, 1, 1e-4f);
    EXPECT_NEAR(sr->color.g, 0.75f, 1e-4f);
    step(0.2f);  // at double speed, half-way through the 0.8 s pulse
    EXPECT_NEAR(sr->color.g, 1, 1e-4f);

    // Another animator (a button, an event) can set a trigger or play a state by binding.
    EXPECT_TRUE(invokeBinding(Binding{a->gameObject, "Animator", "Play", std::string("Off")}, {}));
    // No frame has run since the binding was called: Play changes the state at once and does not
    // wait for the next update.
    EXPECT_EQ(a->currentState(), "Off");
}

TEST_F(AnimatorTest, EveryShippedControllerLoads) {
    int n = 0;
    for (auto& f : std::filesystem::directory_iterator(Resources::root() / "Animations")) {
        // The folder may hold other files, and Load is given the name without its extension.
        if (f.path().extension() != ".json") continue;
        ++n;
        EXPECT_TRUE(AnimatorController::Load("Animations/" + f.path().stem().string())) << f.path();
    }
    // The player and wire controllers used above are both in this folder. With fewer than two
    // found, the loop would have checked too little to mean anything.
    EXPECT_GE(n, 2);
    EXPECT_TRUE(log.lines.empty()) << log.lines.front();
}
