// Draws every sprite of the game from code and writes them as PNGs.
//
// The theme shader repaints white with the first theme colour and black with
// the second, so everything here is drawn in those two tones only; the outside
// of a shape is transparent and anti-aliased edges fall between the tones.
// Shapes are signed distance functions: that makes outlines (grow), rims
// (shell) and cut-outs (subtract) one call each, and lets the comic panels
// reuse the in-game drawings at any scale.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <vector>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

namespace fs = std::filesystem;

namespace {

constexpr float kWhite = 1.f;
constexpr float kBlack = 0.f;
constexpr float kPi = 3.14159265f;

struct V {
    float x, y;
};
V operator+(V a, V b) { return {a.x + b.x, a.y + b.y}; }
V operator-(V a, V b) { return {a.x - b.x, a.y - b.y}; }
V operator*(V a, float k) { return {a.x * k, a.y * k}; }
float dot(V a, V b) { return a.x * b.x + a.y * b.y; }
float len(V a) { return std::sqrt(dot(a, a)); }
V dir(float deg) { return {std::cos(deg * kPi / 180), std::sin(deg * kPi / 180)}; }

// Negative inside, positive outside, in pixels of the shape's own frame.
using Sdf = std::function<float(V)>;

Sdf circle(V c, float r) {
    return [=](V p) { return len(p - c) - r; };
}

Sdf ellipse(V c, float rx, float ry) {
    // Not exact away from the rim, but eyes and links only need the rim right.
    return [=](V p) { return (len({(p.x - c.x) / rx, (p.y - c.y) / ry}) - 1) * std::min(rx, ry); };
}

Sdf box(float x0, float y0, float x1, float y1, float round = 0) {
    V c{(x0 + x1) / 2, (y0 + y1) / 2};
    V h{(x1 - x0) / 2 - round, (y1 - y0) / 2 - round};
    return [=](V p) {
        float qx = std::abs(p.x - c.x) - h.x, qy = std::abs(p.y - c.y) - h.y;
        return std::hypot(std::max(qx, 0.f), std::max(qy, 0.f)) + std::min(std::max(qx, qy), 0.f) - round;
    };
}

// A stroke from a to b with round ends.
Sdf seg(V a, V b, float r) {
    return [=](V p) {
        V pa = p - a, ba = b - a;
        float bb = dot(ba, ba);
        float h = bb > 0 ? std::clamp(dot(pa, ba) / bb, 0.f, 1.f) : 0.f;
        return len(pa - ba * h) - r;
    };
}

Sdf poly(std::vector<V> v) {
    return [v](V p) {
        float d = dot(p - v[0], p - v[0]), s = 1;
        for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i++) {
            V e = v[j] - v[i], w = p - v[i];
            V b = w - e * std::clamp(dot(w, e) / dot(e, e), 0.f, 1.f);
            d = std::min(d, dot(b, b));
            bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
            if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
        }
        return s * std::sqrt(d);
    };
}

// A round-ended stroke along a circle, from `from` degrees clockwise on screen
// through `span` degrees.
Sdf arc(V c, float r, float width, float from, float span) {
    V a = c + dir(from) * r, b = c + dir(from + span) * r;
    return [=](V p) {
        V q = p - c;
        float t = std::fmod(std::atan2(q.y, q.x) * 180 / kPi - from + 720, 360.f);
        if (t <= span) return std::abs(len(q) - r) - width / 2;
        return std::min(len(p - a), len(p - b)) - width / 2;
    };
}

Sdf operator|(Sdf a, Sdf b) {
    return [=](V p) { return std::min(a(p), b(p)); };
}
Sdf operator-(Sdf a, Sdf b) {
    return [=](V p) { return std::max(a(p), -b(p)); };
}
Sdf operator&(Sdf a, Sdf b) {
    return [=](V p) { return std::max(a(p), b(p)); };
}
Sdf grow(Sdf a, float r) {
    return [=](V p) { return a(p) - r; };
}
// The rim of a shape, `width` thick, centred on its edge.
Sdf shell(Sdf a, float width) {
    return [=](V p) { return std::abs(a(p)) - width / 2; };
}
// Turns a shape clockwise on screen by `deg` around c.
Sdf rotate(Sdf a, V c, float deg) {
    V r = dir(-deg);
    return [=](V p) {
        V q = p - c;
        return a(c + V{q.x * r.x - q.y * r.y, q.x * r.y + q.y * r.x});
    };
}
Sdf moved(Sdf a, V by) {
    return [=](V p) { return a(p - by); };
}
Sdf any(const std::vector<Sdf>& parts) {
    return [parts](V p) {
        float d = 1e9f;
        for (const Sdf& s : parts) d = std::min(d, s(p));
        return d;
    };
}
// Repeats a shape on a w×h grid so that pieces crossing a tile edge come back
// on the other side.
Sdf wrap(Sdf a, float w, float h) {
    return [=](V p) {
        float d = 1e9f;
        for (int i = -1; i <= 1; ++i)
            for (int j = -1; j <= 1; ++j) d = std::min(d, a(p - V{i * w, j * h}));
        return d;
    };
}
// Short strokes radiating from c, for light and surprise.
Sdf rays(V c, float r0, float r1, float width, std::initializer_list<float> degs) {
    std::vector<Sdf> parts;
    for (float a : degs) parts.push_back(seg(c + dir(a) * r0, c + dir(a) * r1, width / 2));
    return any(parts);
}

class Canvas {
public:
    // Where the next shapes are drawn: their origin and scale in canvas pixels.
    struct Frame {
        V org{0, 0};
        float k = 1;
    };
    Frame frame;

    // Pixel sprites take each pixel's centre as all-or-nothing so they stay
    // crisp under nearest filtering; the larger interface and comic pictures
    // use anti-aliased edges.
    Canvas(int w, int h, bool smooth) : w_(w), h_(h), smooth_(smooth), lum_(w * h, 0), alpha_(w * h, 0) {}

    // Lays the shape over what is there.
    void paint(const Sdf& s, float tone, float alpha = 1) { apply(s, tone, alpha, false); }
    // Replaces what is there, so a translucent fill can sit inside an opaque rim.
    void replace(const Sdf& s, float tone, float alpha) { apply(s, tone, alpha, true); }

