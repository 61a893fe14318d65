// Keyboard edges, axes, touches, the virtual-axis layer and scripted input.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/input/gamepad.h"
#include "engine/input/script.h"
#include "engine/input/virtual_input.h"
#include "engine/platform/platform.h"

using namespace vx;

// An edge shows as soon as the event arrives, without waiting for the next frame, and beginFrame
// clears it. The held state lasts until the release event.
TEST(Input, KeyEdgesLastOneFrame) {
    Input in;
    in.beginFrame(1 / 60.f);
    in.keyEvent(Key::Space, true);
    EXPECT_TRUE(in.GetKeyDown(Key::Space));
    EXPECT_TRUE(in.GetButtonDown("Jump"));
    in.keyEvent(Key::Space, true);  // key repeat is not a new press
    in.beginFrame(1 / 60.f);
    EXPECT_FALSE(in.GetKeyDown(Key::Space));
    EXPECT_TRUE(in.GetKey(Key::Space));
    in.keyEvent(Key::Space, false);
    EXPECT_TRUE(in.GetKeyUp(Key::Space));
    // Names must survive the round trip, since scripts refer to keys by name. An unknown name
    // gives Key::None instead of failing.
    EXPECT_EQ(keyFromName(keyName(Key::Alpha7)), Key::Alpha7);
    EXPECT_EQ(keyFromName("NoSuchKey"), Key::None);
}

TEST(Input, HorizontalAxisRawCancelsAndSmoothedRamps) {
    Input in;
    in.keyEvent(Key::RightArrow, true);
    in.keyEvent(Key::A, true);
    // RightArrow adds 1 and A takes 1 away, so the raw sum is 0.
    EXPECT_EQ(in.GetAxisRaw("Horizontal"), 0.f);  // both ways at once
    in.keyEvent(Key::A, false);
    EXPECT_EQ(in.GetAxisRaw("Horizontal"), 1.f);
    EXPECT_EQ(in.GetAxisRaw("AntiHorizontal"), -1.f);
    in.beginFrame(0.1f);
    // The smoothed value climbs 3 units a second towards the raw one: 0.1 s gives 0.3. Ten more
    // steps would reach 3.3, so the exact 1 below also checks the clamp.
    EXPECT_NEAR(in.GetAxis("Horizontal"), 0.3f, 1e-5);
    for (int i = 0; i < 10; ++i) in.beginFrame(0.1f);
    EXPECT_EQ(in.GetAxis("Horizontal"), 1.f);
}

// The platform's own finger numbers (900, 901) are mapped to the lowest free small ids, which a
// touch keeps for its whole life.
TEST(Input, TouchesGetSmallStableIdsPhasesAndDeltas) {
    Input in;
    in.beginFrame(0.016f);
    in.touchDown(900, {100, 100});
    in.touchDown(901, {500, 100});
    ASSERT_EQ(in.touchCount(), 2);
    EXPECT_EQ(in.touches()[0].fingerId, 0);
    EXPECT_EQ(in.touches()[1].fingerId, 1);
    EXPECT_TRUE(in.GetMouseButtonDown(0));  // the first finger drives the mouse
    // A new frame turns an untouched finger Stationary; a later move in that frame changes it to
    // Moved, with the delta counted from where the finger last was.
    in.beginFrame(0.016f);
    EXPECT_EQ(in.touches()[0].phase, TouchPhase::Stationary);
    in.touchMove(900, {110, 90});
    EXPECT_EQ(in.touches()[0].phase, TouchPhase::Moved);
    EXPECT_EQ(in.touches()[0].deltaPosition, Vec2(10, -10));
    in.touchUp(900, {110, 90});
    // A lifted finger stays in the list for the rest of its frame, so that game code can see the
    // Ended phase. The next beginFrame drops it and only then frees its id.
    EXPECT_EQ(in.touches()[0].phase, TouchPhase::Ended);
    in.beginFrame(0.016f);
    ASSERT_EQ(in.touchCount(), 1);
    in.touchDown(902, {1, 1});  // the freed id is reused
    EXPECT_EQ(in.touchById(0)->position, Vec2(1, 1));
}

