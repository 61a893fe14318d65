/*
 * Keeps a list of living canvases and works out where each one sits, how it is scaled and when it
 * draws. Overlay and camera canvases take their place from the platform's screen size and the
 * scale factor, world-space ones from their Transform. fitScreen writes that placement into the
 * components, while rootMatrix computes it without changing anything.
 */
#include "engine/ui/canvas.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/register.h"
#include "engine/platform/platform.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/component_cast.h"
#include "engine/ui/rect_transform.h"

namespace vx {

VX_COMPONENT(Canvas)

namespace {
std::vector<Canvas*>& canvases() {
    static std::vector<Canvas*> list;
    return list;
}
}  // namespace

Canvas::Canvas() { canvases().push_back(this); }
// Erasing keeps the others in order, which all() promises.
Canvas::~Canvas() { std::erase(canvases(), this); }
const std::vector<Canvas*>& Canvas::all() { return canvases(); }

void Canvas::Awake() {
    if (!GetComponent<RectTransform>()) gameObject->AddComponent<RectTransform>();
}

bool Canvas::isRootCanvas() const {
    // Looks at every ancestor, but an inactive or disabled canvas does not count, so a canvas
    // nested in one is a root.
    for (Transform* p = transform().parent(); p; p = p->parent())
        if (auto* c = findComponent<Canvas>(p->gameObject); c && c->isActiveAndEnabled()) return false;
    return true;
}

float Canvas::scaleFactor() const {
    auto* s = findComponent<CanvasScaler>(gameObject);
    // A factor of zero or less counts as 1, which also keeps the division in fitScreen valid.
    return s && s->enabled() && s->scaleFactor > 0 ? s->scaleFactor : 1.f;
}

Camera* Canvas::eventCamera() const {
    if (!worldSpace()) return nullptr;
    if (Camera* c = worldCamera.get()) return c;
    return Camera::main();
}

// Asked several times a layout: by the remembered type answers, not a dynamic_cast each.
RectTransform* Canvas::rectTransform() const { return findComponent<RectTransform>(gameObject); }

void Canvas::fitScreen() {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    const float s = scaleFactor();
    rt->anchorMin = rt->anchorMax = Vec2(0);
    // With a 1920 x 1080 screen and factor 2, the size is 960 x 540 at scale 2, and a centred
    // pivot puts the Transform at (960, 540).
    rt->sizeDelta = Vec2((float)platform().width(), (float)platform().height()) / s;
    Transform& t = transform();
    t.setRotation(Quat(1, 0, 0, 0));
    t.localScale = Vec3(s);
    t.setPosition(Vec3(rt->pivot * Vec2((float)platform().width(), (float)platform().height()), 0));
}

Mat4 Canvas::rootMatrix() const {
    if (worldSpace()) return transform().localToWorld();
    const RectTransform* rt = rectTransform();
    const Vec2 pivot = rt ? rt->pivot : Vec2(0.5f);
    const Vec2 screen((float)platform().width(), (float)platform().height());
    // Scales first, then moves to the pivot: in that example canvas point (100, 0) lands on pixel
    // (1160, 540).
    return glm::scale(glm::translate(Mat4(1), Vec3(pivot * screen, 0)), Vec3(scaleFactor()));
}

int Canvas::drawKey() const {
    // World-space and camera canvases draw in a band under every overlay.
    constexpr int kBelowOverlays = 1 << 20;
    return renderMode == RenderMode::ScreenSpaceOverlay ? sortingOrder : sortingOrder - kBelowOverlays;
}

}  // namespace vx