    void save(const fs::path& root, const std::string& rel) const {
        fs::path path = root / rel;
        fs::create_directories(path.parent_path());
        std::vector<unsigned char> px(static_cast<size_t>(w_) * h_ * 4, 0);
        for (int i = 0; i < w_ * h_; ++i) {
            auto a = static_cast<unsigned char>(std::lround(alpha_[i] * 255));
            if (a == 0) continue;  // keep hidden pixels zero so they compress away
            auto l = static_cast<unsigned char>(std::lround(std::clamp(lum_[i], 0.f, 1.f) * 255));
            px[i * 4] = px[i * 4 + 1] = px[i * 4 + 2] = l;
            px[i * 4 + 3] = a;
        }
        if (!stbi_write_png(path.c_str(), w_, h_, 4, px.data(), w_ * 4))
            throw std::runtime_error("cannot write " + path.string());
        std::printf("%-28s %4dx%-4d %7ju bytes\n", rel.c_str(), w_, h_, static_cast<uintmax_t>(fs::file_size(path)));
    }

private:
    void apply(const Sdf& s, float tone, float alpha, bool replace) {
        for (int y = 0; y < h_; ++y)
            for (int x = 0; x < w_; ++x) {
                V p = (V{x + .5f, y + .5f} - frame.org) * (1 / frame.k);
                float d = s(p) * frame.k;
                float cover = smooth_ ? std::clamp(.5f - d, 0.f, 1.f) : (d < 0 ? 1.f : 0.f);
                if (cover <= 0) continue;
                float &l = lum_[y * w_ + x], &a = alpha_[y * w_ + x];
                if (replace) {
                    l += (tone - l) * cover;
                    a += (alpha - a) * cover;
                    continue;
                }
                float sa = alpha * cover, oa = sa + a * (1 - sa);
                l = (tone * sa + l * a * (1 - sa)) / oa;
                a = oa;
            }
    }

    int w_, h_;
    bool smooth_;
    std::vector<float> lum_, alpha_;
};

// Draws into a sub-frame: shapes designed at one size placed at `org`, scaled by k.
class Place {
public:
    Place(Canvas& c, V org, float k) : c_(c), saved_(c.frame) { c.frame = {saved_.org + org * saved_.k, saved_.k * k}; }
    ~Place() { c_.frame = saved_; }
    Place(const Place&) = delete;
    Place& operator=(const Place&) = delete;

private:
    Canvas& c_;
    Canvas::Frame saved_;
};

// A white shape with a one-pixel black rim, so props read on white tiles too.
void inked(Canvas& c, const Sdf& s, float rim = 1) {
    c.paint(grow(s, rim), kBlack);
    c.paint(s, kWhite);
}

// ---------------------------------------------------------------- player

// Positions in the 32×32 sprite; the feet stand on the bottom row.
struct Pose {
    float dy = 0;      // the whole figure lower (sitting) or higher (mid-stride)
    float breath = 0;  // head and chest sink while breathing out
    V nearFoot{18, 29.5f}, farFoot{13, 29.5f};
    V nearHand{21.5f, 25.5f}, farHand{10, 25.5f};
    float eyes = 1;           // eye height; wider when startled
    bool silhouette = false;  // black figure with a white rim, for back-lit scenes
};

void drawPlayer(Canvas& c, const Pose& q) {
    float top = q.dy + q.breath;
    // The tuft sweeps back and the eyes sit forward, so the facing reads even in a still frame.
    Sdf head = circle({16, 11 + top}, 8.5f) | seg({12.5f, 4 + top}, {9, 2 + top}, 1);
    Sdf body = box(9.5f, 18.5f + top, 21.5f, 26.5f + q.dy, 2.5f);
    auto leg = [&](V hip, V foot) { return seg(hip, foot, 1.6f) | seg(foot, foot + V{1.5f, 0}, 1.6f); };
    Sdf farLeg = leg({13, 25.5f + q.dy}, q.farFoot), nearLeg = leg({18, 25.5f + q.dy}, q.nearFoot);
    Sdf farArm = seg({12, 20.5f + top}, q.farHand, 1.3f), nearArm = seg({19, 20.5f + top}, q.nearHand, 1.3f);
    float fill = q.silhouette ? kBlack : kWhite, rim = 1 - fill;

    c.paint(grow(head | body | farLeg | nearLeg | farArm | nearArm, 1), rim);
    c.paint(farArm | farLeg | head | body, fill);
    c.paint(grow(nearLeg, 1) - body, rim);
    c.paint(nearLeg, fill);
    // Only where the near limbs leave the body do they need a rim; inside it a
    // rim would just scribble over the chest.
    c.paint(grow(nearArm, 1) - body, rim);
    c.paint(nearArm, fill);
    if (!q.silhouette)
        c.paint(ellipse({18, 10 + top}, 1.1f, 1.9f * q.eyes) | ellipse({22, 10 + top}, 1.1f, 1.9f * q.eyes), kBlack);
}

Pose walkPose(int frame) {
    bool nearAhead = frame < 2;
    if (frame % 2 == 0) {  // both feet down, legs spread, arms swinging against them
        V ahead{21, 29.5f}, behind{10.5f, 29.5f}, handAhead{22, 24.5f}, handBehind{10.5f, 25};
        return {.nearFoot = nearAhead ? ahead : behind,
                .farFoot = nearAhead ? behind : ahead,
                .nearHand = nearAhead ? handBehind : handAhead,
                .farHand = nearAhead ? handAhead : handBehind};
    }
    // Passing: one foot planted, the other swinging through, the body at its highest.
    V planted{15.5f, 29.5f}, lifted{14, 27};
    return {.dy = -1,
            .nearFoot = nearAhead ? planted : lifted,
            .farFoot = nearAhead ? lifted : planted,
            .nearHand = {17, 25},
            .farHand = {14, 25}};
}

// ---------------------------------------------------------------- level pieces

// 32×64: frame, and either the closed leaf or the doorway with the leaf swung in.
void drawDoor(Canvas& c, bool open, float doorway = kBlack) {
    c.paint(box(0, 0, 32, 64), kWhite);
    c.paint(box(2, 2, 30, 64), kBlack);
    c.paint(box(3, 3, 29, 64), kWhite);
    c.paint(box(5, 5, 27, 64), doorway);
    if (open) {
        inked(c, poly({{5, 5}, {10, 9}, {10, 60}, {5, 64}}));
        c.paint(circle({8.5f, 34}, 1), kBlack);
        return;
    }
    c.paint(box(6, 6, 26, 64), kWhite);
    c.paint(shell(box(9.5f, 9.5f, 21.5f, 28.5f), 1) | shell(box(9.5f, 35.5f, 21.5f, 58.5f), 1), kBlack);
    c.paint(circle({23.5f, 32.5f}, 1.5f), kBlack);
}

void drawGround(Canvas& c) {
    c.paint(box(0, 0, 32, 32), kBlack);
    c.paint(box(0, 0, 32, 4), kWhite);
    std::vector<Sdf> marks;
    for (float x = 1; x < 32; x += 4) marks.push_back(box(x, 6, x + 2, 7));
    struct Stone {
        float x, y, w;
    };
    for (Stone s : {Stone{3, 11, 4},
                    {14, 14, 3},
                    {24, 10, 5},
                    {8, 19, 3},
                    {19, 21, 4},
                    {29, 17, 5},
                    {2, 27, 3},
                    {12, 28, 5},
                    {24, 26, 3}})
        marks.push_back(box(s.x, s.y, s.x + s.w, s.y + 2));
    c.paint(wrap(any(marks), 32, 32), kWhite);
}

