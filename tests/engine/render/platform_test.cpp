// The SDL platform's pieces that need no window: the key table and the start-up keys.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "engine/core/pref_store.h"
#include "engine/platform/sdl_platform.h"

using namespace vx;

// Scancodes put 1 to 9 before 0, so 0 follows 9, on the main row and on the keypad alike. Checking
// both ends of the run and 0 itself catches a table that counts digits from 0. Scancodes without
// an engine key must give Key::None.
TEST(SdlKeys, ScancodesMapByPosition) {
    struct Row {
        int sc;
        Key key;
    };
    for (Row r : {Row{SDL_SCANCODE_A, Key::A}, Row{SDL_SCANCODE_Z, Key::Z}, Row{SDL_SCANCODE_1, Key::Alpha1},
                  Row{SDL_SCANCODE_9, Key::Alpha9}, Row{SDL_SCANCODE_0, Key::Alpha0}, Row{SDL_SCANCODE_KP_0, Key::Keypad0},
                  Row{SDL_SCANCODE_KP_7, Key::Keypad7}, Row{SDL_SCANCODE_F12, Key::F12}, Row{SDL_SCANCODE_SPACE, Key::Space},
                  Row{SDL_SCANCODE_RETURN, Key::Return}, Row{SDL_SCANCODE_KP_ENTER, Key::KeypadEnter},
                  Row{SDL_SCANCODE_LEFT, Key::LeftArrow}, Row{SDL_SCANCODE_RCTRL, Key::RightControl},
                  Row{SDL_SCANCODE_GRAVE, Key::BackQuote}, Row{SDL_SCANCODE_APOSTROPHE, Key::Quote},
                  Row{SDL_SCANCODE_AC_BACK, Key::Escape}, Row{SDL_SCANCODE_F13, Key::None},
                  Row{SDL_SCANCODE_MUTE, Key::None}})
        EXPECT_EQ(keyFromScancode(r.sc), r.key) << r.sc;
}

TEST(SdlPlatformOptions, StartUpKeysChooseTheWindow) {
    struct Row {
        int mode;  // -1: key absent
        int w, h, monitor;
        FullScreenMode wantMode;
        int wantW, wantH, wantMonitor;
    };
    // The last row shows that a size is taken as a pair: a width of -5 discards the good height of
    // 600 too, giving 1280 x 720. Mode 3 means windowed, and monitor -2 becomes 0.
    for (Row r : {Row{-1, 0, 0, 0, FullScreenMode::Windowed, 1280, 720, 0},
                  Row{1, 1920, 1080, 1, FullScreenMode::FullScreenWindow, 1920, 1080, 1},
                  Row{0, 800, 600, 0, FullScreenMode::ExclusiveFullScreen, 800, 600, 0},
                  Row{3, -5, 600, -2, FullScreenMode::Windowed, 1280, 720, 0}}) {
        // A new store for each row keeps keys written by one row from reaching the next.
        auto prefs = makeMemoryPrefs();
        // Mode 0 is a real choice, exclusive full screen, so an absent key needs -1; for the other
        // fields 0 leaves the key unwritten.
        if (r.mode >= 0) prefs->setInt("Screenmanager Fullscreen mode", r.mode);
        if (r.w) prefs->setInt("Screenmanager Resolution Width", r.w);
        if (r.h) prefs->setInt("Screenmanager Resolution Height", r.h);
        if (r.monitor) prefs->setInt(kStartMonitorKey, r.monitor);
        auto o = SdlPlatformOptions::fromPrefs(*prefs);
        EXPECT_EQ(o.mode, r.wantMode);
        EXPECT_EQ(o.width, r.wantW);
        EXPECT_EQ(o.height, r.wantH);
        EXPECT_EQ(o.display, r.wantMonitor);
    }
}
