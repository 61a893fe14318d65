// Pointer events on colliders through the main camera.
#include "physics_world.h"
#include "engine/input/input.h"

using namespace vx;
using namespace vx::test;

namespace {

// The default camera: half-height 5 over 720 pixels, so 72 pixels a unit around the camera.
Vec2 screenOf(Vec2 world, Vec2 camera = {0, 0}) { return {640 + (world.x - camera.x) * 72, 360 + (world.y - camera.y) * 72}; }

}  // namespace

class PointerTest : public PhysicsWorld {
protected:
    PointerTest() {
        auto* cam = object("Camera", {0, 0});
        cam->tag = "MainCamera";
        box("Button", {2, 1}, {1, 1}, std::nullopt);
    }
    // One frame with these input events.
    void frame(std::function<void(Input&)> feed) {
        // The feeder holds `feed` by reference, so it must be cleared before this function
        // returns.
        engine.inputFeeder = [&](Engine& e) { feed(e.input); };
        engine.frame(1.0 / 60);
        engine.inputFeeder = nullptr;
    }
    std::vector<std::string> frameEvents(std::function<void(Input&)> feed) {
        // Clearing first means the result holds this frame's events only.
        callbackLog().clear();
        frame(std::move(feed));
        return events();
    }
    using Lines = std::vector<std::string>;
};

TEST_F(PointerTest, EnterOverDownDragUpAndClickFollowThePointer) {
    // In pixels, `on` is (640 + 2 * 72, 360 + 1 * 72) = (784, 432) and `off` is (424, 144).
    Vec2 on = screenOf({2, 1}), off = screenOf({-3, -3});
    EXPECT_EQ(frameEvents([&](Input& in) { in.mouseMove(off); }), Lines{});
    EXPECT_EQ(frameEvents([&](Input& in) { in.mouseMove(on); }), (Lines{"Button MouseEnter", "Button MouseOver"}));
    EXPECT_EQ(frameEvents([&](Input& in) { in.mouseButton(0, true); }), (Lines{"Button MouseOver", "Button MouseDown"}));
    // No input at all: the button is still held from the frame before, so a drag is reported even
    // without movement. It starts the frame after the press.
    EXPECT_EQ(frameEvents([](Input&) {}), (Lines{"Button MouseOver", "Button MouseDrag"}));
    // Dragged off, it still hears the drag and the release, but it was no click.
    EXPECT_EQ(frameEvents([&](Input& in) { in.mouseMove(off); }), (Lines{"Button MouseExit", "Button MouseDrag"}));
    EXPECT_EQ(frameEvents([&](Input& in) { in.mouseButton(0, false); }), Lines{"Button MouseUp"});
    // Pressed and released over it in one frame: a click.
    EXPECT_EQ(frameEvents([&](Input& in) {
                  in.mouseMove(on);
                  in.mouseButton(0, true);
                  in.mouseButton(0, false);
              }),
              (Lines{"Button MouseEnter", "Button MouseOver", "Button MouseDown", "Button MouseUp", "Button MouseUpAsButton"}));
    // Pressed on nothing, released over it: nothing.
    frame([&](Input& in) { in.mouseMove(off); });
    frame([&](Input& in) { in.mouseButton(0, true); });
    // The release belongs to whatever was pressed, which was nothing, so only the hover events
    // arrive.
    EXPECT_EQ(frameEvents([&](Input& in) {
                  in.mouseMove(on);
                  in.mouseButton(0, false);
              }),
              (Lines{"Button MouseEnter", "Button MouseOver"}));
}

TEST_F(PointerTest, TheFirstTouchWorksLikeTheMouse) {
    Vec2 on = screenOf({2, 1});
    // The finger id is 7, so being the first touch does not depend on having id 0.
    EXPECT_EQ(frameEvents([&](Input& in) { in.touchDown(7, on); }),
              (Lines{"Button MouseEnter", "Button MouseOver", "Button MouseDown"}));
    EXPECT_EQ(frameEvents([&](Input& in) { in.touchUp(7, on); }),
              (Lines{"Button MouseOver", "Button MouseUp", "Button MouseUpAsButton"}));
}

TEST_F(PointerTest, TheCameraPositionAndTheConversionHookAreUsed) {
    GameObject::FindWithTag("MainCamera")->transform.setPosition({2, 1, -10});
    // With the camera at (2, 1), the middle of the screen is the button's centre.
    EXPECT_EQ(frameEvents([&](Input& in) { in.mouseMove({640, 360}); }), (Lines{"Button MouseEnter", "Button MouseOver"}));
    Physics2D::screenToWorld = [](Vec2) -> std::optional<Vec2> { return Vec2(50, 50); };
    // The hook now maps every pixel to (50, 50), where there is no collider. The pointer leaves
    // the button without having moved.
    EXPECT_EQ(frameEvents([](Input&) {}), Lines{"Button MouseExit"});
}

TEST_F(PointerTest, APointerOverTheInterfaceOrADisabledListenerGetsNothing) {
    Vec2 on = screenOf({2, 1});
    // `on` has a screen y of 432, above the limit of 400, so it counts as over the interface.
    pointerOverUi = [](Vec2 screen) { return screen.y > 400; };
    EXPECT_EQ(frameEvents([&](Input& in) {
                  in.mouseMove(on);
                  in.mouseButton(0, true);
              }),
              Lines{});
    // Releases the button while still blocked, so the last check starts from a fresh press. The
    // pointer stays at `on`, and only the disabled listener keeps the log empty.
    frame([&](Input& in) { in.mouseButton(0, false); });
    pointerOverUi = nullptr;
    GameObject::Find("Button")->GetComponent<ContactLog>()->setEnabled(false);
    EXPECT_EQ(frameEvents([&](Input& in) { in.mouseButton(0, true); }), Lines{});
}

TEST_F(PointerTest, TheNearestColliderToTheCameraIsTheOneUnderThePointer) {
    auto* front = box("Front", {2, 1}, {0.5f, 0.5f}, std::nullopt);
    // Both boxes share a centre, and z = -1 puts this one in front of the button at z = 0.
    front->transform.setPosition({2, 1, -1});
    EXPECT_EQ(frameEvents([&](Input& in) { in.mouseMove(screenOf({2, 1})); }), (Lines{"Front MouseEnter", "Front MouseOver"}));
    // x = 2.4 is past the front box's edge at 2.25 but still inside the button's at 2.5. The old
    // target's exit comes before the new one's enter.
    EXPECT_EQ(frameEvents([&](Input& in) { in.mouseMove(screenOf({2.4f, 1})); }),
              (Lines{"Front MouseExit", "Button MouseEnter", "Button MouseOver"}));
}
