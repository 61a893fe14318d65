#pragma once
// Full-screen effects on a camera. Each enabled effect on the camera's object is one
// pass over the camera's picture, in component order; switching `enabled` turns it
// on and off. The low-resolution effect is not a pass: it makes the camera draw into
// a smaller picture that is then enlarged without smoothing.
#include "engine/core/object.h"

namespace vx {

// What an effect sets on its pass shader.
class EffectUniforms {
public:
    virtual ~EffectUniforms() = default;
    virtual void set(const char* name, float v) = 0;
    virtual void set(const char* name, Vec2 v) = 0;
};

class ImageEffect : public Component {
public:
    // GLSL ES 3.00 after the common header, which declares: `in vec2 v_uv;`,
    // `out vec4 o_color;`, `uniform sampler2D u_tex;`, `uniform vec2 u_size;` (pixels)
    // and `uniform float u_time;` (real seconds).
    virtual const char* fragmentShader() const = 0;
    virtual void uniforms(EffectUniforms&) const {}
};

// Renders the picture at `width` x `height` pixels (clamped to 1 x 1 .. the screen).
class LowResolutionEffect : public Component {
public:
    int width = 320, height = 180;
    template <class V> void fields(V& v) {
        v("width", width);
        v("height", height);
    }
    void setResolution(int w, int h) {
        width = w;
        height = h;
    }
    // The picture size for a screen of `screenW` x `screenH`.
    void targetSize(int screenW, int screenH, int& w, int& h) const;
};

class BloomEffect : public ImageEffect {
public:
    float threshold = 0.7f;  // brightness that starts to glow
    float intensity = 1.f;
    float radius = 6.f;      // pixels
    template <class V> void fields(V& v) {
        v("threshold", threshold);
        v("intensity", intensity);
        v("radius", radius);
    }
    const char* fragmentShader() const override;
    void uniforms(EffectUniforms& u) const override;
};

class FisheyeEffect : public ImageEffect {
public:
    float strengthX = 0.3f, strengthY = 0.3f;
    template <class V> void fields(V& v) {
        v("strengthX", strengthX);
        v("strengthY", strengthY);
    }
    const char* fragmentShader() const override;
    void uniforms(EffectUniforms& u) const override;
};

// The vortex: turns the picture around `center`, most at the centre, not at all
// beyond `radius` (fractions of the screen).
class TwirlEffect : public ImageEffect {
public:
    float angle = 120.f;  // degrees at the centre
    Vec2 radius{0.4f, 0.4f};
    Vec2 center{0.5f, 0.5f};
    template <class V> void fields(V& v) {
        v("angle", angle);
        v("radius", radius);
        v("center", center);
    }
    const char* fragmentShader() const override;
    void uniforms(EffectUniforms& u) const override;
};

class OldTvEffect : public ImageEffect {
public:
    float scanlines = 0.35f;  // darkness of every other line
    float noise = 0.15f;
    float vignette = 0.5f;
    float curvature = 0.15f;
    template <class V> void fields(V& v) {
        v("scanlines", scanlines);
        v("noise", noise);
        v("vignette", vignette);
        v("curvature", curvature);
    }
    const char* fragmentShader() const override;
    void uniforms(EffectUniforms& u) const override;
};

class GlitchEffect : public ImageEffect {
public:
    float intensity = 0.5f;
    template <class V> void fields(V& v) { v("intensity", intensity); }
    const char* fragmentShader() const override;
    void uniforms(EffectUniforms& u) const override;
};

class BlurEffect : public ImageEffect {
public:
    float radius = 3.f;  // pixels
    template <class V> void fields(V& v) { v("radius", radius); }
    const char* fragmentShader() const override;
    void uniforms(EffectUniforms& u) const override;
};

// Horizontal waves running up the screen.
class WaveEffect : public ImageEffect {
public:
    float amplitude = 0.01f;  // fraction of the screen width
    float frequency = 8.f;    // waves over the screen height
    float speed = 2.f;        // radians a second
    template <class V> void fields(V& v) {
        v("amplitude", amplitude);
        v("frequency", frequency);
        v("speed", speed);
    }
    const char* fragmentShader() const override;
    void uniforms(EffectUniforms& u) const override;
};

// The whole picture sways and squashes a little.
class WiggleEffect : public ImageEffect {
public:
    float amplitude = 0.01f;
    float speed = 3.f;
    template <class V> void fields(V& v) {
        v("amplitude", amplitude);
        v("speed", speed);
    }
    const char* fragmentShader() const override;
    void uniforms(EffectUniforms& u) const override;
};

// A throbbing echo: an enlarged copy of the picture pulses over it.
class HeadacheEffect : public ImageEffect {
public:
    float strength = 1.f;
    float speed = 5.f;  // radians a second
    template <class V> void fields(V& v) {
        v("strength", strength);
        v("speed", speed);
    }
    const char* fragmentShader() const override;
    void uniforms(EffectUniforms& u) const override;
};

}  // namespace vx
