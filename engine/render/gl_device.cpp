/*
 * Draws quad lists, meshes and full-screen image effects through OpenGL, with the same shader
 * bodies on ES 3.0 and desktop 3.3. beginFrame opens a frame; targets are sized by ensure, bound
 * and cleared, and drawQuads and drawMesh then turn materials into programs and send textures and
 * geometry to the driver on first use or after a change. Effect passes read one target and write
 * another, and blit copies pixels between targets or to the window. Linked programs are cached in
 * memory and, where the driver allows, on disk. A current GL context is needed from the
 * constructor through the destructor.
 */
#include "engine/render/gl_device.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <string_view>
#include <typeinfo>

#include "engine/core/log.h"
#include "engine/render/image_effects.h"
#include "engine/render/material.h"

namespace vx {

namespace {
unsigned generation = 0;  // of the live device; names of older ones are stale
bool alive = false;
bool desktopGl = false;

const char* kQuadVs = R"(
layout(location = 0) in vec3 a_pos;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
uniform mat4 u_mvp;
out vec2 v_uv;
out vec4 v_color;
void main() {
    v_uv = a_uv;
    v_color = a_color;
    gl_Position = u_mvp * vec4(a_pos, 1.0);
}
)";

// One fixed light from above and in front keeps the faces of a box apart.
const char* kMeshVs = R"(
layout(location = 0) in vec3 a_pos;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
uniform mat4 u_mvp;
uniform mat4 u_model;
out vec2 v_uv;
out vec4 v_color;
void main() {
    vec3 n = normalize(mat3(u_model) * a_normal);
    float light = 0.55 + 0.45 * max(dot(n, normalize(vec3(0.3, 0.8, -0.5))), 0.0);
    v_uv = a_uv;
    v_color = vec4(vec3(light), 1.0);
    gl_Position = u_mvp * vec4(a_pos, 1.0);
}
)";

// One triangle that covers the whole target, made from the vertex number alone. Vertices 0, 1 and
// 2 give p = (0,0), (2,0) and (0,2), so positions (-1,-1), (3,-1) and (-1,3); the part inside the
// target has v_uv running from 0 to 1.
const char* kEffectVs = R"(
out vec2 v_uv;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    v_uv = p;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* kFsHeader = R"(
precision highp float;
in vec2 v_uv;
in vec4 v_color;
out vec4 o_color;
uniform sampler2D u_tex;
)";

const char* kEffectHeader = R"(
precision highp float;
in vec2 v_uv;
out vec4 o_color;
uniform sampler2D u_tex;
uniform vec2 u_size;
uniform float u_time;
)";

// Ignores the vertex colour and any tint, so it may stand in for a material only where shading()
// has found both to be white.
const char* kCopyFs = "void main() { o_color = texture(u_tex, v_uv); }\n";

// The uniforms carry the names of the material's properties, because setMaterialUniforms looks
// them up by those names. Any shader name other than the theme's gets the plain tinted sprite.
std::string materialFragment(const std::string& shader) {
    if (shader == "Custom/Theme")
        return R"(
uniform vec4 _NewColor, _NewColor2;
void main() {
    vec4 t = texture(u_tex, v_uv);
    float l = dot(t.rgb, vec3(0.299, 0.587, 0.114));
    o_color = vec4(mix(_NewColor2.rgb, _NewColor.rgb, l) * v_color.rgb, t.a * v_color.a);
}
)";
    return R"(
uniform vec4 _Color;
void main() { o_color = texture(u_tex, v_uv) * v_color * _Color; }
)";
}

// GLSL wants #version ahead of all other code, so program() puts this before the shader text. It
// depends on desktopGl, which the constructor must set before the first program is built.
std::string version() { return desktopGl ? "#version 330 core\n" : "#version 300 es\n"; }

// Returns 0 after logging the driver's message. On success the caller owns the shader and deletes
// it.
unsigned compile(GLenum kind, const std::string& src, const std::string& what) {
    unsigned s = glCreateShader(kind);
    const char* p = src.c_str();
    glShaderSource(s, 1, &p, nullptr);
    glCompileShader(s);
    int okay = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &okay);
    if (!okay) {
        char log[2048] = {};
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        Log::error("Shader " + what + " did not compile: " + log);
        glDeleteShader(s);
        return 0;
    }
    return s;
}

