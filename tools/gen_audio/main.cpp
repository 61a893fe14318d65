// Synthesises the game's sound effects and music loops.
//
//   gen_audio [assets-folder]     (default: assets)
//
// Effects go to Sounds/ as 16-bit mono WAV, music loops to Music/ as Ogg Vorbis,
// all at 22050 Hz. The output is the same on every run: noise comes from a fixed seed.
#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Samples = std::vector<float>;

constexpr int kRate = 22050;
constexpr double kTwoPi = 2 * std::numbers::pi;

// ---- sources of sound ----

struct Noise {
    uint32_t state = 0x9e3779b9u;
    float next() {  // xorshift: the same numbers on every platform
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return (float)state / 2147483648.f - 1.f;
    }
};

// The band-limiting step of a pulse edge, so high notes do not alias.
double polyBlep(double phase, double step) {
    if (phase < step) {
        const double t = phase / step;
        return t + t - t * t - 1;
    }
    if (phase > 1 - step) {
        const double t = (phase - 1) / step;
        return t * t + t + t + 1;
    }
    return 0;
}

double pulse(double phase, double step, double duty) {
    double v = phase < duty ? 1 : -1;
    v += polyBlep(phase, step);
    v -= polyBlep(std::fmod(phase + 1 - duty, 1.0), step);
    return v;
}

double triangle(double phase) { return 4 * std::fabs(phase - 0.5) - 1; }

double midiHz(double note) { return 440 * std::pow(2.0, (note - 69) / 12); }

// A sweep from `f0` to `f1` Hz (exponential) shaped by `env(t)`; `shape(phase, step)` is the wave.
Samples sweep(double seconds, double f0, double f1, const std::function<double(double)>& env,
              const std::function<double(double, double)>& shape) {
    Samples out((size_t)(seconds * kRate));
    double phase = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = (double)i / kRate, f = f0 * std::pow(f1 / f0, t / seconds), step = f / kRate;
        out[i] = (float)(env(t) * shape(phase, step));
        phase = std::fmod(phase + step, 1.0);
    }
    return out;
}

std::function<double(double)> decay(double attack, double tau) {
    return [=](double t) { return std::min(1.0, t / attack) * std::exp(-t / tau); };
}

auto square = [](double p, double s) { return pulse(p, s, 0.5); };
auto thin = [](double p, double s) { return pulse(p, s, 0.25); };
auto sine = [](double p, double) { return std::sin(kTwoPi * p); };

void addAt(Samples& into, const Samples& s, double at, float gain = 1) {
    const size_t start = (size_t)(at * kRate);
    if (into.size() < start + s.size()) into.resize(start + s.size());
    for (size_t i = 0; i < s.size(); ++i) into[start + i] += s[i] * gain;
}

// One-pole low-pass (coefficient from a cut-off in Hz).
void lowPass(Samples& s, double hz) {
    const float a = (float)std::exp(-kTwoPi * hz / kRate);
    float y = 0;
    for (float& x : s) x = y = x * (1 - a) + y * a;
}

Samples noise(double seconds, const std::function<double(double)>& env, uint32_t seed) {
    Noise n{seed};
    Samples out((size_t)(seconds * kRate));
    for (size_t i = 0; i < out.size(); ++i) out[i] = (float)(n.next() * env((double)i / kRate));
    return out;
}

void normalize(Samples& s, float peak) {
    float m = 0;
    for (float x : s) m = std::max(m, std::fabs(x));
    if (m > 0)
        for (float& x : s) x *= peak / m;
}

// ---- the effects ----

