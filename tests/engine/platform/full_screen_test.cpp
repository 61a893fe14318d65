// The window modes as a player meets them: Alt+Return and F11 switch a desktop
// window to full screen and back at the same size; a phone stays full screen.
#include <gtest/gtest.h>

#include "engine/platform/platform.h"

namespace vx {
namespace {

TEST(FullScreen, TheToggleKeysAreF11AndAltReturn) {
    struct Case { Key key; bool alt; bool toggles; };
    for (const Case& c : {Case{Key::F11, false, true}, Case{Key::F11, true, true}, Case{Key::Return, true, true},
                          Case{Key::KeypadEnter, true, true}, Case{Key::Return, false, false}, Case{Key::F10, true, false}}) {
        SCOPED_TRACE(int(c.key));
        EXPECT_EQ(isFullScreenToggle(c.key, c.alt), c.toggles);
    }
}

TEST(FullScreen, ADesktopTogglesAtTheSameSizeAndAPhoneStaysFullScreen) {
    HeadlessPlatform p;
    p.setResolution(1600, 900, FullScreenMode::Windowed);
    p.toggleFullScreen();
    EXPECT_EQ(p.fullScreenMode(), FullScreenMode::FullScreenWindow);
    EXPECT_EQ(p.width(), 1600);
    EXPECT_EQ(p.height(), 900);
    p.toggleFullScreen();
    EXPECT_EQ(p.fullScreenMode(), FullScreenMode::Windowed);

    p.mobile = true;
    p.setResolution(1280, 720, FullScreenMode::FullScreenWindow);
    p.toggleFullScreen();
    EXPECT_EQ(p.fullScreenMode(), FullScreenMode::FullScreenWindow);
}

TEST(FullScreen, APhoneIgnoresAWindowedRequest) {
    platform().mobile = true;
    Screen::SetResolution(1280, 720, FullScreenMode::Windowed);
    EXPECT_EQ(Screen::fullScreenMode(), FullScreenMode::FullScreenWindow);
    platform().mobile = false;
    Screen::SetResolution(1280, 720, FullScreenMode::Windowed);
    EXPECT_EQ(Screen::fullScreenMode(), FullScreenMode::Windowed);
}

}  // namespace
}  // namespace vx
