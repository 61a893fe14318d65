/*
 * Makes sprites from textures, either from a given rectangle or from a whole PNG. Load gives the
 * asset cache a function that reads the image, then the settings file beside it, and passes both
 * to Create. Create is where the rectangle, scale and border are forced into range, so loaded and
 * hand-made sprites obey the same limits.
 */
#include "engine/render/sprite.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/io/json_fields.h"
#include "engine/render/asset_cache.h"

namespace vx {

namespace {
struct SpriteImport {
    float pixelsPerUnit = 100.f;
    Vec2 pivot{0.5f, 0.5f};
    Vec4 border{0};
    FilterMode filterMode = FilterMode::Bilinear;
    template <class V> void fields(V& v) {
        v("pixelsPerUnit", pixelsPerUnit);
        v("pivot", pivot);
        v("border", border);
        v("filterMode", filterMode);
    }
};

// Bad settings are reported and the defaults kept.
SpriteImport readImport(const std::filesystem::path& png) {
    SpriteImport s;
    auto file = png.parent_path() / (png.stem().string() + ".sprite.json");
    // For "door.png" this is "door.sprite.json". When it can't be read, the defaults apply without
    // a warning.
    auto bytes = readFileBytes(file);
    if (!bytes) return s;
    LoadContext ctx;
    ctx.file = file.string();
    try {
        auto doc = JsonDoc::parse(std::string(bytes->begin(), bytes->end()));
        if (!doc.ok()) ctx.fail(doc.error());
        // Filled separately, so an exception halfway through can't leave `s` with a mix of read
        // and default settings.
        SpriteImport read;
        readValue(doc.root(), read, ctx);
        s = read;
    } catch (const std::exception& e) {
        Log::warning("Sprite import settings ignored: " + ctx.file + ": " + e.what());
    }
    return s;
}
}  // namespace

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture2D> texture, Rect rect, Vec2 pivot, float pixelsPerUnit,
                                       Vec4 border) {
    if (!texture) {
        Log::warning("Sprite.Create: no texture");
        return nullptr;
    }
    const float w = (float)texture->width(), h = (float)texture->height();
    Rect r;
    r.x = std::clamp(rect.x, 0.f, w);
    r.y = std::clamp(rect.y, 0.f, h);
    // The corner is clamped first, so the room left is never negative. In a texture 64 wide, x 48
    // with width 32 keeps width 16.
    r.width = std::clamp(rect.width, 0.f, w - r.x);
    r.height = std::clamp(rect.height, 0.f, h - r.y);
    if (!(r == rect)) Log::warning("Sprite.Create: rect outside the texture \"" + texture->name + "\"; clamped");
    // Written as a negation so that NaN is caught too; size() divides by this value.
    if (!(pixelsPerUnit > 0)) {
        Log::warning("Sprite.Create: pixels per unit must be above 0; using 100");
        pixelsPerUnit = 100.f;
    }
    auto s = std::make_shared<Sprite>();
    s->name = texture->name;
    // The move empties `texture`, so its size and name are read before this.
    s->texture = std::move(texture);
    s->rect = r;
    s->pivot = pivot;
    s->pixelsPerUnit = pixelsPerUnit;
    s->border = glm::max(border, Vec4(0));
    return s;
}

std::shared_ptr<Sprite> Sprite::Load(const std::string& path) {
    static AssetCache<Sprite> cache;
    return cache.load(path, {".png"}, [&](const std::filesystem::path& file) -> std::shared_ptr<Sprite> {
        auto tex = Texture2D::readPng(file);
        if (!tex) return nullptr;
        SpriteImport import = readImport(file);
        // The filter is stored on the texture, so it applies to whatever else draws with it.
        tex->filterMode = import.filterMode;
        Rect whole{0, 0, (float)tex->width(), (float)tex->height()};
        return Create(tex, whole, import.pivot, import.pixelsPerUnit, import.border);
    });
}

// Needs a texture. A rect at x 48, 16 wide, in a texture 64 wide gives x 0.75 and width 0.25.
Rect Sprite::uv() const {
    const float w = (float)texture->width(), h = (float)texture->height();
    return {rect.x / w, rect.y / h, rect.width / w, rect.height / h};
}

}  // namespace vx
