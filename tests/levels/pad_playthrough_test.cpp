// Levels played with a controller alone, through SDL's controller interface on a
// virtual joystick: the left stick walks, the south button jumps, the west button
// is E. The routes are the keyboard's and the touch buttons'.
#include "tests/game/player/play_world.h"
#include "tests/levels/level_routes.h"
#include "tests/support/virtual_pad.h"
#include "tests/support/web.h"

namespace vx {
namespace {

using test::Pad;

class PadPlaythrough : public test::LevelRun<test::PlayWorld> {
protected:
    std::unique_ptr<test::VirtualPad> pad;
    void SetUp() override {
        LevelRun::SetUp();
        VX_NOT_UNDER_NODE("SDL hears controllers through the browser's window events");
        ASSERT_TRUE(PadLayout::get().load("project.json"));
        setPlatform(std::make_unique<test::PadPlatform>());
        pad = std::make_unique<test::VirtualPad>();
        frames(1);
        ASSERT_EQ(engine.input.padCount(), 1);
    }
    void TearDown() override {
        pad.reset();
        setPlatform(nullptr);
        LevelRun::TearDown();
    }
    void hold(Pad p) override { press(p, true); }
    void release(Pad p) override { press(p, false); }
    // The lock slots are walked by Tab, which a controller has not.
    using LevelRun::slotPress;
    void slotPress(GameObject*, bool) override { ADD_FAILURE() << "a lock slot has no controller route"; }
    bool typeLine(const std::string&) override { return false; }  // a controller types nothing
    using LevelRun::pressControl;
    void pressControl(GameObject*) override { ADD_FAILURE() << "an interface control has no controller route in a level"; }
    using LevelRun::click;
    void click(GameObject*, float) override { ADD_FAILURE() << "a controller clicks nothing"; }
    void drag(Vec2, Vec2) override { ADD_FAILURE() << "a thing of the world has no controller route for dragging"; }

private:
    void press(Pad p, bool down) {
        switch (p) {
            case Pad::Left: pad->axis(PadAxis::LeftX, down ? -1.f : 0.f); break;
            case Pad::Right: pad->axis(PadAxis::LeftX, down ? 1.f : 0.f); break;
            case Pad::Jump: pad->button(PadButton::A, down); break;
            case Pad::E: pad->button(PadButton::X, down); break;
            case Pad::ArrowLeft: pad->button(PadButton::DpadLeft, down); break;
            case Pad::ArrowRight: pad->button(PadButton::DpadRight, down); break;
            case Pad::Restart: pad->button(PadButton::Back, down); break;
            case Pad::BoardUp:
            case Pad::BoardDown:
            case Pad::BoardLeft:
            case Pad::BoardRight: ADD_FAILURE() << "a board has no controller route"; break;
            case Pad::StepUp: pad->button(PadButton::DpadUp, down); break;
            case Pad::StepDown: pad->button(PadButton::DpadDown, down); break;
            case Pad::StepLeft: pad->button(PadButton::DpadLeft, down); break;
            case Pad::StepRight: pad->button(PadButton::DpadRight, down); break;
        }
    }
};

TEST_F(PadPlaythrough, FirstSteps) { playFirstSteps(); }
TEST_F(PadPlaythrough, EarlyJump) { playEarlyJump(); }
TEST_F(PadPlaythrough, AnotherDoor) { playAnotherDoor(); }

// The stick let go mid-walk, the controller unplugged mid-jump: the player stops
// and nothing stays held.
TEST_F(PadPlaythrough, UnpluggedMidLevelTheHeroStopsAndNoKeyStaysHeld) {
    start("First Steps");
    hold(Pad::Right);
    frames(30);
    EXPECT_GT(vel().x, 0.5f);
    hold(Pad::Jump);
    frames(1);
    pad->unplug();
    frames(30);
    EXPECT_FALSE(engine.input.anyKey());
    EXPECT_EQ(engine.input.padCount(), 0);
    EXPECT_NEAR(vel().x, 0.f, 0.05f);
    const float x1 = pos().x;
    frames(30);
    EXPECT_NEAR(pos().x, x1, 0.05f);
}

}  // namespace
}  // namespace vx