void drawWall(Canvas& c) {
    c.paint(box(0, 0, 32, 32), kBlack);
    std::vector<Sdf> mortar;
    for (int row = 0; row < 4; ++row) {
        float y = row * 8.f, x = row % 2 ? 8.f : 0.f;
        mortar.push_back(box(0, y, 32, y + 2));
        mortar.push_back(box(x, y, x + 2, y + 8));
        mortar.push_back(box(x + 16, y, x + 18, y + 8));
    }
    c.paint(any(mortar), kWhite);
}

// 32×16, a plank on a girder; the posts keep their spacing when tiled sideways.
void drawPlatform(Canvas& c) {
    std::vector<Sdf> parts{box(0, 0, 32, 5), box(0, 11, 32, 13)};
    for (float x = 3; x < 32; x += 8) parts.push_back(box(x, 5, x + 2, 11));
    inked(c, any(parts));
}

void drawSpikes(Canvas& c) {
    std::vector<Sdf> parts{box(0, 12, 32, 16)};
    for (int i = 0; i < 4; ++i) parts.push_back(poly({{i * 8.f + .5f, 13}, {i * 8.f + 4, 1}, {i * 8.f + 7.5f, 13}}));
    inked(c, any(parts));
}

// A crate: framed, braced, with an edge so stacked crates stay apart.
void drawBlock(Canvas& c) {
    c.paint(box(0, 0, 32, 32), kBlack);
    c.paint(box(1, 1, 31, 31), kWhite);
    c.paint(shell(box(5, 5, 27, 27), 2) | seg({7, 7}, {25, 25}, 1) | seg({25, 7}, {7, 25}, 1), kBlack);
}

// 32×16, tiles sideways: a cable held by posts with sparks jumping off it.
void drawLiveWire(Canvas& c) {
    inked(c, box(0, 10, 32, 13) | box(3, 8, 6, 16) | box(26, 8, 29, 16));
    inked(c, poly({{10, 9}, {15, 2}, {14, 6}, {19, 1}, {17, 8}, {13, 9}}));
    inked(c, poly({{22, 9}, {24, 4}, {25, 7}, {27, 3}, {26, 9}}));
}

// 32×32: a spiked ball that rolls.
void drawSpikeBall(Canvas& c) {
    std::vector<Sdf> spikes;
    for (int i = 0; i < 8; ++i) {
        float a = i * 3.14159265f / 4, ca = std::cos(a), sa = std::sin(a);
        V tip{16 + 15 * ca, 16 + 15 * sa}, l{16 + 9 * std::cos(a - .35f), 16 + 9 * std::sin(a - .35f)},
            r{16 + 9 * std::cos(a + .35f), 16 + 9 * std::sin(a + .35f)};
        spikes.push_back(poly({l, tip, r}));
    }
    inked(c, circle({16, 16}, 10) | any(spikes));
    c.paint(circle({12.5f, 12.5f}, 2.5f) | circle({19.5f, 19.5f}, 1.5f), kBlack);
}

// 8×8: one spark of a death.
void drawSpark(Canvas& c) { c.paint(box(2, 2, 6, 6) | box(3, 0, 5, 8) | box(0, 3, 8, 5), kWhite); }

// The player in the shock: the figure dark and rimmed, bolts around it.
void drawShockedPlayer(Canvas& c, int frame) {
    drawPlayer(c, {.nearFoot = {20, 29.5f}, .farFoot = {11, 29.5f}, .nearHand = {26, 13}, .farHand = {6, 13},
                   .eyes = 1.4f, .silhouette = frame == 0});
    Sdf bolts = frame == 0 ? seg({2, 6}, {6, 10}, .8f) | seg({6, 10}, {3, 14}, .8f) | seg({29, 20}, {25, 24}, .8f)
                           : seg({27, 4}, {30, 9}, .8f) | seg({30, 9}, {26, 12}, .8f) | seg({3, 22}, {6, 27}, .8f);
    inked(c, grow(bolts, .5f), .8f);
}

// ---------------------------------------------------------------- props

void drawKey(Canvas& c) {  // 32×16
    inked(c, shell(circle({8, 8}, 5), 3) | box(12, 6.5f, 30, 9.5f) | box(22, 9, 25, 13) | box(27, 9, 30, 12));
}

void drawLever(Canvas& c, bool on) {
    V tip = on ? V{25, 9} : V{7, 9};
    Sdf stick = seg({16, 26}, tip, 1.5f) | circle(tip, 3.5f), base = box(5, 24, 27, 32, 2);
    c.paint(grow(stick | base, 1), kBlack);
    c.paint(base, kWhite);
    c.paint(box(9, 26, 23, 28), kBlack);
    c.paint(stick, kWhite);
    if (on) inked(c, rays(tip, 6, 8.5f, 2, {-90, -45, 0}));
}

// The claw on its cable: the jaws spread wide when open, meet below the hub when closed.
void drawClaw(Canvas& c, bool closed) {
    const V elbow = closed ? V{8, 21} : V{3, 20}, tip = closed ? V{13, 29} : V{6, 29};
    auto jaw = [&](bool right) {
        auto m = [&](V p) { return right ? V{32 - p.x, p.y} : p; };
        return seg(m({11, 13}), m(elbow), 1.6f) | seg(m(elbow), m(tip), 1.6f);
    };
    inked(c, box(15, -1, 17, 8) | box(8, 7, 24, 14, 2) | jaw(false) | jaw(true));
    c.paint(box(11, 9, 21, 11), kBlack);
}

void drawFloorButton(Canvas& c, bool down) {  // 32×16
    Sdf base = box(1, 12, 31, 17, 1), cap = box(7, down ? 9 : 4, 25, 13, 2);
    inked(c, base);
    inked(c, cap);
}

void drawTerminal(Canvas& c) {
    inked(c, box(2, 2, 30, 23, 2) | box(13, 22, 19, 28) | box(8, 27, 24, 31, 1));
    c.paint(box(5, 5, 27, 20, 1), kBlack);
    c.paint(
        seg({8, 8.5f}, {10.5f, 11}, .6f) | seg({10.5f, 11}, {8, 13.5f}, .6f) | box(12, 13, 15, 14) | box(8, 16, 22, 17),
        kWhite);
}

void drawSign(Canvas& c) {
    inked(c, box(2, 3, 30, 19, 2) | box(14, 18, 18, 32));
    c.paint(box(6, 7, 20, 8) | box(6, 10, 26, 11) | box(6, 14, 16, 15), kBlack);
}

void drawExitArrow(Canvas& c) { inked(c, box(3, 12, 17, 20) | poly({{15, 4}, {29, 16}, {15, 28}})); }

