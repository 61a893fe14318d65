/*
 * Collects interface drawing into one QuadList per canvas sort order. Each command takes the
 * current canvas through current(), which also sets the clip, then sets material and texture
 * before adding its quads under the current transform. Sort order, transform and clip stay in
 * force until changed, and clear() resets all three.
 */
#include "engine/render/ui_draw.h"

#include <algorithm>

#include "engine/render/material.h"

namespace vx {

namespace {
const Material* orDefault(const Material* m) { return m ? m : Material::defaultMaterial().get(); }
}  // namespace

void UiDrawList::setSortOrder(int canvasSortOrder) { order_ = canvasSortOrder; }

void UiDrawList::pushClip(Rect r) {
    if (!clips_.empty()) {
        const Rect& o = clips_.back();
        const float x0 = std::max(r.x, o.x), y0 = std::max(r.y, o.y);
        const float x1 = std::min(r.x + r.width, o.x + o.width), y1 = std::min(r.y + r.height, o.y + o.height);
        // The top clip already lies within those below it, so one intersection is enough: {50, 50,
        // 100, 100} inside {0, 0, 100, 100} gives {50, 50, 50, 50}. Clips that do not meet give
        // zero size, never a negative one.
        r = {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
    }
    clips_.push_back(r);
}

void UiDrawList::popClip() {
    if (!clips_.empty()) clips_.pop_back();
}

QuadList& UiDrawList::current() {
    // Creates the canvas's list on first use. The clip is set for every command because pushClip,
    // popClip and setSortOrder do not touch the lists.
    QuadList& q = canvases_[order_];
    applyClip(q);
    return q;
}

void UiDrawList::applyClip(QuadList& q) {
    q.setClip(!clips_.empty(), clips_.empty() ? Rect{} : clips_.back());
}

void UiDrawList::rect(Rect r, Color c, const Material* m) {
    QuadList& q = current();
    q.setState(orDefault(m), nullptr);
    q.rect(transform_, r, {0, 0, 1, 1}, packColor(c));
}

void UiDrawList::image(Rect r, const Sprite& s, Color c, const Material* m, SpriteDrawMode mode, bool preserveAspect,
                       SpriteQuadCache* cache) {
    if (!s.texture) return;
    if (preserveAspect && s.rect.width > 0 && s.rect.height > 0) {
        // The smaller ratio fits both sides: a 32 x 32 sprite in 200 x 60 gets k = 1.875, so it is
        // 60 x 60 and moves 70 right.
        const float k = std::min(r.width / s.rect.width, r.height / s.rect.height);
        const float w = s.rect.width * k, h = s.rect.height * k;
        r = {r.x + (r.width - w) * 0.5f, r.y + (r.height - h) * 0.5f, w, h};
    }
    QuadList& q = current();
    q.setState(orDefault(m), s.texture.get());
    // One sprite pixel is one screen pixel here, hence the 1 where SpriteRenderer passes 1 /
    // pixelsPerUnit.
    q.sprite(transform_, s, r, mode, 1.f, packColor(c), cache);
}

void UiDrawList::texture(Rect r, const Texture2D& t, Rect uv, Color c, const Material* m) {
    QuadList& q = current();
    q.setState(orDefault(m), &t);
    q.rect(transform_, r, uv, packColor(c));
}

void UiDrawList::text(Rect r, const std::string& utf8, const TextStyle& style, Color c, const Material* m,
                      Color outlineColor, float outlineDistance) {
    // Lays the text out anew on each call; the other overload takes a finished layout.
    text(layoutText(utf8, style, r), c, m, outlineColor, outlineDistance);
}

void UiDrawList::text(const TextLayout& layout, Color c, const Material* m, Color outlineColor, float outlineDistance) {
    current().text(transform_, layout, orDefault(m), c, outlineColor, outlineDistance);
}

void UiDrawList::clear() {
    for (auto& [_, q] : canvases_) q.clear();
    order_ = 0;
    transform_ = Mat4(1);
    clips_.clear();
}

bool UiDrawList::empty() const {
    // Canvas entries outlive clear(), so their batches are checked, not the map's size.
    for (auto& [_, q] : canvases_)
        if (!q.batches.empty()) return false;
    return true;
}

}  // namespace vx
