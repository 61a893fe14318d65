#pragma once
// Lays text out in a rectangle: lines broken at "\n" and, when wrapping, at spaces
// (or inside a word too long for a line), aligned per line and as a block.
// Text is UTF-8; broken sequences and lone surrogates draw nothing.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/font.h"

namespace vx {

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };
inline std::vector<const char*> enumNames(TextAnchor) {
    return {"UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter",
            "MiddleRight", "LowerLeft", "LowerCenter", "LowerRight"};
}

struct TextStyle {
    std::shared_ptr<Font> font;  // null: Font::defaultFont()
    int size = 14;               // pixels
    bool bold = false;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;            // at the rectangle's width; a width of 0 never wraps
    float lineSpacing = 1.f;
    bool operator==(const TextStyle&) const = default;
};

struct GlyphQuad {
    Rect rect;  // pixels, y up
    Rect uv;
    int page = 0;
};

struct TextLayout {
    Font* font = nullptr;   // null: no font, nothing laid out
    std::vector<GlyphQuad> glyphs;
    Vec2 size{0, 0};        // of the text block
    int lines = 0;
};

// Places the text in `box` (pixels, y up). A box of zero size anchors the block at
// its corner or centre as `alignment` says.
TextLayout layoutText(const std::string& utf8, const TextStyle& style, Rect box);
// A layout kept until the text, the style or the box changes: text that stays the same
// is laid out once, not every frame.
class TextLayoutCache {
public:
    const TextLayout& get(const std::string& utf8, const TextStyle& style, Rect box);

private:
    std::string text_;
    TextStyle style_;
    Rect box_;
    TextLayout layout_;
    bool valid_ = false;
};

// Width and height of the text block.
Vec2 measureText(const std::string& utf8, const TextStyle& style, float wrapWidth = 0);

// Code points of valid UTF-8; anything malformed (including encoded surrogates) is skipped.
std::vector<uint32_t> decodeUtf8(const std::string& s);

}  // namespace vx
