/*
 * Names the glm types used by the engine and adds small plain structs, Euler conversions and
 * scalar helpers; all but AnimationCurve::Evaluate is defined inline.
 */
#pragma once
// Small value types shared by every module.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <cmath>
#include <vector>

namespace vx {

using Vec2 = glm::vec2;
using IVec2 = glm::ivec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
    bool operator==(const Color&) const = default;
};

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    // The edges at x and y are inside and the opposite ones outside, so rectangles side by side
    // share no point and an empty one contains nothing.
    bool contains(Vec2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
    bool operator==(const Rect&) const = default;
};

// A bit mask of layers (bit n = layer n).
struct LayerMask {
    // -1 has every bit set: all 32 layers.
    int value = -1;
    // The range test must come first, as shifting by a negative count or by 32 is undefined.
    bool contains(int layer) const { return layer >= 0 && layer < 32 && (value >> layer) & 1; }
    bool operator==(const LayerMask&) const = default;
};

inline Quat quatFromEulerDeg(Vec3 e) { return Quat(glm::radians(e)); }
inline Vec3 eulerDegFromQuat(Quat q) {
    Vec3 e = glm::degrees(glm::eulerAngles(q));
    for (int i = 0; i < 3; ++i) {
        if (e[i] < 0) e[i] += 360.f;
        // A tiny negative angle can round to exactly 360 in the step above; this brings it back to
        // 0.
        if (e[i] >= 360.f) e[i] -= 360.f;
    }
    return e;
}

inline float clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }
// t is clamped, so the result does not overshoot: lerp(2, 6, 1.5) gives 6.
inline float lerp(float a, float b, float t) { return a + (b - a) * clamp01(t); }
// The last step lands exactly on the target: by 3 towards 10, 4 gives 7 and 9 gives 10.
inline float moveTowards(float cur, float target, float maxDelta) {
    if (std::fabs(target - cur) <= maxDelta) return target;
    return cur + (target > cur ? maxDelta : -maxDelta);
}

// Keyframed curve with Hermite segments, as designers draw them.
struct Keyframe {
    float time = 0, value = 0, inTangent = 0, outTangent = 0;
};
struct AnimationCurve {
    std::vector<Keyframe> keys;
    float Evaluate(float t) const;
};

}  // namespace vx
