#include "engine/render/font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SYNTHESIS_H

#include <cstring>

#include "engine/core/log.h"
#include "engine/render/asset_cache.h"

namespace vx {

namespace {
// A page is kept twice, as our pixels and as the driver's uploaded copy: at 512 pixels
// square that is 1 MiB each, and a screen of text fits in one. The first page is a
// quarter of that, enough for a menu's words; more glyphs open full pages. Powers of
// two, so a glyph's texture coordinates land on the same texels at any page size.
constexpr int kFirstPageSize = 256;
constexpr int kPageSize = 512;

FT_Library library() {
    // Never released: fonts in static caches close their faces during exit.
    static FT_Library lib = [] {
        FT_Library l = nullptr;
        if (FT_Init_FreeType(&l)) Log::error("FreeType did not start; no text will show");
        return l;
    }();
    return lib;
}

uint64_t key(uint32_t cp, int px, bool bold) { return (uint64_t)cp << 16 | (uint64_t)px << 1 | (bold ? 1 : 0); }
}  // namespace

Font::~Font() {
    if (face_) FT_Done_Face((FT_Face)face_);
}

std::shared_ptr<Font> Font::Load(const std::string& path) {
    static AssetCache<Font> cache;
    return cache.load(path, {".ttf", ".otf"}, [&](const std::filesystem::path& file) -> std::shared_ptr<Font> {
        if (!library()) return nullptr;
        std::shared_ptr<Font> f(new Font());
        // FreeType reads the file itself (mapped where the system allows): only the
        // tables and outlines of glyphs drawn are ever read, not the whole font.
        FT_Face face = nullptr;
        if (FT_New_Face(library(), file.string().c_str(), 0, &face)) {
            Log::warning("Font not readable: " + file.string());
            return nullptr;
        }
        f->face_ = face;
        f->name = file.stem().string();
        return f;
    });
}

std::shared_ptr<Font> Font::defaultFont() {
    static std::shared_ptr<Font> f = Load("fonts/font");
    return f;
}

void Font::setSize(int px) const {
    if (size_ == px) return;
    FT_Set_Pixel_Sizes((FT_Face)face_, 0, (FT_UInt)px);
    size_ = px;
}

Font::Metrics Font::metrics(int pixelSize) const {
    setSize(clampSize(pixelSize));
    const auto& m = ((FT_Face)face_)->size->metrics;
    return {m.ascender / 64.f, -m.descender / 64.f, m.height / 64.f};
}

float Font::kerning(uint32_t left, uint32_t right, int pixelSize) const {
    FT_Face face = (FT_Face)face_;
    if (!FT_HAS_KERNING(face)) return 0;
    setSize(clampSize(pixelSize));
    FT_Vector k{};
    FT_Get_Kerning(face, FT_Get_Char_Index(face, left), FT_Get_Char_Index(face, right), FT_KERNING_DEFAULT, &k);
    return k.x / 64.f;
}

// Shelf packing with a pixel of space around each glyph, so bilinear filtering
// never picks up a neighbour.
bool Font::place(int w, int h, int& page, int& x, int& y) {
    if (w + 2 > kPageSize || h + 2 > kPageSize) return false;
    if (pages_.empty() || [&] {
            Page& p = pages_.back();
            const int size = p.texture->width();
            if (p.shelfX + w + 2 > size) {
                p.shelfY += p.shelfH;
                p.shelfX = 0;
                p.shelfH = 0;
            }
            return p.shelfY + h + 2 > size || w + 2 > size;
        }()) {
        Page p;
        const int size = pages_.empty() && w + 2 <= kFirstPageSize && h + 2 <= kFirstPageSize ? kFirstPageSize : kPageSize;
        p.texture = std::make_shared<Texture2D>(size, size);
        p.texture->name = name + " glyphs";
        p.texture->filterMode = FilterMode::Bilinear;
        // White everywhere, coverage in alpha: filtering at glyph edges must not darken them.
        auto& px8 = p.texture->rgba();
        for (size_t i = 0; i < px8.size(); i += 4) px8[i] = px8[i + 1] = px8[i + 2] = 255;
        pages_.push_back(std::move(p));
    }
    Page& p = pages_.back();
    page = (int)pages_.size() - 1;
    x = p.shelfX + 1;
    y = p.shelfY + 1;
    p.shelfX += w + 2;
    p.shelfH = std::max(p.shelfH, h + 2);
    return true;
}

const Font::Glyph* Font::glyph(uint32_t codepoint, int pixelSize, bool bold) {
    const int px = clampSize(pixelSize);
    const uint64_t k = key(codepoint, px, bold);
    if (auto it = glyphs_.find(k); it != glyphs_.end()) return &it->second;
    if (missing_.count(k)) return nullptr;
    FT_Face face = (FT_Face)face_;
    FT_UInt index = FT_Get_Char_Index(face, codepoint);
    setSize(px);
    if (index == 0 || FT_Load_Glyph(face, index, FT_LOAD_TARGET_LIGHT)) {
        missing_[k] = true;
        return nullptr;
    }
    if (bold) FT_GlyphSlot_Embolden(face->glyph);
    if (FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL)) {
        missing_[k] = true;
        return nullptr;
    }
    const FT_GlyphSlot slot = face->glyph;
    const FT_Bitmap& bm = slot->bitmap;
    Glyph g;
    g.advance = slot->advance.x / 64.f;
    const int w = (int)bm.width, h = (int)bm.rows;
    int page = -1, ax = 0, ay = 0;
    if (w > 0 && h > 0 && place(w, h, page, ax, ay)) {
        Texture2D& tex = *pages_[(size_t)page].texture;
        const int size = tex.width();
        auto& px8 = tex.rgba();
        for (int row = 0; row < h; ++row) {
            // Bitmap rows run top to bottom; atlas rows bottom to top.
            const unsigned char* src = bm.buffer + (ptrdiff_t)row * bm.pitch;
            uint8_t* dst = &px8[((size_t)(ay + h - 1 - row) * size + ax) * 4];
            for (int col = 0; col < w; ++col) {
                dst[col * 4 + 0] = dst[col * 4 + 1] = dst[col * 4 + 2] = 255;
                dst[col * 4 + 3] = src[col];
            }
        }
        tex.Apply();
        g.page = page;
        g.box = {(float)slot->bitmap_left, (float)(slot->bitmap_top - h), (float)w, (float)h};
        g.uv = {ax / (float)size, ay / (float)size, w / (float)size, h / (float)size};
    }
    return &glyphs_.emplace(k, g).first->second;
}

}  // namespace vx
