// What our real window offers the rooms solved outside the game, on a desktop and
// when the same build plays as a phone.
#include <gtest/gtest.h>

#include "tests/engine/render/sdl_window.h"

namespace vx {
namespace {

TEST(SdlDesktop, OffersTheWindowAndTheKeysOnADesktopAndOnlyTheClipboardAsAPhone) {
    test::HiddenWindow window;
    if (!window.platform) GTEST_SKIP() << "no display";
    Desktop& desk = platform().desktop();
    const Facility all[] = {Facility::Window, Facility::Files, Facility::Clipboard, Facility::PrintScreen, Facility::AltF4};
    for (Facility f : all) EXPECT_TRUE(desk.offers(f)) << (int)f;
    ASSERT_TRUE(desk.setWindowTitle("4831"));
    EXPECT_EQ(desk.windowTitle(), "4831");
    EXPECT_TRUE(desk.moveWindow({12, 34}));

    platform().mobile = true;
    for (Facility f : all) EXPECT_EQ(desk.offers(f), f == Facility::Clipboard) << (int)f;
    EXPECT_FALSE(desk.windowTitle());
    EXPECT_FALSE(desk.setWindowTitle("Vexmoor"));
    EXPECT_FALSE(desk.moveWindow({0, 0}));
    platform().mobile = false;
}

}  // namespace
}  // namespace vx
