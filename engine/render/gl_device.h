#pragma once
// The OpenGL ES 3.0 side of the renderer: programs, uploads, targets and draws.
// Made only when a GL context is current (the SDL platform); headless runs have none.
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/mesh.h"
#include "engine/render/quad_list.h"
#include "engine/render/texture.h"

namespace vx {

class ImageEffect;
class Material;

class GlDevice {
public:
    struct Target {
        unsigned fbo = 0, color = 0, depth = 0;
        int w = 0, h = 0;
    };

    // `programCache`: a folder where linked programs are kept between runs (the
    // driver's own binaries), so a later start need not compile them; empty keeps none.
    explicit GlDevice(std::filesystem::path programCache = {});
    ~GlDevice();
    GlDevice(const GlDevice&) = delete;
    GlDevice& operator=(const GlDevice&) = delete;
    // False when the shaders would not build; the renderer then draws nothing.
    bool ok() const { return ok_; }

    // Frees a texture's or mesh's GPU copy, when it belongs to the live device.
    static void release(GpuTexture& t);
    static void release(GpuMesh& m);

    // Resizes `t` (with a depth buffer when asked), keeping it when the size is right.
    void ensure(Target& t, int w, int h, bool depth);
    void bind(const Target& t, Rect viewport);
    void clear(Rect viewport, bool color, Color c, bool depth);
    // Starts a frame: the quad vertex store is filled from its start again.
    void beginFrame();
    void drawQuads(const QuadList& quads, const Mat4& viewProj, bool depthTest);
    void drawMesh(const Mesh& mesh, size_t submesh, const Material& m, const Mat4& model, const Mat4& viewProj);
    void effectPass(const ImageEffect& e, const Target& src, const Target& dst, float time);
    // Copies `srcRect` of `src` over `dstRect` of `dst` (null: the window), smoothed or not.
    void blit(const Target& src, Rect srcRect, const Target* dst, Rect dstRect, bool smooth);
    // The target's pixels, top row first, RGBA8.
    std::vector<uint8_t> read(const Target& t);

    int drawCalls = 0;  // since the frame began
    // The window (its size set by the renderer); the frame when the window shows it
    // scaled; a camera's own picture (for effects and the low resolution) and two for
    // chaining effect passes. Freed with the device.
    Target window, frame, scene, ping[2];

private:
    struct Program {
        unsigned id = 0;
        std::unordered_map<std::string, int> uniforms;
        int location(const std::string& name);
    };
    Program* program(const std::string& key, const char* vs, const std::string& fs);
    // A program kept from an earlier run for these sources on this driver; 0 when none.
    unsigned keptProgram(const std::filesystem::path& file, uint64_t sources);
    void keepProgram(unsigned id, const std::filesystem::path& file, uint64_t sources);
    Program* materialProgram(const Material& m, bool mesh);
    Program* copyProgram();  // the bare texture, for batches in white everywhere
    struct Shading {
        bool blend = true;
        bool plain = false;  // drawn with the default sprite program in white
        bool copy = false;   // white everywhere: the texture as it is, with nothing multiplied
    };
    Shading shading(const Material& m, const Texture2D& t, const QuadList& quads, const QuadBatch& b);
    std::unordered_map<std::string, Program*> quadPrograms_, meshPrograms_;  // by shader
    Program* copyProgram_ = nullptr;
    void bindTexture(const Texture2D* t, bool repeat = false);
    void setMaterialUniforms(Program& p, const Material& m, const Mat4& mvp);
    void upload(const Mesh& mesh);
    static void destroy(Target& t);

    bool ok_ = false;
    std::filesystem::path programCache_;  // empty when programs are not kept
    std::string driver_;                   // vendor, renderer and version: whose binaries they are
    std::map<std::string, Program> programs_;
    unsigned quadVao_ = 0, quadVbo_ = 0, quadIbo_ = 0, emptyVao_ = 0;
    size_t quadIboCapacity_ = 0, quadVboCapacity_ = 0, quadVboUsed_ = 0;
    std::unique_ptr<Texture2D> white_;
};

}  // namespace vx
