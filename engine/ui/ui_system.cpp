#include "engine/ui/ui_system.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/hierarchy_stamp.h"
#include "engine/platform/platform.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/rect_transform.h"

namespace vx {

namespace {

// After the renderer, so that its list is there to draw into.
BackendInstaller installUi(60, [](Engine& e) {
    e.addSystem<UISystem>();
    // A pointer over the interface does not reach the world's colliders.
    pointerOverUi = [](Vec2 screen) {
        Engine* eng = Engine::currentOrNull();
        UISystem* ui = eng ? eng->system<UISystem>() : nullptr;
        return ui && ui->overInterface(screen);
    };
});

bool raycastsOn(const Canvas& c) {
    auto* r = findComponent<GraphicRaycaster>(c.gameObject);
    return r && r->isActiveAndEnabled();
}

}  // namespace

Mat4 worldToScreenMatrix(const Camera& cam) {
    // Orthographic cameras only: the interface draws flat, without a perspective divide.
    const Rect vp = cam.pixelRect();
    const Mat4 toPixels = glm::scale(glm::translate(Mat4(1), Vec3(vp.x + vp.width * 0.5f, vp.y + vp.height * 0.5f, 0)),
                                     Vec3(vp.width * 0.5f, vp.height * 0.5f, 0));
    return toPixels * cam.viewProjection();
}

void UISystem::findRoots(std::vector<Root>& out) const {
    out.clear();
    for (Canvas* c : Canvas::all()) {
        if (c->destroyPending() || !c->isActiveAndEnabled() || !c->isRootCanvas() || !c->rectTransform()) continue;
        Camera* cam = c->eventCamera();
        if (c->worldSpace() && !cam) continue;  // nothing to see it through
        out.push_back({c, cam});
    }
}

void UISystem::layout() {
    // The passes and their lists are refilled in place: a steady frame allocates nothing.
    findRoots(roots_);
    nodes_.clear();
    passes_.resize(roots_.size());
    for (size_t i = 0; i < roots_.size(); ++i) {
        Canvas* c = roots_[i].canvas;
        CanvasPass& pass = passes_[i];
        pass.canvas = c;
        pass.camera = roots_[i].camera;
        pass.raycasts = raycastsOn(*c);
        pass.items.clear();
        if (!c->worldSpace()) c->fitScreen();
        pass.root = c->rootMatrix();
        pass.scale = c->scaleFactor();
        RectTransform* rt = c->rectTransform();
        nodes_.push_back(Node::of(rt));
        walk(pass, c->gameObject, pass.root, rt->rect());
    }
    // By draw key, equal keys in canvas order; there are only a few canvases.
    const size_t n = passes_.size();
    for (size_t i = 1; i < n; ++i)
        for (size_t j = i; j > 0 && passes_[j].canvas->drawKey() < passes_[j - 1].canvas->drawKey(); --j)
            std::swap(passes_[j], passes_[j - 1]);
    // After the walk: it may have given plain objects their rectangles.
    laidOutStamp_ = hierarchyStamp();
    laidOutScreen_ = {platform().width(), platform().height()};
    laidOut_ = true;
}

UISystem::Node UISystem::Node::of(RectTransform* rt) {
    const Transform& t = rt->transform();
    return {rt, rt->anchorMin, rt->anchorMax, rt->pivot, rt->sizeDelta, t.localPosition, t.localScale, t.localRotation};
}

bool UISystem::Node::holds() const {
    const Transform& t = rt->transform();
    return rt->anchorMin == anchorMin && rt->anchorMax == anchorMax && rt->pivot == pivot && rt->sizeDelta == sizeDelta &&
           t.localPosition == position && t.localScale == scale && t.localRotation == rotation;
}

bool UISystem::layoutHolds() {
    if (!laidOut_ || hierarchyStamp() != laidOutStamp_) return false;
    if (laidOutScreen_ != IVec2(platform().width(), platform().height())) return false;
    // A camera tagged main or a canvas turned world-space changes no stamp.
    findRoots(rootsNow_);
    if (rootsNow_ != roots_) return false;
    for (const CanvasPass& pass : passes_) {
        const Canvas* c = pass.canvas.get();
        if (!c || pass.scale != c->scaleFactor() || pass.root != c->rootMatrix()) return false;
    }
    for (const Node& n : nodes_)
        if (!n.holds()) return false;
    return true;
}

void UISystem::walk(CanvasPass& pass, GameObject* g, const Mat4& toWorld, Rect rect) {
    for (auto& c : g->components())
        if (auto* gr = componentAs<Graphic>(c.get()); gr && gr->enabled() && !gr->destroyPending())
            pass.items.push_back({gr, toWorld, rect});
    for (GameObject* child : g->transform.children()) {
        if (!child->activeInHierarchy() || child->destroyPending()) continue;
        RectTransform* rt = findComponent<RectTransform>(child);
        if (!rt) {
            // A plain object among interface elements becomes one that fills its parent.
            rt = child->AddComponent<RectTransform>();
            rt->anchorMin = Vec2(0);
            rt->anchorMax = Vec2(1);
            rt->sizeDelta = Vec2(0);
        }
        rt->placeIn(rect);
        nodes_.push_back(Node::of(rt));
        walk(pass, child, toWorld * localMatrix(child->transform), rt->rectIn(rect));
    }
}

std::vector<RaycastResult> UISystem::raycastAll(Vec2 screen) {
    if (!inPointerPhase_ && !layoutHolds()) layout();
    return raycast(screen);
}

// The systems' pointer phases run back to back: one layout serves them all.
void UISystem::layoutForPointers() {
    const long frame = Engine::current().time.frameCount;
    if (pointerLayoutFrame_ == frame) return;
    if (!layoutHolds()) layout();
    pointerLayoutFrame_ = frame;
}

bool UISystem::overInterface(Vec2 screen) {
    layoutForPointers();
    return !raycast(screen).empty();
}

std::vector<RaycastResult> UISystem::raycast(Vec2 screen) const {
    std::vector<RaycastResult> out;
    for (auto pass = passes_.rbegin(); pass != passes_.rend(); ++pass) {
        Canvas* canvas = pass->canvas.get();
        if (!pass->raycasts || !canvas || (canvas->worldSpace() && !pass->camera)) continue;
        for (int i = (int)pass->items.size() - 1; i >= 0; --i) {
            const Item& it = pass->items[(size_t)i];
            Graphic* g = it.graphic.get();
            if (!g || !g->raycastTarget || g->destroyPending() || !g->isActiveAndEnabled()) continue;
            Vec2 local;
            if (!screenToPlane(it.toWorld, screen, pass->camera.get(), local) || !g->hit(local, it.rect)) continue;
            RaycastResult r;
            r.gameObject = g->gameObject;
            r.graphic = g;
            r.canvas = canvas;
            r.sortingOrder = canvas->sortingOrder;
            r.depth = i;
            r.screenPosition = screen;
            r.worldPosition = Vec3(it.toWorld * Vec4(local, 0, 1));
            out.push_back(std::move(r));
        }
    }
    return out;
}

void UISystem::pointerEvents() {
    layoutForPointers();
    // A scene with an interface gets an event system when it has none.
    EventSystem* es = passes_.empty() ? EventSystem::find() : EventSystem::current();
    if (!es) return;
    inPointerPhase_ = true;
    es->Process();
    inPointerPhase_ = false;
}

void UISystem::frameUpdate() {
    const TimeState& t = Engine::current().time;
    // What the frame's steps changed since the pointer phase laid it out.
    if (!layoutHolds()) layout();
    for (auto& pass : passes_)
        for (auto& it : pass.items) it.graphic->advanceFade((float)t.unscaledDeltaTime, (float)t.deltaTime);
    RenderSystem* rs = Engine::current().system<RenderSystem>();
    if (!rs) return;
    UiDrawList& ui = rs->ui();
    for (auto& pass : passes_) {
        ui.setSortOrder(pass.canvas->drawKey());
        const Mat4 toScreen = pass.camera ? worldToScreenMatrix(*pass.camera.get()) : Mat4(1);
        for (auto& it : pass.items) {
            const Graphic* g = it.graphic.get();
            if (!g || g->drawColor().a <= 0) continue;
            const Mat4 m = toScreen * it.toWorld;
            ui.setTransform(m);
            g->draw(ui, it.rect, m);
        }
    }
    ui.resetTransform();
    ui.setSortOrder(0);
}

}  // namespace vx
