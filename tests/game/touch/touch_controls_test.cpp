// The movement buttons as a thumb meets them: what the manager answers for each
// combination, sliding on and off, scene loads, which buttons each scene shows, the
// older characters' virtual axes, and the two small pressable components.
#include "engine/input/virtual_input.h"
#include "game/touch/touch_controls_manager.h"

#include <algorithm>
#include <cmath>

#include "engine/input/gamepad.h"
#include "engine/ui/button.h"
#include "game/touch/button_press_handler.h"
#include "game/touch/touch_button.h"
#include "game/levels/scene_names.h"
#include "tests/game/browser_platform.h"
#include "tests/game/touch/touch_world.h"

namespace vx {
namespace {

using test::room;

class TouchButtons : public test::TouchWorld {
protected:
    void SetUp() override {
        TouchWorld::SetUp();
        ASSERT_TRUE(manager());
        ASSERT_TRUE(load(room({}), "Some Level"));
        frames(1);  // laid out
    }
    Ref<CustomizableTouchButton>& button(char which) {
        auto* m = manager();
        switch (which) {
            case 'L': return m->buttonLeft;
            case 'R': return m->buttonRight;
            case 'W': return m->buttonW;
            case 'S': return m->buttonS;
            default: return m->buttonJump;
        }
    }
    bool shown(char which) { return button(which)->gameObject->activeInHierarchy(); }
    // A room in a level's slot of the build list, unless it says where it stands.
    bool load(const std::string& json, const std::string& name, int buildIndex = Scenes::kFirstNormal + 2) {
        return TouchWorld::load(json, name, buildIndex);
    }
};

TEST_F(TouchButtons, EachCombinationOfFingersGivesItsDirection) {
    manager()->SetButtonsActive(true);  // up and down too, which no level shows
    frames(1);
    const float d = 1 / std::sqrt(2.f);
    struct Case {
        const char* fingers;
        Vec2 expected;
    } cases[] = {
        {"", {0, 0}},     {"R", {1, 0}},    {"L", {-1, 0}},   {"LR", {0, 0}}, {"W", {0, 1}},
        {"WS", {0, 0}},   {"RW", {d, d}},   {"LS", {-d, -d}}, {"LRW", {0, 1}}, {"LRWS", {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fingers);
        int finger = 0;
        for (const char* f = c.fingers; *f; ++f) touchDown(++finger, centre(button(*f)));
        frames(1);
        const Vec2 v = manager()->GetMovementVector();
        EXPECT_NEAR(v.x, c.expected.x, 1e-6f);
        EXPECT_NEAR(v.y, c.expected.y, 1e-6f);
        finger = 0;
        for (const char* f = c.fingers; *f; ++f) touchUp(++finger, centre(button(*f)));
        frames(1);
        EXPECT_EQ(manager()->GetMovementVector(), Vec2(0));
    }
}

TEST_F(TouchButtons, JumpIsHeldForEveryFrameTheFingerRests) {
    struct JumpReader : Component {
        int frames = 0;
        void Update() override { frames += TouchControlsManager::current()->GetJumpPressed(); }
    };
    auto* reader = GameObject::Create("Reader")->AddComponent<JumpReader>();
    touchDown(1, centre(button('J')));
    frames(12);
    EXPECT_EQ(reader->frames, 12);
    touchUp(1, centre(button('J')));
    frames(3);
    EXPECT_EQ(reader->frames, 12);
}

TEST_F(TouchButtons, SlidingOffReleasesAndSlidingBackDoesNotPress) {
    const Vec2 right = centre(button('R'));
    touchDown(1, right);
    frames(1);
    EXPECT_TRUE(button('R')->isPressed());
    touchMove(1, {640, 360});  // onto the level
    frames(1);
    EXPECT_FALSE(button('R')->isPressed());
    EXPECT_EQ(manager()->GetMovementVector(), Vec2(0));
    touchMove(1, right);
    frames(5);
    EXPECT_FALSE(button('R')->isPressed());
    touchUp(1, right);
    frames(1);
    touchDown(1, right);  // a new touch presses again
    frames(1);
    EXPECT_TRUE(button('R')->isPressed());
}

TEST_F(TouchButtons, ALoadReleasesTheButtonUnderARestingFinger) {
    touchDown(1, centre(button('R')));
    frames(1);
    ASSERT_EQ(manager()->GetMovementVector(), Vec2(1, 0));
    ASSERT_EQ(virtualInput().GetAxis("Horizontal"), 1);
    ASSERT_TRUE(load(room({}), "Next Level"));
    EXPECT_FALSE(button('R')->isPressed());
    EXPECT_EQ(manager()->GetMovementVector(), Vec2(0));
    EXPECT_EQ(virtualInput().GetAxis("Horizontal"), 0);
}

TEST_F(TouchButtons, EachSceneShowsItsButtons) {
    struct Case {
        const char* scene;
        const char* shown;
        int buildIndex = Scenes::kFirstNormal + 2;
    } cases[] = {{"Maze", ""}, {"Retrowave", "J"}, {"RETROWAVE", "J"}, {"Some Level", "LRJ"}, {"maze", ""},
                 // nobody to walk: the menu's own buttons stay clear
                 {"Menu", "", 1}, {"Loader", "", 2}, {"Comics", "", 130}, {"Last", "LRJ", 125},
                 {"Some Level", "LRJ", Scenes::kFirstSecret}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        ASSERT_TRUE(load(room({}), c.scene, c.buildIndex));
        for (char b : std::string("LRWSJ")) EXPECT_EQ(shown(b), std::string(c.shown).find(b) != std::string::npos) << b;
    }
}

TEST_F(TouchButtons, AControllerPutsTheButtonsAwayUntilTheNextTouch) {
    ASSERT_TRUE(PadLayout::get().load("project.json"));
    engine.input.padAdded(1, "Pad");
    touchDown(0, centre(button('R')));
    frames(1);
    ASSERT_GT(manager()->GetMovementVector().x, 0);
    engine.input.padButton(1, PadButton::A, true);
    frames(1);
    for (char b : std::string("LRWSJ")) EXPECT_FALSE(shown(b)) << b;
    EXPECT_EQ(manager()->GetMovementVector(), Vec2(0));  // a hidden button lets go
    EXPECT_EQ(virtualInput().activeInputMethod(), VirtualInput::Mode::Hardware);
    engine.input.padButton(1, PadButton::A, false);
    frames(5);
    for (char b : std::string("LRWSJ")) EXPECT_FALSE(shown(b)) << b;
    touchUp(0, {5, 5});
    touchDown(1, {5, 5});
    frames(1);
    for (char b : std::string("LRWSJ")) EXPECT_EQ(shown(b), std::string("LRJ").find(b) != std::string::npos) << b;
    EXPECT_EQ(virtualInput().activeInputMethod(), VirtualInput::Mode::Touch);
}

TEST_F(TouchButtons, ASceneWithItsOwnCopyKeepsTheFirstManager) {
    TouchControlsManager* first = manager();
    const Vec2 before = centre(button('R'));
    ASSERT_TRUE(load(room({R"({"template": "templates/touch_controls", "children": [
        {"name": "Right", "components": [{"type": "RectTransform", "anchoredPosition": [600, 400]}]}]})"}),
                     "Some Level"));
    frames(1);
    EXPECT_EQ(manager(), first);
    EXPECT_EQ(FindObjectsOfType<TouchControlsManager>().size(), 1u);
    EXPECT_EQ(centre(button('R')), before);
    touchDown(1, before);
    frames(1);
    EXPECT_EQ(manager()->GetMovementVector(), Vec2(1, 0));
}

TEST_F(TouchButtons, HidingTheManagerLetsGoAndShowingItListensToLoadsAgain) {
    touchDown(1, centre(button('R')));
    frames(1);
    manager()->gameObject->SetActive(false);
    EXPECT_FALSE(button('R')->isPressed());
    EXPECT_EQ(virtualInput().GetAxis("Horizontal"), 0);
    touchUp(1, {0, 0});
    frames(1);
    ASSERT_TRUE(load(room({}), "Maze"));  // not heard while hidden
    EXPECT_TRUE(button('R')->gameObject->activeSelf());
    manager()->gameObject->SetActive(true);
    ASSERT_TRUE(load(room({}), "Maze"));
    EXPECT_FALSE(button('R')->gameObject->activeSelf());
}

// The older characters read only the virtual axes: the buttons set them, and a tap
// on jump is a press in the very frame of the tap, as a key would be.
TEST_F(TouchButtons, TheVirtualAxesFollowTheButtons) {
    struct AxisReader : Component {
        std::vector<float> horizontal;
        int jumpDowns = 0;
        void Update() override {
            horizontal.push_back(virtualInput().GetAxis("Horizontal"));
            jumpDowns += virtualInput().GetButtonDown("Jump");
        }
    };
    auto* reader = GameObject::Create("Reader")->AddComponent<AxisReader>();
    touchDown(1, centre(button('L')));
    touchDown(2, centre(button('J')));
    frames(3);
    EXPECT_EQ(reader->horizontal, std::vector<float>({-1, -1, -1}));
    EXPECT_EQ(virtualInput().GetAxis("AntiHorizontal"), 1);
    EXPECT_TRUE(virtualInput().GetButton("Jump"));
    EXPECT_EQ(reader->jumpDowns, 1);
    touchUp(1, centre(button('L')));
    touchUp(2, centre(button('J')));
    frames(1);
    EXPECT_EQ(reader->horizontal.back(), 0);
    EXPECT_FALSE(virtualInput().GetButton("Jump"));
}

// On the 1280 x 720 screen of a phone held sideways, 96 pixels are 48 dp: every
// button is at least that big and 16 pixels from every other control, on screen,
// and left, right and jump keep to the floor band at the bottom, clear of the play.
TEST_F(TouchButtons, TheLayoutLeavesRoomForEveryThumb) {
    ASSERT_TRUE(engine.loadSceneFromText(room({}), "Some Level", 5));
    manager()->SetButtonsActive(true);
    frames(1);
    std::vector<std::pair<std::string, Rect>> controls;
    for (char b : std::string("LRWSJ")) {
        const Rect r = button(b)->GetComponent<RectTransform>()->screenRect();
        EXPECT_GE(std::min(r.width, r.height), 96) << b;
        EXPECT_GE(r.x, 16) << b;
        EXPECT_GE(r.y, 8) << b;
        EXPECT_LE(r.x + r.width, 1280 - 16) << b;
        EXPECT_LE(r.y + r.height, 720 - 16) << b;
        if (b != 'W' && b != 'S') {
            EXPECT_LE(r.y + r.height, 120) << b;
        }
        controls.push_back({std::string(1, b), r});
    }
    for (const char* name : {"EButton", "EditButton"}) {
        const GameObject* g = InteractButton::current()->transform().Find(name)->gameObject;
        controls.push_back({name, g->GetComponent<RectTransform>()->screenRect()});
    }
    for (size_t i = 0; i < controls.size(); ++i)
        for (size_t j = i + 1; j < controls.size(); ++j) {
            const Rect& a = controls[i].second;
            const Rect& b = controls[j].second;
            const float gapX = std::max(b.x - (a.x + a.width), a.x - (b.x + b.width));
            const float gapY = std::max(b.y - (a.y + a.height), a.y - (b.y + b.height));
            EXPECT_GE(std::max(gapX, gapY), 16) << controls[i].first << " and " << controls[j].first;
        }
    // The thumbs: left and right in the left corner, jump in the right one.
    EXPECT_LT(centre(button('R')).x, 320);
    EXPECT_GT(centre(button('J')).x, 1280 - 320);
}

// ---- without the phone's own manager ----

class LooseButtons : public test::TouchWorld {
    bool phone() const override { return false; }
};

TEST_F(LooseButtons, AMissingButtonIsNeverPressedAndEveryOperationSkipsIt) {
    ASSERT_FALSE(TouchControlsManager::current());  // not a phone
    ASSERT_TRUE(load(room({R"({"name": "Controls", "components": [
        {"type": "Canvas"}, {"type": "GraphicRaycaster"},
        {"type": "TouchControlsManager", "buttonRight": "Controls/Right"}],
       "children": [{"name": "Right", "components": [
        {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "anchoredPosition": [200, 80],
         "sizeDelta": [112, 112]},
        {"type": "Image"}, {"type": "CustomizableTouchButton"}]}]})"})));
    auto* m = TouchControlsManager::current();
    ASSERT_TRUE(m);
    m->SetButtonsActive(true);
    m->ResetAllInputs();
    TouchControlsManager::ResetButton(m->buttonJump.get());
    touchDown(1, {200, 80});
    touchDown(2, {1180, 80});  // where jump would be
    frames(1);
    EXPECT_EQ(m->GetMovementVector(), Vec2(1, 0));
    EXPECT_FALSE(m->GetJumpPressed());
    ASSERT_TRUE(load(room({}), "Maze"));
    EXPECT_FALSE(m->buttonRight->gameObject->activeSelf());
}

TEST_F(LooseButtons, APressHandlerPassesDownAndUpToItsBindings) {
    ASSERT_TRUE(load(room({R"({"name": "Lamp"})", R"({"name": "Canvas",
       "components": [{"type": "Canvas"}, {"type": "GraphicRaycaster"}],
       "children": [{"name": "Switch", "components": [
        {"type": "RectTransform", "anchoredPosition": [0, 0], "sizeDelta": [100, 100]}, {"type": "Image"},
        {"type": "ButtonPressHandler",
         "onPointerDown": [{"target": "Lamp", "method": "SetActive", "arg": false}],
         "onPointerUp": [{"target": "Lamp", "method": "SetActive", "arg": true}]}]},
        {"name": "Bare", "components": [
        {"type": "RectTransform", "anchoredPosition": [300, 0], "sizeDelta": [100, 100]}, {"type": "Image"},
        {"type": "ButtonPressHandler"}]}]})"})));
    GameObject* lamp = object("Lamp");
    touchDown(1, {640, 360});
    touchDown(2, {940, 360});
    frames(1);
    EXPECT_FALSE(lamp->activeSelf());
    touchUp(1, {640, 360});
    touchUp(2, {940, 360});
    frames(1);
    EXPECT_TRUE(lamp->activeSelf());
}

using test::BrowserPlatform;

class Link : public test::PlayWorld {
protected:
    std::vector<std::string> opened;
    void SetUp() override {
        PlayWorld::SetUp();
        setPlatform(std::make_unique<BrowserPlatform>(&opened));
        ASSERT_TRUE(load(room({})));
    }
    void TearDown() override {
        setPlatform(nullptr);
        PlayWorld::TearDown();
    }
    // A button whose click already does something, then given a link.
    Button* linkButton(const std::string& url, int& earlierClicks) {
        GameObject* g = GameObject::Create("Link");
        g->SetActive(false);
        auto* button = g->AddComponent<Button>();
        button->onClick.AddListener([&earlierClicks] { ++earlierClicks; });
        g->AddComponent<TouchButton>()->url = url;
        g->SetActive(true);
        return button;
    }
};

TEST_F(Link, AClickOpensTheLinkInsteadOfWhatTheButtonDidBefore) {
    int earlier = 0;
    linkButton("https://example.com/game", earlier)->Press();
    EXPECT_EQ(earlier, 0);
    EXPECT_EQ(opened, std::vector<std::string>{"https://example.com/game"});
    EXPECT_TRUE(log.contains("Opening: https://example.com/game"));
}

TEST_F(Link, WithoutALinkTheButtonKeepsItsListeners) {
    int earlier = 0;
    linkButton("", earlier)->Press();
    EXPECT_EQ(earlier, 1);
    EXPECT_TRUE(opened.empty());
}

TEST_F(Link, ALinkThatIsNoWebAddressNeverReachesTheBrowser) {
    int earlier = 0;
    for (const char* link : {"file:///home/player/.ssh/id_rsa", "steam://run/1", "https://a.b/\"; rm -rf ~"}) {
        linkButton(link, earlier)->Press();
    }
    EXPECT_TRUE(opened.empty());
    EXPECT_EQ(log.count("only http and https"), 3);
}

TEST_F(Link, PressingShowsThePressedImage) {
    auto normal = Sprite::Create(std::make_shared<Texture2D>(4, 4), {0, 0, 4, 4});
    auto pressed = Sprite::Create(std::make_shared<Texture2D>(4, 4), {0, 0, 4, 4});
    GameObject* g = GameObject::Create("Link");
    auto* image = g->AddComponent<Image>();
    auto* link = g->AddComponent<TouchButton>();
    PointerEventData e;
    link->OnPointerDown(e);  // no images set: nothing to show
    EXPECT_FALSE(image->sprite);
    link->image = image;
    link->normalImage = normal;
    link->pressedImage = pressed;
    link->OnPointerDown(e);
    EXPECT_EQ(image->sprite, pressed);
    link->OnPointerUp(e);
    EXPECT_EQ(image->sprite, normal);
}

}  // namespace
}  // namespace vx
