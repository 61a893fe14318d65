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
            case Pad::Restart: return Key::R;
        }
        return Key::None;
    }
};

TEST_F(Playthrough, FirstSteps) { playFirstSteps(); }
TEST_F(Playthrough, EarlyJump) { playEarlyJump(); }
TEST_F(Playthrough, Edge) { playEdge(); }
TEST_F(Playthrough, SecondWind) { playSecondWind(); }
TEST_F(Playthrough, UpsideDown) { playUpsideDown(); }
TEST_F(Playthrough, TwoWorlds) { playTwoWorlds(); }
TEST_F(Playthrough, Mirror) { playMirror(); }
TEST_F(Playthrough, Doors) { playDoors(); }
TEST_F(Playthrough, AnotherDoor) { playAnotherDoor(); }
TEST_F(Playthrough, Heavyweight) { playHeavyweight(); }
TEST_F(Playthrough, CeilingDoor) { playCeilingDoor(); }
TEST_F(Playthrough, Lamps) { playLamps(); }
TEST_F(Playthrough, TimesFirst) { playTimesFirst(); }
TEST_F(Playthrough, OutOfOrder) { playOutOfOrder(); }
TEST_F(Playthrough, Edges) { playEdges(); }
TEST_F(Playthrough, Illusion) { playIllusion(); }
TEST_F(Playthrough, Dots) { playDots(); }
TEST_F(Playthrough, Fence) { playFence(); }
TEST_F(Playthrough, Faces) { playFaces(); }
TEST_F(Playthrough, TurnedOver) { playTurnedOver(); }
TEST_F(Playthrough, Signs) { playSigns(); }
TEST_F(Playthrough, Corners) { playCorners(); }
TEST_F(Playthrough, HiddenCell) { playHiddenCell(); }
TEST_F(Playthrough, Signposts) { playSignposts(); }
TEST_F(Playthrough, WordWall) { playWordWall(); }
TEST_F(Playthrough, LetterNumbers) { playLetterNumbers(); }
TEST_F(Playthrough, Mask) { playMask(); }
TEST_F(Playthrough, Blink) { playBlink(); }
TEST_F(Playthrough, RisingLift) { playRisingLift(); }
TEST_F(Playthrough, Pit) { playPit(); }
TEST_F(Playthrough, Checkpoints) { playCheckpoints(); }
TEST_F(Playthrough, LiveWire) { playLiveWire(); }
TEST_F(Playthrough, Rolling) { playRolling(); }
TEST_F(Playthrough, Crates) { playCrates(); }

}  // namespace
}  // namespace vx