// Neither filter uses mipmaps: textures get level 0 alone, and a mipmapping filter would make such
// a texture incomplete.
GLint filter(FilterMode f) { return f == FilterMode::Point ? GL_NEAREST : GL_LINEAR; }
GLint wrap(TextureWrapMode w) { return w == TextureWrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE; }

// The 64-bit FNV-1a hash. Its values go into files and file names, so they must be the same from
// run to run, which std::hash does not promise.
uint64_t fnv1a(std::string_view s) {
    uint64_t h = 14695981039346656037ull;
    for (unsigned char c : s) h = (h ^ c) * 1099511628211ull;
    return h;
}

// A kept program's file: what it was built from and by whom, then the driver's binary.
constexpr char kKeptMagic[4] = {'V', 'X', 'P', 'B'};
// 16 MiB. keepProgram stores no larger binary, and keptProgram turns down a larger file before
// allocating memory for it.
constexpr size_t kKeptMaxBytes = 16 << 20;
// Written and read as raw memory: 4 + 4 + 8 + 4 + 4 = 24 bytes, without padding. After it come
// driverBytes of the driver's description, then binaryBytes of program. If the layout changes,
// change kKeptMagic too, so that files already on disk are refused.
struct KeptHeader {
    char magic[4];
    uint32_t format;
    uint64_t sources;
    uint32_t driverBytes, binaryBytes;
};
}  // namespace

// A name the program does not use is remembered as -1, which the glUniform calls silently ignore.
// Callers can therefore set a uniform without asking whether the shader has it.
int GlDevice::Program::location(const std::string& name) {
    auto it = uniforms.find(name);
    if (it != uniforms.end()) return it->second;
    int loc = glGetUniformLocation(id, name.c_str());
    uniforms.emplace(name, loc);
    return loc;
}

GlDevice::GlDevice(std::filesystem::path programCache) {
    ++generation;
    alive = true;
    const char* v = (const char*)glGetString(GL_VERSION);
    const char* renderer = (const char*)glGetString(GL_RENDERER);
    const char* vendor = (const char*)glGetString(GL_VENDOR);
    // An ES context's version string begins with "OpenGL ES", nine characters; anything else is
    // taken for desktop. With no string at all the ES header is used.
    desktopGl = v && std::strncmp(v, "OpenGL ES", 9) != 0;
    Log::info(std::string("Renderer: ") + (v ? v : "?") + " on " + (renderer ? renderer : "?"));
#if !defined(__EMSCRIPTEN__)
    // WebGL has no program binaries; neither has a driver that offers no binary format
    // (an older desktop one may not even know the question, and leaves an error).
    GLint formats = 0;
    glGetIntegerv(GL_NUM_PROGRAM_BINARY_FORMATS, &formats);
    while (glGetError() != GL_NO_ERROR) {
    }
    if (formats > 0 && !programCache.empty()) {
        programCache_ = std::move(programCache);
        // Stored in each kept file and compared on loading. A driver update that changes the
        // version string thus makes the old binaries unusable, and they are compiled afresh.
        driver_ = std::string(vendor ? vendor : "?") + "|" + (renderer ? renderer : "?") + "|" + (v ? v : "?");
    }
#endif

    glGenVertexArrays(1, &quadVao_);
    // Has no attributes: effectPass makes its vertices from gl_VertexID, but a desktop core
    // context still refuses to draw without a vertex array bound.
    glGenVertexArrays(1, &emptyVao_);
    glGenBuffers(1, &quadVbo_);
    glGenBuffers(1, &quadIbo_);
    glBindVertexArray(quadVao_);
    glBindBuffer(GL_ARRAY_BUFFER, quadVbo_);
    // The element buffer binding belongs to the vertex array, so drawQuads gets it back by binding
    // quadVao_. The GL_ARRAY_BUFFER binding does not, which is why drawQuads binds that one again.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, quadIbo_);
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glEnableVertexAttribArray(2);
    glBindVertexArray(0);

    white_ = std::make_unique<Texture2D>(1, 1);
    white_->SetPixel(0, 0, Color::white());
    white_->name = "white";

    // Only the default sprite program is built here, to learn that the driver takes our
    // shaders at all; the others are built on first use. Each program costs the driver
    // its own compile and memory, and the menu needs two of the six.
    ok_ = materialProgram(*Material::defaultMaterial(), false) != nullptr;
    if (!ok_) Log::error("Renderer: shaders failed; nothing will be drawn");
}

