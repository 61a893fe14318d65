// Layout: anchors, pivots, offsets, scale and rotation, Transform moves, screen
// sizes, canvas scaling and world-space canvases.
#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "ui_world.h"

using namespace vx;
using namespace vx::test;

namespace {

// Builds its canvas in code on an empty scene and without a scaler, so one unit is one pixel until
// a test adds one.
struct Layout : UiWorld {
    GameObject* canvas = nullptr;
    Layout() {
        load(R"({"objects": []})");
        canvas = GameObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
        canvas->AddComponent<GraphicRaycaster>();
    }
    // One test changes the screen size, which is platform state, and the numbers in the others
    // assume 1280 by 720.
    ~Layout() override { platform().setResolution(1280, 720, FullScreenMode::Windowed); }
    // Without a parent the element goes directly under the canvas, so its anchors are fractions of
    // the whole screen.
    RectTransform* element(Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 pos, Vec2 size, GameObject* parent = nullptr) {
        GameObject* g = GameObject::Create("Element", parent ? parent : canvas);
        auto* rt = g->AddComponent<RectTransform>();
        rt->anchorMin = anchorMin;
        rt->anchorMax = anchorMax;
        rt->pivot = pivot;
        rt->sizeDelta = size;
        // Set last, so the position is given against the final anchors, pivot and size.
        rt->setAnchoredPosition(pos);
        return rt;
    }
};

void expectRect(Rect got, Rect want) {
    EXPECT_NEAR(got.x, want.x, 1e-3);
    EXPECT_NEAR(got.y, want.y, 1e-3);
    EXPECT_NEAR(got.width, want.width, 1e-3);
    EXPECT_NEAR(got.height, want.height, 1e-3);
}

TEST_F(Layout, AnchorsPivotsAndSizesPlaceTheRectangleOnTheScreen) {
    struct Case {
        Vec2 anchorMin, anchorMax, pivot, pos, size;
        Rect screen;
    };
    // The size is the anchors' span of the parent plus the size delta, and the position runs from
    // the anchors to the pivot. In the fourth case 1280 - 20 by 720 - 40 gives 1260 by 680,
    // centred, so it starts at (10, 20). In the last, a quarter to three quarters of 1280 is 320
    // to 960.
    const Case cases[] = {
        {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {590, 335, 100, 50}},
        {{0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {10, 20, 100, 50}},
        {{1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 50}, {1170, 660, 100, 50}},
        {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40}, {10, 20, 1260, 680}},
        {{0, 0}, {1, 0}, {0.5f, 0}, {0, 5}, {0, 60}, {0, 5, 1280, 60}},
        {{0.25f, 0}, {0.75f, 1}, {0, 0}, {0, 0}, {0, 0}, {320, 0, 640, 720}},
    };
    for (const Case& c : cases) {
        RectTransform* rt = element(c.anchorMin, c.anchorMax, c.pivot, c.pos, c.size);
        expectRect(rt->screenRect(), c.screen);
    }
    // Inside a parent, the parent's rectangle is the reference.
    RectTransform* parent = element({0, 0}, {0, 0}, {0, 0}, {100, 100}, {400, 200});
    // The parent spans (100, 100) to (500, 300), so its middle is (300, 200) and the child starts
    // 50 before that on both axes.
    RectTransform* child = element({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100}, parent->gameObject);
    expectRect(child->screenRect(), {250, 150, 100, 100});
    // The local rectangle is measured from the pivot, here the middle, so it starts at minus half
    // the size.
    expectRect(child->rect(), {-50, -50, 100, 100});
}

TEST_F(Layout, OffsetsAndStretch) {
    RectTransform* rt = element({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100});
    // The element starts with both anchors in the middle, so stretching must move them to the
    // corners too: from (10, 20) to (1250, 680) is 1240 by 660.
    rt->stretch({10, 20}, {-30, -40});
    expectRect(rt->screenRect(), {10, 20, 1240, 660});
    EXPECT_EQ(rt->offsetMin(), Vec2(10, 20));
    EXPECT_EQ(rt->offsetMax(), Vec2(-30, -40));
    // Only the top-right corner may move, so the size grows by 30 and 40 while the other offset
    // stays.
    rt->setOffsetMax({0, 0});
    expectRect(rt->screenRect(), {10, 20, 1270, 700});
    EXPECT_EQ(rt->offsetMin(), Vec2(10, 20));
    // Axis 0 is the width. The anchors still span 1280, so a width of 1000 means a size delta of
    // -280.
    rt->SetSizeWithCurrentAnchors(0, 1000);
    EXPECT_NEAR(rt->size().x, 1000, 1e-3);
}

TEST_F(Layout, ScaleAndRotationTurnTheRectangleAboutItsPivot) {
    RectTransform* rt = element({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 40});
    rt->transform().localScale = {2, 2, 1};
    // The pivot is at (640, 360), and 200 by 80 spreads evenly around it.
    expectRect(rt->screenRect(), {540, 320, 200, 80});
    Vec2 local;
    // The point is (20, 10) from the pivot on the screen, which the scale of 2 makes (10, 5) in
    // the element's own units.
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(*rt, {660, 370}, nullptr, local));
    EXPECT_NEAR(local.x, 10, 1e-3);
    EXPECT_NEAR(local.y, 5, 1e-3);

