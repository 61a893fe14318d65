/*
 * Reads the theme colours from the preferences, writes them into materials and does the arithmetic
 * around them: hue, saturation and value in both directions, contrast, and equality at 8 bits. A
 * saved colour passes through a check that rejects unusable values before a default fills the gap.
 */
#include "game/settings/theme_colors.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/render/material.h"
#include "game/settings/prefs_x.h"

namespace vx {

// The enumerator's value indexes the list, so enumNames must keep the order of the enum.
const char* propertyName(ColName c) { return enumNames(c)[(size_t)c]; }
const char* keyName(ColType t) { return enumNames(t)[(size_t)t]; }

namespace Theme {

std::optional<Color> stored(const std::string& key) {
    const Color c = PlayerPrefsX::GetColor(key);
    if (c == Color::clear()) return std::nullopt;
    // Checked before the clamp, which could pass an infinity off as an ordinary bound.
    for (float f : {c.r, c.g, c.b, c.a})
        if (!std::isfinite(f)) {
            Log::warning("Theme colour " + key + " holds a value that is not a number; using the default");
            return std::nullopt;
        }
    return Color(clamp01(c.r), clamp01(c.g), clamp01(c.b), clamp01(c.a));
}

Color saved(const std::string& key) { return stored(key).value_or(key == "Col2" ? Color::black() : Color::white()); }

void paintMaterials(Color c1, Color c2) {
    for (Material* m : Material::all()) {
        if (m->HasProperty(kProperty1)) m->SetColor(kProperty1, c1);
        if (m->HasProperty(kProperty2)) m->SetColor(kProperty2, c2);
    }
}

Color fromHSV(float h, float s, float v) {
    h = clamp01(h) * 6.f;
    s = clamp01(s);
    v = clamp01(v);
    // Hue 1 scales to 6, which has no sector. The cap puts it in sector 5 with f = 1, so q equals
    // p and the result is {v, p, p}, the same red as hue 0.
    const int i = std::min(5, (int)h);
    const float f = h - (float)i, p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
    switch (i) {
        case 0: return {v, t, p};
        case 1: return {q, v, p};
        case 2: return {p, v, t};
        case 3: return {p, q, v};
        case 4: return {t, p, v};
        default: return {v, p, q};
    }
}

void toHSV(Color c, float& h, float& s, float& v) {
    const float mx = std::max({c.r, c.g, c.b}), mn = std::min({c.r, c.g, c.b}), d = mx - mn;
    v = mx;
    s = mx > 0 ? d / mx : 0;
    // A grey has no spread, so its hue is 0 and the divisions by d are skipped. In the red branch
    // the added 6 keeps the hue from going negative: {1, 0, 0.5} gives -0.5 + 6 = 5.5, then 5.5 /
    // 6 = 0.917.
    if (d <= 0) h = 0;
    else if (mx == c.r) h = std::fmod((c.g - c.b) / d + 6.f, 6.f) / 6.f;
    else if (mx == c.g) h = ((c.b - c.r) / d + 2.f) / 6.f;
    else h = ((c.r - c.g) / d + 4.f) / 6.f;
}

namespace {
float luminance(Color c) {
    auto lin = [](float x) {
        x = clamp01(x);
        return x <= 0.04045f ? x / 12.92f : std::pow((x + 0.055f) / 1.055f, 2.4f);
    };
    return 0.2126f * lin(c.r) + 0.7152f * lin(c.g) + 0.0722f * lin(c.b);
}
}  // namespace

float contrastRatio(Color a, Color b) {
    const float la = luminance(a), lb = luminance(b);
    // The 0.05 keeps the divisor above zero for black: white on black is 1.05 / 0.05 = 21. Taking
    // the larger luminance on top makes the order of the arguments irrelevant.
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

bool sameColor(Color a, Color b) {
    // Rounds to the nearest step, so 0.5 and 0.501 both become 128 and count as equal.
    auto byte = [](float x) { return (int)std::lround(clamp01(x) * 255.f); };
    return byte(a.r) == byte(b.r) && byte(a.g) == byte(b.g) && byte(a.b) == byte(b.b);
}

}  // namespace Theme
}  // namespace vx
