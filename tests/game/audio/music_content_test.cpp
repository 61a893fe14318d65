// The shipped music: the player's template and the soundtrack's playlist, heard from
// the menu through the loading scene into a level and on through a reload.
#include <cstdio>

#include "tests/game/audio/listening.h"
#include "tests/game/audio/music_world.h"

namespace vx {
namespace {

using test::MusicWorld;

TEST_F(MusicWorld, TheSoundtrackRunsOnFromTheMenuThroughTheLoaderIntoALevelAndItsReload) {
    engine.prefs().setFloat("volume", 0.8f);  // as a first run leaves it
    const std::string withPlaylist = R"({"objects": [{"name": "Main Camera"}, {"template": "templates/music_playlist"}]})";
    ASSERT_TRUE(load(R"({"objects": [{"template": "templates/music_manager"}]})", "Preload"));
    ASSERT_TRUE(load(withPlaylist, "Menu"));
    ASSERT_EQ(music()->clip->name(), "menu");
    struct Change {
        double at;
        const char* scene;
    } changes[] = {{3, "Loader"}, {3.2, "First Steps"}, {6, "First Steps"}};
    for (auto& c : changes) {
        run(c.at - now());
        ASSERT_TRUE(load(std::string(c.scene) == "Loader" ? R"({"objects": [{"name": "Loading"}]})" : withPlaylist, c.scene));
    }
    run(9.5 - now());
    EXPECT_EQ(objectsNamed("MusicPlaylist"), 1);
    EXPECT_NEAR(music()->time(), 9.5, 0.02);

    const auto heard = test::leftOf(loopback->heard, rate());
    const double start = test::onset(heard);
    const auto f = test::follow(heard, *music()->clip, start + 0.5, heard.seconds());
    const double overall = test::dB(test::rmsOf(heard, start, heard.seconds()));
    const double quiet = test::quietest(heard, start + 1, heard.seconds() - 1);
    const double silence = test::longestSilence(heard, start + 0.05, heard.seconds());
    std::printf("onset %.3f s, overall %.1f dBFS, quietest 50 ms %.1f dBFS, longest silence %.0f ms, "
                "%d windows: clip at %.3f s, worst correlation %.4f, shift %.1f ms\n",
                start, overall, quiet, 1000 * silence, f.windows, f.clipAtStart, f.worstCorrelation, f.worstShiftMs);
    EXPECT_LT(start, 0.05);
    EXPECT_GT(overall, -30);
    EXPECT_EQ(silence, 0);
    EXPECT_NEAR(f.clipAtStart, start + 0.5, 0.005);  // the menu's track from its start, heard at once
    EXPECT_GE(f.windows, 30);
    EXPECT_GT(f.worstCorrelation, 0.98);
}

}  // namespace
}  // namespace vx
