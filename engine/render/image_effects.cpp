/*
 * Supplies the GLSL fragment bodies and parameter values for full-screen passes, plus the picture
 * size for low-resolution drawing. For each pass effect, fragmentShader returns a body that leans
 * on the common header for v_uv, u_tex, u_size and u_time, and uniforms sends the component's
 * fields to it. The two are tied only by strings, so a name passed to set must match the uniform
 * declared in the GLSL. The effects keep no GPU objects or running state: anything that moves is
 * worked out from u_time.
 */
#include "engine/render/image_effects.h"

#include <algorithm>

#include "engine/io/register.h"

namespace vx {

VX_COMPONENT(LowResolutionEffect)
VX_COMPONENT(BloomEffect)
VX_COMPONENT(FisheyeEffect)
VX_COMPONENT(TwirlEffect)
VX_COMPONENT(OldTvEffect)
VX_COMPONENT(GlitchEffect)
VX_COMPONENT(BlurEffect)
VX_COMPONENT(WaveEffect)
VX_COMPONENT(WiggleEffect)
VX_COMPONENT(HeadacheEffect)

// A stored width of 0 (or a huge one) must not become an empty or enormous picture.
void LowResolutionEffect::targetSize(int screenW, int screenH, int& w, int& h) const {
    // The inner max keeps the upper limit at 1 or more, since std::clamp is undefined when the
    // limits cross. On a screen 200 wide, a width of 320 becomes 200 and a width of 0 becomes 1.
    w = std::clamp(width, 1, std::max(1, screenW));
    h = std::clamp(height, 1, std::max(1, screenH));
}

// Each tap keeps only what exceeds the threshold, judged by its largest channel: with threshold
// 0.7, a brightness of 0.85 keeps half its colour. The 1e-3 avoids a division by zero at threshold
// 1. The sqrt spreads taps evenly over the disc, and dividing by total keeps the glow independent
// of the tap count.
const char* BloomEffect::fragmentShader() const {
    return R"(
uniform float threshold, intensity, radius;
vec3 bright(vec2 uv) {
    vec3 c = texture(u_tex, uv).rgb;
    float l = max(c.r, max(c.g, c.b));
    return c * clamp((l - threshold) / max(1.0 - threshold, 1e-3), 0.0, 1.0);
}
void main() {
    vec4 base = texture(u_tex, v_uv);
    vec3 glow = vec3(0.0);
    float total = 0.0;
    // A golden-angle spiral of taps, weighted towards the centre.
    for (int i = 0; i < 24; ++i) {
        float f = (float(i) + 0.5) / 24.0;
        float a = float(i) * 2.39996;
        vec2 o = vec2(cos(a), sin(a)) * sqrt(f) * radius / u_size;
        float w = 1.0 - f;
        glow += bright(v_uv + o) * w;
        total += w;
    }
    o_color = vec4(base.rgb + glow / total * intensity, base.a);
}
)";
}
void BloomEffect::uniforms(EffectUniforms& u) const {
    u.set("threshold", threshold);
    u.set("intensity", intensity);
    u.set("radius", radius);
}

// Swapping to c.yx makes the pull on one axis fade towards the edges of the other. With strength
// 0.3, the middle of the right edge (c = 1, 0) is scaled by 0.85 and samples x = 0.925, while a
// corner is scaled by 1 and stays put.
const char* FisheyeEffect::fragmentShader() const {
    return R"(
uniform vec2 strength;
void main() {
    vec2 c = v_uv * 2.0 - 1.0;
    // Pulls the picture towards the middle, more the further out.
    vec2 uv = (c * (1.0 - strength * (1.0 - c.yx * c.yx) * 0.5) + 1.0) * 0.5;
    o_color = texture(u_tex, uv);
}
)";
}
void FisheyeEffect::uniforms(EffectUniforms& u) const { u.set("strength", Vec2(strengthX, strengthY)); }

// Offsets are scaled by the aspect ratio before turning and divided back after, otherwise a wide
// picture would shear. The turn falls off with the square: 120 degrees at the centre, 30 at half
// the radius, none from the radius outwards.
const char* TwirlEffect::fragmentShader() const {
    return R"(
uniform float angle;
uniform vec2 radius, center;
void main() {
    vec2 aspect = vec2(u_size.x / u_size.y, 1.0);
    vec2 d = (v_uv - center) * aspect;
    float r = length(d / (radius * aspect));
    float t = radians(angle) * pow(max(1.0 - r, 0.0), 2.0);
    float s = sin(t), c = cos(t);
    vec2 uv = center + vec2(c * d.x - s * d.y, s * d.x + c * d.y) / aspect;
    o_color = texture(u_tex, uv);
}
)";
}
void TwirlEffect::uniforms(EffectUniforms& u) const {
    u.set("angle", angle);
    // The shader divides by the radius, so zero and negative values are raised to a tiny positive
    // one.
    u.set("radius", glm::max(radius, Vec2(1e-3f)));
    u.set("center", center);
}