std::map<std::string, Samples> effects() {
    std::map<std::string, Samples> fx;

    fx["jump"] = sweep(0.18, 280, 760, decay(0.005, 0.08), square);

    auto land = sweep(0.14, 140, 45, decay(0.002, 0.05), sine);
    auto grit = noise(0.08, decay(0.001, 0.02), 11);
    lowPass(grit, 900);
    addAt(land, grit, 0, 1.5f);
    fx["land"] = land;

    auto step = noise(0.06, decay(0.001, 0.012), 23);
    lowPass(step, 1800);
    addAt(step, sweep(0.04, 200, 90, decay(0.001, 0.01), sine), 0, 0.4f);
    fx["step"] = step;

    // A door: a creak rising, then the latch.
    auto open = sweep(0.45, 110, 220, [](double t) { return std::min(1.0, t / 0.05) * (0.6 + 0.4 * std::sin(kTwoPi * 18 * t)) * std::exp(-t / 0.3); }, thin);
    lowPass(open, 2500);
    addAt(open, sweep(0.05, 900, 700, decay(0.001, 0.015), square), 0.38, 0.5f);
    fx["door_open"] = open;

    auto close = sweep(0.25, 260, 120, decay(0.01, 0.1), thin);
    lowPass(close, 2000);
    addAt(close, sweep(0.2, 120, 40, decay(0.001, 0.06), sine), 0.2, 1.2f);
    auto slam = noise(0.1, decay(0.001, 0.03), 37);
    lowPass(slam, 700);
    addAt(close, slam, 0.2, 1.2f);
    fx["door_close"] = close;

    fx["click"] = sweep(0.03, 1500, 1200, decay(0.0005, 0.008), sine);

    fx["death"] = sweep(0.9, 620, 90, [](double t) { return (0.7 + 0.3 * std::sin(kTwoPi * 9 * t)) * std::exp(-t / 0.5); }, square);

    // The shock: a buzzing crackle that sputters out, about a second long.
    auto zap = sweep(1.1, 95, 70, [](double t) { return (std::sin(kTwoPi * 23 * t) > -0.3 ? 1.0 : 0.25) * std::exp(-t / 0.55); }, square);
    auto crackle = noise(1.1, [](double t) { return (std::fmod(t * 37, 1.0) < 0.3 ? 0.9 : 0.15) * std::exp(-t / 0.5); }, 91);
    addAt(zap, crackle, 0, 0.7f);
    lowPass(zap, 5000);
    fx["zap"] = zap;

    // A body going to pieces: a soft thud and a splash of noise.
    auto splat = sweep(0.3, 160, 50, decay(0.002, 0.08), sine);
    auto spray = noise(0.35, decay(0.002, 0.09), 53);
    lowPass(spray, 1800);
    addAt(splat, spray, 0.01, 0.8f);
    fx["splat"] = splat;

    // Two quick notes, the second ringing.
    Samples coin = sweep(0.07, midiHz(83), midiHz(83), decay(0.002, 1), square);
    addAt(coin, sweep(0.35, midiHz(88), midiHz(88), decay(0.002, 0.12), square), 0.07);
    fx["coin"] = coin;

    Samples error;
    for (double at : {0.0, 0.16}) addAt(error, sweep(0.12, 150, 140, decay(0.003, 0.2), square), at);
    fx["error"] = error;

    Samples success;
    const int notes[] = {72, 76, 79, 84};
    for (int i = 0; i < 4; ++i)
        addAt(success, sweep(i == 3 ? 0.45 : 0.12, midiHz(notes[i]), midiHz(notes[i]), decay(0.003, i == 3 ? 0.2 : 0.08), thin), 0.09 * i);
    fx["success"] = success;

    // The claw: its motor winding up, humming (a loop: whole cycles of its hum and
    // wobble), winding down, and its jaws.
    const auto hum = [](double t) { return 0.7 + 0.3 * std::sin(kTwoPi * 12 * t); };
    fx["claw_motor_start"] = sweep(0.3, 50, 110, [&](double t) { return std::min(1.0, t / 0.25) * hum(t); }, square);
    fx["claw_motor"] = sweep(0.5, 110, 110, hum, square);
    fx["claw_motor_end"] = sweep(0.3, 110, 45, [&](double t) { return (1 - t / 0.3) * hum(t); }, square);
    auto jaws = sweep(0.12, 700, 300, decay(0.002, 0.04), thin);
    addAt(jaws, sweep(0.06, 1400, 1100, decay(0.0005, 0.01), square), 0.1, 0.6f);
    fx["claw_close"] = jaws;
    auto release = sweep(0.2, 300, 650, decay(0.002, 0.08), thin);
    addAt(release, noise(0.15, decay(0.002, 0.05), 67), 0.02, 0.4f);
    fx["claw_open"] = release;

    // The dance's crowd: a cheer (a bright rising whoop over clapping noise) and a
    // jeer (a low falling groan, wobbling).
    Samples cheer = sweep(0.35, midiHz(76), midiHz(88), [](double t) { return std::min(1.0, t / 0.02) * std::exp(-t / 0.18); }, thin);
    for (int i = 0; i < 4; ++i) addAt(cheer, noise(0.05, decay(0.001, 0.012), 71 + i), 0.06 * i, 0.6f);
    fx["cheer"] = cheer;
    Samples jeer = sweep(0.5, 180, 95, [](double t) { return std::min(1.0, t / 0.03) * (0.75 + 0.25 * std::sin(kTwoPi * 11 * t)) * std::exp(-t / 0.3); }, square);
    lowPass(jeer, 1400);
    fx["jeer"] = jeer;

    for (auto& [name, s] : fx) {
        normalize(s, 0.8f);
        // A few milliseconds of fade, so no effect ends on a click.
        const size_t fade = std::min(s.size(), (size_t)(0.005 * kRate));
        for (size_t i = 0; i < fade; ++i) s[s.size() - 1 - i] *= (float)i / fade;
    }
    return fx;
}

