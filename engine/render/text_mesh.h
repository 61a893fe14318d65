#pragma once
// Text in the world. The font's em is `fontSize` x `characterSize` / 10 world units
// tall; glyphs are rasterised at no less than 64 pixels so that enlarged text stays sharp.
#include <memory>
#include <string>

#include "engine/render/renderer.h"
#include "engine/render/text_layout.h"

namespace vx {

class TextMesh : public Renderer {
public:
    std::string text;
    std::shared_ptr<Font> font;  // null: Font::defaultFont()
    int fontSize = 13;
    float characterSize = 1.f;
    Color color = Color::white();
    TextAnchor alignment = TextAnchor::MiddleCenter;  // where the object's origin sits on the text
    bool bold = false;
    float lineSpacing = 1.f;
    Color outlineColor = Color::clear();  // alpha 0: no outline
    float outlineWidth = 1.f;             // in font pixels

    template <class V> void fields(V& v) {
        v("text", text);
        v("font", font);
        v("fontSize", fontSize);
        v("characterSize", characterSize);
        v("color", color);
        v("alignment", alignment);
        v("bold", bold);
        v("lineSpacing", lineSpacing);
        v("outlineColor", outlineColor);
        v("outlineWidth", outlineWidth);
        rendererFields(v);
    }

    Bounds bounds() const override;

private:
    const TextLayout& layout() const;
    Mat4 glyphToWorld() const;
    void draw(QuadList& out) const override;
    const Texture2D* sortTexture() const override;

    mutable TextLayoutCache layout_;
};

}  // namespace vx
