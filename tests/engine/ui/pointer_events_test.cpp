// Pointer events per pointer: fingers at once, sliding off, mouse against touch,
// bubbling, enabled-only delivery, raycasts across canvases, selection and submit.
#include "engine/io/register.h"
#include "engine/physics2d/physics2d.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/event_trigger.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/image.h"
#include "ui_world.h"

namespace vx::test {
VX_COMPONENT(UiProbe)
}  // namespace vx::test

using namespace vx;
using namespace vx::test;

namespace {

struct TwoButtons : UiWorld {
    Button *a = nullptr, *b = nullptr;
    int clicksA = 0, clicksB = 0;
    TwoButtons() {
        load(canvasScene(button("A", 100, 100) + "," + button("B", 500, 100)));
        a = find<Button>("A");
        b = find<Button>("B");
        a->onClick.AddListener([this] { ++clicksA; });
        b->onClick.AddListener([this] { ++clicksB; });
        frame();
    }
};

TEST_F(TwoButtons, TwoFingersPressTwoButtonsAndLiftInTheOtherOrder) {
    frame([](Input& in) {
        in.touchDown(7001, {150, 150});
        in.touchDown(7002, {550, 150});
    });
    EXPECT_EQ(notes(), (Notes{"A:enter:0", "A:down:0", "B:enter:1", "B:down:1"}));
    EXPECT_TRUE(a->isPointerDown());
    EXPECT_TRUE(b->isPointerDown());
    EXPECT_EQ(a->currentSelectionState(), SelectionState::Pressed);
    EXPECT_EQ(b->currentSelectionState(), SelectionState::Pressed);

    frame();  // both held still: nothing new
    EXPECT_TRUE(notes().empty());

    touchUp(7002, {550, 150});  // the second finger first
    EXPECT_EQ(notes(), (Notes{"B:up:1", "B:click:1", "B:exit:1"}));
    EXPECT_EQ(clicksB, 1);
    EXPECT_EQ(clicksA, 0);
    EXPECT_TRUE(a->isPointerDown());
    EXPECT_FALSE(b->isPointerDown());

    touchUp(7001, {150, 150});
    EXPECT_EQ(notes(), (Notes{"A:up:0", "A:click:0", "A:exit:0"}));
    EXPECT_EQ(clicksA, 1);
    EXPECT_EQ(clicksB, 1);
    EXPECT_FALSE(a->isPointerDown());
    EXPECT_EQ(EventSystem::current()->pointer(0), nullptr);
    EXPECT_EQ(EventSystem::current()->pointer(1), nullptr);
}

TEST_F(TwoButtons, AFingerSlidingOffReleasesTheButtonAndSlidingBackDoesNotPressIt) {
    touchDown(1, {150, 150});
    EXPECT_EQ(notes(), (Notes{"A:enter:0", "A:down:0"}));

    touchMove(1, {400, 150});  // between the buttons
    EXPECT_EQ(notes(), (Notes{"A:exit:0", "A:up:0"}));
    EXPECT_FALSE(a->isPointerDown());
    EXPECT_NE(a->currentSelectionState(), SelectionState::Pressed);

    touchMove(1, {150, 150});  // back over A: highlighted, not pressed
    EXPECT_EQ(notes(), (Notes{"A:enter:0"}));
    EXPECT_FALSE(a->isPointerDown());
    EXPECT_TRUE(a->isPointerInside());

    touchMove(1, {550, 150});  // on to B: B is not pressed either
    EXPECT_EQ(notes(), (Notes{"A:exit:0", "B:enter:0"}));
    touchUp(1, {550, 150});
    EXPECT_EQ(notes(), (Notes{"B:exit:0"}));
    EXPECT_EQ(clicksA + clicksB, 0);
}

TEST_F(TwoButtons, MobileMouseAndEmulatedMouseDeliverOnceAsTouches) {
    // --mobile: a mouse press arrives as a touch; only the touch is delivered.
    platform().mobile = true;
    engine.input.touchesAsMouse = true;
    mouseClick({150, 150});
    EXPECT_EQ(notes(), (Notes{"A:enter:0", "A:down:0", "A:up:0", "A:click:0", "A:exit:0"}));
    EXPECT_EQ(clicksA, 1);
    frame([](Input& in) { in.mouseMove({550, 150}); });  // no hovering on a phone
    EXPECT_TRUE(notes().empty());

    // On a desktop a real touch also drives the mouse: still one delivery, as a touch;
    // and the mouse left where the finger lifted does not start hovering.
    platform().mobile = false;
    engine.input.touchesAsMouse = false;
    tap({550, 150});
    EXPECT_EQ(notes(), (Notes{"B:enter:0", "B:down:0", "B:up:0", "B:click:0", "B:exit:0"}));
    EXPECT_EQ(clicksB, 1);
    frame();
    EXPECT_TRUE(notes().empty());
    // Once the mouse really moves it is a pointer again, with its own id.
    frame([](Input& in) { in.mouseMove({560, 150}); });
    EXPECT_EQ(notes(), (Notes{"B:enter:-1"}));
}

TEST_F(TwoButtons, TheMousePressesClicksAndHovers) {
    frame([](Input& in) { in.mouseMove({150, 150}); });
    EXPECT_EQ(notes(), (Notes{"A:enter:-1"}));
    EXPECT_EQ(a->currentSelectionState(), SelectionState::Highlighted);
    EXPECT_TRUE(EventSystem::current()->IsPointerOverGameObject());
    mouseClick({150, 150});
    EXPECT_EQ(notes(), (Notes{"A:down:-1", "A:up:-1", "A:click:-1"}));
    EXPECT_EQ(clicksA, 1);
    // The right button presses for handlers that care, but a button takes the left only.
    frame([](Input& in) { in.mouseButton(1, true); });
    frame([](Input& in) { in.mouseButton(1, false); });
    EXPECT_EQ(notes(), (Notes{"A:down:-2", "A:up:-2", "A:click:-2"}));
    EXPECT_EQ(clicksA, 1);
    frame([](Input& in) { in.mouseMove({900, 600}); });
    EXPECT_EQ(notes(), (Notes{"A:exit:-1"}));
    EXPECT_FALSE(EventSystem::current()->IsPointerOverGameObject());
}

TEST_F(TwoButtons, ReturnSubmitsTheSelectedButtonAndAPressElsewhereDeselects) {
    tap({150, 150});
    EXPECT_EQ(EventSystem::current()->currentSelectedGameObject(), a->gameObject);
    key(Key::Return);
    EXPECT_EQ(clicksA, 2);
    key(Key::Space);  // the jump key is not a submit key
    EXPECT_EQ(clicksA, 2);
    tap({1000, 600});
    EXPECT_EQ(EventSystem::current()->currentSelectedGameObject(), nullptr);
    key(Key::Return);
    EXPECT_EQ(clicksA, 2);
}

TEST_F(TwoButtons, InteractionGoesOnAtTimeScaleZero) {
    Time::setTimeScale(0);
    tap({150, 150});
    EXPECT_EQ(clicksA, 1);
    Time::setTimeScale(1);
}

TEST_F(TwoButtons, DisabledComponentsGetNothingAndABlockedButtonDoesNotClick) {
    a->GetComponent<UiProbe>()->setEnabled(false);
    tap({150, 150});
    EXPECT_TRUE(notes().empty());
    EXPECT_EQ(clicksA, 1);  // the button itself is still enabled

    a->setEnabled(false);
    tap({150, 150});
    EXPECT_EQ(clicksA, 1);

    b->interactable = false;
    tap({550, 150});
    EXPECT_EQ(clicksB, 0);
    EXPECT_EQ(notes(), (Notes{"B:enter:0", "B:down:0", "B:up:0", "B:click:0", "B:exit:0"}));
    frame();
    EXPECT_EQ(b->currentSelectionState(), SelectionState::Disabled);
}

TEST_F(UiWorld, PressesBubbleToTheNearestEnabledHandler) {
    // Panel (probe) > Middle (disabled probe) > Leaf (an image, no handler).
    load(canvasScene(R"({"name": "Panel", "components": [)" + box(0, 0, 400, 400) + R"(, {"type": "Image"}, {"type": "UiProbe"}],
      "children": [{"name": "Middle", "components": [)" + box(0, 0, 200, 200) + R"(, {"type": "UiProbe", "enabled": false}],
        "children": [{"name": "Leaf", "components": [)" + box(0, 0, 100, 100) + R"(, {"type": "Image"}]}]}]})"));
    frame();
    tap({50, 50});
    // Enter and exit reach every object under the pointer; down, up and click the nearest handler.
    EXPECT_EQ(notes(), (Notes{"Panel:enter:0", "Panel:down:0", "Panel:up:0", "Panel:click:0", "Panel:exit:0"}));
}

TEST_F(UiWorld, RaycastsGoTopmostFirstAcrossCanvases) {
    // The front canvas comes first in the file but sorts above the back one.
    load(R"({"objects": [
      {"name": "Front", "components": [{"type": "Canvas", "sortingOrder": 5}, {"type": "GraphicRaycaster"}], "children": [)" +
         button("FrontButton", 540, 310) + R"(]},
      {"name": "Back", "components": [{"type": "Canvas"}, {"type": "GraphicRaycaster"}], "children": [
        {"name": "BackPanel", "components": [)" + box(0, 0, 1280, 720) + R"(, {"type": "Image"}, {"type": "UiProbe"}], "children": [
          {"name": "Shade", "components": [)" + box(500, 300, 300, 150) + R"(, {"type": "Image", "raycastTarget": false}]},
          {"name": "Later", "components": [)" + box(600, 300, 200, 100) + R"(, {"type": "Image"}]}]}]}]})");
    frame();
    auto names = [&](Vec2 p) {
        std::vector<std::string> out;
        for (auto& r : EventSystem::current()->RaycastAll(p)) out.push_back(r.gameObject->name);
        return out;
    };
    EXPECT_EQ(names({640, 360}), (std::vector<std::string>{"FrontButton", "Later", "BackPanel"}));
    tap({640, 360});
    EXPECT_EQ(notes(), (Notes{"FrontButton:enter:0", "FrontButton:down:0", "FrontButton:up:0", "FrontButton:click:0",
                              "FrontButton:exit:0"}));