void drawCoin(Canvas& c) {  // 16×16
    inked(c, circle({8, 8}, 6.5f));
    c.paint(shell(circle({8, 8}, 4.5f), 1) | box(7, 7, 9, 9), kBlack);
}

void drawLamp(Canvas& c, bool on) {
    V centre{16, 20};
    Sdf bulb = circle(centre, 3.5f);
    inked(c, box(15, -1, 17, 9) | poly({{11, 8}, {21, 8}, {27, 17}, {5, 17}}) | bulb);
    inked(c, bulb);
    if (on)
        inked(c, rays(centre, 6.5f, 9.5f, 1.5f, {35, 90, 145}));
    else
        c.paint(circle(centre, 2), kBlack);
}

// Cracks across a three-unit roof slab, so the weak part of a ceiling shows.
void drawCrack(Canvas& c) {  // 96×16
    c.paint(seg({10, 0}, {18, 7}, .7f) | seg({18, 7}, {15, 16}, .7f) | seg({18, 7}, {30, 9}, .7f) |
                seg({44, 16}, {50, 6}, .7f) | seg({50, 6}, {62, 4}, .7f) | seg({50, 6}, {47, 0}, .7f) |
                seg({76, 0}, {80, 9}, .7f) | seg({80, 9}, {90, 12}, .7f),
            kBlack);
}

void drawDust(Canvas& c) { inked(c, box(1, 1, 3, 3)); }  // 4×4

// Props of the rooms that are solved outside the game: they say which part of the
// computer the room listens to.
void drawClipboard(Canvas& c) {
    inked(c, box(5, 4, 27, 31, 2) | box(11, 1, 21, 7, 1));
    c.paint(box(8, 8, 24, 28), kBlack);
    c.paint(box(10, 11, 22, 12) | box(10, 15, 20, 16) | box(10, 19, 22, 20) | box(10, 23, 17, 24), kWhite);
    c.paint(box(13, 3, 19, 5), kBlack);
}

void drawPhotoCamera(Canvas& c) {
    inked(c, box(2, 10, 30, 28, 2) | box(10, 6, 20, 11, 1));
    c.paint(circle({16, 19}, 6.5f) | box(23, 13, 27, 15), kBlack);
    c.paint(circle({16, 19}, 3.5f), kWhite);
    c.paint(circle({16, 19}, 1.5f), kBlack);
}

void drawWifi(Canvas& c) {
    const V base{16, 27};
    inked(c, circle(base, 2.5f) | arc(base, 7, 2.5f, 225, 90) | arc(base, 13, 2.5f, 225, 90) | arc(base, 19, 2.5f, 228, 84));
}

// The little beast that turns up when there is no network.
void drawDino(Canvas& c) {
    inked(c, box(16, 3, 29, 12, 1) | box(7, 11, 22, 24, 2) | poly({{8, 13}, {1, 7}, {2, 12}, {8, 20}}) |
                 box(9, 23, 12, 30) | box(17, 23, 20, 30) | box(21, 15, 25, 17));
    c.paint(box(19, 5, 21, 7) | box(23, 10, 29, 11), kBlack);
}

void drawNoEntry(Canvas& c) {
    inked(c, circle({16, 16}, 13));
    c.paint(box(7, 13, 25, 19, 1), kBlack);
}

// A faint four-pointed twinkle for the night sky.
void drawStar(Canvas& c) {  // 16×16
    inked(c, poly({{8, 1}, {9.5f, 6.5f}, {15, 8}, {9.5f, 9.5f}, {8, 15}, {6.5f, 9.5f}, {1, 8}, {6.5f, 6.5f}}));
}

// A shooting star big enough to stand on: a five-pointed star.
void drawFallingStar(Canvas& c) {  // 32×32
    std::vector<V> pts;
    for (int i = 0; i < 10; ++i) {
        const float a = -1.5708f + i * 0.6283f, r = i % 2 ? 6.5f : 15;
        pts.push_back({16 + r * std::cos(a), 17 + r * std::sin(a)});
    }
    inked(c, poly(pts));
}

// A chalk outline of a platform: the place is drawn, the platform is not.
void drawOutline(Canvas& c) {  // 32×16
    std::vector<Sdf> dashes;
    for (float x = 0; x < 32; x += 8) dashes.push_back(box(x, 0, x + 5, 2) | box(x, 11, x + 5, 13));
    dashes.push_back(box(0, 0, 2, 13) | box(30, 0, 32, 13));
    inked(c, any(dashes));
}

// ---------------------------------------------------------------- interface

constexpr V kMid{64, 64};

// The touch buttons: a dark translucent disc keeps the glyph readable on a
// light level, the white ring finds the edge on a dark one.
void drawTouchButton(Canvas& c, const Sdf& glyph) {
    c.paint(circle(kMid, 62), kBlack, .55f);
    c.paint(shell(circle(kMid, 57), 5), kWhite);
    c.paint(glyph, kWhite);
}

// A dance arrow while the finger is on it: the touch button with its tones swapped.
void drawLitButton(Canvas& c, const Sdf& glyph) {
    c.paint(circle(kMid, 62), kWhite, .9f);
    c.paint(shell(circle(kMid, 57), 5), kBlack);
    c.paint(glyph, kBlack);
}

Sdf arrowGlyph(float deg) { return rotate(grow(poly({{51, 42}, {84, 64}, {51, 86}}), 4), kMid, deg); }

Sdf jumpGlyph() {
    auto chevron = [](float y) { return seg({44, y + 20}, {64, y}, 6) | seg({64, y}, {84, y + 20}, 6); };
    return chevron(42) | chevron(64);
}

Sdf letterEGlyph() {
    return box(46, 36, 58, 92, 1.5f) | box(46, 36, 82, 48, 1.5f) | box(46, 58, 78, 70, 1.5f) |
           box(46, 80, 82, 92, 1.5f);
}

Sdf pauseGlyph() { return box(44, 40, 58, 88, 3) | box(70, 40, 84, 88, 3); }

Sdf restartGlyph() {
    float end = 240;
    V tip = kMid + dir(end) * 22, along = dir(end + 90), out = dir(end);
    return arc(kMid, 22, 9, 300, 300) |
           poly({tip + out * 11 - along * 3, tip + along * 12, tip - out * 11 - along * 3});
}

// A light bulb with a cut-out glint; used by the hint button and the comic.
Sdf bulbGlyph() {
    Sdf glass = circle({64, 54}, 21) | poly({{50, 66}, {78, 66}, {73, 80}, {55, 80}});
    return (glass - arc({64, 54}, 13, 4, 195, 60)) | box(54, 83, 74, 88, 2) | box(57, 91, 71, 96, 2);
}

