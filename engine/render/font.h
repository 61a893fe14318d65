#pragma once
// TrueType fonts, rasterised on demand into atlas pages (white glyphs, coverage in
// alpha) at any pixel size.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/texture.h"

namespace vx {

class Font {
public:
    struct Glyph {
        float advance = 0;
        Rect box;        // from the pen on the baseline, pixels, y up
        Rect uv;         // on `page`
        int page = -1;   // -1: nothing to draw (a space)
    };
    struct Metrics {
        float ascent = 0, descent = 0, lineHeight = 0;
    };

    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // "Fonts/English", "fonts/font" (".ttf" or ".otf" optional); null when missing or unreadable.
    static std::shared_ptr<Font> Load(const std::string& path);
    // "fonts/font" when it exists: what text falls back to without a font.
    static std::shared_ptr<Font> defaultFont();

    std::string name;
    Metrics metrics(int pixelSize) const;
    // Null when the font has no such character.
    const Glyph* glyph(uint32_t codepoint, int pixelSize, bool bold);
    float kerning(uint32_t left, uint32_t right, int pixelSize) const;
    const std::shared_ptr<Texture2D>& page(int i) const { return pages_[(size_t)i].texture; }

    static constexpr int kMaxPixelSize = 256;
    static int clampSize(int px) { return px < 1 ? 1 : (px > kMaxPixelSize ? kMaxPixelSize : px); }

private:
    Font() = default;
    void setSize(int px) const;
    bool place(int w, int h, int& page, int& x, int& y);

    struct Page {
        std::shared_ptr<Texture2D> texture;
        int shelfX = 0, shelfY = 0, shelfH = 0;
    };
    void* face_ = nullptr;  // FT_Face
    mutable int size_ = 0;
    std::unordered_map<uint64_t, Glyph> glyphs_;
    std::unordered_map<uint64_t, bool> missing_;
    std::vector<Page> pages_;
};

}  // namespace vx
