/*
 * Builds sound files in memory or reads the game's own, decodes them, and compares samples,
 * lengths and log lines. WAV cases start from the Wav struct, whose bytes() lays out a file that
 * may be wrong on purpose. The Ogg tests need VX_ASSETS to name the asset folder and fail without
 * it. The last test plays an Ogg clip through the mixer beside a copy decoded beforehand and
 * expects identical output.
 */
#include "engine/audio/clip.h"
#include "engine/audio/mixer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "engine/core/log.h"
#include "engine/io/resources.h"
#include "tests/engine/io/scratch_dir.h"

namespace vx {
namespace {

using Bytes = std::vector<unsigned char>;

// Lowest byte first, the order RIFF files use, whatever the machine's own.
void put32(Bytes& b, uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back((unsigned char)(v >> (8 * i)));
}
void put16(Bytes& b, uint16_t v) {
    b.push_back((unsigned char)v);
    b.push_back((unsigned char)(v >> 8));
}
// The size is passed apart from the body so that a header can claim more than is there.
void chunk(Bytes& b, const char* id, const Bytes& body, uint32_t size) {
    b.insert(b.end(), id, id + 4);
    put32(b, size);
    b.insert(b.end(), body.begin(), body.end());
    // RIFF chunks start on even offsets: an odd body gets a pad byte that its size does not count.
    if (body.size() & 1) b.push_back(0);
}

// Left at its defaults this is a 16-bit mono PCM file at 22050 Hz without samples; a case sets
// just the fields it is about.
struct Wav {
    uint16_t format = 1, channels = 1, bits = 16;
    uint32_t rate = 22050;
    Bytes pcm;
    bool oddChunkFirst = false;  // an odd-sized chunk before the samples
    long dataSizeDelta = 0;      // a data size that lies
    Bytes bytes() const {
        Bytes fmt;
        put16(fmt, format);
        put16(fmt, channels);
        put32(fmt, rate);
        put32(fmt, rate * channels * bits / 8);
        put16(fmt, (uint16_t)(channels * bits / 8));
        put16(fmt, bits);
        Bytes body = {'W', 'A', 'V', 'E'};
        chunk(body, "fmt ", fmt, (uint32_t)fmt.size());
        // Three bytes of body and one of padding: a reader that skips just the three looks for the
        // next chunk one byte early.
        if (oddChunkFirst) chunk(body, "LIST", {'a', 'b', 'c'}, 3);
        // Added as signed numbers, so a delta could also make the size too small.
        chunk(body, "data", pcm, (uint32_t)((long)pcm.size() + dataSizeDelta));
        Bytes out = {'R', 'I', 'F', 'F'};
        // The RIFF size covers "WAVE" and the chunks, not the eight bytes in front of them.
        put32(out, (uint32_t)body.size());
        out.insert(out.end(), body.begin(), body.end());
        return out;
    }
};

Bytes pcm16(std::initializer_list<int16_t> v) {
    Bytes b;
    for (int16_t s : v) put16(b, (uint16_t)s);
    return b;
}

class ClipTest : public testing::Test {
protected:
    // Quiet still lets the capture below collect the lines, which the tests count.
    void SetUp() override { Log::setQuiet(true); }
    void TearDown() override { Log::setQuiet(false); }
    LogCapture log;
};

TEST_F(ClipTest, WavPcmDecodesToFloatFrames) {
    // 16-bit samples are divided by 32768, so -32768 gives -1 and 32767 falls just short of 1.
    // 8-bit samples are unsigned around 128: 192 gives (192 - 128) / 128 = 0.5. A data size past
    // the end is cut to the bytes present, and three samples in two channels make one frame, the
    // third being dropped.
    struct Case {
        const char* name;
        Wav wav;
        int channels, samples;
        std::vector<float> data;
    } cases[] = {
        {"16-bit mono", {.pcm = pcm16({0, 16384, -32768, 32767})}, 1, 4, {0, 0.5f, -1, 32767 / 32768.f}},
        {"8-bit mono", {.bits = 8, .pcm = {128, 192, 0, 255}}, 1, 4, {0, 0.5f, -1, 127 / 128.f}},
        {"16-bit stereo", {.channels = 2, .pcm = pcm16({16384, -16384, 0, 8192})}, 2, 2, {0.5f, -0.5f, 0, 0.25f}},
        {"odd chunk before the data", {.pcm = pcm16({8192}), .oddChunkFirst = true}, 1, 1, {0.25f}},
        {"data size past the end", {.pcm = pcm16({8192, 8192}), .dataSizeDelta = 1000}, 1, 2, {0.25f, 0.25f}},
        {"half a frame at the end", {.channels = 2, .pcm = pcm16({8192, 8192, 8192})}, 2, 1, {0.25f, 0.25f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto clip = AudioClip::decode(c.wav.bytes(), "clip");
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->channels(), c.channels);
        EXPECT_EQ(clip->frequency(), 22050);
        EXPECT_EQ(clip->samples(), c.samples);
        // The length counts frames, not single samples, so stereo does not double it.
        EXPECT_FLOAT_EQ(clip->length(), c.samples / 22050.f);
        EXPECT_EQ(clip->data(), c.data);
    }
}

TEST_F(ClipTest, UnreadableSoundsAreRefusedWithALineNamingThem) {
    // Six bytes are one whole 24-bit stereo frame, so the sample size is the one ground for
    // refusal. The twelve bytes of the six-channel case likewise make one whole frame.
    Wav stereo24{.channels = 2, .bits = 24, .pcm = {1, 2, 3, 4, 5, 6}};
    Wav floats{.format = 3, .bits = 32, .pcm = {0, 0, 0, 0}};
    Wav surround{.channels = 6, .pcm = Bytes(12)};
    Wav empty{};
    Wav noRate{.rate = 0, .pcm = pcm16({1})};
    Bytes cutShort = Wav{.pcm = pcm16({1, 2})}.bytes();
    // Twenty bytes end right after the format chunk's id and size, before any of its fields.
    cutShort.resize(20);
    Bytes fakeOgg = {'O', 'g', 'g', 'S', 0, 2, 0, 0, 0, 0};
    const std::pair<const char*, Bytes> cases[] = {
        {"24-bit", stereo24.bytes()}, {"float", floats.bytes()}, {"six channels", surround.bytes()},
        {"no samples", empty.bytes()}, {"rate 0", noRate.bytes()}, {"cut in the header", cutShort},
        {"broken ogg", fakeOgg},      {"text", {'h', 'i'}},     {"nothing", {}},
    };
    for (auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        // Cleared for each case, so the count below is of this sound's line alone.
        log.lines.clear();
        EXPECT_EQ(AudioClip::decode(bytes, "Sounds/bad"), nullptr);
        EXPECT_EQ(log.count("Audio clip \"Sounds/bad\" not loaded"), 1);
    }
}

TEST_F(ClipTest, GetDataReadsFromAnOffsetAndWrapsRound) {
    AudioClip clip("c", 2, 8000, {1, -1, 2, -2, 3, -3});
    std::vector<float> out(5);
    // Offsets count frames: 1 skips the first pair. Five floats then run over the end and stop in
    // the middle of a frame, on the first sample of the clip.
    ASSERT_TRUE(clip.GetData(out, 1));
    EXPECT_EQ(out, (std::vector<float>{2, -2, 3, -3, 1}));
    // The clip has frames 0 to 2, so 3 is already outside; an offset does not wrap, only the
    // reading does.
    EXPECT_FALSE(clip.GetData(out, 3));
    EXPECT_FALSE(clip.GetData(out, -1));
    EXPECT_FALSE(AudioClip("empty", 1, 8000, {}).GetData(out, 0));
}

TEST_F(ClipTest, LoadFindsClipsByPathInAnyCaseAndSharesThem) {
    test::ScratchDir dir;
    auto bytes = Wav{.pcm = pcm16({8192, 8192, 8192})}.bytes();
    test::writeFile(dir.path / "Sounds" / "Jump.wav", std::string(bytes.begin(), bytes.end()));
    test::writeFile(dir.path / "Sounds" / "Broken.wav", "RIFF....WAVEjunk");
    Resources::setRoot(dir.path);

    auto jump = AudioClip::Load("sounds/jump");
    ASSERT_NE(jump, nullptr);
    EXPECT_EQ(jump->name(), "Jump");
    EXPECT_EQ(jump->samples(), 3);
    // Compares pointers: another case and an added extension still lead to the same shared clip.
    EXPECT_EQ(AudioClip::Load("Sounds/Jump.wav"), jump);
    EXPECT_EQ(AudioClip::Load("Sounds/missing"), nullptr);
    // A path that climbs out of the root gives no clip.
    EXPECT_EQ(AudioClip::Load("../outside"), nullptr);
    EXPECT_EQ(AudioClip::Load("Sounds/Broken"), nullptr);
    EXPECT_TRUE(log.contains("Broken"));
}

// The generated game sounds decode: the Ogg music through the Vorbis decoder, the
// effects through the WAV reader.
TEST_F(ClipTest, TheGameSoundsLoad) {
    const char* assets = std::getenv("VX_ASSETS");
    ASSERT_NE(assets, nullptr);
    Resources::setRoot(assets);
    for (const char* path : {"Music/menu", "Music/level_a", "Music/level_b", "Music/calm"}) {
        SCOPED_TRACE(path);
        auto clip = AudioClip::Load(path);
        ASSERT_NE(clip, nullptr);
        EXPECT_GE(clip->length(), 8);
        EXPECT_LE(clip->length(), 20);
        // The length comes from the stream before any decoding; the decoded samples fill it.
        const int frames = clip->samples();
        // data() has the whole clip decoded; the frame count told beforehand must match it and
        // stay the same afterwards.
        ASSERT_EQ(clip->data().size(), (size_t)frames * clip->channels());
        EXPECT_EQ(clip->samples(), frames);
        float peak = 0;
        for (float v : clip->data()) peak = std::max(peak, std::fabs(v));
        // Shows that real sound came out, as a failed decode could fill the right length with
        // silence.
        EXPECT_GT(peak, 0.05f);
    }
    for (const char* path : {"Sounds/jump", "Sounds/land", "Sounds/step", "Sounds/door_open", "Sounds/door_close",
                             "Sounds/click", "Sounds/death", "Sounds/coin", "Sounds/error", "Sounds/success"}) {
        SCOPED_TRACE(path);
        auto clip = AudioClip::Load(path);
        ASSERT_NE(clip, nullptr);
        EXPECT_GT(clip->length(), 0.02f);
        EXPECT_LT(clip->length(), 3);
    }
}

// An Ogg stream is measured from its pages on load (no decoder made): its first page
// alone has no length and is refused; one spoilt after the first page loads at its
// length and, once played, says so once and plays silence.
TEST_F(ClipTest, AnOggStreamIsMeasuredFromItsPagesAndOneBrokenLaterPlaysSilence) {
    const char* assets = std::getenv("VX_ASSETS");
    ASSERT_NE(assets, nullptr);
    std::ifstream in(std::string(assets) + "/Music/menu.ogg", std::ios::binary);
    const Bytes ogg((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_GT(ogg.size(), 200u);
    // An Ogg page is a 27-byte header whose last byte counts the segments, a table with one length
    // byte for each, then the segments. One segment of 30 bytes makes a page of 27 + 1 + 30 = 58.
    size_t firstPage = 27 + ogg[26];
    for (int i = 0; i < ogg[26]; ++i) firstPage += ogg[27 + i];
    auto intact = AudioClip::decode(ogg, "menu");
    ASSERT_NE(intact, nullptr);
    // Ten seconds at 22050 frames a second.
    EXPECT_EQ(intact->samples(), 220500);
    EXPECT_EQ(intact->channels(), 1);
    EXPECT_EQ(intact->frequency(), 22050);

    EXPECT_EQ(AudioClip::decode(Bytes(ogg.begin(), ogg.begin() + (long)firstPage), "first page"), nullptr);
    EXPECT_TRUE(log.contains("\"first page\" not loaded: not a readable Ogg Vorbis stream"));

    Bytes spoilt = ogg;
    // The first page stays whole and so do the later ones that give the length, so the damage
    // shows only on decoding.
    for (size_t i = firstPage; i < firstPage + 120; ++i) spoilt[i] ^= 0xff;
    auto broken = AudioClip::decode(spoilt, "spoilt");
    ASSERT_NE(broken, nullptr);
    EXPECT_EQ(broken->samples(), intact->samples());
    // Loading has not touched the broken part yet; the complaint comes from data() below.
    EXPECT_FALSE(log.contains("spoilt"));
    const auto& heard = broken->data();
    EXPECT_EQ(heard.size(), (size_t)intact->samples());
    EXPECT_TRUE(std::all_of(heard.begin(), heard.end(), [](float v) { return v == 0; }));
    EXPECT_EQ(log.count("\"spoilt\": the Ogg Vorbis stream is broken"), 1);
}

// An Ogg clip is decoded only as far as it is played: whatever way it is played
// (frame-sized blocks at any pitch, round a loop, backwards, jumps ahead, sample
// reads) it must sound exactly as the same clip decoded whole beforehand.
TEST_F(ClipTest, AnOggClipDecodedAsItPlaysSoundsAsOneDecodedWhole) {
    const char* assets = std::getenv("VX_ASSETS");
    ASSERT_NE(assets, nullptr);
    std::ifstream in(std::string(assets) + "/Music/menu.ogg", std::ios::binary);
    const Bytes ogg((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto reference = AudioClip::decode(ogg, "menu");
    ASSERT_NE(reference, nullptr);
    // Built from samples already decoded, so this copy has no stream left to decode while it
    // plays.
    auto whole = std::make_shared<AudioClip>("menu", reference->channels(), reference->frequency(), reference->data());
    const int n = whole->samples();
    // One output frame moves the position by pitch * 22050 / 48000 clip frames. The looping row at
    // pitch 2 covers 12 * 1024 * 0.91875, about 11290, and so passes the end it starts 3000 frames
    // before.
    struct Row {
        const char* what;
        float pitch;
        double start;  // clip frames
        bool loop;
        int block;     // output frames per mix call
        int blocks;
    };
    for (const Row& r : {Row{"a frame at a time at 48 kHz", 1, 0, true, 800, 40},
                         Row{"small blocks, raised pitch", 1.7f, 0, false, 37, 300},
                         Row{"long blocks, raised pitch", 1.7f, 0, false, 4100, 6},
                         Row{"round the loop's end", 2, n - 3000.0, true, 1024, 12},
                         Row{"backwards from the end", -1, 0, false, 512, 20},
                         Row{"a jump ahead first", 0.5f, n / 2.0, false, 700, 20}}) {
        SCOPED_TRACE(r.what);
        // A fresh clip for each row: one already played would have samples decoded by the row
        // before.
        auto played = AudioClip::decode(ogg, "menu");
        ASSERT_NE(played, nullptr);
        Voice a{played, r.start, 1, r.loop, true}, b{whole, r.start, 1, r.loop, true};
        for (int k = 0; k < r.blocks; ++k) {
            std::vector<float> outA((size_t)r.block * 2), outB((size_t)r.block * 2);
            mixVoice(a, r.pitch, 1, 1, outA, 48000);
            mixVoice(b, r.pitch, 1, 1, outB, 48000);
            // Exact equality, with no tolerance: a block border inside the stream must not alter a
            // single sample.
            ASSERT_EQ(outA, outB) << "block " << k;
            ASSERT_EQ(a.position, b.position);
        }
    }
    // Sample reads, the last one wrapping round the end, before anything is played.
    auto read = AudioClip::decode(ogg, "menu");
    // The clip is mono, so the last read takes its final 100 samples and then 3900 from the start.
    for (int offset : {0, 12345, n - 100}) {
        std::vector<float> got(4000), want(4000);
        ASSERT_TRUE(read->GetData(got, offset));
        ASSERT_TRUE(whole->GetData(want, offset));
        EXPECT_EQ(got, want) << offset;
    }
    // Reading the whole clip after those scattered reads must still give every sample in its
    // place.
    EXPECT_EQ(read->data(), whole->data());
}

}  // namespace
}  // namespace vx