GlDevice::~GlDevice() {
    for (Target* t : {&frame, &scene, &ping[0], &ping[1]}) destroy(*t);
    for (auto& [_, p] : programs_) glDeleteProgram(p.id);
    // Must come before alive is cleared, since release deletes nothing once no device is live.
    // Textures and meshes that outlive the device then merely forget their names.
    release(white_->gpu);
    glDeleteBuffers(1, &quadVbo_);
    glDeleteBuffers(1, &quadIbo_);
    glDeleteVertexArrays(1, &quadVao_);
    glDeleteVertexArrays(1, &emptyVao_);
    alive = false;
}

// A name from an earlier device is forgotten, not deleted: the live device may have given the same
// number to another texture, which would be deleted in its place.
void GlDevice::release(GpuTexture& t) {
    if (alive && t.generation == generation && t.name) glDeleteTextures(1, &t.name);
    t = {};
}

void GlDevice::release(GpuMesh& m) {
    if (alive && m.generation == generation && m.vao) {
        glDeleteVertexArrays(1, &m.vao);
        glDeleteBuffers(1, &m.vbo);
        glDeleteBuffers(1, &m.ibo);
    }
    m = {};
}

// A program that fails stays in programs_ with id 0, so it is tried and logged once and later
// calls return null at once. Callers keep the returned pointer, so programs_ must not move its
// entries as it grows.
GlDevice::Program* GlDevice::program(const std::string& key, const char* vs, const std::string& fs) {
    auto it = programs_.find(key);
    if (it != programs_.end()) return it->second.id ? &it->second : nullptr;
    Program& p = programs_[key];
    const std::string vsSource = version() + vs, fsSource = version() + fs;
    // The zero byte marks where one source ends, so moving text from the end of one to the start
    // of the other changes the hash.
    const uint64_t sources = fnv1a(vsSource + '\0' + fsSource);
    std::filesystem::path kept;
    if (!programCache_.empty()) {
        char name[32];
        // Keys such as "quad:Custom/Theme" hold characters that file names cannot, hence the hash.
        // As the sources are not part of the name, an edited shader replaces its old file instead
        // of adding another.
        std::snprintf(name, sizeof name, "%016llx.bin", (unsigned long long)fnv1a(key));
        kept = programCache_ / name;
        p.id = keptProgram(kept, sources);
    }
    if (!p.id) {
        unsigned v = compile(GL_VERTEX_SHADER, vsSource, key);
        unsigned f = compile(GL_FRAGMENT_SHADER, fsSource, key);
        if (v && f) {
            p.id = glCreateProgram();
            glAttachShader(p.id, v);
            glAttachShader(p.id, f);
#if !defined(__EMSCRIPTEN__)
            // The hint takes effect at the next link, so it has to be set before glLinkProgram.
            if (!kept.empty()) glProgramParameteri(p.id, GL_PROGRAM_BINARY_RETRIEVABLE_HINT, GL_TRUE);
#endif
            glLinkProgram(p.id);
            int okay = 0;
            glGetProgramiv(p.id, GL_LINK_STATUS, &okay);
            if (!okay) {
                char log[2048] = {};
                glGetProgramInfoLog(p.id, sizeof log, nullptr, log);
                Log::error("Shader " + key + " did not link: " + log);
                glDeleteProgram(p.id);
                p.id = 0;
            } else if (!kept.empty()) {
                keepProgram(p.id, kept, sources);
            }
        }
        // Shaders attached to a program are only marked here; the driver frees them when the
        // program goes.
        if (v) glDeleteShader(v);
        if (f) glDeleteShader(f);
    }
    if (!p.id) return nullptr;
    glUseProgram(p.id);
    // A sampler's unit is kept by the program, so once is enough. bindTexture and effectPass both
    // bind to unit 0 to match.
    glUniform1i(p.location("u_tex"), 0);
    return &p;
}

