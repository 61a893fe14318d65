#pragma once
// A label: UTF-8 text laid out in the element's rectangle with a TrueType font.
// An Outline on the same object outlines it.
#include <string>

#include "engine/render/text_layout.h"
#include "engine/ui/graphic.h"

namespace vx {

class Font;
class InputField;

enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };  // italic draws upright
inline std::vector<const char*> enumNames(FontStyle) { return {"Normal", "Bold", "Italic", "BoldAndItalic"}; }

class Text : public Graphic {
public:
    std::string text;
    Asset<Font> font;  // null: the default font ("fonts/font")
    int fontSize = 14;
    FontStyle fontStyle = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;  // at the rectangle's width
    float lineSpacing = 1;

    template <class V> void fields(V& v) {
        graphicFields(v);
        v("text", text);
        v("font", font);
        v("fontSize", fontSize);
        v("fontStyle", fontStyle);
        v("alignment", alignment);
        v("wrap", wrap);
        v("lineSpacing", lineSpacing);
        v.method("set_text", &Text::setText);
    }

    void setText(std::string s) { text = std::move(s); }
    TextStyle style() const;
    // The size the text needs: unwrapped, or wrapped at the element's width.
    Vec2 preferredSize() const;
    float preferredWidth() const { return preferredSize().x; }
    float preferredHeight() const { return preferredSize().y; }

    void draw(UiDrawList& ui, Rect rect, const Mat4& toScreen) const override;

private:
    friend class InputField;
    mutable TextLayoutCache layout_;
    Ref<InputField> editor_;  // the input field that shows its text through this one
};

}  // namespace vx
