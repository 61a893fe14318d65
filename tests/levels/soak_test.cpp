// Every scene of the build list played headless under random keys, pointer and
// touches from a fixed seed. It asks only that the game keeps running; the
// sanitizer build (`make sanitize`) runs it long, with every memory and
// undefined-behaviour check on. VX_SOAK_FRAMES sets the frames per scene.
#include <cstdlib>
#include <random>

#include "engine/input/input.h"
#include "tests/game/game_test.h"

namespace vx {
namespace {

using Soak = test::GameTest;

TEST_F(Soak, EveryBuildSceneKeepsRunningUnderRandomInput) {
    const char* env = std::getenv("VX_SOAK_FRAMES");
    const int frames = env ? std::atoi(env) : 300;
    const Key keys[] = {Key::LeftArrow, Key::RightArrow, Key::UpArrow, Key::DownArrow, Key::A, Key::D, Key::W, Key::S,
                        Key::Space, Key::E, Key::R, Key::Return, Key::Escape, Key::Tab, Key::Alpha1, Key::Backspace};
    std::mt19937 rng(20240613);
    auto pick = [&](int n) { return int(rng() % unsigned(n)); };
    auto anywhere = [&] { return Vec2(float(pick(1400) - 60), float(pick(800) - 40)); };
    engine.inputFeeder = [&](Engine& en) {
        Input& in = en.input;
        for (int n = pick(3); n > 0; --n) in.keyEvent(keys[pick(std::size(keys))], pick(2) == 0);
        if (pick(2)) in.mouseMove(anywhere());
        if (pick(8) == 0) in.mouseButton(pick(3), pick(2) == 0);
        // Finger ids past what a phone reports, fingers lifted that never went down.
        long finger = pick(14);
        switch (pick(4)) {
            case 0: in.touchDown(finger, anywhere()); break;
            case 1: in.touchMove(finger, anywhere()); break;
            case 2: in.touchUp(finger, anywhere()); break;
            default: break;
        }
        if (pick(40) == 0) in.text("0451");
    };
    for (int i = 0; i < (int)engine.buildList().size(); ++i) {
        if (engine.buildList()[(size_t)i].empty()) continue;  // a slot kept for a level not built yet
        SCOPED_TRACE(engine.buildList()[(size_t)i].name);
        ASSERT_TRUE(engine.loadSceneNow(i));
        engine.runFrames(frames);
        EXPECT_GE(engine.buildIndexOf(engine.activeScene().name), 0) << engine.activeScene().name;
        engine.input.releaseAll();
    }
}

}  // namespace
}  // namespace vx
