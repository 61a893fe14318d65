// Every level played from its start to the next scene with the keyboard alone, as a
// player would: hold a direction, jump where the room asks for it, press E at doors.
// The routes are the ones the touch playthroughs use, on the keys instead.
#include "engine/ui/event_system.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "tests/game/player/play_world.h"
#include "tests/levels/level_routes.h"

namespace vx {
namespace {

using test::Pad;

class Playthrough : public test::LevelRun<test::PlayWorld> {
protected:
    void hold(Pad p) override { down(key(p)); }
    void release(Pad p) override { up(key(p)); }
    bool typeLine(const std::string& line) override {
        type(line);
        frames(1);
        PlayWorld::tap(Key::Return);
        frames(1);
        return true;
    }
    // Tab walks the focus along the slots in screen order; the arrow key changes the
    // focused one.
    using LevelRun::slotPress;
    void slotPress(GameObject* slot, bool upward) override {
        tabTo(slot);
        PlayWorld::tap(upward ? Key::UpArrow : Key::DownArrow);
        frames(1);
    }
    // Tab to the control and Return on it; a field reached by Tab is already typed into.
    using LevelRun::pressControl;
    void pressControl(GameObject* control) override {
        tabTo(control);
        if (control->GetComponent<InputField>()) return;
        PlayWorld::tap(Key::Return);
        frames(1);
    }

    void outsideKeys(std::initializer_list<Key> keys) override {
        for (Key k : keys) down(k);
        frames(1);
        for (Key k : keys) up(k);
        frames(1);
    }
    void pauseGame() override {
        PlayWorld::tap(Key::Escape);
        frames(1);
    }
    // Alt+F4, and the desktop closes the window.
    void leaveTheGame() override {
        outsideKeys({Key::LeftAlt, Key::F4});
        engine.requestQuit();
    }
    // The desktop player clicks with the mouse.
    using LevelRun::click;
    void click(GameObject* element, float across) override {
        const Rect r = element->GetComponent<RectTransform>()->screenRect();
        const Vec2 at{r.x + r.width * across, r.y + r.height / 2};
        mouse(at, true);
        frames(1);
        mouse(at, false);
        frames(1);
    }

    // The mouse takes hold and moves in steps, as a hand would.
    void drag(Vec2 from, Vec2 to) override {
        mouse(from, true);
        frames(1);
        for (int i = 1; i <= 10; ++i) {
            mouseTo(from + (to - from) * (i / 10.f));
            frames(1);
        }
        mouse(to, false);
        frames(1);
    }

private:
    void tabTo(GameObject* control) {
        for (int i = 0; i < 30; ++i) {
            auto* es = EventSystem::find();
            if (es && es->currentSelectedGameObject() == control) break;
            PlayWorld::tap(Key::Tab);
            frames(1);
        }
    }
    static Key key(Pad p) {
        switch (p) {
            case Pad::Left: return Key::A;
            case Pad::Right: return Key::D;
            case Pad::Jump: return Key::Space;
            case Pad::E: return Key::E;
            case Pad::ArrowLeft: return Key::LeftArrow;
            case Pad::ArrowRight: return Key::RightArrow;
            case Pad::Restart: return Key::R;
            case Pad::BoardUp: return Key::W;
            case Pad::BoardDown: return Key::S;
            case Pad::BoardLeft: return Key::A;
            case Pad::BoardRight: return Key::D;
            case Pad::StepUp: return Key::W;
            case Pad::StepDown: return Key::S;
            case Pad::StepLeft: return Key::A;
            case Pad::StepRight: return Key::D;
        }
        return Key::None;
    }
};

const bool keyboardRoutes = test::registerPlaythroughs<Playthrough>("Playthrough", true);

}  // namespace
}  // namespace vx