// 64×64.
void drawLock(Canvas& c) {
    Sdf shackle = arc({32, 27}, 12, 6, 180, 180) | seg({20, 27}, {20, 34}, 3) | seg({44, 27}, {44, 34}, 3);
    inked(c, shackle | box(13, 30, 51, 58, 5), 2.5f);
    c.paint(circle({32, 41}, 4.5f) | poly({{29.5f, 43}, {34.5f, 43}, {36, 51}, {28, 51}}), kBlack);
}

// A white rim `rim` thick around a fill, for 9-slice frames.
void drawFrame(Canvas& c, const Sdf& outer, float rim, float fillAlpha) {
    c.paint(outer, kWhite);
    c.replace(grow(outer, -rim), kBlack, fillAlpha);
}


// ---------------------------------------------------------------- code locks

// A shape of `n` edges, 64×64: open paths for 1, 2, 3 and 5 (they may be shown
// mirrored), closed and symmetric for 4 and 6. A dot on every corner makes the
// edges countable.
void drawEdges(Canvas& c, int n) {
    std::vector<V> pts;
    bool closed = n == 4 || n == 6;
    if (n == 4) pts = {{14, 14}, {50, 14}, {50, 50}, {14, 50}};
    else if (n == 6)
        for (int k = 0; k < 6; ++k) pts.push_back(V{32, 32} + dir(60.f * k + 30) * 21);
    else if (n == 1) pts = {{14, 48}, {50, 16}};
    else if (n == 2) pts = {{14, 14}, {14, 50}, {50, 50}};
    else if (n == 3) pts = {{12, 14}, {50, 14}, {14, 50}, {52, 50}};
    else pts = {{8, 50}, {18, 14}, {30, 50}, {40, 14}, {52, 50}, {58, 24}};
    Sdf s = circle(pts[0], 4.5f);
    for (size_t i = 0; i + 1 < pts.size() + (closed ? 1 : 0); ++i)
        s = s | seg(pts[i], pts[(i + 1) % pts.size()], 2.5f) | circle(pts[(i + 1) % pts.size()], 4.5f);
    inked(c, s, 1.5f);
}

// A regular polygon of `n` corners with a dot on each (64×64), for counting corners.
void drawCorners(Canvas& c, int n) {
    Sdf s = circle(V{32, 32} + dir(-90) * 24, 4.5f);
    for (int k = 0; k < n; ++k) {
        V a = V{32, 32} + dir(-90 + 360.f * k / n) * 24, b = V{32, 32} + dir(-90 + 360.f * (k + 1) / n) * 24;
        s = s | seg(a, b, 2.5f) | circle(b, 4.5f);
    }
    inked(c, s, 1.5f);
}

// The inverted-arrow lock: a straight arrow, a double chevron, a diagonal arrow (64×64).
void drawLockArrow(Canvas& c, int kind) {
    Sdf s;
    if (kind == 2) s = seg({32, 54}, {32, 20}, 4) | poly({{16, 26}, {32, 8}, {48, 26}});
    else if (kind == 1) {
        auto chevron = [](float y) { return seg({16, y + 14}, {32, y}, 4.5f) | seg({32, y}, {48, y + 14}, 4.5f); };
        s = chevron(12) | chevron(30) | seg({32, 40}, {32, 56}, 4);
    } else s = seg({14, 50}, {42, 22}, 4) | poly({{28, 12}, {52, 12}, {52, 36}});
    inked(c, s, 2);
}

// Faces for the picture slots (64×64): a round head and what the face does.
void drawEmoji(Canvas& c, int k) {
    inked(c, circle({32, 32}, 27), 2.5f);
    Sdf eyes = circle({22, 26}, 4) | circle({42, 26}, 4);
    Sdf face;
    if (k == 0) face = eyes | arc({32, 34}, 14, 3.5f, 20, 140);                           // smile
    else if (k == 1) face = eyes | arc({32, 54}, 14, 3.5f, 210, 120);                     // sad
    else if (k == 2) face = eyes | shell(circle({32, 45}, 6), 3);                         // surprised
    else if (k == 3) face = circle({22, 26}, 4) | seg({37, 26}, {47, 26}, 2.5f) | arc({32, 34}, 14, 3.5f, 20, 140);  // wink
    else face = eyes | seg({22, 45}, {42, 45}, 3);                                         // flat
    c.paint(face, kBlack);
}

// ---------------------------------------------------------------- path board

// A board cell, 32×32: empty is a thin frame on black, marked is filled white, so
// the cells a slide can still cross read at a glance.
void drawBoardCell(Canvas& c, bool marked) {
    if (marked) inked(c, box(3, 3, 29, 29), 2);
    else c.paint(shell(box(3.5f, 3.5f, 28.5f, 28.5f), 1), kWhite);
}

// The head: a black disc ringed in white, seen on a marked cell as on an empty one.
void drawBoardHead(Canvas& c) {
    c.paint(circle({16, 16}, 12), kWhite);
    c.paint(circle({16, 16}, 9), kBlack);
    c.paint(circle({16, 16}, 3.5f), kWhite);
}

// ---------------------------------------------------------------- title

// Blocky capitals on a 10-row grid, strokes two cells wide.
// clang-format off
const std::vector<std::string> kO = {
    ".######.", "########", "##....##", "##....##", "##....##",
    "##....##", "##....##", "##....##", "########", ".######."};
const std::vector<std::vector<std::string>> kTitleGlyphs = {
    {"##....##", "##....##", "##....##", "##....##", "##....##",
     ".##..##.", ".##..##.", "..####..", "..####..", "...##..."},
    {"#######", "#######", "##.....", "##.....", "######.",
     "######.", "##.....", "##.....", "#######", "#######"},
    {"##....##", "##....##", ".##..##.", "..####..", "...##...",
     "...##...", "..####..", ".##..##.", "##....##", "##....##"},
    {"##......##", "###....###", "####..####", "##.####.##", "##..##..##",
     "##......##", "##......##", "##......##", "##......##", "##......##"},
    kO,
    kO,
    {"#######.", "########", "##....##", "##....##", "########",
     "#######.", "##..##..", "##...##.", "##....##", "##....##"},
};
// clang-format on

// The lettering as one shape; `cell` pixels per grid cell, one empty column between letters.
Sdf titleShape(float cell) {
    std::vector<Sdf> cells;
    float col = 0;
    for (const auto& glyph : kTitleGlyphs) {
        for (size_t row = 0; row < glyph.size(); ++row)
            for (size_t x = 0; x < glyph[row].size(); ++x)
                if (glyph[row][x] == '#')
                    cells.push_back(box((col + x) * cell, row * cell, (col + x + 1) * cell, (row + 1) * cell));
        col += glyph[0].size() + 1;
    }
    return any(cells);
}

