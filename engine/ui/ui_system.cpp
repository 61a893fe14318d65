#include "engine/ui/ui_system.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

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

void UISystem::layout() {
    // The passes and their lists are refilled in place: a steady frame allocates nothing.
    size_t n = 0;
    for (Canvas* c : Canvas::all()) {
        if (c->destroyPending() || !c->isActiveAndEnabled() || !c->isRootCanvas()) continue;
        RectTransform* rt = c->rectTransform();
        if (!rt) continue;
        Camera* cam = c->eventCamera();
        if (c->worldSpace() && !cam) continue;  // nothing to see it through
        if (n == passes_.size()) passes_.emplace_back();
        CanvasPass& pass = passes_[n++];
        pass.canvas = c;
        pass.camera = cam;
        pass.raycasts = raycastsOn(*c);
        pass.items.clear();
        if (!c->worldSpace()) c->fitScreen();
        walk(pass, c->gameObject, c->rootMatrix(), rt->rect());
    }
    passes_.resize(n);
    // By draw key, equal keys in canvas order; there are only a few canvases.
    for (size_t i = 1; i < n; ++i)
        for (size_t j = i; j > 0 && passes_[j].canvas->drawKey() < passes_[j - 1].canvas->drawKey(); --j)
            std::swap(passes_[j], passes_[j - 1]);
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
        walk(pass, child, toWorld * localMatrix(child->transform), rt->rectIn(rect));
    }
}

std::vector<RaycastResult> UISystem::raycastAll(Vec2 screen) {
    if (!inPointerPhase_) layout();
    return raycast(screen);
}

// The systems' pointer phases run back to back: one layout serves them all.
void UISystem::layoutForPointers() {
    const long frame = Engine::current().time.frameCount;
    if (pointerLayoutFrame_ == frame) return;
    layout();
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
    layout();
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
