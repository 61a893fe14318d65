// SDL's controllers through the input layer, on virtual joysticks (no hardware, no
// window): plugging in and out, the layout's keys, and which controller drives.
#include "engine/core/log.h"
#include "tests/support/virtual_pad.h"
#include "tests/support/web.h"

namespace vx {
namespace {

using test::VirtualPad;

// Drives the engine's input from virtual joysticks: a test changes a pad, runs a frame so the
// change is read, then asks the input for keys, named buttons and axes. Setup loads the layout
// that ties pad parts to keys and swaps in a platform for pads, so both must be in place before
// the first frame.
class Controllers : public ::testing::Test {
protected:
    Engine engine;
    LogCapture log;
    void SetUp() override {
        VX_NOT_UNDER_NODE("SDL hears controllers through the browser's window events");
        // Quiet does not stop the capture: log still counts the lines the tests look for.
        Log::setQuiet(true);
        ASSERT_TRUE(PadLayout::get().load("project.json"));
        setPlatform(std::make_unique<test::PadPlatform>());
    }
    // Runs before the members are destroyed, so the pad platform is gone while engine and log
    // still exist.
    void TearDown() override { setPlatform(nullptr); }
    void frame() { engine.frame(1 / 60.0); }
    const Input& in() const { return engine.input; }
};

TEST_F(Controllers, PluggingInAndOutWhileRunningLogsALineEach) {
    {
        // The inner block sets the pads' lifetime: leaving it destroys both, which is how they are
        // unplugged here. The frame after it lets the input notice.
        VirtualPad pad("First Pad");
        frame();
        EXPECT_EQ(in().padCount(), 1);
        EXPECT_EQ(log.count("Controller connected: First Pad"), 1);
        VirtualPad second("Second Pad");
        frame();
        EXPECT_EQ(in().padCount(), 2);
    }
    frame();
    EXPECT_EQ(in().padCount(), 0);
    EXPECT_EQ(log.count("Controller disconnected: First Pad"), 1);
    EXPECT_EQ(log.count("Controller disconnected: Second Pad"), 1);
}

TEST_F(Controllers, EachPartOfTheLayoutPressesTheKeyTheGameReads) {
    VirtualPad pad;
    frame();
    struct Case {
        PadButton button;
        Key key;
        const char* name;  // a named button or axis it must make true, or null
    };
    // A is listed twice because its one key, Space, feeds two named buttons.
    const Case cases[] = {{PadButton::A, Key::Space, "Jump"},       {PadButton::A, Key::Space, "Submit"},
                          {PadButton::B, Key::Escape, "Cancel"},    {PadButton::X, Key::E, nullptr},
                          {PadButton::Y, Key::T, nullptr},          {PadButton::Start, Key::Escape, nullptr},
                          {PadButton::Back, Key::R, nullptr},       {PadButton::DpadLeft, Key::LeftArrow, "Horizontal"},
                          {PadButton::DpadRight, Key::RightArrow, "Horizontal"}, {PadButton::DpadUp, Key::UpArrow, "Vertical"},
                          {PadButton::DpadDown, Key::DownArrow, "Vertical"}};
    for (const Case& c : cases) {
        pad.button(c.button, true);
        frame();
        EXPECT_TRUE(in().GetKeyDown(c.key)) << keyName(c.key);
        if (c.name) {
            EXPECT_TRUE(in().GetButton(c.name)) << c.name;
        }
        pad.button(c.button, false);
        frame();
        EXPECT_TRUE(in().GetKeyUp(c.key)) << keyName(c.key);
        // Nothing may stay down between rows, or a key left over from one row could make the next
        // pass.
        EXPECT_FALSE(in().anyKey()) << keyName(c.key);
    }
}

TEST_F(Controllers, TheStickPressesPastTheDeadZoneAndLetsGoBelowHalfOfIt) {
    VirtualPad pad;
    frame();
    struct Step {
        // The rows build on each other: what a value does depends on whether the key was down
        // already.
        float x;
        bool right;
    };
    // 0.25 is the dead zone: a stick resting near it does not chatter.
    for (const Step s : {Step{0.2f, false}, {0.3f, true}, {0.2f, true}, {0.1f, false}, {1.f, true}, {-1.f, false}}) {
        // From rest 0.2 does not press, and 0.3 does, being past 0.25. Back at 0.2 the key stays
        // down, since release comes below half the zone, 0.125; 0.1 lets go. Going from 1 to -1
        // releases right and presses left.
        pad.axis(PadAxis::LeftX, s.x);
        frame();
        EXPECT_EQ(in().GetKey(Key::RightArrow), s.right) << s.x;
    }
    // The last row left the stick at -1.
    EXPECT_TRUE(in().GetKey(Key::LeftArrow));
    EXPECT_EQ(in().GetAxisRaw("Horizontal"), -1.f);
    pad.axis(PadAxis::LeftY, 0.9f);  // SDL's sticks go down positive
    frame();
    EXPECT_TRUE(in().GetKey(Key::DownArrow));
}

TEST_F(Controllers, UnpluggedMidPressLeavesNothingHeldButTheKeyboardsOwn) {
    VirtualPad pad;
    frame();
    pad.axis(PadAxis::LeftX, 1);
    pad.button(PadButton::A, true);
    engine.input.keyEvent(Key::Space, true);  // the keyboard holds Space too
    frame();
    ASSERT_TRUE(in().GetKey(Key::RightArrow));
    pad.unplug();
    frame();
    EXPECT_FALSE(in().GetKey(Key::RightArrow));
    // The key goes up as if the player had let go, so code that waits for a release still gets
    // one.
    EXPECT_TRUE(in().GetKeyUp(Key::RightArrow));
    EXPECT_EQ(in().GetAxisRaw("Horizontal"), 0.f);
    // The pad and the keyboard hold Space separately: losing the pad takes away its hold alone.
    EXPECT_TRUE(in().GetKey(Key::Space));
    engine.input.keyEvent(Key::Space, false);
    // No frame runs in between: a keyboard event changes what is held at once.
    EXPECT_FALSE(in().anyKey());
}

TEST_F(Controllers, TheFirstDrivesAndTheNextTakesOverWhenItGoes) {
    // Held by pointer so that reset() can unplug it in the middle of the test, while the second
    // stays.
    auto first = std::make_unique<VirtualPad>("First Pad");
    VirtualPad second("Second Pad");
    frame();
    // X is not released again, so it is already down when the second pad takes over.
    second.button(PadButton::X, true);
    frame();
    EXPECT_FALSE(in().GetKey(Key::E));
    first->button(PadButton::A, true);
    frame();
    EXPECT_TRUE(in().GetKey(Key::Space));
    first.reset();
    frame();
    EXPECT_FALSE(in().GetKey(Key::Space));
    EXPECT_TRUE(in().GetKey(Key::E));  // what the second holds counts from now on
}

}  // namespace
}  // namespace vx