    // Without its raycaster the front canvas is drawn but not hit.
    GameObject::Find("Front")->GetComponent<GraphicRaycaster>()->setEnabled(false);
    EXPECT_EQ(names({640, 360}), (std::vector<std::string>{"Later", "BackPanel"}));
    GameObject::Find("Front")->GetComponent<GraphicRaycaster>()->setEnabled(true);
    GameObject::Find("Front")->GetComponent<Canvas>()->sortingOrder = -1;
    EXPECT_EQ(names({640, 360}), (std::vector<std::string>{"Later", "BackPanel", "FrontButton"}));
    EXPECT_TRUE(names({20, 20}) == std::vector<std::string>{"BackPanel"});
}

TEST_F(UiWorld, AnEventSystemIsMadeWhenTheSceneHasNone) {
    load(canvasScene(button("A", 100, 100)));
    EXPECT_EQ(FindObjectOfType<EventSystem>(), nullptr);
    frame();
    ASSERT_NE(FindObjectOfType<EventSystem>(), nullptr);
    EXPECT_EQ(FindObjectOfType<EventSystem>()->gameObject->name, "EventSystem");
    frame();
    EXPECT_EQ(FindObjectsOfType<EventSystem>().size(), 1u);
}

// One the designer switched off stays off: no events, and no second one is made.
TEST_F(UiWorld, ADisabledEventSystemDeliversNothing) {
    load(R"({"objects": [{"name": "ES", "components": [{"type": "EventSystem", "enabled": false}]},
      {"name": "Canvas", "components": [{"type": "Canvas"}, {"type": "GraphicRaycaster"}], "children": [)" +
         button("A", 100, 100) + "]}]}");
    tap({150, 150});
    EXPECT_TRUE(notes().empty());
    EXPECT_EQ(FindObjectsOfType<EventSystem>(true).size(), 1u);
}

TEST_F(UiWorld, EventTriggersRunTheirBindingsFromSceneData) {
    load(canvasScene(R"({"name": "Hot", "components": [)" + box(0, 0, 200, 200) + R"(, {"type": "Image"},
        {"type": "EventTrigger", "triggers": [
          {"eventID": "PointerEnter", "callback": [{"target": "Canvas/Tip", "method": "SetActive", "arg": true}]},
          {"eventID": "PointerExit", "callback": [{"target": "Canvas/Tip", "method": "SetActive", "arg": false}]},
          {"eventID": "PointerDown", "callback": [{"target": "Canvas/Tip", "component": "UiProbe", "method": "Say", "arg": "pressed"}]}]}]},
      {"name": "Tip", "active": false, "components": [)" + box(300, 0, 100, 100) + R"(, {"type": "UiProbe"}]})"));
    GameObject* tip = GameObject::Find("Hot")->transform.parent()->Find("Tip")->gameObject;
    frame([](Input& in) { in.mouseMove({100, 100}); });
    EXPECT_TRUE(tip->activeSelf());
    frame([](Input& in) { in.mouseButton(0, true); });
    EXPECT_EQ(notes(), (Notes{"Tip:pressed"}));
    frame([](Input& in) {
        in.mouseButton(0, false);
        in.mouseMove({900, 600});
    });
    EXPECT_FALSE(tip->activeSelf());
}

TEST_F(TwoButtons, APointerOverTheInterfaceDoesNotReachTheWorld) {
    ASSERT_TRUE(pointerOverUi);
    EXPECT_TRUE(pointerOverUi({150, 150}));
    EXPECT_FALSE(pointerOverUi({400, 150}));
    touchDown(3, {550, 150});
    EXPECT_TRUE(EventSystem::current()->IsPointerOverGameObject(0));
    EXPECT_TRUE(EventSystem::current()->IsPointerOverGameObject());  // the first finger is the primary pointer
    touchMove(3, {400, 150});
    EXPECT_FALSE(EventSystem::current()->IsPointerOverGameObject(0));
}

}  // namespace
