/*
 * Evaluates a keyframed curve: holds the end values outside the keys' range and blends inside it;
 * the keys must be in ascending time.
 */
#include "engine/core/math.h"

namespace vx {

float AnimationCurve::Evaluate(float t) const {
    if (keys.empty()) return 0;
    if (t <= keys.front().time) return keys.front().value;
    if (t >= keys.back().time) return keys.back().value;
    for (size_t i = 0; i + 1 < keys.size(); ++i) {
        const Keyframe& a = keys[i];
        const Keyframe& b = keys[i + 1];
        // The first segment that ends at or after t is used, so where two keys share a time the
        // earlier one's value counts.
        if (t > b.time) continue;
        float dt = b.time - a.time;
        if (dt <= 0) return b.value;
        float s = (t - a.time) / dt;
        float s2 = s * s, s3 = s2 * s;
        // Cubic Hermite with tangents in value per unit time.
        return (2 * s3 - 3 * s2 + 1) * a.value + (s3 - 2 * s2 + s) * dt * a.outTangent + (-2 * s3 + 3 * s2) * b.value +
               (s3 - s2) * dt * b.inTangent;
    }
    return keys.back().value;
}

}  // namespace vx