void drawTitle(Canvas& c) {
    const float cell = 7, depth = 5;
    Sdf letters = titleShape(cell);
    float width = 0;
    for (const auto& g : kTitleGlyphs) width += g[0].size() + 1;
    width = (width - 1) * cell;
    Place at(c, {std::round((512 - width - depth) / 2), std::round((128 - 10 * cell - depth) / 2)}, 1);
    // A hollow copy behind the letters gives them depth without a third tone.
    Sdf shadow = moved(letters, {depth, depth});
    c.paint(grow(shadow, 2), kWhite);
    c.paint(shadow, kBlack);
    inked(c, letters, 2);
    c.paint(box(0, 4 * cell + 2, width, 4 * cell + 4) & letters, kBlack);
}

// ---------------------------------------------------------------- comics

constexpr int kComicW = 640, kComicH = 360;
constexpr float kFloor = 300;

void comicRoom(Canvas& c) {
    c.paint(box(0, 0, kComicW, kComicH), kBlack);
    c.paint(box(0, kFloor - 2, kComicW, kFloor + 2), kWhite);
}

// Draws the border last so that nothing drawn before spills past it.
void comicBorder(Canvas& c) {
    Sdf inside = box(10, 10, kComicW - 10, kComicH - 10, 14);
    c.paint(box(0, 0, kComicW, kComicH) - inside, kBlack);
    c.paint(shell(inside, 4), kWhite);
}

// The player drawn k times its sprite size with its feet on the floor line.
void comicPlayer(Canvas& c, float x, float k, const Pose& pose) {
    Place at(c, {x, kFloor - 31.5f * k}, k);
    drawPlayer(c, pose);
}

// Waking up in a dark room under a moonlit window.
void drawComic1(Canvas& c) {
    c.paint(box(130, 318, 190, 321) | box(330, 330, 420, 333) | box(480, 316, 530, 319), kWhite, .4f);
    c.paint(poly({{472, 140}, {548, 140}, {430, kFloor}, {210, kFloor}}), kWhite, .12f);
    c.paint(shell(box(470, 60, 550, 140, 3), 4) | box(508, 60, 512, 140) | box(470, 98, 550, 102), kWhite);
    c.paint(circle({530, 80}, 11) - circle({536, 76}, 10), kWhite);
    {
        Place lamp(c, {112, 10}, 3);
        drawLamp(c, false);
    }
    Pose sitting{.dy = 3,
                 .nearFoot = {26, 29.5f},
                 .farFoot = {24, 30},
                 .nearHand = {10, 29},
                 .farHand = {7.5f, 28.5f},
                 .eyes = 1.3f};
    comicPlayer(c, 250, 4, sitting);
    c.paint(rays({314, 232}, 50, 66, 5, {-150, -120, -90, -60, -30}), kWhite);
}

// A door, chained and padlocked; the player thinks of a key.
void drawComic2(Canvas& c) {
    {
        Place door(c, {400, kFloor - 256}, 4);
        drawDoor(c, false);
    }
    std::vector<Sdf> links;
    for (float t = 0; t <= 1.001f; t += 1.f / 11) {
        for (float side : {0.f, 1.f}) {
            V a{404 + 120 * side, 84}, b{524 - 120 * side, 250};
            V p = a + (b - a) * t;
            float along = std::atan2(b.y - a.y, b.x - a.x) * 180 / kPi;
            links.push_back(rotate(shell(ellipse(p, 9, 5), 3), p, along));
        }
    }
    inked(c, any(links), 2);
    {
        // Body over the chains' crossing, clear of the door knob.
        Place lock(c, V{456, 167} - V{32, 44} * 1.4f, 1.4f);
        drawLock(c);
    }
    comicPlayer(c, 90, 3.5f, Pose{});
    Sdf cloud = circle({212, 104}, 30) | circle({250, 84}, 36) | circle({292, 100}, 30) | circle({252, 124}, 28) |
                circle({196, 168}, 9) | circle({178, 192}, 5);
    c.paint(grow(cloud, 3), kWhite);
    c.paint(cloud, kBlack);
    Place key(c, {252 - 48, 104 - 24}, 3);
    drawKey(c);
}

// Three doors, each with its own trick: spikes behind one, a lever by
// another, a keypad on the last. The player gets an idea.
void drawComic3(Canvas& c) {
    const float k = 2.5f, top = kFloor - 64 * k;
    {
        Place door(c, {250, top}, k);
        drawDoor(c, true);
        Place spikes(c, {10, 55}, .53f);  // the doorway beside the swung-in leaf
        drawSpikes(c);
    }
    {
        Place door(c, {370, top}, k);
        drawDoor(c, false);
    }
    {
        Place lever(c, {334, kFloor - 38}, 1.2f);
        drawLever(c, true);
    }
    {
        Place door(c, {490, top}, k);
        drawDoor(c, false);
        std::vector<Sdf> keys;
        for (int i = 0; i < 9; ++i)
            keys.push_back(box(11 + i % 3 * 4.f, 12 + i / 3 * 4.f, 13 + i % 3 * 4.f, 14 + i / 3 * 4.f));
        c.paint(box(9.5f, 10, 21.5f, 26, 1), kBlack);
        c.paint(any(keys), kWhite);
    }
    comicPlayer(c, 60, 3, Pose{});
    V bulb{108, 150};
    c.paint(rays(bulb, 34, 46, 5, {-160, -125, -90, -55, -20}), kWhite);
    Place glyph(c, bulb - V{64, 60} * .8f, .8f);
    c.paint(bulbGlyph(), kWhite);
}

// The player steps into a lit doorway.
void drawComic4(Canvas& c) {
    const float k = 4.25f;
    V door{320 - 16 * k, kFloor - 64 * k};
    c.paint(poly({{door.x + 5 * k, kFloor}, {door.x + 27 * k, kFloor}, {560, 350}, {80, 350}}), kWhite, .3f);
    for (float a : {-35.f, -15.f, 5.f, 25.f}) {
        V centre{320, 150};
        for (float side : {-1.f, 1.f}) {
            V d = dir(a) * 1;
            d.x *= side;
            float t0 = 95 / std::abs(d.x);
            c.paint(seg(centre + d * t0, centre + d * (t0 + 55), 2), kWhite, .6f);
        }
    }
    {
        Place at(c, door, k);
        drawDoor(c, true, kWhite);
    }
    Pose stepping = walkPose(0);
    stepping.silhouette = true;
    comicPlayer(c, 320 - 16 * 3.2f, 3.2f, stepping);
}

// 64×64, tiles behind the menu: a faint cross and dot lattice.
void drawBackgroundPattern(Canvas& c) {
    Sdf cross = box(15, 12, 17, 20) | box(12, 15, 20, 17);
    c.paint(cross | moved(cross, {32, 32}) | box(47, 15, 49, 17) | box(15, 47, 17, 49), kWhite, .14f);
}