// Anything amiss (another driver, other sources, a file cut short or spoilt) only
// means the program is compiled again; the driver checks the binary itself too.
unsigned GlDevice::keptProgram(const std::filesystem::path& file, uint64_t sources) {
#if defined(__EMSCRIPTEN__)
    (void)file, (void)sources;
    return 0;
#else
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    if (!in) return 0;
    const std::streamoff size = in.tellg();
    // The lower bound makes sure there is a whole header to copy out; it also catches a size of -1
    // from a failed tellg.
    if (size < (std::streamoff)sizeof(KeptHeader) || size > (std::streamoff)kKeptMaxBytes) return 0;
    std::vector<char> bytes((size_t)size);
    in.seekg(0);
    if (!in.read(bytes.data(), size)) return 0;
    KeptHeader h;
    std::memcpy(&h, bytes.data(), sizeof h);
    // The order matters: the comparison with driver_ reads driverBytes from the buffer, so it
    // comes after the checks that tie that length to driver_ and the sum of the parts to the
    // file's size.
    if (std::memcmp(h.magic, kKeptMagic, 4) != 0 || h.sources != sources || h.driverBytes != driver_.size() ||
        sizeof h + (size_t)h.driverBytes + h.binaryBytes != bytes.size() ||
        driver_.compare(0, std::string::npos, bytes.data() + sizeof h, h.driverBytes) != 0)
        return 0;
    const unsigned id = glCreateProgram();
    glProgramBinary(id, h.format, bytes.data() + sizeof h + h.driverBytes, (GLsizei)h.binaryBytes);
    int okay = 0;
    glGetProgramiv(id, GL_LINK_STATUS, &okay);
    if (okay) return id;
    glDeleteProgram(id);
    // A binary format the driver rejects leaves a GL error, which would otherwise be blamed on
    // some later call.
    while (glGetError() != GL_NO_ERROR) {
    }
    return 0;
#endif
}

// Failures are not reported: without the file, the next run compiles the program again.
void GlDevice::keepProgram(unsigned id, const std::filesystem::path& file, uint64_t sources) {
#if defined(__EMSCRIPTEN__)
    (void)id, (void)file, (void)sources;
#else
    GLint size = 0;
    glGetProgramiv(id, GL_PROGRAM_BINARY_LENGTH, &size);
    if (size <= 0 || (size_t)size > kKeptMaxBytes) return;
    std::vector<char> binary((size_t)size);
    GLenum format = 0;
    GLsizei got = 0;
    glGetProgramBinary(id, size, &got, &format, binary.data());
    if (got <= 0) return;
    KeptHeader h;
    std::memcpy(h.magic, kKeptMagic, 4);
    h.format = format;
    h.sources = sources;
    h.driverBytes = (uint32_t)driver_.size();
    h.binaryBytes = (uint32_t)got;
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    // Written aside and renamed over the old one: a run cut short never leaves half a file.
    std::filesystem::path part = file;
    part += ".part";
    {
        // The braces close the stream before the rename below, as some systems will not rename a
        // file that is still open.
        std::ofstream out(part, std::ios::binary | std::ios::trunc);
        out.write((const char*)&h, sizeof h);
        out.write(driver_.data(), (std::streamsize)driver_.size());
        out.write(binary.data(), got);
        if (!out) {
            out.close();
            std::filesystem::remove(part, ec);
            return;
        }
    }
    std::filesystem::rename(part, file, ec);
    if (ec) std::filesystem::remove(part, ec);
#endif
}

// Saves building the key and source strings for each batch. Quads and meshes have separate maps
// because one shader name gives a different program for each. A null result is remembered as well.
GlDevice::Program* GlDevice::materialProgram(const Material& m, bool mesh) {
    auto& known = mesh ? meshPrograms_ : quadPrograms_;
    auto it = known.find(m.shader());
    if (it != known.end()) return it->second;
    Program* p = program((mesh ? "mesh:" : "quad:") + m.shader(), mesh ? kMeshVs : kQuadVs,
                         kFsHeader + materialFragment(m.shader()));
    known.emplace(m.shader(), p);
    return p;
}

GlDevice::Program* GlDevice::copyProgram() {
    // Looked up once: the key and sources are strings, and this is asked every frame.
    if (!copyProgram_) copyProgram_ = program("quad:copy", kQuadVs, kFsHeader + std::string(kCopyFs));
    return copyProgram_;
}

