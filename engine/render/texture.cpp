/*
 * Holds RGBA8 pixels in memory, fills them from code or a PNG, and tracks changes by a version
 * number. Writing pixels leaves the version alone; Apply raises it, and the cached opaque and grey
 * answers are worked out again only then. Callers therefore write first, then call Apply once.
 */
#include "engine/render/texture.h"

#include <stb_image.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <fstream>

#include "engine/core/log.h"
#include "engine/render/asset_cache.h"
#include "engine/render/gl_device.h"

namespace vx {

namespace {
// Atomic, so textures made on different threads still get different ids.
std::atomic<uint32_t> nextId{1};

// Clamps, then rounds to nearest: 0.5 becomes 127.5 and so 128.
uint8_t toByte(float v) { return (uint8_t)std::lround(clamp01(v) * 255.f); }
}  // namespace

// Nullopt means the file did not open; an empty file gives an empty list.
std::optional<std::vector<unsigned char>> readFileBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    return std::vector<unsigned char>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// At least one pixel must exist, since GetPixel clamps to 0..w_-1 and 0..h_-1 and then reads.
Texture2D::Texture2D(int width, int height) : w_(std::max(1, width)), h_(std::max(1, height)), id_(nextId++) {
    if (width < 1 || height < 1)
        Log::warning("Texture2D: size " + std::to_string(width) + "x" + std::to_string(height) + " raised to at least 1x1");
    px_.assign((size_t)w_ * h_ * 4, 0);
}

Texture2D::~Texture2D() { GlDevice::release(gpu); }

// A file that does not open gives null without a log line; only a failed decode is logged.
std::shared_ptr<Texture2D> Texture2D::readPng(const std::filesystem::path& file) {
    auto bytes = readFileBytes(file);
    if (!bytes) return nullptr;
    const std::string name = file.stem().string();
    int w = 0, h = 0, n = 0;
    // The final 4 asks for RGBA whatever the file holds, which the row copy below relies on; n
    // receives the file's own channel count.
    unsigned char* data = stbi_load_from_memory(bytes->data(), (int)bytes->size(), &w, &h, &n, 4);
    if (!data) {
        Log::warning("Texture2D: cannot decode \"" + name + "\": " + (stbi_failure_reason() ? stbi_failure_reason() : "unknown"));
        return nullptr;
    }
    auto t = std::make_shared<Texture2D>(w, h);
    t->name = name;
    t->filterMode = FilterMode::Bilinear;
    // PNG rows run top to bottom; ours run bottom to top.
    const size_t row = (size_t)w * 4;
    for (int y = 0; y < h; ++y) std::memcpy(&t->px_[(size_t)y * row], data + (size_t)(h - 1 - y) * row, row);
    stbi_image_free(data);
    return t;
}

std::shared_ptr<Texture2D> Texture2D::Load(const std::string& path) {
    static AssetCache<Texture2D> cache;
    return cache.load(path, {".png"}, [](const std::filesystem::path& file) { return readPng(file); });
}

const Texture2D::Analysis& Texture2D::analysis() const {
    // version_ starts at 1 and the cached version at 0, so the first call always scans.
    if (analysis_.version == version_) return analysis_;
    bool opaque = true, grey = true;
    // Stops early once both answers are false.
    for (size_t i = 0; i < px_.size() && (opaque || grey); i += 4) {
        opaque = opaque && px_[i + 3] == 255;
        grey = grey && px_[i] == px_[i + 1] && px_[i] == px_[i + 2];
    }
    analysis_ = {version_, opaque, grey};
    return analysis_;
}

Color Texture2D::GetPixel(int x, int y) const {
    x = std::clamp(x, 0, w_ - 1);
    y = std::clamp(y, 0, h_ - 1);
    // Four bytes a pixel, row by row: in a texture 4 wide, pixel (1, 2) starts at byte (2 * 4 + 1)
    // * 4 = 36. The cast keeps the product out of int range limits.
    const uint8_t* p = &px_[((size_t)y * w_ + x) * 4];
    return {p[0] / 255.f, p[1] / 255.f, p[2] / 255.f, p[3] / 255.f};
}

void Texture2D::SetPixel(int x, int y, Color c) {
    if (x < 0 || y < 0 || x >= w_ || y >= h_) return;
    uint8_t* p = &px_[((size_t)y * w_ + x) * 4];
    p[0] = toByte(c.r);
    p[1] = toByte(c.g);
    p[2] = toByte(c.b);
    p[3] = toByte(c.a);
}

std::vector<Color> Texture2D::GetPixels() const {
    std::vector<Color> out((size_t)w_ * h_);
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x) out[(size_t)y * w_ + x] = GetPixel(x, y);
    return out;
}

void Texture2D::SetPixels(const std::vector<Color>& pixels) {
    // The loop below indexes the list by texture size, so a shorter list would be read past its
    // end.
    if (pixels.size() != (size_t)w_ * h_) {
        Log::warning("Texture2D.SetPixels: " + std::to_string(pixels.size()) + " pixels for a " + std::to_string(w_) +
                     "x" + std::to_string(h_) + " texture; nothing changed");
        return;
    }
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x) SetPixel(x, y, pixels[(size_t)y * w_ + x]);
}

}  // namespace vx