struct Sprite {
    std::string path;
    int w, h;
    bool smooth;
    float pixelsPerUnit;  // 0 keeps the engine's default (interface pictures)
    std::function<void(Canvas&)> draw;
    std::array<int, 4> border{};  // 9-slice margins: left, bottom, right, top
};

// The engine reads a sprite's import settings from "<name>.sprite.json" beside
// it; only what differs from its defaults (bilinear, no border) is written.
void writeImport(const fs::path& root, const Sprite& s) {
    std::vector<std::string> fields;
    if (s.pixelsPerUnit > 0)
        fields.push_back("\"pixelsPerUnit\": " + std::to_string(static_cast<int>(s.pixelsPerUnit)));
    if (!s.smooth) fields.push_back("\"filterMode\": \"Point\"");
    if (s.border != std::array<int, 4>{}) {
        std::string b;
        for (int v : s.border) b += (b.empty() ? "" : ", ") + std::to_string(v);
        fields.push_back("\"border\": [" + b + "]");
    }
    if (fields.empty()) return;
    fs::path path = root / s.path;
    path.replace_filename(path.stem().string() + ".sprite.json");
    std::string text = "{";
    for (size_t i = 0; i < fields.size(); ++i) text += (i ? ", " : "") + fields[i];
    text += "}\n";
    std::FILE* f = std::fopen(path.c_str(), "w");
    if (!f || std::fputs(text.c_str(), f) < 0 || std::fclose(f) != 0)
        throw std::runtime_error("cannot write " + path.string());
}