// ---- the music ----

// A note name ("C5", "F#4", "Bb3") as a MIDI number; -1 for anything else.
int noteNumber(const std::string& n) {
    static const std::map<char, int> steps = {{'C', 0}, {'D', 2}, {'E', 4}, {'F', 5}, {'G', 7}, {'A', 9}, {'B', 11}};
    if (n.size() < 2 || !steps.count(n[0])) return -1;
    int v = steps.at(n[0]);
    size_t i = 1;
    if (n[i] == '#') ++v, ++i;
    else if (n[i] == 'b') --v, ++i;
    return v + 12 * (std::atoi(n.c_str() + i) + 1);
}

struct Note {
    int pitch;
    int start, length;  // in steps
};

// A line of steps: a pitch starts a note, "." holds it, "-" rests, "|" is a bar line for the reader.
std::vector<Note> parseLine(const std::string& text, int (*pitchOf)(const std::string&)) {
    std::vector<Note> out;
    std::istringstream in(text);
    std::string tok;
    int step = 0;
    bool holding = false;
    while (in >> tok) {
        if (tok == "|") continue;
        if (tok == ".") {
            if (holding) ++out.back().length;
        } else if (tok == "-") {
            holding = false;
        } else {
            out.push_back({pitchOf(tok), step, 1});
            holding = true;
        }
        ++step;
    }
    return out;
}

struct Song {
    const char* name;
    double bpm;
    int bars;
    std::vector<std::string> chords;  // a root note per bar, repeated as needed
    std::string lead;                 // eight steps (eighth notes) a bar
    std::string bass;                 // eight steps, in semitones over the bar's root ("." holds, "-" rests)
    std::string kick, snare, hat;     // eight steps a bar: "x" hits, "o" hits softly
    double leadDuty;                  // 0 for a soft triangle lead
    std::string pad;                  // chord tones per bar, held quietly ("A4 C5 E5 | ..."), or empty
};

double stepSeconds(const Song& song) { return 60.0 / song.bpm / 2; }
// The first sample of eighth-note step `step`: where its notes and drums begin.
long stepStart(const Song& song, int step) { return (long)(step * stepSeconds(song) * kRate); }