// Fingers beyond the limit are ignored, not swapped in for older ones. Each finger's x equals its
// order of arrival, so a position tells which finger holds an id.
TEST(Input, LiveTouchesStopAtWhatAPhoneReports) {
    Input in;
    in.beginFrame(0.016f);
    for (long pid = 0; pid < 5000; ++pid) in.touchDown(1000 + pid, {float(pid), 0});
    EXPECT_EQ(in.touchCount(), Input::kMaxTouches);
    EXPECT_EQ(in.touches().back().fingerId, Input::kMaxTouches - 1);
    in.touchMove(1000 + 4999, {5, 5});  // a finger that was never taken moves nothing
    EXPECT_EQ(in.touchById(Input::kMaxTouches - 1)->position, Vec2(Input::kMaxTouches - 1, 0));
    // Platform finger 1003 was the fourth to land and holds id 3. Its slot opens at the next
    // beginFrame, and finger 77 then takes that same id.
    in.touchUp(1003, {0, 0});
    in.beginFrame(0.016f);
    in.touchDown(77, {9, 9});  // the freed id goes to the next finger
    EXPECT_EQ(in.touchCount(), Input::kMaxTouches);
    EXPECT_EQ(in.touchById(3)->position, Vec2(9, 9));
    // Letting everything go follows the same path as single lifts: the list empties at the next
    // beginFrame, and ids start from 0 again.
    in.releaseAll();
    in.beginFrame(0.016f);
    EXPECT_EQ(in.touchCount(), 0);
    in.touchDown(78, {1, 1});
    EXPECT_EQ(in.touches()[0].fingerId, 0);
}

TEST(Input, PhoneModeTurnsMousePressesIntoTouches) {
    Input in;
    in.touchesAsMouse = true;
    in.mouseMove({20, 30});
    // A press carries no position of its own; the touch starts where the last mouseMove left the
    // pointer.
    in.mouseButton(0, true);
    ASSERT_EQ(in.touchCount(), 1);
    EXPECT_EQ(in.touches()[0].position, Vec2(20, 30));
    in.mouseMove({25, 30});
    EXPECT_EQ(in.touches()[0].deltaPosition, Vec2(5, 0));
    in.mouseButton(0, false);
    EXPECT_EQ(in.touches()[0].phase, TouchPhase::Ended);
}

// A new engine starts in hardware mode, where the virtual layer passes the keyboard through and
// SetAxis reports false. In touch mode D is still held down, yet the axis reads 0 until something
// sets it.
TEST(VirtualAxes, HardwareModeRefusesSetsAndReadsTheKeyboard) {
    Engine e;
    auto& v = e.virtualInput;
    EXPECT_FALSE(v.SetAxis("Horizontal", 1));
    e.input.keyEvent(Key::D, true);
    EXPECT_EQ(v.GetAxisRaw("Horizontal"), 1.f);
    v.SwitchActiveInputMethod(VirtualInput::Mode::Touch);
    v.RegisterVirtualAxis("Horizontal");
    // Registering the same name twice must be harmless, as must removing an unknown one at the end
    // of this test.
    v.RegisterVirtualAxis("Horizontal");
    EXPECT_EQ(v.GetAxis("Horizontal"), 0.f);  // touch mode: only the virtual value
    EXPECT_TRUE(v.SetAxis("Horizontal", -0.5f));
    EXPECT_EQ(v.GetAxis("Horizontal"), -0.5f);
    v.RegisterVirtualButton("Jump");
    // Virtual button edges are judged by the engine's frame count, not by beginFrame, so the test
    // moves the count by hand. Pressed in frame 5, the button is no longer "down" in frame 6 but
    // is still held.
    e.time.frameCount = 5;
    v.SetButtonDown("Jump");
    v.SetButtonDown("Jump");
    EXPECT_TRUE(v.GetButtonDown("Jump"));
    e.time.frameCount = 6;
    EXPECT_FALSE(v.GetButtonDown("Jump"));
    EXPECT_TRUE(v.GetButton("Jump"));
    v.SetButtonUp("Jump");
    EXPECT_TRUE(v.GetButtonUp("Jump"));
    EXPECT_FALSE(v.GetButton("Jump"));
    v.UnRegisterVirtualAxis("Nope");
}

