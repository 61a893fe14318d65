// The choreography file beside a song: what it says, what a bad one gives, and the
// dance song's own steps against its sound.
#include <cmath>

#include "engine/audio/clip.h"
#include "game/minigames/choreography.h"
#include "tests/support/engine_fixture.h"

namespace vx {
namespace {

using ChoreographyFile = test::EngineFixture;

// The text mixes a full-line comment, a blank line and a comment after the numbers, so each must
// be skipped without ending the file or adding a step.
TEST_F(ChoreographyFile, ReadsTheRateAndEachTrackInOrder) {
    const auto c = Choreography::parse("# the steps\nrate 22050\n\ntrack Arrows 0 10 10 20  # a double step\ntrack EndTrack 99\n", "t");
    EXPECT_EQ(c->sampleRate, 22050);
    // The repeated 10 must survive: equal neighbours are legal and stay two steps, and only a
    // falling position counts as out of order.
    EXPECT_EQ(c->track("Arrows"), (std::vector<long>{0, 10, 10, 20}));
    EXPECT_EQ(c->track("EndTrack"), std::vector<long>{99});
    // Asking for a track the file never names gives an empty list, so callers need no check that
    // it exists.
    EXPECT_TRUE(c->track("PlayerDanceTrack").empty());
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(ChoreographyFile, ABadFileGivesOneLineNamingTheFaultAndNoSteps) {
    struct Case {
        const char* text;
        const char* says;
    };
    // The number rows pin the accepted form to plain whole digits: a fraction, a sign, an exponent
    // and a value too large for a 64-bit integer are all refused. Zero is refused as a rate,
    // though it is a valid step position.
    const Case cases[] = {
        {"rate 22050\ntrack Arrows 10 5", "out of order"},
        {"rate 22050\ntrack Arrows 1.5", "\"1.5\" is not a sample position"},
        {"rate 22050\ntrack Arrows -4", "\"-4\" is not a sample position"},
        {"rate 22050\ntrack Arrows 99999999999999999999", "is not a sample position"},
        {"rate 22050\ntrack Arrows 1e3", "is not a sample position"},
        {"rate -3", "\"rate\" takes one positive whole number"},
        {"rate 0", "\"rate\" takes one positive whole number"},
        {"rate 22050 44100", "\"rate\" takes one positive whole number"},
        {"track Arrows 1 2", "no \"rate\" line"},
        {"rate 22050\ntrack Arrows 1\ntrack Arrows 2", "given twice"},
        {"rate 22050\ntrack", "a track needs a name"},
        {"beat 4", "unknown statement \"beat\""},
        {"\x01\x02\xff", "unknown statement"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The log is shared by all the cases; without this the count below would include lines
        // from earlier ones.
        log.lines.clear();
        const auto steps = Choreography::parse(c.text, "Music/x.choreo");
        ASSERT_TRUE(steps);
        EXPECT_TRUE(steps->empty());
        // Nothing read before the fault is kept. In the "given twice" case a good rate and a first
        // track come before the bad line, yet the rate is 0 and the tracks are gone.
        EXPECT_EQ(steps->sampleRate, 0);
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_NE(log.lines[0].find("Music/x.choreo"), std::string::npos) << log.lines[0];
        EXPECT_NE(log.lines[0].find(c.says), std::string::npos) << log.lines[0];
    }
}

TEST_F(ChoreographyFile, AMissingFileGivesOneLineAndNoSteps) {
    // The name is passed without an extension, while the logged line must show the full one that
    // was looked for.
    const auto steps = Choreography::Load("Music/no_such_song");
    ASSERT_TRUE(steps);
    EXPECT_TRUE(steps->empty());
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("Music/no_such_song.choreo"), std::string::npos);
}

// Written with the song, the steps are the song's own: at its rate, inside it, evenly
// on the beat, each where a kick drum starts, and the end after the last step.
TEST_F(ChoreographyFile, TheDanceSongsStepsStartOnItsKicks) {
    const auto steps = Choreography::Load("Music/dance");
    const auto song = AudioClip::Load("Music/dance");
    ASSERT_TRUE(song);
    // Steps are sample positions, so equal rates let them index the song's data below without
    // conversion.
    ASSERT_EQ(steps->sampleRate, song->frequency());
    const auto& arrows = steps->track("Arrows");
    ASSERT_GE(arrows.size(), 151u) << "150 points need 150 arrows";
    const auto& end = steps->track("EndTrack");
    ASSERT_EQ(end.size(), 1u);
    EXPECT_GT(end[0], arrows.back());
    EXPECT_LT(end[0], song->samples());
    EXPECT_FALSE(steps->track("PlayerDanceTrack").empty());
    const auto& pcm = song->data();
    // Mean absolute level over the half-open range from..to, which must not be empty and must lie
    // inside the data.
    auto loudness = [&](long from, long to) {
        double sum = 0;
        for (long i = from; i < to; ++i) sum += std::fabs(pcm[(size_t)i]);
        return sum / (double)(to - from);
    };
    // The first gap is the reference for all later ones. The window is whole samples: at a rate of
    // 22050 it is 220.
    const long beat = arrows[1] - arrows[0], window = song->frequency() / 100;  // 10 ms
    double after = 0, before = 0;
    for (size_t i = 0; i < arrows.size(); ++i) {
        SCOPED_TRACE(i);
        if (i > 0) {
            // One sample of slack allows for rounding: a beat of 10000.5 samples gives gaps of
            // 10000 and 10001.
            EXPECT_NEAR(arrows[i] - arrows[i - 1], beat, 1);
        }
        // Louder just after each step than just before it, and by far on the whole.
        const double a = loudness(arrows[i], arrows[i] + window), b = loudness(arrows[i] - window, arrows[i]);
        EXPECT_GT(a, b);
        after += a, before += b;
    }
    // Both sums hold one mean per step over windows of equal length, so they compare directly. A
    // single step need only be louder after than before; the song as a whole must reach one and a
    // half times.
    EXPECT_GT(after, 1.5 * before);
}

}  // namespace
}  // namespace vx