// Uploads in full when the texture has no name from this device, and rewrites the pixels in place
// when its version has moved on. The second path keeps the storage already allocated, so it relies
// on the size being unchanged.
void GlDevice::bindTexture(const Texture2D* t, bool repeat) {
    if (!t) t = white_.get();
    GpuTexture& g = t->gpu;
    glActiveTexture(GL_TEXTURE0);
    if (g.generation != generation || !g.name) {
        g = {};
        glGenTextures(1, &g.name);
        g.generation = generation;
        glBindTexture(GL_TEXTURE_2D, g.name);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t->width(), t->height(), 0, GL_RGBA, GL_UNSIGNED_BYTE, t->rgba().data());
        g.version = t->version();
    } else {
        glBindTexture(GL_TEXTURE_2D, g.name);
        if (g.version != t->version()) {
            glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, t->width(), t->height(), GL_RGBA, GL_UNSIGNED_BYTE, t->rgba().data());
            g.version = t->version();
        }
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter(t->filterMode));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter(t->filterMode));
    // Set at each bind, since GL keeps wrapping with the texture and one batch may repeat a
    // texture that the next one clamps.
    const TextureWrapMode w = repeat ? TextureWrapMode::Repeat : t->wrapMode;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap(w));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap(w));
}

void GlDevice::setMaterialUniforms(Program& p, const Material& m, const Mat4& mvp) {
    glUseProgram(p.id);
    glUniformMatrix4fv(p.location("u_mvp"), 1, GL_FALSE, &mvp[0][0]);
    for (auto& [name, _] : m.shaderProperties()) {
        Color c = m.GetColor(name);
        glUniform4f(p.location(name), c.r, c.g, c.b, c.a);
    }
}

void GlDevice::destroy(Target& t) {
    if (t.fbo) glDeleteFramebuffers(1, &t.fbo);
    if (t.color) glDeleteTextures(1, &t.color);
    if (t.depth) glDeleteRenderbuffers(1, &t.depth);
    t = {};
}

// Rebuilds when the size or the need for depth differs, and the old contents are lost. A rebuild
// leaves the new framebuffer bound while the early return binds nothing, so callers must bind the
// target themselves.
void GlDevice::ensure(Target& t, int w, int h, bool depth) {
    if (t.fbo && t.w == w && t.h == h && (t.depth != 0) == depth) return;
    destroy(t);
    t.w = w;
    t.h = h;
    glGenTextures(1, &t.color);
    glBindTexture(GL_TEXTURE_2D, t.color);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenFramebuffers(1, &t.fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.color, 0);
    if (depth) {
        glGenRenderbuffers(1, &t.depth);
        glBindRenderbuffer(GL_RENDERBUFFER, t.depth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, t.depth);
    }
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        Log::error("Renderer: a " + std::to_string(w) + "x" + std::to_string(h) + " target is incomplete");
}

void GlDevice::bind(const Target& t, Rect vp) {
    glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
    glViewport((int)vp.x, (int)vp.y, (int)vp.width, (int)vp.height);
}

// glClear ignores the viewport but obeys the scissor, so the scissor confines it to vp. It also
// obeys the depth mask, which drawQuads leaves off; without turning it on, depth would not be
// cleared. Alpha becomes 1 whatever c holds.
void GlDevice::clear(Rect vp, bool color, Color c, bool depth) {
    if (!color && !depth) return;
    glEnable(GL_SCISSOR_TEST);
    glScissor((int)vp.x, (int)vp.y, (int)vp.width, (int)vp.height);
    glClearColor(c.r, c.g, c.b, 1);
    glDepthMask(GL_TRUE);
    glClear((color ? GL_COLOR_BUFFER_BIT : 0) | (depth ? GL_DEPTH_BUFFER_BIT : 0));
    glDisable(GL_SCISSOR_TEST);
}

// Call before the frame's first drawQuads: it sends the vertex store back to its start, and
// without it the store would keep filling and growing.
void GlDevice::beginFrame() {
    drawCalls = 0;
    quadVboUsed_ = 0;
}