// Bending pushes samples outwards, and those that leave the picture turn black: with curvature
// 0.15 a corner is scaled by 1.075. Rows centre on 0.5, 1.5 and so on, so halving gives fractions
// 0.25 and 0.75 in turn and step darkens every second row. The result is opaque whatever the
// source alpha.
const char* OldTvEffect::fragmentShader() const {
    return R"(
uniform float scanlines, noise, vignette, curvature;
float hash(vec2 p) { return fract(sin(dot(p, vec2(12.9898, 78.233))) * 43758.5453); }
void main() {
    vec2 c = v_uv * 2.0 - 1.0;
    c *= 1.0 + curvature * dot(c, c) * 0.25;
    vec2 uv = (c + 1.0) * 0.5;
    if (uv.x < 0.0 || uv.y < 0.0 || uv.x > 1.0 || uv.y > 1.0) { o_color = vec4(0.0, 0.0, 0.0, 1.0); return; }
    vec3 col = texture(u_tex, uv).rgb;
    float gray = dot(col, vec3(0.299, 0.587, 0.114));
    col = mix(col, vec3(gray), 0.35);
    col *= 1.0 - scanlines * step(0.5, fract(gl_FragCoord.y * 0.5));
    col += (hash(gl_FragCoord.xy + fract(u_time) * 100.0) - 0.5) * noise;
    col *= 1.0 - vignette * dot(c, c) * 0.5;
    o_color = vec4(col, 1.0);
}
)";
}
void OldTvEffect::uniforms(EffectUniforms& u) const {
    u.set("scanlines", scanlines);
    u.set("noise", noise);
    u.set("vignette", vignette);
    u.set("curvature", curvature);
}

// Time is cut into twelfths of a second and height into 24 bands, so a jump holds steady for one
// step. At intensity 0.5 a band moves when its hash exceeds 0.85, by at most 0.05 of the width
// either way.
const char* GlitchEffect::fragmentShader() const {
    return R"(
uniform float intensity;
float hash(float n) { return fract(sin(n) * 43758.5453); }
void main() {
    float frame = floor(u_time * 12.0);
    float band = floor(v_uv.y * 24.0);
    float r = hash(band * 7.13 + frame);
    // A few bands jump sideways each moment; colours split with them.
    float shift = r > 1.0 - 0.3 * intensity ? (hash(band + frame * 3.1) - 0.5) * 0.2 * intensity : 0.0;
    float split = 0.006 * intensity * (1.0 + step(0.8, hash(frame)) * 3.0);
    vec2 uv = vec2(v_uv.x + shift, v_uv.y);
    vec4 g = texture(u_tex, uv);
    o_color = vec4(texture(u_tex, uv + vec2(split, 0.0)).r, g.g, texture(u_tex, uv - vec2(split, 0.0)).b, g.a);
}
)";
}
void GlitchEffect::uniforms(EffectUniforms& u) const { u.set("intensity", intensity); }

// A 7 x 7 grid reaches `radius` pixels along each axis, with weights from 1 at the centre to about
// 0.018 at the corners. Dividing by their sum keeps the brightness.
const char* BlurEffect::fragmentShader() const {
    return R"(
uniform float radius;
void main() {
    vec4 sum = vec4(0.0);
    float total = 0.0;
    for (int y = -3; y <= 3; ++y)
        for (int x = -3; x <= 3; ++x) {
            vec2 o = vec2(float(x), float(y)) / 3.0;
            float w = exp(-dot(o, o) * 2.0);
            sum += texture(u_tex, v_uv + o * radius / u_size) * w;
            total += w;
        }
    o_color = sum / total;
}
)";
}
void BlurEffect::uniforms(EffectUniforms& u) const { u.set("radius", radius); }

const char* WaveEffect::fragmentShader() const {
    return R"(
uniform float amplitude, frequency, speed;
void main() {
    float x = sin(v_uv.y * frequency * 6.28318 + u_time * speed) * amplitude;
    o_color = texture(u_tex, vec2(v_uv.x + x, v_uv.y));
}
)";
}
void WaveEffect::uniforms(EffectUniforms& u) const {
    u.set("amplitude", amplitude);
    u.set("frequency", frequency);
    u.set("speed", speed);
}

// The sines run at unequal rates (1, 1.7, 1.3 and 0.9) so the sway and the squash do not move in
// step.
const char* WiggleEffect::fragmentShader() const {
    return R"(
uniform float amplitude, speed;
void main() {
    float t = u_time * speed;
    vec2 c = v_uv - 0.5;
    vec2 scale = 1.0 + amplitude * vec2(sin(t * 1.3), cos(t * 0.9));
    vec2 uv = 0.5 + c * scale + amplitude * vec2(sin(t), cos(t * 1.7));
    o_color = texture(u_tex, uv);
}
)";
}
void WiggleEffect::uniforms(EffectUniforms& u) const {
    u.set("amplitude", amplitude);
    u.set("speed", speed);
}

// Scaling the coordinates below 1 samples nearer the centre, which enlarges the echo: at strength
// 1 and full pulse it uses 0.92 and is mixed in by half. Only the mix is clamped; the zoom and the
// edge darkening keep growing with strength.
const char* HeadacheEffect::fragmentShader() const {
    return R"(
uniform float strength, speed;
void main() {
    float pulse = 0.5 + 0.5 * sin(u_time * speed);
    vec4 base = texture(u_tex, v_uv);
    vec4 echo = texture(u_tex, 0.5 + (v_uv - 0.5) * (1.0 - 0.08 * strength * pulse));
    vec3 col = mix(base.rgb, echo.rgb, 0.5 * clamp(strength, 0.0, 1.0) * pulse);
    col *= 1.0 - 0.25 * strength * pulse * length(v_uv - 0.5);
    o_color = vec4(col, base.a);
}
)";
}
void HeadacheEffect::uniforms(EffectUniforms& u) const {
    u.set("strength", strength);
    u.set("speed", speed);
}

}  // namespace vx