std::vector<Sprite> allSprites() {
    std::vector<Sprite> s;
    auto adder = [&s](bool smooth, float pixelsPerUnit) {
        return
            [&s, smooth, pixelsPerUnit](std::string path, int w, int h, std::function<void(Canvas&)> draw) -> Sprite& {
                return s.emplace_back(Sprite{std::move(path), w, h, smooth, pixelsPerUnit, std::move(draw)});
            };
    };
    // World pixel art, interface pixel art, and anti-aliased interface pictures.
    auto pixel = adder(false, 32), flat = adder(false, 0), smooth = adder(true, 0);
    auto player = [&](std::string name, Pose p) {
        pixel("Player/" + name + ".png", 32, 32, [p](Canvas& c) { drawPlayer(c, p); });
    };

    player("idle_0", Pose{});
    player("idle_1", Pose{.breath = 1});
    for (int i = 0; i < 4; ++i) player("walk_" + std::to_string(i), walkPose(i));
    player("jump", {.nearFoot = {19, 27}, .farFoot = {12.5f, 27.5f}, .nearHand = {23.5f, 15}, .farHand = {8.5f, 16}});
    player("fall", {.nearFoot = {19.5f, 29.5f},
                    .farFoot = {11.5f, 29},
                    .nearHand = {25, 14},
                    .farHand = {7.5f, 14},
                    .eyes = 1.3f});

    for (int i = 0; i < 2; ++i)
        pixel("Player/electro_" + std::to_string(i) + ".png", 32, 32, [i](Canvas& c) { drawShockedPlayer(c, i); });

    // The dancer: four moves, one a beat, arms up and down and a foot out in turn.
    player("dance_0", {.nearFoot = {21, 29.5f}, .farFoot = {11, 29.5f}, .nearHand = {25, 13}, .farHand = {7, 13}});
    player("dance_1", {.dy = 1, .nearFoot = {19, 29.5f}, .farFoot = {12, 29.5f}, .nearHand = {25.5f, 24}, .farHand = {6.5f, 24}});
    player("dance_2", {.dy = -1, .nearFoot = {25, 26}, .farFoot = {13, 29.5f}, .nearHand = {24, 14}, .farHand = {9, 27}});
    player("dance_3", {.dy = 1, .nearFoot = {19, 29.5f}, .farFoot = {7, 26}, .nearHand = {23, 27}, .farHand = {8, 14}});

    pixel("Door/closed.png", 32, 64, [](Canvas& c) { drawDoor(c, false); });
    pixel("Door/open.png", 32, 64, [](Canvas& c) { drawDoor(c, true); });

    pixel("Tiles/ground.png", 32, 32, drawGround);
    pixel("Tiles/wall.png", 32, 32, drawWall);
    pixel("Tiles/platform.png", 32, 16, drawPlatform);
    pixel("Tiles/spikes.png", 32, 16, drawSpikes);
    pixel("Tiles/block.png", 32, 32, drawBlock);

    pixel("Props/key.png", 32, 16, drawKey);
    for (bool on : {false, true}) {
        std::string state = on ? "on" : "off";
        pixel("Props/lever_" + state + ".png", 32, 32, [on](Canvas& c) { drawLever(c, on); });
        pixel("Props/lamp_" + state + ".png", 32, 32, [on](Canvas& c) { drawLamp(c, on); });
    }
    pixel("Props/button_up.png", 32, 16, [](Canvas& c) { drawFloorButton(c, false); });
    pixel("Props/button_down.png", 32, 16, [](Canvas& c) { drawFloorButton(c, true); });
    pixel("Props/terminal.png", 32, 32, drawTerminal);
    pixel("Props/claw_open.png", 32, 32, [](Canvas& c) { drawClaw(c, false); });
    pixel("Props/claw_closed.png", 32, 32, [](Canvas& c) { drawClaw(c, true); });
    pixel("Props/sign.png", 32, 32, drawSign);
    pixel("Props/exit_arrow.png", 32, 32, drawExitArrow);
    pixel("Props/coin.png", 16, 16, drawCoin);
    pixel("Props/live_wire.png", 32, 16, drawLiveWire);
    pixel("Props/spike_ball.png", 32, 32, drawSpikeBall);
    pixel("Props/spark.png", 8, 8, drawSpark);
    pixel("Props/crack.png", 96, 16, drawCrack);
    pixel("Props/dust.png", 4, 4, drawDust);
    pixel("Props/star.png", 16, 16, drawStar);
    pixel("Props/falling_star.png", 32, 32, drawFallingStar);
    pixel("Props/outline.png", 32, 16, drawOutline);
    pixel("Props/clipboard.png", 32, 32, drawClipboard);
    pixel("Props/photo_camera.png", 32, 32, drawPhotoCamera);
    pixel("Props/wifi.png", 32, 32, drawWifi);
    pixel("Props/dino.png", 32, 32, drawDino);
    pixel("Props/no_entry.png", 32, 32, drawNoEntry);
    // The dance mat (four squares, each with its arrow) and the check zone's frame.
    pixel("Props/dance_mat.png", 64, 16, [](Canvas& c) {
        inked(c, box(1, 3, 63, 15, 1));
        for (int i = 0; i < 4; ++i) {
            const float x = 2.5f + 15 * i;
            c.paint(box(x, 4.5f, x + 14, 13.5f), kBlack);
            c.paint(rotate(poly({{x + 4, 6}, {x + 11, 9}, {x + 4, 12}}), {x + 7, 9}, 90.f * (float)i), kWhite);
        }
    });
    pixel("Props/dance_zone.png", 48, 48, [](Canvas& c) {
        c.paint(shell(box(2, 2, 46, 46, 4), 1.5f), kWhite);
        for (V corner : {V{2, 2}, V{46, 2}, V{2, 46}, V{46, 46}}) c.paint(circle(corner, 3), kWhite);
    });



    for (int n = 1; n <= 6; ++n)
        pixel("Lock/edges_" + std::to_string(n) + ".png", 64, 64, [n](Canvas& c) { drawEdges(c, n); });
    for (int n = 3; n <= 8; ++n)
        pixel("Lock/corners_" + std::to_string(n) + ".png", 64, 64, [n](Canvas& c) { drawCorners(c, n); });
    for (int k = 0; k < 3; ++k)
        smooth("Lock/arrow_" + std::to_string(k) + ".png", 64, 64, [k](Canvas& c) { drawLockArrow(c, k); });
    for (int k = 0; k < 5; ++k)
        smooth("Lock/emoji_" + std::to_string(k) + ".png", 64, 64, [k](Canvas& c) { drawEmoji(c, k); });
    pixel("Lock/dot_on.png", 16, 16, [](Canvas& c) { inked(c, circle({8, 8}, 6.5f)); });
    pixel("Lock/dot_off.png", 16, 16, [](Canvas& c) { c.paint(shell(circle({8, 8}, 6), 1), kWhite, .35f); });
    pixel("Lock/fence_dark.png", 16, 16, [](Canvas& c) { c.paint(box(0, 0, 16, 16), kBlack); });
    pixel("Lock/fence_light.png", 16, 16, [](Canvas& c) { inked(c, box(1, 1, 15, 15)); });
    flat("Board/cell_empty.png", 32, 32, [](Canvas& c) { drawBoardCell(c, false); });
    flat("Board/cell_marked.png", 32, 32, [](Canvas& c) { drawBoardCell(c, true); });
    flat("Board/head.png", 32, 32, drawBoardHead);

    auto touch = [&](std::string name, Sdf glyph) {
        smooth("UI/btn_" + name + ".png", 128, 128, [glyph](Canvas& c) { drawTouchButton(c, glyph); });
    };
    touch("right", arrowGlyph(0));
    touch("down", arrowGlyph(90));
    touch("left", arrowGlyph(180));
    touch("up", arrowGlyph(270));
    touch("jump", jumpGlyph());
    touch("e", letterEGlyph());
    touch("pause", pauseGlyph());
    touch("restart", restartGlyph());
    touch("hint", bulbGlyph());
    // The dance pad's arrows, waiting and lit; the phone's dance buttons show them.
    for (auto [word, deg] : {std::pair{"up", 270.f}, {"down", 90.f}, {"left", 180.f}, {"right", 0.f}}) {
        const std::string name = word;
        smooth("../DanceSprites/dance_" + name + ".png", 128, 128,
               [g = arrowGlyph(deg)](Canvas& c) { drawTouchButton(c, g); });
        smooth("../DanceSprites/dance_good_" + name + ".png", 128, 128,
               [g = arrowGlyph(deg)](Canvas& c) { drawLitButton(c, g); });
    }
    // A missed arrow: its ring broken by a cross.
    smooth("../DanceSprites/dance_miss.png", 128, 128, [](Canvas& c) {
        c.paint(circle(kMid, 62), kBlack, .55f);
        c.paint(shell(circle(kMid, 57), 5) - (box(0, 56, 128, 72) | box(56, 0, 72, 128)), kWhite);
        c.paint(seg({44, 44}, {84, 84}, 7) | seg({84, 44}, {44, 84}, 7), kWhite);
    });

    smooth("UI/panel.png", 48, 48, [](Canvas& c) { drawFrame(c, box(.5f, .5f, 47.5f, 47.5f, 10), 3, .9f); }).border = {
        16, 16, 16, 16};
    smooth("UI/button.png", 64, 32, [](Canvas& c) { drawFrame(c, box(.5f, .5f, 63.5f, 31.5f, 8), 2, 1); }).border = {
        12, 12, 12, 12};
    // The two middle rows of the slider pieces are the widest, so they stretch to straight sides.
    smooth("UI/slider_bg.png", 64, 16, [](Canvas& c) {
        drawFrame(c, box(.5f, .5f, 63.5f, 15.5f, 7.5f), 2, 1);
    }).border = {8, 7, 8, 7};
    smooth("UI/slider_fill.png", 64, 16, [](Canvas& c) {
        c.paint(box(.5f, .5f, 63.5f, 15.5f, 7.5f), kWhite);
    }).border = {8, 7, 8, 7};
    smooth("UI/slider_handle.png", 32, 32, [](Canvas& c) {
        inked(c, circle({16, 16}, 13), 2);
        c.paint(circle({16, 16}, 5), kBlack);
    });
    smooth("UI/lock.png", 64, 64, drawLock);
    flat("UI/white.png", 8, 8, [](Canvas& c) { c.paint(box(0, 0, 8, 8), kWhite); });
    smooth("UI/disc.png", 64, 64, [](Canvas& c) { c.paint(circle({32, 32}, 31.5f), kWhite); });
    flat("UI/title.png", 512, 128, drawTitle);
    flat("UI/bg_pattern.png", 64, 64, drawBackgroundPattern);
    // The picture of a level not unlocked (or without an icon of its own); the
    // levels' icons are rendered from their scenes (tools/make-level-icons).
    smooth("../LevelIcons/Unknown.png", 320, 180, [](Canvas& c) {
        c.paint(box(0, 0, 320, 180), kBlack);
        drawFrame(c, box(4.5f, 4.5f, 315.5f, 175.5f, 12), 3, 1);
        Place at(c, {112, 42}, 1.5f);
        drawLock(c);
    });

    void (*comics[])(Canvas&) = {drawComic1, drawComic2, drawComic3, drawComic4};
    for (int i = 0; i < 4; ++i)
        smooth("Comics/panel_" + std::to_string(i + 1) + ".png", kComicW, kComicH, [draw = comics[i]](Canvas& c) {
            comicRoom(c);
            draw(c);
            comicBorder(c);
        });
    return s;
}

}  // namespace

int main(int argc, char** argv) {
    fs::path root = argc > 1 ? fs::path(argv[1]) : fs::path(VX_SPRITES_DIR);
    stbi_write_png_compression_level = 9;
    try {
        for (const Sprite& s : allSprites()) {
            Canvas c(s.w, s.h, s.smooth);
            s.draw(c);
            c.save(root, s.path);
            writeImport(root, s);
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "gen_art: %s\n", e.what());
        return 1;
    }
    return 0;
}