void GlDevice::drawQuads(const QuadList& quads, const Mat4& viewProj, bool depthTest) {
    if (quads.batches.empty()) return;
    const size_t quadsN = quads.quadCount();
    glBindVertexArray(quadVao_);
    glBindBuffer(GL_ARRAY_BUFFER, quadVbo_);
    // One store for the frame's quads, each list after the last; it grows when a frame
    // needs more (draws already made keep the old store's contents).
    const size_t bytes = quads.vertices.size() * sizeof(Vertex);
    // With a capacity of 1000 bytes, 900 used and 300 to add, the store is replaced by one of 2000
    // and this list starts at 0.
    if (quadVboUsed_ + bytes > quadVboCapacity_) {
        quadVboCapacity_ = std::max(quadVboCapacity_ * 2, bytes);
        quadVboUsed_ = 0;
        glBufferData(GL_ARRAY_BUFFER, (GLsizeiptr)quadVboCapacity_, nullptr, GL_DYNAMIC_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, (GLintptr)quadVboUsed_, (GLsizeiptr)bytes, quads.vertices.data());
    const size_t base = quadVboUsed_;
    // Indices count from 0 in each list, so the list's place in the store goes into the attribute
    // offsets, which must be set again for each list.
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), (void*)(base + offsetof(Vertex, pos)));
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), (void*)(base + offsetof(Vertex, uv)));
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex), (void*)(base + offsetof(Vertex, color)));
    quadVboUsed_ += bytes;
    if (quadsN > quadIboCapacity_) {
        quadIboCapacity_ = quadsN * 2;
        std::vector<uint32_t> idx(quadIboCapacity_ * 6);
        // Quad q uses vertices 4q to 4q+3 as two triangles; quad 1 gives 4,5,6 and 4,6,7. The
        // pattern does not depend on the list, so the buffer is refilled only when it is too
        // short.
        for (uint32_t q = 0; q < quadIboCapacity_; ++q) {
            const uint32_t b = q * 4, o = q * 6;
            idx[o] = b, idx[o + 1] = b + 1, idx[o + 2] = b + 2, idx[o + 3] = b, idx[o + 4] = b + 2, idx[o + 5] = b + 3;
        }
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, (GLsizeiptr)(idx.size() * 4), idx.data(), GL_STATIC_DRAW);
    }
    // Alpha has its own factors so that an opaque target stays opaque: drawing alpha 0.5 over 1
    // gives 0.5 + 1 × 0.5 = 1, where the colour factors would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    if (depthTest) glEnable(GL_DEPTH_TEST);
    else glDisable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // Quads are hidden by nearer depth but write none, so the clear corners of a sprite do not
    // block what is drawn later. Among quads, the order of the batches decides.
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    for (const QuadBatch& b : quads.batches) {
        const Material& m = b.material ? *b.material : *Material::defaultMaterial();
        const Texture2D* t = b.texture ? b.texture : m.mainTexture.get();
        const Shading how = shading(m, t ? *t : *white_, quads, b);
        Program* p = how.copy ? copyProgram() : materialProgram(how.plain ? *Material::defaultMaterial() : m, false);
        if (!p) continue;
        if (how.plain || how.copy) {
            glUseProgram(p->id);
            glUniformMatrix4fv(p->location("u_mvp"), 1, GL_FALSE, &viewProj[0][0]);
            // The default program may still hold the tint of an earlier batch, so white has to be
            // set explicitly.
            if (!how.copy) glUniform4f(p->location("_Color"), 1, 1, 1, 1);
        } else {
            setMaterialUniforms(*p, m, viewProj);
        }
        if (how.blend) glEnable(GL_BLEND);
        else glDisable(GL_BLEND);
        bindTexture(t, b.repeat);
        if (b.clipped) {
            glEnable(GL_SCISSOR_TEST);
            // Negative sizes become 0, because glScissor rejects them with an error and would
            // leave the previous box in force.
            glScissor((int)std::floor(b.clip.x), (int)std::floor(b.clip.y), (int)std::ceil(std::max(0.f, b.clip.width)),
                      (int)std::ceil(std::max(0.f, b.clip.height)));
        }
        // The last argument is a byte offset: six indices of four bytes for each quad, so a batch
        // starting at quad 3 begins at byte 72.
        glDrawElements(GL_TRIANGLES, (GLsizei)(b.quadCount * 6), GL_UNSIGNED_INT, (void*)(uintptr_t)(b.firstQuad * 6 * 4));
        if (b.clipped) glDisable(GL_SCISSOR_TEST);
        ++drawCalls;
    }
    glBindVertexArray(0);
}

