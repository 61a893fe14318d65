// The process-wide virtual keys: who sees a pulse and when, holds across frames, the
// clearing at each scene load, and the key-emulating buttons.
#include "game/touch/interact_button.h"

#include "game/touch/key_emulation_button.h"
#include "tests/game/player/play_world.h"

namespace vx {
namespace {

// Counts the frames whose per-frame step sees the E pulse, and the physics steps that do.
struct EReader : Component {
    int framesSeen = 0, stepsSeen = 0;
    void Update() override { framesSeen += InteractButton::SimulateE(); }
    void FixedUpdate() override { stepsSeen += InteractButton::SimulateE(); }
};

// Stands in for the overlay's buttons: presses arrive with the frame's pointer events.
struct Finger : System {
    std::function<void()> next;
    void pointerEvents() override {
        if (next) next();
        next = nullptr;
    }
};

class VirtualKeys : public test::PlayWorld {
protected:
    Finger* finger = nullptr;
    EReader* reader = nullptr;
    void SetUp() override {
        PlayWorld::SetUp();
        finger = engine.addSystem<Finger>();
    }
    void scene(bool overlay) {
        ASSERT_TRUE(load(overlay ? R"({"objects": [{"name": "Overlay", "components": [{"type": "InteractButton"}]}]})"
                                 : R"({"objects": []})"));
        reader = GameObject::Create("Reader")->AddComponent<EReader>();
        frames(1);
    }
};

TEST_F(VirtualKeys, ATapOnEIsSeenByTheFramesReadersOfThatFrameOnly) {
    scene(true);
    finger->next = [] { InteractButton::simulateE = true; };
    frames(1);
    EXPECT_EQ(reader->framesSeen, 1);
    EXPECT_FALSE(InteractButton::SimulateE());
    frames(10);  // the finger stays down: no new pulse
    EXPECT_EQ(reader->framesSeen, 1);
    EXPECT_EQ(reader->stepsSeen, 0);  // a physics step runs before the press arrives
}

TEST_F(VirtualKeys, WithoutAnOverlayNothingClearsAPulseUntilTheNextLoad) {
    scene(false);
    InteractButton::simulateE = true;
    frames(3);
    EXPECT_EQ(reader->framesSeen, 3);
    scene(false);
    EXPECT_FALSE(InteractButton::SimulateE());
}

TEST_F(VirtualKeys, AHeldDirectionStaysHeldWhileItsPulseLastsOneFrame) {
    scene(true);
    finger->next = [] { InteractButton::pressDirection(Key::W); };
    bool pulseInPressFrame = false;
    struct UpReader : Component {
        bool* seen;
        void Update() override { *seen = *seen || InteractButton::SimulateUp(); }
    };
    GameObject::Create("Up Reader")->AddComponent<UpReader>()->seen = &pulseInPressFrame;
    frames(1);
    EXPECT_TRUE(pulseInPressFrame);
    for (int i = 0; i < 30; ++i) {
        EXPECT_TRUE(InteractButton::HoldUp());
        EXPECT_FALSE(InteractButton::SimulateUp());
        frames(1);
    }
    InteractButton::pressDirection(Key::E);  // not a direction: raises nothing
    EXPECT_FALSE(InteractButton::SimulateE());
    finger->next = [] { InteractButton::releaseDirection(Key::W); };  // slides off the button
    frames(1);
    EXPECT_FALSE(InteractButton::HoldUp());
}

TEST_F(VirtualKeys, ASceneLoadLowersEveryFlagEvenWithAFingerStillDown) {
    scene(true);
    InteractButton::pressDirection(Key::A);
    InteractButton::pressDirection(Key::D);
    InteractButton::simulateT = true;
    InteractButton::SimulateNumber[0] = true;
    ASSERT_EQ(InteractButton::SimulateNumber.size(), 10u);
    engine.loadScene("Menu");
    frames(1);
    EXPECT_FALSE(InteractButton::HoldLeft());
    EXPECT_FALSE(InteractButton::HoldRight());
    EXPECT_FALSE(InteractButton::SimulateT());
    EXPECT_FALSE(InteractButton::SimulateNumber[0]);
}

TEST_F(VirtualKeys, TwoButtonsOnOneKeyShareOneEntry) {
    scene(false);
    auto* canvas = GameObject::Create("Buttons");
    auto* a = GameObject::Create("A", canvas)->AddComponent<KeyEmulationButton>();
    auto* b = GameObject::Create("B", canvas)->AddComponent<KeyEmulationButton>();
    a->keyToEmulate = b->keyToEmulate = Key::E;
    PointerEventData press;
    a->OnPointerDown(press);
    b->OnPointerDown(press);
    EXPECT_TRUE(KeyEmulationButton::GetKey(Key::E));
    EXPECT_FALSE(KeyEmulationButton::GetKeyDown(Key::E));
    a->OnPointerUp(press);
    EXPECT_FALSE(KeyEmulationButton::GetKey(Key::E));  // b is still down
    down(Key::E);
    frames(1);
    EXPECT_TRUE(KeyEmulationButton::GetKey(Key::E));
    EXPECT_TRUE(KeyEmulationButton::GetKeyDown(Key::E));
    b->OnPointerUp(press);
    up(Key::E);
    frames(1);
}

}  // namespace
}  // namespace vx