// Renders `song` as a seamless loop: whatever rings past the end wraps round to the start.
Samples render(const Song& song) {
    const double stepSeconds = ::stepSeconds(song);
    const int steps = song.bars * 8;
    Samples out((size_t)std::lround(steps * stepSeconds * kRate));
    auto put = [&](const Samples& s, double at, float gain) {
        const size_t start = (size_t)(at * kRate);
        for (size_t i = 0; i < s.size(); ++i) out[(start + i) % out.size()] += s[i] * gain;
    };
    auto tone = [&](int pitch, double seconds, double attack, double release, std::function<double(double, double)> shape, bool vibrato) {
        const double hz = midiHz(pitch);
        Samples s((size_t)((seconds + release) * kRate));
        double phase = 0;
        for (size_t i = 0; i < s.size(); ++i) {
            const double t = (double)i / kRate;
            const double env = std::min(1.0, t / attack) * (t < seconds ? 1 - 0.3 * t / seconds : 0.7 * std::exp(-(t - seconds) / (release / 4)));
            const double f = hz * (vibrato && t > 0.15 ? 1 + 0.004 * std::sin(kTwoPi * 5.5 * t) : 1);
            s[i] = (float)(env * shape(phase, f / kRate));
            phase = std::fmod(phase + f / kRate, 1.0);
        }
        return s;
    };

    const auto leadShape = song.leadDuty > 0 ? std::function<double(double, double)>([d = song.leadDuty](double p, double s) { return pulse(p, s, d); })
                                             : std::function<double(double, double)>([](double p, double) { return triangle(p); });
    const auto lead = parseLine(song.lead, noteNumber);
    for (const Note& n : lead)
        put(tone(n.pitch, n.length * stepSeconds * 0.9, 0.01, 0.12, leadShape, true), n.start * stepSeconds, 0.22f);

    // The bass pattern repeats every bar on that bar's root.
    const auto bassBar = parseLine(song.bass, [](const std::string& t) { return std::atoi(t.c_str()); });
    for (int bar = 0; bar < song.bars; ++bar) {
        const int root = noteNumber(song.chords[bar % song.chords.size()]);
        for (const Note& n : bassBar)
            put(tone(root + n.pitch, n.length * stepSeconds * 0.85, 0.005, 0.05, [](double p, double) { return triangle(p); }, false),
                    (bar * 8 + n.start) * stepSeconds, 0.35f);
    }

    if (!song.pad.empty()) {
        std::istringstream bars(song.pad);
        std::string chord;
        for (int bar = 0; std::getline(bars, chord, '|') && bar < song.bars; ++bar) {
            std::istringstream tones(chord);
            std::string t;
            while (tones >> t) put(tone(noteNumber(t), 8 * stepSeconds, 0.3, 0.6, [](double p, double) { return triangle(p); }, false), bar * 8 * stepSeconds, 0.07f);
        }
    }

    const Samples kick = sweep(0.22, 150, 45, decay(0.002, 0.07), sine);
    Samples snare = noise(0.18, decay(0.001, 0.05), 5);
    addAt(snare, sweep(0.08, 200, 160, decay(0.001, 0.03), sine), 0, 0.5f);
    Samples hat = noise(0.05, decay(0.0005, 0.012), 9);
    for (size_t i = hat.size() - 1; i > 0; --i) hat[i] -= hat[i - 1];  // leave only the hiss
    for (int s = 0; s < steps; ++s) {
        auto hit = [&](const std::string& pattern, const Samples& drum, float gain) {
            const char c = pattern[s % pattern.size()];
            if (c == 'x' || c == 'o') put(drum, s * stepSeconds, c == 'x' ? gain : gain * 0.45f);
        };
        hit(song.kick, kick, 0.5f);
        hit(song.snare, snare, 0.2f);
        hit(song.hat, hat, 0.12f);
    }

    normalize(out, 0.85f);
    return out;
}

