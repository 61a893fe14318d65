// SDL's events become the engine's input and lifecycle calls.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/io/register.h"
#include "sdl_window.h"

using namespace vx;

namespace {
// The probe is created by the scene loader from its type name, so it reports through a global
// instead of a member the tests would have to find.
std::vector<bool> g_pauses;
class PauseProbe : public Component {
public:
    void OnApplicationPause(bool paused) override { g_pauses.push_back(paused); }
};
VX_COMPONENT(PauseProbe)

struct SdlEvents : ::testing::Test {
    // Must stay declared before the engine: members are destroyed in reverse order, so the engine
    // goes while the window is still open.
    test::HiddenWindow window;
    Engine e;
    void SetUp() override {
        if (!window.platform) GTEST_SKIP() << "no display";
        // Pumping first brings the events caused by opening the window into SDL's queue, where the
        // flush can drop them. Otherwise they would mix with those a test pushes.
        SDL_PumpEvents();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        e.loadSceneFromText(R"({"objects": [{"name": "P", "components": [{"type": "PauseProbe"}]}]})");
        // The list outlives each fixture, so it is emptied for every test.
        g_pauses.clear();
    }
    // SDL copies the event into its queue, so callers may change one SDL_Event and push it again.
    static void push(SDL_Event ev) { SDL_PushEvent(&ev); }
    // Only the scancode is filled in; the layout-dependent key symbol stays zero, so a lookup by
    // symbol would fail these tests.
    static SDL_Event key(Uint32 type, SDL_Scancode sc, bool repeat = false) {
        SDL_Event ev{};
        ev.type = type;
        ev.key.keysym.scancode = sc;
        ev.key.repeat = repeat;
        return ev;
    }
    void step() { e.frame(1.0 / 60); }
};
}  // namespace

TEST_F(SdlEvents, KeysByScancodeWithRepeatsIgnoredAndBackAsEscape) {
    push(key(SDL_KEYDOWN, SDL_SCANCODE_A));
    push(key(SDL_KEYDOWN, SDL_SCANCODE_AC_BACK));
    step();
    EXPECT_TRUE(e.input.GetKeyDown(Key::A));
    EXPECT_TRUE(e.input.GetKeyDown(Key::Escape));
    // An auto-repeat leaves the key held but must not count as a second press.
    push(key(SDL_KEYDOWN, SDL_SCANCODE_A, true));
    step();
    EXPECT_TRUE(e.input.GetKey(Key::A));
    EXPECT_FALSE(e.input.GetKeyDown(Key::A));
    push(key(SDL_KEYUP, SDL_SCANCODE_A));
    step();
    EXPECT_TRUE(e.input.GetKeyUp(Key::A));

    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    std::snprintf(text.text.text, sizeof text.text.text, "%s", "жa");
    push(text);
    step();
    EXPECT_EQ(e.input.inputString(), "жa");
}

TEST_F(SdlEvents, MouseAndTouchesArriveInScreenPixelsFromTheBottomLeft) {
    int ww, wh;
    SDL_GetWindowSize(SDL_GL_GetCurrentWindow(), &ww, &wh);
    ASSERT_EQ(ww, 1280);
    SDL_Event move{};
    move.type = SDL_MOUSEMOTION;
    move.motion.x = 100;
    move.motion.y = 20;
    push(move);
    SDL_Event down{};
    down.type = SDL_MOUSEBUTTONDOWN;
    down.button.button = SDL_BUTTON_RIGHT;
    down.button.x = 100;
    down.button.y = 20;
    push(down);
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.preciseY = 1;
    push(wheel);
    step();
    // SDL counts y down from the top, the engine up from the bottom row: 720 - 1 - 20 = 699.
    EXPECT_EQ(e.input.mousePosition(), Vec2(100, 699));
    EXPECT_TRUE(e.input.GetMouseButtonDown(1));
    EXPECT_EQ(e.input.mouseScrollDelta(), Vec2(0, 1));

    SDL_Event finger{};
    finger.type = SDL_FINGERDOWN;
    finger.tfinger.touchId = 1;
    finger.tfinger.fingerId = 77;
    finger.tfinger.x = 0.5f;
    finger.tfinger.y = 0.25f;
    push(finger);
    step();
    ASSERT_EQ(e.input.touchCount(), 1);
    // SDL gives finger positions as fractions of the window: 0.5 x 1280 = 640 across, and 0.25 x
    // 720 = 180 down, so 719 - 180 = 539 up.
    EXPECT_EQ(e.input.touches()[0].position, Vec2(640, 539));
    finger.type = SDL_FINGERUP;
    push(finger);
    step();
    // A lifted finger is still listed in the frame that sees it end.
    EXPECT_EQ(e.input.touches()[0].phase, TouchPhase::Ended);
}

TEST_F(SdlEvents, LosingFocusPausesOnceAndReleasesKeysAndQuitAsksToQuit) {
    push(key(SDL_KEYDOWN, SDL_SCANCODE_D));
    step();
    ASSERT_TRUE(e.input.GetKey(Key::D));
    SDL_Event w{};
    w.type = SDL_WINDOWEVENT;
    w.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    push(w);
    // Minimising follows the focus loss, yet both together make one pause; the restore and focus
    // gain below make one resume.
    w.window.event = SDL_WINDOWEVENT_MINIMIZED;
    push(w);
    step();
    // No key-up was pushed for D: losing the focus alone releases it.
    EXPECT_FALSE(e.input.GetKey(Key::D));
    w.window.event = SDL_WINDOWEVENT_RESTORED;
    push(w);
    w.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
    push(w);
    step();
    EXPECT_EQ(g_pauses, (std::vector<bool>{true, false}));
    EXPECT_FALSE(e.quitRequested());
    SDL_Event q{};
    q.type = SDL_QUIT;
    push(q);
    step();
    EXPECT_TRUE(e.quitRequested());
}

// The window's picture may be gone when it is uncovered, resized, shown or restored:
// those ask the renderer for a fresh frame even when nothing in the game changed.
TEST_F(SdlEvents, WindowEventsThatMayLoseThePictureAskForARedraw) {
    struct Case {
        Uint8 event;
        bool redraw;
    } cases[] = {
        {SDL_WINDOWEVENT_EXPOSED, true},   {SDL_WINDOWEVENT_SIZE_CHANGED, true}, {SDL_WINDOWEVENT_SHOWN, true},
        {SDL_WINDOWEVENT_RESTORED, true},  {SDL_WINDOWEVENT_MAXIMIZED, true},    {SDL_WINDOWEVENT_MOVED, false},
        {SDL_WINDOWEVENT_FOCUS_LOST, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((int)c.event);
        // Taking the request also clears it, so one left by the window's opening or the case
        // before cannot answer for this event.
        window.platform->takeRedrawRequest();
        SDL_Event ev{};
        ev.type = SDL_WINDOWEVENT;
        ev.window.event = c.event;
        ev.window.windowID = SDL_GetWindowID(SDL_GL_GetCurrentWindow());
        push(ev);
        step();
        EXPECT_EQ(window.platform->takeRedrawRequest(), c.redraw);
    }
}