    rt->transform().localScale = {1, 1, 1};
    // Turned, the element covers x 620 to 660 and y 310 to 410.
    rt->transform().setLocalEulerAngles({0, 0, 90});
    EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(*rt, {640, 400}));   // along the long side, turned up
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(*rt, {680, 360}));  // where it was before turning
    // The point is 10 to the right of the pivot; undoing the quarter turn makes that 10 down.
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(*rt, {650, 360}, nullptr, local));
    EXPECT_NEAR(local.x, 0, 1e-3);
    EXPECT_NEAR(local.y, -10, 1e-3);
}

TEST_F(Layout, MovingTheTransformMovesTheElement) {
    RectTransform* rt = element({0, 0}, {0, 0}, {0, 0}, {100, 100}, {50, 50});
    // Lays the element out at its first place, so that the move below starts from there.
    frame();
    rt->transform().localPosition += Vec3(30, -20, 0);
    frame();
    // The move of the Transform must come back as anchored position: 100 + 30 and 100 - 20.
    EXPECT_EQ(rt->anchoredPosition(), Vec2(130, 80));
    expectRect(rt->screenRect(), {130, 80, 50, 50});
    // The world position of an overlay element is its place on the screen.
    EXPECT_NEAR(rt->transform().position().x, 130, 1e-3);

    // Moved to another parent where it stands, it stays there.
    RectTransform* box = element({1, 1}, {1, 1}, {1, 1}, {-100, -100}, {300, 300});
    // The new parent's top-right corner is at (1180, 620), so its bottom-left, where the element
    // is anchored, is at (880, 320). Keeping the place on the screen therefore needs a negative
    // anchored position.
    rt->transform().SetParent(box->gameObject, true);
    frame();
    expectRect(rt->screenRect(), {130, 80, 50, 50});
    EXPECT_EQ(rt->anchoredPosition(), Vec2(130 - 880, 80 - 320));
}

TEST_F(Layout, AnchoredElementsFollowTheScreenAndTheScaler) {
    RectTransform* corner = element({1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 50});
    platform().setResolution(800, 600, FullScreenMode::Windowed);
    frame();
    // 800 - 10 - 100 and 600 - 10 - 50: the margin and size stay in pixels while the corner moves.
    expectRect(corner->screenRect(), {690, 540, 100, 50});
    canvas->AddComponent<CanvasScaler>()->scaleFactor = 2;
    frame();
    // At scale 2 the 800 by 600 screen is 400 by 300 units, measured from the canvas's middle.
    expectRect(canvas->GetComponent<RectTransform>()->rect(), {-200, -150, 400, 300});
    // In units the corner element starts at (290, 240); doubled, that is (580, 480), and its size
    // and margin double with it.
    expectRect(corner->screenRect(), {580, 480, 200, 100});
}

TEST_F(UiWorld, AWorldSpaceCanvasStandsInTheWorldUnderItsCamera) {
    load(R"({"objects": [
      {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10], "components": [{"type": "Camera"}]},
      {"name": "Sign", "position": [2, 0, 0], "scale": 0.01, "components": [
        {"type": "RectTransform", "sizeDelta": [200, 100]}, {"type": "Canvas", "renderMode": "WorldSpace"},
        {"type": "GraphicRaycaster"}], "children": [)" +
         button("Push", 0, 0) + "]}]}");
    frame();
    auto* push = find<RectTransform>("Push");
    // 10 world units of height on 720 pixels: 72 pixels a unit. The sign spans x 1..3, y -0.5..0.5.
    expectRect(push->screenRect(), {640 + 72, 360 - 36, 144, 72});
    // The point is 2.5 units right of the camera's centre, inside the sign but off its middle, so
    // the world position below cannot be right by chance.
    auto hits = EventSystem::current()->RaycastAll({640 + 72 * 2.5f, 360});
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_NEAR(hits[0].worldPosition.x, 2.5f, 1e-3);
    tap({640 + 72 * 2.5f, 360});
    EXPECT_EQ(notes(), (Notes{"Push:enter:0", "Push:down:0", "Push:up:0", "Push:click:0", "Push:exit:0"}));
    // 3.2 units is just past the sign's right edge at 3.
    tap({640 + 72 * 3.2f, 360});
    EXPECT_TRUE(notes().empty());

    // A body that carries the element moves it in world units.
    push->transform().setPosition(push->transform().position() + Vec3(0, -2, 0));
    // Two units down is 144 pixels, so the old point must miss and the one 144 lower must hit.
    frame();
    EXPECT_TRUE(EventSystem::current()->RaycastAll({640 + 72 * 2.5f, 360}).empty());
    EXPECT_EQ(EventSystem::current()->RaycastAll({640 + 72 * 2.5f, 360 - 144}).size(), 1u);
}

TEST_F(UiWorld, BadInterfaceDataStopsTheLoadWithOneLine) {
    EXPECT_FALSE(engine.loadSceneFromText(R"({"objects": [{"name": "C", "components": [{"type": "Canvas", "renderMode": "Sideways"}]}]})"));
    // The line names the object, component, field and bad value. The last logged line is printed
    // on failure, if there is one.
    EXPECT_TRUE(log.contains("C: Canvas.renderMode: unknown value \"Sideways\"")) << (log.lines.empty() ? "" : log.lines.back());
    // Here the field itself is known and the key inside it is not, so the reported path goes one
    // level deeper.
    EXPECT_FALSE(engine.loadSceneFromText(R"({"objects": [{"name": "B", "components": [{"type": "Button", "colors": {"pressed": 1}}]}]})"));
    EXPECT_TRUE(log.contains("Button.colors.pressed: unknown field"));
}

}  // namespace