std::vector<Song> songs() {
    return {
        {"menu", 96, 4, {"C3", "A2", "F2", "G2"},
         "E5 . G5 . C6 . G5 . | A5 . . G5 E5 . C5 . | F5 . A5 . C6 . A5 G5 | G5 . . . D5 . B4 .",
         "0 . 12 . 7 . 12 .", "x . . . x . . .", "- . x . - . x .", "o o o o o o o o", 0.5, ""},
        {"level_a", 132, 8, {"A2", "F2", "C3", "G2", "A2", "F2", "C3", "E2"},
         "A4 . C5 . E5 . A5 G5 | F5 . E5 . C5 . A4 . | G4 . C5 . E5 . G5 E5 | D5 . . B4 G4 . B4 . | "
         "A5 . G5 . E5 . C5 E5 | F5 . A5 . G5 . F5 E5 | E5 . G5 . C6 . B5 G5 | G#5 . . . B5 . E5 .",
         "0 12 0 12 0 12 7 12", "x . . . x . x .", "- . x . - . x .", "x o x o x o x o", 0.25, ""},
        {"level_b", 150, 8, {"D2", "Bb1", "C2", "A1", "D2", "Bb1", "G1", "A1"},
         "D5 . F5 A5 . F5 D5 F5 | D5 . F5 Bb5 . A5 F5 . | E5 . G5 C6 . G5 E5 G5 | C#5 . E5 A5 . . E5 . | "
         "A5 . G5 F5 . E5 D5 . | F5 . G5 A5 . Bb5 A5 G5 | G5 . F5 D5 . Bb4 D5 G5 | E5 . . C#5 . E5 A5 .",
         "0 0 12 0 0 12 0 12", "x . x . x . x .", "- . x . - . x x", "x x x x x x x x", 0.125, ""},
        {"calm", 72, 4, {"F2", "E2", "D2", "C2"},
         "A5 . . . G5 . E5 . | G5 . . . D5 . B4 . | F5 . . . E5 . D5 . | E5 . . . . . C5 .",
         "0 . . . 7 . . .", "- . . . . . . .", "- . . . . . . .", "- . o . - . o .", 0,
         "A4 C5 E5 | G4 B4 D5 | F4 A4 C5 | E4 G4 B4"},
    };
}

// The dance level's song, played once: a bar of drums to count in, 39 bars with a
// step on every beat, and a last bar to breathe out.
Song danceSong() {
    const std::string phrase =
        "E5 . G5 . B5 . G5 E5 | D5 . F#5 . A5 . F#5 D5 | C5 . E5 . G5 . E5 C5 | B4 . D5 . G5 . . . | ";
    std::string lead = "- . . . . . . . | ";
    for (int i = 0; i < 10; ++i) lead += phrase;
    return {"dance", 128, 41, {"E2", "D2", "C2", "G2"}, lead, "0 . 12 . 0 12 7 .", "x . x . x . x .", "- . x . - . x .",
            "o x o x o x o x", 0.25, ""};
}

constexpr int kDanceFirstBar = 1, kDanceStepBars = 39;

// The song's steps, by construction on its own beats: an arrow on every beat of the
// dancing bars, the dancer's move on every beat, and the end where the last bar begins.
std::string danceChoreography(const Song& song) {
    std::ostringstream out;
    out << "# written by gen_audio with " << song.name << ".ogg; sample positions at " << kRate << " Hz\n";
    out << "rate " << kRate << "\n";
    out << "track Arrows";
    for (int step = kDanceFirstBar * 8; step < (kDanceFirstBar + kDanceStepBars) * 8; step += 2) out << ' ' << stepStart(song, step);
    out << "\ntrack PlayerDanceTrack";
    for (int step = 0; step < song.bars * 8; step += 2) out << ' ' << stepStart(song, step);
    out << "\ntrack EndTrack " << stepStart(song, (song.bars - 1) * 8) << "\n";
    return out.str();
}

// ---- writing files ----

