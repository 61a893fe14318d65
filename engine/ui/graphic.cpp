/*
 * Keeps the tint that transitions lay over an element's colour. Both CrossFade calls go through
 * startFade, which records where the tint starts and ends, and advanceFade then moves tint_
 * between the two. drawColor multiplies the colour by that tint, and the outline takes its colour
 * from the result.
 */
#include "engine/ui/graphic.h"

#include "engine/ui/component_cast.h"
#include "engine/ui/outline.h"
#include "engine/ui/rect_transform.h"

namespace vx {

void Graphic::Awake() {
    if (!GetComponent<RectTransform>()) gameObject->AddComponent<RectTransform>();
}

RectTransform* Graphic::rectTransform() const { return findComponent<RectTransform>(gameObject); }

Canvas* Graphic::canvas() const {
    RectTransform* rt = rectTransform();
    return rt ? rt->canvas() : nullptr;
}

Color Graphic::drawColor() const { return tinted(color, tint_); }

void Graphic::CrossFadeColor(Color target, float duration, bool ignoreTimeScale, bool useAlpha) {
    startFade(target, duration, ignoreTimeScale, useAlpha ? FadeMode::All : FadeMode::Rgb);
}

void Graphic::CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale) {
    startFade({1, 1, 1, alpha}, duration, ignoreTimeScale, FadeMode::Alpha);
}

void Graphic::startFade(Color target, float duration, bool ignoreTimeScale, FadeMode mode) {
    // Starting from the present tint lets a new fade take over from a running one without a jump.
    fadeFrom_ = tint_;
    fadeTo_ = tint_;
    if (mode != FadeMode::Alpha) fadeTo_.r = target.r, fadeTo_.g = target.g, fadeTo_.b = target.b;
    if (mode != FadeMode::Rgb) fadeTo_.a = target.a;
    fadeMode_ = mode;
    fadeUnscaled_ = ignoreTimeScale;
    fadeTime_ = 0;
    fadeDuration_ = duration;
    fading_ = duration > 0;
    // A duration of zero or less applies the target at once, which also keeps advanceFade from
    // dividing by zero.
    if (!fading_) tint_ = fadeTo_;
}

void Graphic::advanceFade(float unscaledDt, float scaledDt) {
    if (!fading_) return;
    fadeTime_ += fadeUnscaled_ ? unscaledDt : scaledDt;
    const float t = clamp01(fadeTime_ / fadeDuration_);
    tint_ = {lerp(fadeFrom_.r, fadeTo_.r, t), lerp(fadeFrom_.g, fadeTo_.g, t), lerp(fadeFrom_.b, fadeTo_.b, t),
             lerp(fadeFrom_.a, fadeTo_.a, t)};
    if (t >= 1) fading_ = false;
}

int Graphic::outlineCopies(Vec2 (&shifts)[4], Color& color) const {
    auto* o = findComponent<Outline>(gameObject);
    if (!o || !o->isActiveAndEnabled()) return 0;
    color = o->colorFor(drawColor());
    // The copies go to the four diagonals: a distance of (2, 2) gives (2, 2), (-2, 2), (2, -2) and
    // (-2, -2).
    const Vec2 k[4] = {{1, 1}, {-1, 1}, {1, -1}, {-1, -1}};
    for (int i = 0; i < 4; ++i) shifts[i] = o->effectDistance * k[i];
    return 4;
}

}  // namespace vx
