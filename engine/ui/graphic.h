#pragma once
// What every drawn interface element shares: a colour, a material, whether pointers
// hit it, and the tint that transitions fade on top of the colour.
#include <memory>

#include "engine/core/object.h"
#include "engine/core/reflect.h"
#include "engine/render/material.h"

namespace vx {

class Canvas;
class RectTransform;
class UiDrawList;

class Graphic : public Component {
public:
    Color color = Color::white();
    bool raycastTarget = true;
    Asset<Material> material;  // null: the default sprite material

    // Interface elements need a RectTransform; one is added when missing.
    void Awake() override;

    RectTransform* rectTransform() const;
    Canvas* canvas() const;

    // Fades the tint (drawn colour = color x tint) to `target` over `duration`
    // seconds, real time unless `ignoreTimeScale` is false. A new fade replaces a
    // running one. `useAlpha` false leaves the tint's alpha alone.
    void CrossFadeColor(Color target, float duration, bool ignoreTimeScale = true, bool useAlpha = true);
    void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale = true);
    Color tint() const { return tint_; }
    Color drawColor() const;

    // Draws the element over `rect` (its own space); `toScreen` is the transform the
    // draw list was given, for anything that must be clipped on the screen.
    virtual void draw(UiDrawList& ui, Rect rect, const Mat4& toScreen) const = 0;
    // Whether a point of the element's own space hits it.
    virtual bool hit(Vec2 local, Rect rect) const { return rect.contains(local); }
    // Advances the fade (the layout pass calls it once a frame).
    void advanceFade(float unscaledDt, float scaledDt);

protected:
    template <class V> void graphicFields(V& v) {
        v("color", color);
        v("raycastTarget", raycastTarget);
        v("material", material);
    }
    const Material* drawMaterial() const { return material.get(); }
    // Runs `drawAt(rect, colour)` for each shifted copy an enabled Outline asks for,
    // then once for the element itself.
    template <class F> void drawOutlined(Rect rect, F&& drawAt) const {
        Vec2 shifts[4];
        Color oc;
        for (int i = 0, n = outlineCopies(shifts, oc); i < n; ++i)
            drawAt(Rect{rect.x + shifts[i].x, rect.y + shifts[i].y, rect.width, rect.height}, oc);
        drawAt(rect, drawColor());
    }
    // The shifts and colour of an enabled Outline's copies; how many (0 or 4).
    int outlineCopies(Vec2 (&shifts)[4], Color& color) const;

private:
    enum class FadeMode { All, Rgb, Alpha };
    void startFade(Color target, float duration, bool ignoreTimeScale, FadeMode mode);

    Color tint_ = Color::white();
    Color fadeFrom_, fadeTo_;
    float fadeTime_ = 0, fadeDuration_ = 0;
    bool fading_ = false, fadeUnscaled_ = true;
    FadeMode fadeMode_ = FadeMode::All;
};

inline Color tinted(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

}  // namespace vx