// The software rasteriser shades every pixel of every quad, so cheaper ways of
// drawing a batch are taken where they come out the same to the bit: no blending
// where everything in it is opaque; the default sprite program in white for the
// theme in white on black over a grey texture (whose luminance is the grey itself);
// and the bare texture for an opaque batch where every colour it would be multiplied
// by is white. Opaque only: each program and blending the rasteriser meets is a pixel
// shader it builds, so the big opaque walls and floors are where it pays; small
// blended sprites keep the program they share with the rest.
GlDevice::Shading GlDevice::shading(const Material& m, const Texture2D& t, const QuadList& quads, const QuadBatch& b) {
    bool vertexOpaque = true, vertexWhite = true;
    const size_t end = std::min<size_t>((size_t)(b.firstQuad + b.quadCount) * 4, quads.vertices.size());
    // Stops at the first vertex that is not opaque. vertexWhite is then unfinished, but copy also
    // requires blend to be false, which needs vertexOpaque.
    for (size_t i = (size_t)b.firstQuad * 4; i < end && vertexOpaque; ++i) {
        vertexOpaque = (quads.vertices[i].color >> 24) == 255;
        vertexWhite = vertexWhite && quads.vertices[i].color == 0xffffffffu;
    }
    // Compared exactly, since a colour merely close to white or black could change the resulting
    // pixels.
    const auto is = [](Color c, float rgb) { return c.r == rgb && c.g == rgb && c.b == rgb; };
    Shading s;
    if (m.shader() == "Custom/Theme") {
        s.plain = t.grey() && is(m.GetColor("_NewColor"), 1) && is(m.GetColor("_NewColor2"), 0);
        s.blend = !(vertexOpaque && t.opaque());
        s.copy = s.plain && vertexWhite && !s.blend;
    } else {
        const Color c = m.GetColor("_Color");
        s.blend = !(vertexOpaque && t.opaque() && c.a >= 1);
        // The tint's alpha needs no test here: below 1 it has already set blend.
        s.copy = vertexWhite && is(c, 1) && !s.blend;
    }
    return s;
}

void GlDevice::upload(const Mesh& mesh) {
    GpuMesh& g = mesh.gpu;
    if (g.generation == generation && g.vao && g.version == mesh.version()) return;
    // Nothing is reused, as a new version may have other vertex and index counts.
    release(g);
    std::vector<float> data;
    data.reserve(mesh.vertices.size() * 8);
    for (size_t i = 0; i < mesh.vertices.size(); ++i) {
        const Vec3 p = mesh.vertices[i];
        // Meshes may come with fewer normals or texture coordinates than vertices; the rest get a
        // normal along -z and coordinates of zero.
        const Vec3 n = i < mesh.normals.size() ? mesh.normals[i] : Vec3(0, 0, -1);
        const Vec2 t = i < mesh.uv.size() ? mesh.uv[i] : Vec2(0);
        data.insert(data.end(), {p.x, p.y, p.z, n.x, n.y, n.z, t.x, t.y});
    }
    std::vector<uint32_t> idx;
    // Submeshes lie one after another in a single buffer. An index past the last vertex becomes 0
    // instead of being dropped, so each submesh keeps its length and the offsets drawMesh works
    // out still hold.
    for (auto& s : mesh.submeshes)
        for (uint32_t i : s) idx.push_back(i < mesh.vertices.size() ? i : 0);
    glGenVertexArrays(1, &g.vao);
    glGenBuffers(1, &g.vbo);
    glGenBuffers(1, &g.ibo);
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBufferData(GL_ARRAY_BUFFER, (GLsizeiptr)(data.size() * 4), data.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, (GLsizeiptr)(idx.size() * 4), idx.data(), GL_STATIC_DRAW);
    for (int a = 0; a < 3; ++a) glEnableVertexAttribArray(a);
    // Eight floats make 32 bytes a vertex: position at 0, normal at 12, texture coordinates at 24.
    // The locations match those in kMeshVs.
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 32, (void*)0);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 32, (void*)12);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, 32, (void*)24);
    glBindVertexArray(0);
    g.generation = generation;
    g.version = mesh.version();
}

