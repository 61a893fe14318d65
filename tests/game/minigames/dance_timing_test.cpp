// The dance level's timing as heard: over the whole song, on the loopback device,
// how far from its step's sample each arrow crosses the middle of the check zone.
// The figure is printed; it must stay well within one audio buffer (one frame's mix).
#include <cmath>
#include <cstdio>
#include <map>

#include "engine/audio/clip.h"
#include "game/minigames/choreography.h"
#include "game/minigames/rhythm_arrow.h"
#include "game/minigames/rhythm_check.h"
#include "game/minigames/rhythm_game.h"
#include "game/minigames/rhythm_trigger.h"
#include "tests/game/player/play_world.h"

namespace vx {
namespace {

class DanceTiming : public test::PlayWorld {};

TEST_F(DanceTiming, EachArrowCrossesTheZoneOnItsStepAsTheSongIsHeard) {
    ASSERT_TRUE(engine.loadSceneNow(engine.buildIndexOf("Dance")));
    frames(30);
    const auto steps = Choreography::Load("Music/dance");
    const auto song = AudioClip::Load("Music/dance");
    ASSERT_TRUE(song);
    const std::vector<long>& events = steps->track("Arrows");
    const double ratio = (double)rate() / song->frequency();  // heard frames per song sample
    size_t firstSound = 0;  // the song may begin with silence
    while (firstSound < song->data().size() && std::fabs(song->data()[firstSound]) < 1e-4f) ++firstSound;

    auto heardFrames = [&] { return (double)loopback->heard.size() / 2; };
    const double activatedAt = heardFrames();
    FindObjectOfType<RhythmTrigger>()->Activate();
    const RhythmGame* game = FindObjectOfType<RhythmGame>();
    RhythmCheck* check = FindObjectOfType<RhythmCheck>();
    const float zoneX = object("Check Point")->transform.position().x;

    struct Seen {
        float x;
        double heard;
    };
    std::map<const GameObject*, Seen> last;
    std::vector<double> crossings;  // heard frame of each crossing, in order
    for (int frame = 0; frame < 60 * 85 && !game->GameOver(); ++frame) {
        // What a frame shows was placed by the clock as the mix stood before it.
        const double shownAt = heardFrames();
        frames(1);
        for (GameObject* g : GameObject::FindGameObjectsWithTag("Stuff")) {
            const float x = g->transform.position().x;
            auto it = last.find(g);
            if (it != last.end() && it->second.x < zoneX && x >= zoneX) {
                crossings.push_back(it->second.heard + (zoneX - it->second.x) / (x - it->second.x) * (shownAt - it->second.heard));
                // Two arrows of three hit, the third let go: the dance lasts the whole song.
                if (crossings.size() % 3 != 0) check->CheckIfCorrect(g->GetComponent<RhythmArrow>()->type);
            }
            last[g] = {x, shownAt};
        }
    }
    EXPECT_LT(game->Score(), RhythmGame::kWinScore);
    EXPECT_TRUE(game->GameOver()) << "the song's end";

    // Where the song's sample 0 lies on the heard timeline: the offset at which its
    // first half second (before any cheer) best matches what was heard. Its first
    // sound alone would not do: the start skips the frame's overshoot.
    const auto& heard = loopback->heard;
    size_t firstHeard = (size_t)(activatedAt + 0.5 * rate());
    while (firstHeard < heard.size() / 2 && std::fabs(heard[2 * firstHeard]) < 1e-4f) ++firstHeard;
    const long from = song->frequency() / 10, to = song->frequency() * 6 / 10;
    double songStart = 0, best = -1;
    for (long d = -3000; d <= 3000; ++d) {
        const double start = (double)firstHeard - (double)firstSound * ratio + (double)d;
        double match = 0;
        for (long j = from; j < to; ++j) {
            const size_t h = (size_t)(start + (double)j * ratio);
            if (h < heard.size() / 2) match += heard[2 * h] * song->data()[(size_t)j];
        }
        if (match > best) best = match, songStart = start;
    }
    EXPECT_NEAR((songStart - activatedAt) / rate(), 2.0, 0.05) << "the lead-in";

    ASSERT_EQ(crossings.size(), events.size() - 1) << "every arrow of the song, the last step has none";
    double worst = 0, sum = 0;
    for (size_t k = 0; k < crossings.size(); ++k) {
        const double ms = ((crossings[k] - songStart) / ratio - (double)events[k]) * 1000.0 / song->frequency();
        worst = std::max(worst, std::fabs(ms));
        sum += ms;
    }
    const double bufferMs = 1000.0 / 60;  // the loopback mixes one frame's worth at a time
    std::printf("dance timing over %zu arrows: arrival minus step, worst %.2f ms, mean %.2f ms (one audio buffer: %.2f ms)\n",
                crossings.size(), worst, sum / (double)crossings.size(), bufferMs);
    // Well inside one buffer: arrows moved by frame time alone land up to a whole frame off.
    EXPECT_LT(worst, bufferMs / 10);
}

}  // namespace
}  // namespace vx