TEST(InputScript, EventsApplyOnTheirFramesAndBadLinesAreNamed) {
    std::string err;
    // A hold ends on its start frame plus its length, so RightArrow is released on frame 1 + 3 =
    // 4. A tap is released on the frame after it, so Space is up again on frame 3.
    auto s = InputScript::parse("# walk and jump\n1 hold RightArrow 3\n2 tap Space\n3 touchdown 1 10 20\n4 text 0451\n5 quit\n", err);
    ASSERT_TRUE(s) << err;
    Input in;
    s->apply(1, in);
    EXPECT_TRUE(in.GetKey(Key::RightArrow));
    s->apply(2, in);
    EXPECT_TRUE(in.GetKeyDown(Key::Space));
    s->apply(3, in);
    EXPECT_FALSE(in.GetKey(Key::Space));
    EXPECT_EQ(in.touchCount(), 1);
    s->apply(4, in);
    EXPECT_FALSE(in.GetKey(Key::RightArrow));
    // The text is passed on as characters, so its leading zero survives.
    EXPECT_EQ(in.inputString(), "0451");
    // apply returns true to say that the script asks to quit.
    EXPECT_TRUE(s->apply(5, in));

    // The largest frame number is the platform's (a 32-bit long on the web).
    const std::string most = std::to_string(std::numeric_limits<long>::max());
    // Frames count from 1, so 0 is refused. The cases with the largest number parse as numbers,
    // but the release would fall past it: 1 + most for the hold, most + 1 for the tap. The last
    // number does not fit a long at all.
    for (const std::string& bad : {std::string("x tap Space"), std::string("0 tap Space"), std::string("1 tap Spaec"),
                                   std::string("1 hold Space"), std::string("1 wiggle"), std::string("1 touchdown 1 2"),
                                   "1 hold Space " + most, most + " tap Space", std::string("99999999999999999999 tap Space")}) {
        EXPECT_FALSE(InputScript::parse(bad, err)) << bad;
        EXPECT_NE(err.find("line 1"), std::string::npos) << err;
    }
    // Parsed once more because the loop leaves err holding only its last case's message.
    EXPECT_TRUE(InputScript::parse("1 hold Space " + most, err) == std::nullopt);
    EXPECT_NE(err.find("hold ends past the last frame a script can name"), std::string::npos) << err;
}

TEST(InputScript, OnlyARegularFileOfSaneSizeIsRead) {
    // The process id keeps test runs going on at the same time from sharing one file.
    auto big = std::filesystem::temp_directory_path() / ("vx-big-script-" + std::to_string(getpid()));
    // One byte over the limit. The unnamed stream closes at the end of this statement, so the file
    // is fully written before load sees it.
    std::ofstream(big) << std::string(InputScript::kMaxBytes + 1, '\n');
    struct Case {
        std::string path;
        std::string line;
    };
    // A device like /dev/zero never ends, so the kind of file has to be settled before reading; a
    // size limit checked after reading would come too late.
    const Case cases[] = {
        {"/dev/zero", "input script /dev/zero is not a regular file"},
        {std::filesystem::temp_directory_path().string(), "is not a regular file"},
        {"/no/such/script", "cannot read input script /no/such/script"},
        {big.string(), "is larger than 4 MiB"},
    };
    for (auto& c : cases) {
        std::string err;
        EXPECT_FALSE(InputScript::load(c.path, err)) << c.path;
        EXPECT_NE(err.find(c.line), std::string::npos) << err;
        // The message must stay on one line.
        EXPECT_EQ(err.find('\n'), std::string::npos) << err;
    }
    std::filesystem::remove(big);
}

// openUrl returns false both for a refused address and for a good one with no browser to open it,
// so only the log line tells the two apart.
TEST(PlatformUrls, OnlyWebAddressesAreHandedOn) {
    HeadlessPlatform p;  // no browser: a web address is accepted but has nowhere to go
    LogCapture log;
    Log::setQuiet(true);
    for (const char* bad : {"file:///etc/passwd", "javascript:alert(1)", "http:/x", "https://", "ftp://a.b",
                            "https://a.b/\"; rm -rf ~", "sh -c 'x'"}) {
        // Emptied on each pass, or the message from an earlier address would satisfy the check for
        // this one.
        log.lines.clear();
        EXPECT_FALSE(p.openUrl(bad)) << bad;
        EXPECT_TRUE(log.contains("only http and https")) << bad;
    }
    log.lines.clear();
    // The scheme is matched without regard to case: this address gets past the filter and stops
    // only at the missing browser.
    EXPECT_FALSE(p.openUrl("HTTPS://example.org/page?a=1"));
    EXPECT_TRUE(log.contains("no browser here"));
}