void GlDevice::drawMesh(const Mesh& mesh, size_t submesh, const Material& m, const Mat4& model, const Mat4& viewProj) {
    if (mesh.submeshes.empty()) return;
    // A number past the end draws the last submesh.
    submesh = std::min(submesh, mesh.submeshes.size() - 1);
    Program* p = materialProgram(m, true);
    if (!p) return;
    upload(mesh);
    size_t first = 0;
    // Sums the indices ahead of this submesh, in the order upload laid them out. After submeshes
    // of 36 and 12 indices the third starts at index 48, byte 192.
    for (size_t i = 0; i < submesh; ++i) first += mesh.submeshes[i].size();
    setMaterialUniforms(*p, m, viewProj * model);
    glUniformMatrix4fv(p->location("u_model"), 1, GL_FALSE, &model[0][0]);
    bindTexture(m.mainTexture.get());
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glEnable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(mesh.gpu.vao);
    glDrawElements(GL_TRIANGLES, (GLsizei)mesh.submeshes[submesh].size(), GL_UNSIGNED_INT, (void*)(uintptr_t)(first * 4));
    glBindVertexArray(0);
    ++drawCalls;
}

namespace {
// Lets an effect set its uniforms by name without touching GL. The values go to the program in
// use, so effectPass selects it before calling uniforms().
struct GlUniforms : EffectUniforms {
    std::function<int(const char*)> loc;
    void set(const char* n, float v) override { glUniform1f(loc(n), v); }
    void set(const char* n, Vec2 v) override { glUniform2f(loc(n), v.x, v.y); }
};
}  // namespace

// Programs are keyed by the effect's class, so its objects share the shader text seen first; what
// varies between them has to go through uniforms. src and dst must be different targets, as
// sampling a texture while drawing into it is undefined.
void GlDevice::effectPass(const ImageEffect& e, const Target& src, const Target& dst, float time) {
    const char* fs = e.fragmentShader();
    Program* p = program("fx:" + std::string(typeid(e).name()), kEffectVs, kEffectHeader + std::string(fs));
    if (!p) return;
    bind(dst, {0, 0, (float)dst.w, (float)dst.h});
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glUseProgram(p->id);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, src.color);
    glUniform2f(p->location("u_size"), (float)src.w, (float)src.h);
    glUniform1f(p->location("u_time"), time);
    GlUniforms u;
    u.loc = [p](const char* n) { return p->location(n); };
    e.uniforms(u);
    glBindVertexArray(emptyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    ++drawCalls;
}

// A null dst means the window. The scissor would cut the copy, so it is turned off first.
// Afterwards the window's framebuffer is bound, and drawing into a target again needs a new bind.
void GlDevice::blit(const Target& src, Rect s, const Target* dst, Rect r, bool smooth) {
    glDisable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, src.fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, dst ? dst->fbo : 0);
    glBlitFramebuffer((int)s.x, (int)s.y, (int)(s.x + s.width), (int)(s.y + s.height), (int)r.x, (int)r.y,
                      (int)(r.x + r.width), (int)(r.y + r.height), GL_COLOR_BUFFER_BIT, smooth ? GL_LINEAR : GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Returns RGBA rows from top to bottom. glReadPixels waits until the drawing asked for so far is
// finished, so this is costly in the middle of a frame.
std::vector<uint8_t> GlDevice::read(const Target& t) {
    std::vector<uint8_t> px((size_t)t.w * t.h * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, t.fbo);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, t.w, t.h, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    const size_t row = (size_t)t.w * 4;
    std::vector<uint8_t> tmp(row);
    // GL gives the bottom row first, so rows are swapped from both ends inwards. With a height of
    // 5, rows 0 and 4 and rows 1 and 3 trade places and row 2 stays.
    for (int y = 0; y < t.h / 2; ++y) {
        uint8_t* a = &px[(size_t)y * row];
        uint8_t* b = &px[(size_t)(t.h - 1 - y) * row];
        std::memcpy(tmp.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, tmp.data(), row);
    }
    return px;
}

}  // namespace vx
