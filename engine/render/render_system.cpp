#include "engine/render/render_system.h"

#include <stb_image_write.h>

#include <algorithm>
#include <cstring>
#include <type_traits>

#include "engine/core/log.h"
#include "engine/core/pref_store.h"
#include "engine/platform/platform.h"
#include "engine/platform/sdl_platform.h"
#include "engine/render/camera.h"
#include "engine/render/gl_device.h"
#include "engine/render/image_effects.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/renderer.h"

namespace vx {

namespace {

// A window for real runs; tests and --headless keep the headless platform.
BackendInstaller installRenderer(50, [](Engine& e) {
    if (!e.options().headless && platform().headless()) {
        SdlPlatform::frameWriter = [](const std::string& pngPath, IVec2 size) { return saveScreenshot(pngPath, size); };
        if (auto p = SdlPlatform::open(SdlPlatformOptions::fromPrefs(e.prefs()))) setPlatform(std::move(p));
    }
    // Programs are kept beside the player's data, so a second start need not compile them.
    e.addSystem<RenderSystem>(e.options().dataDir.empty() ? std::filesystem::path()
                                                          : std::filesystem::path(e.options().dataDir) / "shaders");
});

struct Frustum {
    Vec4 planes[6];
    explicit Frustum(const Mat4& m) {
        const Vec4 r0(m[0][0], m[1][0], m[2][0], m[3][0]), r1(m[0][1], m[1][1], m[2][1], m[3][1]),
            r2(m[0][2], m[1][2], m[2][2], m[3][2]), r3(m[0][3], m[1][3], m[2][3], m[3][3]);
        planes[0] = r3 + r0, planes[1] = r3 - r0, planes[2] = r3 + r1;
        planes[3] = r3 - r1, planes[4] = r3 + r2, planes[5] = r3 - r2;
    }
    bool intersects(const Bounds& b) const {
        for (const Vec4& p : planes) {
            const Vec3 far(p.x >= 0 ? b.max.x : b.min.x, p.y >= 0 ? b.max.y : b.min.y, p.z >= 0 ? b.max.z : b.min.z);
            if (p.x * far.x + p.y * far.y + p.z * far.z + p.w < 0) return false;
        }
        return true;
    }
};

}  // namespace

struct RenderSystem::Item {
    int layer, order;
    float depth;
    uint32_t material, texture;
    uint64_t seq;
    const Renderer* r;
    bool operator<(const Item& o) const {
        if (layer != o.layer) return layer < o.layer;
        if (order != o.order) return order < o.order;
        if (depth != o.depth) return depth > o.depth;  // far ones first
        if (material != o.material) return material < o.material;
        if (texture != o.texture) return texture < o.texture;
        return seq < o.seq;
    }
};

RenderSystem::RenderSystem(const std::filesystem::path& programCache) {
    if (platform().headless()) return;
    device_ = std::make_unique<GlDevice>(programCache);
    if (!device_->ok()) device_.reset();
    auto* sdl = dynamic_cast<SdlPlatform*>(&platform());
    if (device_ && sdl && sdl->keepsBackBuffer())
        Log::info("Renderer: the window keeps its picture between frames; a frame is drawn again only where it changed");
}

RenderSystem::~RenderSystem() = default;

void RenderSystem::buildCamera(const Camera& cam, QuadList& quads, std::vector<const Renderer*>& meshes) {
    quads.clear();
    meshes.clear();
    items_.clear();
    const Mat4 view = cam.worldToCameraMatrix();
    const Mat4 viewProj = cam.projectionMatrix() * view;
    const Frustum frustum(viewProj);
    // The box around the frustum's corners, for renderers that cull their own quads.
    const Mat4 toWorld = glm::inverse(viewProj);
    quads.viewMin = Vec3(INFINITY);
    quads.viewMax = Vec3(-INFINITY);
    quads.pixelsPerUnit = 0;
    if (cam.orthographic && cam.orthographicSize > 0) {
        int w = (int)cam.pixelRect().width, h = (int)cam.pixelRect().height;
        if (auto* low = cam.gameObject->GetComponent<LowResolutionEffect>(); low && low->enabled()) low->targetSize(w, h, w, h);
        quads.pixelsPerUnit = (float)h / (2 * cam.orthographicSize);
    }
    for (int i = 0; i < 8; ++i) {
        const Vec4 c = toWorld * Vec4(i & 1 ? 1 : -1, i & 2 ? 1 : -1, i & 4 ? 1 : -1, 1);
        quads.viewMin = glm::min(quads.viewMin, Vec3(c) / c.w);
        quads.viewMax = glm::max(quads.viewMax, Vec3(c) / c.w);
    }
    for (Renderer* r : Renderer::all()) {
        if (r->destroyPending() || !r->isActiveAndEnabled() || !cam.cullingMask.contains(r->gameObject->layer)) continue;
        const Bounds b = r->bounds();
        if (!frustum.intersects(b)) continue;
        r->seenFrame_ = frame_;
        if (r->mesh_) {
            meshes.push_back(r);
            continue;
        }
        const Texture2D* t = r->sortTexture();
        items_.push_back({r->sortingLayer(), r->sortingOrder, -(view * Vec4(b.center(), 1)).z,
                          r->drawMaterial().id(), t ? t->id() : 0, r->order_, r});
    }
    std::sort(items_.begin(), items_.end());
    for (const Item& i : items_) i.r->draw(quads);
    stats_.visibleRenderers += (int)(items_.size() + meshes.size());
    stats_.quads += (int)quads.quadCount();
    stats_.batches += (int)quads.batches.size();
    for (const Renderer* m : meshes) {
        const auto* mr = static_cast<const MeshRenderer*>(m);
        if (mr->mesh && !mr->mesh->submeshes.empty())
            stats_.meshDraws += (int)std::max(mr->sharedMaterials.size(), mr->mesh->submeshes.size());
    }
}

struct RenderSystem::View {
    const Camera* cam = nullptr;
    QuadList quads;
    std::vector<const Renderer*> meshes;
    std::vector<const ImageEffect*> effects;
    const LowResolutionEffect* lowRes = nullptr;
};

template <class T> void RenderSystem::record(const T& value) {
    static_assert(std::is_trivially_copyable_v<T>);
    if (!comparing_) return;
    const auto* p = reinterpret_cast<const unsigned char*>(&value);
    shown_.bytes.insert(shown_.bytes.end(), p, p + sizeof(T));
}

// Materials and textures by id and version, not by address: a new one may take the
// place of one freed. The corners and how many quads each batch has are kept apart,
// to be compared quad by quad.
void RenderSystem::record(const QuadList& q, const Mat4& viewProj, Rect vp) {
    if (!comparing_) return;
    if (shown_.lists.size() <= shown_.count) shown_.lists.emplace_back();
    ShownList& l = shown_.lists[shown_.count++];
    l.toWindow = DamageGrid::windowMatrix(viewProj, vp);
    l.viewport = vp;
    l.vertices.assign(q.vertices.begin(), q.vertices.end());
    l.spans.clear();
    record(q.batches.size());
    for (const QuadBatch& b : q.batches) {
        l.spans.emplace_back(b.firstQuad, b.quadCount);
        const Material& m = b.material ? *b.material : *Material::defaultMaterial();
        const Texture2D* t = b.texture ? b.texture : m.mainTexture.get();
        record(m.id());
        record(m.version());
        record(t ? t->id() : 0u);
        record(t ? t->version() : 0);
        record(t ? (int)t->filterMode * 2 + (int)t->wrapMode : -1);
        record(b.clipped);
        record(b.repeat);
        if (b.clipped) record(b.clip);
    }
}

void RenderSystem::buildView(Camera& cam, View& v) {
    v.cam = &cam;
    // The null renderer's quads are only counted, unless frames are compared.
    v.quads.countOnly = !device_ && !findQuiet_;
    buildCamera(cam, v.quads, v.meshes);
    v.effects.clear();
    for (auto& c : cam.gameObject->components())
        if (auto* e = dynamic_cast<const ImageEffect*>(c.get()); e && !e->destroyPending() && e->enabled())
            v.effects.push_back(e);
    v.lowRes = cam.gameObject->GetComponent<LowResolutionEffect>();
    if (v.lowRes && !v.lowRes->enabled()) v.lowRes = nullptr;
    stats_.effectPasses += (int)v.effects.size();
    // Effects move with time, and 3D parts are not compared.
    moving_ = moving_ || !v.effects.empty() || !v.meshes.empty();
    record(cam.pixelRect());
    record(cam.clearFlags);
    record(cam.backgroundColor);
    record(cam.viewProjection());
    record(v.lowRes != nullptr);
    record(v.quads, cam.viewProjection(), cam.pixelRect());
}

void RenderSystem::markQuads(const ShownList& l, uint32_t first, uint32_t count) {
    const size_t end = std::min<size_t>((size_t)first + count, l.vertices.size() / 4);
    for (size_t q = first; q < end; ++q) {
        const Vertex* v = &l.vertices[q * 4];
        const Vec2 corners[4] = {DamageGrid::toWindow(l.toWindow, v[0].pos), DamageGrid::toWindow(l.toWindow, v[1].pos),
                                 DamageGrid::toWindow(l.toWindow, v[2].pos), DamageGrid::toWindow(l.toWindow, v[3].pos)};
        damage_.mark(corners, l.viewport);
    }
}

// Everything but the corners must be the same for a frame to change only in part; a
// batch whose quads changed in number damages where all its quads were and are.
// Cutting pieces in window pixels keeps textures in place only for an orthographic
// camera, so a change seen through another changes all.
RenderSystem::Change RenderSystem::change(bool cells) {
    if (shown_.bytes != lastShown_.bytes || shown_.count != lastShown_.count) return Change::All;
    bool some = false;
    for (size_t i = 0; i < shown_.count; ++i) {
        const ShownList &was = lastShown_.lists[i], &now = shown_.lists[i];
        for (size_t j = 0; j < now.spans.size(); ++j) {
            const auto [wasFirst, wasCount] = was.spans[j];
            const auto [nowFirst, nowCount] = now.spans[j];
            const auto quadsAt = [](const ShownList& l, uint32_t first, uint32_t count) {
                return (size_t)first + count <= l.vertices.size() / 4;
            };
            if (!quadsAt(was, wasFirst, wasCount) || !quadsAt(now, nowFirst, nowCount)) return Change::All;
            const Vertex* a = &was.vertices[(size_t)wasFirst * 4];
            const Vertex* b = &now.vertices[(size_t)nowFirst * 4];
            if (wasCount == nowCount && std::memcmp(a, b, (size_t)nowCount * 4 * sizeof(Vertex)) == 0) continue;
            if (!cells) return Change::Some;
            if (!DamageGrid::affine(now.toWindow)) return Change::All;
            some = true;
            if (wasCount != nowCount) {
                markQuads(was, wasFirst, wasCount);
                markQuads(now, nowFirst, nowCount);
                continue;
            }
            for (uint32_t k = 0; k < nowCount; ++k)
                if (std::memcmp(a + (size_t)k * 4, b + (size_t)k * 4, 4 * sizeof(Vertex)) != 0) {
                    markQuads(was, wasFirst + k, 1);
                    markQuads(now, nowFirst + k, 1);
                }
        }
    }
    return some ? Change::Some : Change::None;
}

void RenderSystem::cut(const QuadList& q, size_t slot, CutCost& cost, bool look) {
    if (cuts_.size() <= slot) cuts_.resize(slot + 1);
    cuts_[slot].clear();
    cutToDamage(q, shown_.lists[slot].toWindow, damage_, look ? nullptr : &cuts_[slot], cost);
}

void RenderSystem::clearView(Rect vp, Color c) {
    GlDevice& d = *device_;
    GlDevice::Target& out = direct_ ? d.window : d.frame;
    if (!partial_) {
        d.bind(out, vp);
        d.clear(vp, true, c, false);
        return;
    }
    const Rect screen{0, 0, (float)platform().width(), (float)platform().height()};
    fill_.clear();
    fillDamage(damage_, vp, c, fill_);
    d.bind(out, screen);
    d.drawQuads(fill_, glm::ortho(0.f, screen.width, 0.f, screen.height, -1.f, 1.f), false);
    d.bind(out, vp);
}

void RenderSystem::drawView(const View& v, size_t slot) {
    const Camera& cam = *v.cam;
    GlDevice& d = *device_;
    GlDevice::Target& out = direct_ ? d.window : d.frame;
    const Rect vp = cam.pixelRect();
    const bool offscreen = !v.effects.empty() || v.lowRes;
    int tw = (int)vp.width, th = (int)vp.height;
    if (v.lowRes) v.lowRes->targetSize(tw, th, tw, th);
    const Rect full{0, 0, (float)tw, (float)th};
    // Depth is read by 3D parts only: it is cleared when a camera with some draws,
    // or when one asks for it after another has drawn some.
    const bool meshes = !v.meshes.empty();
    const bool depth = meshes ? offscreen || cam.clearFlags != CameraClearFlags::Nothing || !depthUsed_
                              : !offscreen && cam.clearFlags != CameraClearFlags::Nothing && depthUsed_;
    if (meshes && !offscreen) depthUsed_ = true;
    if (offscreen) {
        d.ensure(d.scene, tw, th, true);
        // A camera that does not clear draws over what is already there.
        if (cam.clearFlags != CameraClearFlags::SolidColor) d.blit(out, vp, &d.scene, full, true);
        d.bind(d.scene, full);
        d.clear(full, cam.clearFlags == CameraClearFlags::SolidColor, cam.backgroundColor, depth);
    } else {
        d.bind(out, vp);
        // A frame in part has no 3D parts, so no depth to clear.
        const bool color = cam.clearFlags == CameraClearFlags::SolidColor;
        if (!partial_) d.clear(vp, color, cam.backgroundColor, depth);
        else if (color) clearView(vp, cam.backgroundColor);
    }
    const Mat4 viewProj = cam.viewProjection();
    for (const Renderer* r : v.meshes) {
        const auto* mr = static_cast<const MeshRenderer*>(r);
        if (!mr->mesh || mr->mesh->submeshes.empty()) continue;
        const Mat4 model = mr->transform().localToWorld();
        const size_t slots = std::max(mr->sharedMaterials.size(), mr->mesh->submeshes.size());
        for (size_t i = 0; i < slots; ++i) d.drawMesh(*mr->mesh, i, mr->slotMaterial(i), model, viewProj);
    }
    d.drawQuads(toDraw(v.quads, slot), viewProj, meshes);
    if (!offscreen) return;
    const GlDevice::Target* src = &d.scene;
    const float now = (float)Engine::current().time.unscaledTime;
    for (size_t i = 0; i < v.effects.size(); ++i) {
        GlDevice::Target& dst = d.ping[i % 2];
        d.ensure(dst, tw, th, false);
        d.effectPass(*v.effects[i], *src, dst, now);
        src = &dst;
    }
    // The low resolution shows as big square pixels, so it is enlarged without smoothing.
    d.blit(*src, full, &out, vp, !v.lowRes);
}

void RenderSystem::sendVisibility() {
    std::vector<std::pair<Ref<GameObject>, bool>> changes;
    for (Renderer* r : Renderer::all()) {
        if (r->destroyPending()) continue;
        const bool seen = r->seenFrame_ == frame_;
        if (seen == r->visible_) continue;
        r->visible_ = seen;
        changes.push_back({Ref<GameObject>(r->gameObject), seen});
    }
    for (auto& [obj, seen] : changes) {
        GameObject* g = obj.get();
        if (!g) continue;
        std::vector<Ref<Component>> targets;
        for (auto& c : g->components()) targets.emplace_back(c.get());
        for (auto& ref : targets) {
            Component* c = ref.get();
            if (!c || c->destroyPending() || !c->isActiveAndEnabled()) continue;
            if (seen) c->OnBecameVisible();
            else c->OnBecameInvisible();
        }
    }
}

void RenderSystem::render() {
    ++frame_;
    stats_ = {};
    const int w = platform().width(), h = platform().height();
    const Rect screen{0, 0, (float)w, (float)h};
    Camera::allCameras(cameras_);
    const auto& cameras = cameras_;
    auto* sdl = dynamic_cast<SdlPlatform*>(&platform());
    int dw = w, dh = h;
    if (sdl) sdl->drawableSize(dw, dh);
    // The picture is drawn straight into the window, unless the window shows it
    // scaled (full screen at another resolution): then it is drawn at its own size
    // and enlarged into the window.
    direct_ = sdl && dw == w && dh == h;

    comparing_ = device_ || findQuiet_;
    shown_.clear();
    partial_ = false;
    moving_ = false;
    record(glm::ivec4(w, h, dw, dh));
    record(cameras.size());
    if (views_.size() < cameras.size()) views_.resize(cameras.size());
    stats_.cameras = (int)cameras.size();
    for (size_t i = 0; i < cameras.size(); ++i) buildView(*cameras[i], views_[i]);
    sendVisibility();
    const Mat4 pixels = glm::ortho(0.f, (float)w, 0.f, (float)h, -1.f, 1.f);
    for (auto& [order, list] : ui_.canvases()) {
        stats_.batches += (int)list.batches.size();
        stats_.quads += (int)list.quadCount();
        record(order);
        record(list, pixels, screen);
    }
    // Asked for or not, the request is used up by this frame.
    const bool redraw = platform().takeRedrawRequest();
    // Drawing in part needs the last frame still in the window, at this frame's size,
    // and every camera drawing straight into it.
    const bool inPart = device_ && direct_ && sdl->keepsBackBuffer() && !moving_ && !redraw &&
                        std::none_of(views_.begin(), views_.begin() + (long)cameras.size(), [](const View& v) { return v.lowRes; });
    if (inPart) damage_.reset(dw, dh);
    const Change changed = comparing_ && !moving_ && !redraw ? change(inPart) : Change::All;
    stats_.quiet = comparing_ && changed == Change::None;
    // Past half the window, cutting pieces costs more than it saves; below it, so may
    // the many pieces of many quads over each other.
    partial_ = inPart && changed == Change::Some && damage_.marked() * 2 <= damage_.cells();
    if (partial_) {
        damage_.seal();
        // A look at what the pieces would cost first, then the cut.
        for (bool look : {true, false}) {
            CutCost cost;
            size_t slot = 0;
            for (size_t i = 0; i < cameras.size(); ++i) cut(views_[i].quads, slot++, cost, look);
            for (auto& [order, list] : ui_.canvases()) cut(list, slot++, cost, look);
            partial_ = cost.piecesPay();
            if (!partial_) break;
        }
    }
    stats_.partial = partial_;
    platform().frameUnchanged = stats_.quiet && device_;
    // A frame with effects or 3D parts is never the one a later frame is compared with.
    if (moving_) lastShown_.clear();
    else if (!stats_.quiet) std::swap(shown_, lastShown_);

    if (device_ && !stats_.quiet) {
        GlDevice& d = *device_;
        d.beginFrame();
        d.window.w = dw;
        d.window.h = dh;
        if (!direct_) d.ensure(d.frame, w, h, true);
        depthUsed_ = false;
        // A first camera that paints the whole screen leaves nothing of the last frame.
        const Camera* first = cameras.empty() ? nullptr : cameras.front();
        if (!first || first->clearFlags != CameraClearFlags::SolidColor || !(first->pixelRect() == screen))
            clearView(screen, Color::black());
        for (size_t i = 0; i < cameras.size(); ++i) drawView(views_[i], i);
        GlDevice::Target& out = direct_ ? d.window : d.frame;
        d.bind(out, screen);
        size_t slot = cameras.size();
        for (auto& [order, list] : ui_.canvases()) d.drawQuads(toDraw(list, slot++), pixels, false);
        // The window's picture is gone once shown, so a frame to be read is copied now.
        if (keepFrames()) {
            kept_ = d.read(out);
            keptW_ = out.w;
            keptH_ = out.h;
        }
        if (!direct_ && sdl) {
            d.bind(d.window, {0, 0, (float)dw, (float)dh});
            d.clear({0, 0, (float)dw, (float)dh}, true, Color::black(), false);
            const Rect v = sdl->viewport();
            d.blit(d.frame, screen, &d.window, v, v.width != (float)w || v.height != (float)h);
        }
    }
    ui_.clear();
    Engine::current().drawn = {stats_.quiet ? 0 : stats_.drawCalls(), stats_.quiet ? 0 : stats_.quads, stats_.quiet,
                               stats_.partial};
}

bool RenderSystem::keepFrames() const { return keepFrames_ || Engine::current().options().keepFrames; }

std::vector<uint8_t> RenderSystem::readFrame(int& w, int& h) {
    w = keptW_;
    h = keptH_;
    return kept_;
}

namespace {
// A box filter: each target pixel is the mean of the source pixels it covers.
std::vector<unsigned char> shrink(const std::vector<unsigned char>& px, int w, int h, int tw, int th) {
    std::vector<unsigned char> out((size_t)tw * th * 4);
    for (int y = 0; y < th; ++y)
        for (int x = 0; x < tw; ++x) {
            const int x0 = x * w / tw, x1 = std::max(x0 + 1, (x + 1) * w / tw);
            const int y0 = y * h / th, y1 = std::max(y0 + 1, (y + 1) * h / th);
            for (int ch = 0; ch < 4; ++ch) {
                unsigned sum = 0;
                for (int sy = y0; sy < y1; ++sy)
                    for (int sx = x0; sx < x1; ++sx) sum += px[((size_t)sy * w + sx) * 4 + ch];
                out[((size_t)y * tw + x) * 4 + ch] = (unsigned char)(sum / (unsigned)((x1 - x0) * (y1 - y0)));
            }
        }
    return out;
}
}  // namespace

bool RenderSystem::saveScreenshot(const std::string& pngPath, IVec2 size) {
    int w, h;
    auto px = readFrame(w, h);
    if (px.empty()) {
        Log::error("Screenshot not written to " + pngPath + ": nothing has been drawn" +
                   (drawing() && !keepFrames() ? " (frames are not kept)" : ""));
        return false;
    }
    if (size.x > 0 && size.y > 0 && (size.x != w || size.y != h)) {
        px = shrink(px, w, h, size.x, size.y);
        w = size.x;
        h = size.y;
    }
    // The frame's alpha is a by-product of blending; a screenshot is opaque.
    for (size_t i = 3; i < px.size(); i += 4) px[i] = 255;
    if (!stbi_write_png(pngPath.c_str(), w, h, 4, px.data(), w * 4)) {
        Log::error("Screenshot not written to " + pngPath);
        return false;
    }
    return true;
}

bool saveScreenshot(const std::string& pngPath, IVec2 size) {
    Engine* e = Engine::currentOrNull();
    RenderSystem* r = e ? e->system<RenderSystem>() : nullptr;
    if (!r) {
        Log::error("Screenshot not written to " + pngPath + ": no renderer");
        return false;
    }
    return r->saveScreenshot(pngPath, size);
}

}  // namespace vx
