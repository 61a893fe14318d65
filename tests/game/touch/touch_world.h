#pragma once
// A level's world as a phone runs it: the on-screen buttons are there from the
// start, every level gets its overlay, and fingers land on the screen between frames.
#include <functional>
#include <vector>

#include "engine/platform/platform.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "game/touch/interact_button.h"
#include "game/touch/touch_controls_manager.h"
#include "tests/game/player/play_world.h"

namespace vx::test {

class TouchWorld : public PlayWorld {
protected:
    // A desktop with a touch screen, for the parts that do not need the phone's own.
    virtual bool phone() const { return true; }

    void SetUp() override {
        platform().mobile = phone();
        PlayWorld::SetUp();
        engine.input.touchesAsMouse = phone();
        // Fingers only: no key reaches this world.
        engine.inputFeeder = [this](Engine& e) {
            for (auto& f : fingers_) f(e.input);
            fingers_.clear();
        };
    }
    void TearDown() override {
        platform().mobile = false;
        PlayWorld::TearDown();
    }

    // A scene of the build's level range, named like the level it stands in for.
    void level(const std::string& json, const std::string& name = "Some Level", int buildIndex = 5) {
        ASSERT_TRUE(engine.loadSceneFromText(json, name, buildIndex)) << (log.lines.empty() ? "" : log.lines.back());
        frames(1);
    }

    // Finger changes reach the input state at the start of the next frame.
    void touchDown(int finger, Vec2 at) {
        fingers_.push_back([=](Input& in) { in.touchDown(finger, at); });
    }
    void touchMove(int finger, Vec2 to) {
        fingers_.push_back([=](Input& in) { in.touchMove(finger, to); });
    }
    void touchUp(int finger, Vec2 at) {
        fingers_.push_back([=](Input& in) { in.touchUp(finger, at); });
    }

    // A line typed on the phone's own keyboard and sent with its Return key, once
    // a text field has asked for that keyboard; false while it is not up.
    bool onScreenKeyboard(const std::string& line) {
        if (!TouchScreenKeyboard::visible()) return false;
        fingers_.push_back([=](Input& in) { in.text(line); });
        frames(1);
        fingers_.push_back([](Input& in) { in.keyEvent(Key::Return, true); });
        frames(1);
        fingers_.push_back([](Input& in) { in.keyEvent(Key::Return, false); });
        frames(1);
        return true;
    }

    // A key of a keyboard plugged into the device, reaching the next frame: the
    // phone's own buttons and screenshots never reach the game.
    void pluggedKey(Key k, bool pressed) {
        fingers_.push_back([=](Input& in) { in.keyEvent(k, pressed); });
    }

    TouchControlsManager* manager() const { return TouchControlsManager::current(); }
    // The middle of an element on the screen, as the last frame laid it out.
    static Vec2 centre(const GameObject* g) {
        const Rect r = g->GetComponent<RectTransform>()->screenRect();
        return {r.x + r.width / 2, r.y + r.height / 2};
    }
    static Vec2 centre(const Ref<CustomizableTouchButton>& b) { return centre(b->gameObject); }
    GameObject* eButton() const {
        return InteractButton::current() ? InteractButton::current()->btnRect->gameObject : nullptr;
    }

private:
    std::vector<std::function<void(Input&)>> fingers_;
};

}  // namespace vx::test
