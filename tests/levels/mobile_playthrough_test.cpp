// Every level played again as on a phone: no key at all, only fingers on the
// on-screen buttons, found where the built interface put them. Each run must reach
// the scene the level's exit leads to.
#include "tests/game/touch/touch_world.h"
#include "tests/levels/level_routes.h"

namespace vx {
namespace {

using test::Pad;

class TouchPlaythrough : public test::LevelRun<test::TouchWorld> {
protected:
    void SetUp() override {
        LevelRun::SetUp();
        ASSERT_TRUE(manager());
    }
    // One finger per button, put where the button is on the screen now.
    void hold(Pad p) override {
        if (held_[(int)p]) return;
        touchDown((int)p + 1, place(p));
        held_[(int)p] = true;
    }
    void release(Pad p) override {
        if (!held_[(int)p]) return;
        touchUp((int)p + 1, place(p));
        held_[(int)p] = false;
    }
    // The field being edited has asked for the phone's keyboard.
    bool typeLine(const std::string& line) override { return onScreenKeyboard(line); }
    // The E button shows at the end of the frame the player came near.
    bool ready(Pad p) const override {
        if (p == Pad::Restart) return restartButton();
        if (const char* b = boardButton(p)) return shown(b);
        return p != Pad::E || (eButton() && eButton()->activeInHierarchy());
    }

    // A finger on the slot's own button.
    using LevelRun::slotPress;
    void slotPress(GameObject* slot, bool upward) override {
        // A slot without its own buttons (the shuffle button) is pressed itself.
        Transform* button = slot->transform.Find(upward ? "Up" : "Down");
        pressControl(button ? button->gameObject : slot);
    }
    using LevelRun::pressControl;
    void pressControl(GameObject* control) override { fingerAt(centre(control)); }
    using LevelRun::click;
    void click(GameObject* element, float across) override {
        const Rect r = element->GetComponent<RectTransform>()->screenRect();
        fingerAt({r.x + r.width * across, r.y + r.height / 2});
    }
    void pauseGame() override { pressControl("PauseButton"); }
    // A keyboard plugged into the tablet; a phone without one cannot do this.
    void outsideKeys(std::initializer_list<Key> keys) override {
        for (Key k : keys) pluggedKey(k, true);
        frames(1);
        for (Key k : keys) pluggedKey(k, false);
        frames(1);
    }
    // A finger of its own, the first on the screen once the others are lifted.
    void drag(Vec2 from, Vec2 to) override {
        touchDown(20, from);
        frames(1);
        for (int i = 1; i <= 10; ++i) {
            touchMove(20, from + (to - from) * (i / 10.f));
            frames(1);
        }
        touchUp(20, to);
        frames(1);
    }

private:
    void fingerAt(Vec2 at) {
        touchDown(9, at);
        frames(1);
        touchUp(9, at);
        frames(1);
    }
    Vec2 place(Pad p) const {
        switch (p) {
            case Pad::Left:
            case Pad::ArrowLeft: return centre(manager()->buttonLeft);
            case Pad::Right:
            case Pad::ArrowRight: return centre(manager()->buttonRight);
            case Pad::Jump: return centre(manager()->buttonJump);
            case Pad::E: return centre(eButton());
            case Pad::Restart: return centre(restartButton());
            case Pad::BoardUp:
            case Pad::BoardDown:
            case Pad::BoardLeft:
            case Pad::BoardRight: return centre(object(boardButton(p)));
            case Pad::StepUp: return centre(GameObject::Find("DanceUp"));
            case Pad::StepDown: return centre(GameObject::Find("DanceDown"));
            case Pad::StepLeft: return centre(GameObject::Find("DanceLeft"));
            case Pad::StepRight: return centre(GameObject::Find("DanceRight"));
        }
        return {};
    }
    // The board's own buttons, which it shows while it is open.
    static const char* boardButton(Pad p) {
        switch (p) {
            case Pad::BoardUp: return "WBtn";
            case Pad::BoardDown: return "SBtn";
            case Pad::BoardLeft: return "LeftBtn";
            case Pad::BoardRight: return "RightBtn";
            default: return nullptr;
        }
    }
    static GameObject* restartButton() { return GameObject::Find("Restart"); }
    bool held_[test::kPadCount] = {};
};

const bool touchRoutes = test::registerPlaythroughs<TouchPlaythrough>("TouchPlaythrough");

}  // namespace
}  // namespace vx