TEST(InputScript, ControllerLinesPressTheLayoutsKeysAndBadOnesAreNamed) {
    // The layout is shared by the whole process and turns pad buttons into keys, so it is loaded
    // before any pad event.
    ASSERT_TRUE(PadLayout::get().load("project.json"));
    std::string err;
    auto s = InputScript::parse("1 padhold 0 a 2\n2 padaxis 0 leftx 0.9\n3 padhold 1 x 5\n4 padremove 0\n", err);
    ASSERT_TRUE(s) << err;
    Input in;
    s->apply(1, in);
    EXPECT_EQ(in.padCount(), 1);  // connected by its first line
    EXPECT_TRUE(in.GetButtonDown("Jump"));
    EXPECT_TRUE(in.controllerLastUsed());
    s->apply(2, in);
    // The stick at 0.9 counts as a full press of the direction key, so the raw axis is 1 and not
    // 0.9.
    EXPECT_EQ(in.GetAxisRaw("Horizontal"), 1.f);
    in.beginFrame(1 / 60.f);
    s->apply(3, in);
    // Held from frame 1 for 2 frames, button a is released on frame 3.
    EXPECT_FALSE(in.GetKey(Key::Space));
    EXPECT_FALSE(in.GetKey(Key::E));  // the second controller does not drive
    // Removing the driving controller must release what it held, here the stick's RightArrow. The
    // next one takes over with its buttons as they stand: x is held from frame 3 to 8, so E goes
    // down without a new press.
    s->apply(4, in);
    EXPECT_EQ(in.padCount(), 1);
    EXPECT_FALSE(in.GetKey(Key::RightArrow));
    EXPECT_TRUE(in.GetKey(Key::E));  // it does now

    // Covers unknown names, controller numbers out of range (8 and -1), missing fields, a hold
    // whose end overflows, and axis values outside the range. nan needs a case of its own, because
    // it compares false with both limits.
    for (const char* bad : {"1 paddown 0 z", "1 paddown 8 a", "1 paddown -1 a", "1 padup a", "1 padhold 0 a",
                            "1 padhold 0 a 9223372036854775807", "1 padaxis 0 leftx 1.5", "1 padaxis 0 leftx nan",
                            "1 padaxis 0 leftz 0", "1 padaxis 0 leftx", "1 padremove", "1 padwiggle 0 a"}) {
        EXPECT_FALSE(InputScript::parse(bad, err)) << bad;
        EXPECT_NE(err.find("line 1"), std::string::npos) << err;
    }
}

TEST(Input, AControllerIsTheLastDeviceUsedUntilTheNextTouch) {
    ASSERT_TRUE(PadLayout::get().load("project.json"));
    Input in;
    in.padAdded(7, "Pad");
    // Being plugged in is not a use; only real input switches the last device.
    EXPECT_FALSE(in.controllerLastUsed());
    in.padAxis(7, PadAxis::LeftX, 0.1f);  // inside the dead zone: not a use
    EXPECT_FALSE(in.controllerLastUsed());
    in.padButton(7, PadButton::B, true);
    EXPECT_TRUE(in.controllerLastUsed());
    in.padButton(7, PadButton::B, false);
    in.touchDown(1, {10, 10});
    EXPECT_FALSE(in.controllerLastUsed());
    in.padButton(99, PadButton::A, true);  // never connected: dropped
    EXPECT_FALSE(in.controllerLastUsed());
    // With the layout loaded, A on a connected pad would press Space, so this shows that the event
    // was dropped whole.
    EXPECT_FALSE(in.GetKey(Key::Space));
}

// The menus take a controller's Submit; the keyboard's Space stays the jump key.
TEST(Input, APressKnowsWhetherTheControllerMadeIt) {
    ASSERT_TRUE(PadLayout::get().load("project.json"));
    Input in;
    in.padAdded(1, "Pad");
    in.keyEvent(Key::Space, true);
    EXPECT_TRUE(in.GetButtonDown("Submit"));
    EXPECT_FALSE(in.GetButtonDownFromController("Submit"));
    // Space has to be up first: the pad's A drives the same key, and a key already down would give
    // no new press.
    in.keyEvent(Key::Space, false);
    in.beginFrame(1 / 60.f);
    in.padButton(1, PadButton::A, true);
    EXPECT_TRUE(in.GetButtonDownFromController("Submit"));
    EXPECT_TRUE(in.GetButtonDown("Jump"));
    in.beginFrame(1 / 60.f);
    // A is still held here; only the edge has passed.
    EXPECT_FALSE(in.GetButtonDownFromController("Submit"));
}
