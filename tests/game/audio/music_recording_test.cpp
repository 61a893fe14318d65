// Ten seconds of the game from the menu into the first level, as a player hears it:
// the game's own scenes on the loopback device, or, with VX_MUSIC_RECORDING naming a
// WAV file, a recording of the real program (tools/record-music makes one).
#include <cstdio>
#include <cstdlib>

#include "engine/core/pref_store.h"
#include "engine/core/settings.h"
#include "engine/ui/button.h"
#include "tests/engine/audio/audio_world.h"
#include "tests/game/audio/listening.h"

namespace vx {
namespace {

using test::AudioWorld;

class MusicRecording : public AudioWorld {
protected:
    void SetUp() override {
        AudioWorld::SetUp();
        installBackends(engine);
        ProjectSettings::get().load("project.json");
        ASSERT_TRUE(engine.loadBuildList("build.json"));
        engine.runStartHooks();
    }
    // `path` from a root object ("Menu/Main/Play").
    void press(const std::string& path) {
        const auto slash = path.find('/');
        GameObject* root = GameObject::Find(path.substr(0, slash));
        Transform* t = root ? root->transform.Find(path.substr(slash + 1)) : nullptr;
        ASSERT_TRUE(t) << path;
        t->gameObject->GetComponent<Button>()->Press();
    }
    // Frames until scene `name` is open, noting when each scene opened.
    void runUntil(const std::string& name, double limit) {
        for (double end = now() + limit; now() < end && engine.activeScene().name != name;) step();
        ASSERT_EQ(engine.activeScene().name, name);
    }
    void step() {
        const std::string before = engine.activeScene().name;
        engine.frame(1.0 / 60.0);
        if (engine.activeScene().name != before) changes.push_back({now(), engine.activeScene().name});
    }
    struct Change {
        double at;
        std::string scene;
    };
    std::vector<Change> changes;
};

TEST_F(MusicRecording, FromTheMenuIntoTheFirstLevelTheMusicNeitherStopsNorStartsOver) {
    test::Heard heard;
    if (const char* file = std::getenv("VX_MUSIC_RECORDING")) {
        auto h = test::readWav(file);
        ASSERT_TRUE(h) << file << ": not a WAV recording we read";
        heard = *h;
    } else {
        engine.prefs().setInt("Played", 1);  // the opening comic was seen
        ASSERT_TRUE(engine.loadSceneNow(0));
        runUntil("Menu", 10);  // the language table loads in the background
        // The buttons' click would sound over the track this run compares against.
        if (auto* click = GameObject::Find("Click")) click->GetComponent<AudioSource>()->mute = true;
        const double menuAt = now();
        while (now() < menuAt + 3) step();
        press("Menu/Main/Play");
        while (now() < menuAt + 4) step();
        press("Color Canvas/Levels/Buttons/Level (1)");
        runUntil(engine.buildList()[3].name, 5);
        while (now() < menuAt + 10) step();
        heard = test::leftOf(loopback->heard, rate());
    }
    const auto menu = AudioClip::Load("Music/menu");
    ASSERT_TRUE(menu);
    const double start = test::onset(heard), end = test::lastSound(heard);
    const auto f = test::follow(heard, *menu, start + 0.5, end);
    // Where one track ends the next begins: a fade-out to nothing, then a fade-in.
    const double boundary = f.trackEnds;
    const double silence = std::max(test::longestSilence(heard, start + 0.05, std::min(end, boundary - 0.1)),
                                    test::longestSilence(heard, boundary + 0.1, end));
    std::printf("%.2f s heard, music from %.3f s (the menu's track at %.3f s) to %.3f s\n", heard.seconds(), start,
                f.clipAtStart - 0.5, end);
    std::printf("level %.1f dBFS; quietest 50 ms after the fade-in %.1f dBFS; longest silence within a track %.0f ms\n",
                test::dB(test::rmsOf(heard, start, end)), test::quietest(heard, start + 1, std::min(end, boundary - 1)), 1000 * silence);
    if (boundary < end)
        std::printf("the menu's track ends at %.3f s and the next begins: %.0f ms below -60 dBFS between the fades\n",
                    boundary, 1000 * test::longestSilence(heard, boundary - 0.1, std::min(end, boundary + 0.1)));
    std::printf("%d quarter-second windows against the track played straight on: worst correlation %.4f, "
                "shift %.1f ms\n", f.windows, f.worstCorrelation, f.worstShiftMs);
    std::printf("each half second, dBFS:");
    for (double t = 0; t + 0.5 <= heard.seconds(); t += 0.5) std::printf(" %.0f", test::dB(test::rmsOf(heard, t, t + 0.5)));
    std::printf("\n");
    for (auto& c : changes)
        std::printf("\"%s\" opened at %.3f s: %.1f dBFS in the quarter second before, %.1f dBFS after\n",
                    c.scene.c_str(), c.at, test::dB(test::rmsOf(heard, c.at - 0.25, c.at)),
                    test::dB(test::rmsOf(heard, c.at, c.at + 0.25)));
    EXPECT_GT(test::dB(test::rmsOf(heard, start, end)), -30);
    EXPECT_LT(silence, 0.02);
    EXPECT_GE(f.windows, 30);
    EXPECT_GT(f.worstCorrelation, 0.98);
}

}  // namespace
}  // namespace vx