bool writeWav(const fs::path& path, const Samples& s) {
    std::ofstream f(path, std::ios::binary);
    auto u32 = [&](uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };  // little-endian hosts only
    auto u16 = [&](uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
    const uint32_t bytes = (uint32_t)s.size() * 2;
    f.write("RIFF", 4), u32(36 + bytes), f.write("WAVEfmt ", 8);
    u32(16), u16(1), u16(1), u32(kRate), u32(kRate * 2), u16(2), u16(16);
    f.write("data", 4), u32(bytes);
    for (float x : s) u16((uint16_t)(int16_t)std::lround(std::clamp(x, -1.f, 1.f) * 32767));
    return (bool)f;
}

bool writeOgg(const fs::path& path, const Samples& s, float quality) {
    std::ofstream f(path, std::ios::binary);
    vorbis_info vi;
    vorbis_info_init(&vi);
    if (vorbis_encode_init_vbr(&vi, 1, kRate, quality) != 0) return false;
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    vorbis_comment_add_tag(&vc, "ENCODER", "gen_audio");
    vorbis_dsp_state vd;
    vorbis_block vb;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block_init(&vd, &vb);
    ogg_stream_state os;
    ogg_stream_init(&os, 1);
    ogg_packet header, comments, codebooks;
    vorbis_analysis_headerout(&vd, &vc, &header, &comments, &codebooks);
    ogg_stream_packetin(&os, &header);
    ogg_stream_packetin(&os, &comments);
    ogg_stream_packetin(&os, &codebooks);
    ogg_page page;
    auto writePage = [&] { f.write((const char*)page.header, page.header_len), f.write((const char*)page.body, page.body_len); };
    while (ogg_stream_flush(&os, &page)) writePage();

    for (size_t at = 0;;) {
        const size_t n = std::min<size_t>(1024, s.size() - at);
        if (n > 0) {
            float** buf = vorbis_analysis_buffer(&vd, (int)n);
            std::copy(s.begin() + at, s.begin() + at + n, buf[0]);
        }
        vorbis_analysis_wrote(&vd, (int)n);  // 0 marks the end
        while (vorbis_analysis_blockout(&vd, &vb) == 1) {
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&vd, &packet)) {
                ogg_stream_packetin(&os, &packet);
                while (ogg_stream_pageout(&os, &page)) writePage();
            }
        }
        if (n == 0) break;
        at += n;
    }
    while (ogg_stream_flush(&os, &page)) writePage();
    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    return (bool)f;
}

}  // namespace

int main(int argc, char** argv) {
    const fs::path assets = argc > 1 ? argv[1] : "assets";
    std::error_code ec;
    fs::create_directories(assets / "Sounds", ec);
    fs::create_directories(assets / "Music", ec);
    int failures = 0;
    for (auto& [name, s] : effects()) {
        const auto path = assets / "Sounds" / (name + ".wav");
        if (!writeWav(path, s)) ++failures, std::fprintf(stderr, "gen_audio: could not write %s\n", path.c_str());
        else std::printf("%s  %.2f s\n", path.c_str(), (double)s.size() / kRate);
    }
    for (const Song& song : songs()) {
        const auto path = assets / "Music" / (std::string(song.name) + ".ogg");
        const Samples s = render(song);
        if (!writeOgg(path, s, 0.3f)) ++failures, std::fprintf(stderr, "gen_audio: could not write %s\n", path.c_str());
        else std::printf("%s  %.2f s\n", path.c_str(), (double)s.size() / kRate);
    }
    const Song dance = danceSong();
    const Samples danceMix = render(dance);
    const auto songPath = assets / "Music" / "dance.ogg", stepsPath = assets / "Music" / "dance.choreo";
    std::ofstream steps(stepsPath);
    steps << danceChoreography(dance);
    if (!writeOgg(songPath, danceMix, 0.3f) || !steps) ++failures, std::fprintf(stderr, "gen_audio: could not write the dance song\n");
    else std::printf("%s  %.2f s, with %s\n", songPath.c_str(), (double)danceMix.size() / kRate, stepsPath.c_str());
    return failures ? 1 : 0;
}
