#pragma once
// The renderer as a system of the frame. Each frame it draws every enabled camera
// (by depth) with its screen effects, then the interface list, straight into the
// window; only a camera with screen effects or a reduced resolution draws into a
// picture of its own first, and only a window that shows the screen scaled gets a
// copy of the whole frame.
//
// A frame that would look just like the last one presented (the same cameras, quads,
// materials, textures and interface, no screen effect or 3D part, no window asking
// for a redraw) is a quiet frame: it is neither drawn nor presented. Where the window
// keeps its picture between frames, a frame where only some quads changed (moved,
// recoloured, come or gone in a batch) is drawn in part: only the cells of the window
// those quads covered or cover now are cleared and drawn again.
//
// Without a GL context (headless runs, tests) it is the null renderer: it still culls,
// sorts and batches, tells renderers when they become visible or invisible, and
// counts draw calls, but draws nothing.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/render/damage.h"
#include "engine/render/quad_list.h"
#include "engine/render/ui_draw.h"

namespace vx {

class Camera;
class GlDevice;
class ImageEffect;
class Renderer;

struct RenderStats {
    int cameras = 0;
    int visibleRenderers = 0;  // summed over cameras
    int quads = 0;
    int batches = 0;       // quad draw calls, world and interface
    int meshDraws = 0;
    int effectPasses = 0;
    bool quiet = false;  // the frame looked like the last one, so it was not drawn
    bool partial = false;  // only the window's cells that changed were drawn
    // What the frame shows, drawn or not.
    int drawCalls() const { return batches + meshDraws + effectPasses; }
};

class RenderSystem : public System {
public:
    // Draws with OpenGL when the platform has a window, else is the null renderer.
    // `programCache`: where the GL device keeps its linked programs (empty: nowhere).
    explicit RenderSystem(const std::filesystem::path& programCache = {});
    ~RenderSystem() override;

    void render() override;

    // The interface's drawing for this frame (see ui_draw.h).
    UiDrawList& ui() { return ui_; }
    const RenderStats& stats() const { return stats_; }
    bool drawing() const { return device_ != nullptr; }
    // Reading a frame back costs a full-screen copy, so frames are kept for the two
    // calls below only when asked for, here or with EngineOptions::keepFrames.
    void setKeepFrames(bool on) { keepFrames_ = on; }
    bool keepFrames() const;
    // The null renderer has nothing to save, so it tells quiet frames only when asked
    // (tests); it then keeps whole quad lists, as the drawing renderer does.
    void setFindQuietFrames(bool on) { findQuiet_ = on; }
    // Writes the last frame drawn as a PNG; false (with a log line) when nothing was kept.
    // Scaled down to `size` (averaging each pixel's share) when it is not zero.
    bool saveScreenshot(const std::string& pngPath, IVec2 size = {0, 0});
    // The last frame drawn, RGBA8, top row first; empty when none was kept.
    std::vector<uint8_t> readFrame(int& w, int& h);

    // What `cam` sees: its renderers' quads, sorted and batched, and its mesh renderers.
    // Marks them seen this frame and adds to the stats (tests look at the quads).
    void buildCamera(const Camera& cam, QuadList& quads, std::vector<const Renderer*>& meshes);

private:
    struct View;
    void buildView(Camera& cam, View& v);
    void drawView(const View& v, size_t slot);
    void sendVisibility();
    // `viewProj` and `vp`: how the list's quads reach the window.
    void record(const QuadList& q, const Mat4& viewProj, Rect vp);
    template <class T> void record(const T& value);
    enum class Change { None, Some, All };
    // What changed since the last frame drawn; with `cells`, the damage holds where
    // when it is Some.
    Change change(bool cells);
    // Cuts the list in `slot` (cameras first, then canvases, as recorded) to the
    // damage; with `look`, only sums what cutting would cost.
    void cut(const QuadList& q, size_t slot, CutCost& cost, bool look);
    // The list's quads as drawn this frame: all of them, or their pieces in the damage.
    const QuadList& toDraw(const QuadList& q, size_t slot) const { return partial_ ? cuts_[slot] : q; }
    // Clears `vp` of the window to `c`: all of it, or the damage in it.
    void clearView(Rect vp, Color c);

    std::unique_ptr<GlDevice> device_;
    UiDrawList ui_;
    RenderStats stats_;
    long frame_ = 0;
    bool direct_ = false;     // drawing into the window this frame
    bool depthUsed_ = false;  // the depth buffer cleared or written this frame
    bool keepFrames_ = false;
    bool findQuiet_ = false, comparing_ = false;
    bool moving_ = false;  // a screen effect or a 3D part: never a quiet frame
    bool partial_ = false;  // drawing only the damage this frame
    // What a frame shows: everything but the quads' corners byte for byte, and each
    // quad list's corners and batch spans, with where they land in the window.
    struct ShownList {
        Mat4 toWindow{1};
        Rect viewport;
        std::vector<Vertex> vertices;
        std::vector<std::pair<uint32_t, uint32_t>> spans;  // each batch's first quad and count
    };
    struct Shown {
        std::vector<unsigned char> bytes;
        std::vector<ShownList> lists;  // the first `count` are this frame's
        size_t count = 0;
        void clear() {
            bytes.clear();
            count = 0;
        }
    };
    Shown shown_, lastShown_;  // this frame and the last one drawn
    void markQuads(const ShownList& l, uint32_t first, uint32_t count);
    DamageGrid damage_;
    std::vector<QuadList> cuts_;  // the pieces of each list, in a frame drawn in part
    QuadList fill_;
    std::vector<uint8_t> kept_;
    int keptW_ = 0, keptH_ = 0;
    std::vector<Camera*> cameras_;
    std::vector<View> views_;  // one a camera, kept from frame to frame for their room
    struct Item;
    std::vector<Item> items_;
};

// The running engine's renderer writes its last frame (the `--screenshot` option).
bool saveScreenshot(const std::string& pngPath, IVec2 size = {0, 0});

}  // namespace vx
