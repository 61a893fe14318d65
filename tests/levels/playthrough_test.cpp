// Every level played from its start to the next scene with the keyboard alone, as a
// player would: hold a direction, jump where the room asks for it, press E at doors.
// The routes are the ones the touch playthroughs use, on the keys instead.
#include "engine/ui/event_system.h"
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
        auto* es = EventSystem::find();
        for (int i = 0; i < 30; ++i) {
            GameObject* sel = es ? es->currentSelectedGameObject() : nullptr;
            if (sel == slot) break;
            PlayWorld::tap(Key::Tab);
            frames(1);
            es = EventSystem::find();
        }
        PlayWorld::tap(upward ? Key::UpArrow : Key::DownArrow);
        frames(1);
    }

private:
    static Key key(Pad p) {
        switch (p) {
            case Pad::Left: return Key::A;
            case Pad::Right: return Key::D;
            case Pad::Jump: return Key::Space;
            case Pad::E: return Key::E;
            case Pad::ArrowLeft: return Key::LeftArrow;
            case Pad::ArrowRight: return Key::RightArrow;
            case Pad::Restart: return Key::R;
        }
        return Key::None;
    }
};

const bool registered = test::registerPlaythroughs<Playthrough>("Playthrough", true);

}  // namespace
}  // namespace vx
