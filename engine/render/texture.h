#pragma once
// RGBA8 textures kept on the CPU side and uploaded when drawn. Row 0 is the bottom
// row, so pixel (x, y) is at texture coordinate ((x + 0.5) / w, (y + 0.5) / h).
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace vx {

enum class FilterMode { Point, Bilinear };
inline std::vector<const char*> enumNames(FilterMode) { return {"Point", "Bilinear"}; }
enum class TextureWrapMode { Clamp, Repeat };
inline std::vector<const char*> enumNames(TextureWrapMode) { return {"Clamp", "Repeat"}; }

// The device's name for an uploaded copy; `generation` tells a name of an earlier
// device (tests open several) from a live one.
struct GpuTexture {
    unsigned name = 0;
    unsigned generation = 0;
    uint64_t version = 0;
};

class Texture2D {
public:
    // Transparent black, nearest filtering (textures made by code are pixel art).
    Texture2D(int width, int height);
    ~Texture2D();
    Texture2D(const Texture2D&) = delete;
    Texture2D& operator=(const Texture2D&) = delete;

    // A PNG under the assets folder ("Sprites/door", ".png" optional), filtered
    // bilinearly. The same file gives the same texture while it is in use.
    static std::shared_ptr<Texture2D> Load(const std::string& path);
    // A PNG file, named after it; null with a log line when it does not decode.
    static std::shared_ptr<Texture2D> readPng(const std::filesystem::path& file);

    int width() const { return w_; }
    int height() const { return h_; }
    std::string name;
    FilterMode filterMode = FilterMode::Point;
    TextureWrapMode wrapMode = TextureWrapMode::Clamp;

    // Coordinates outside the texture are clamped for reads and ignored for writes.
    Color GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color c);
    // All pixels, bottom row first; a list of the wrong length is refused with a log line.
    std::vector<Color> GetPixels() const;
    void SetPixels(const std::vector<Color>& pixels);
    // Sends the pixel changes to the screen (at the next draw).
    void Apply() { ++version_; }

    const std::vector<uint8_t>& rgba() const { return px_; }
    std::vector<uint8_t>& rgba() { return px_; }
    uint32_t id() const { return id_; }           // stable order for batching
    uint64_t version() const { return version_; }
    // Every texel fully opaque; every texel grey (red, green and blue alike). Worked
    // out once a version, for the renderer's cheaper ways of drawing such textures.
    bool opaque() const { return analysis().opaque; }
    bool grey() const { return analysis().grey; }
    mutable GpuTexture gpu;

private:
    int w_, h_;
    std::vector<uint8_t> px_;
    uint32_t id_;
    uint64_t version_ = 1;
    struct Analysis {
        uint64_t version = 0;
        bool opaque = false, grey = false;
    };
    mutable Analysis analysis_;
    const Analysis& analysis() const;
};

}  // namespace vx
