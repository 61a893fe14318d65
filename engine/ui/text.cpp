/*
 * Measures and draws a label from its text and style. Drawing is handed to an attached input field
 * while that is active; otherwise the cached layout is drawn with the colours and distance of an
 * optional Outline.
 */
#include "engine/ui/text.h"

#include <cmath>

#include "engine/io/register.h"
#include "engine/render/font.h"
#include "engine/render/ui_draw.h"
#include "engine/ui/component_cast.h"
#include "engine/ui/input_field.h"
#include "engine/ui/outline.h"
#include "engine/ui/rect_transform.h"

namespace vx {

VX_COMPONENT(Text)

TextStyle Text::style() const {
    TextStyle s;
    s.font = font;
    s.size = fontSize;
    s.bold = fontStyle == FontStyle::Bold || fontStyle == FontStyle::BoldAndItalic;
    s.alignment = alignment;
    s.wrap = wrap;
    s.lineSpacing = lineSpacing;
    return s;
}

Vec2 Text::preferredSize() const {
    RectTransform* rt = rectTransform();
    // Passes a width of 0 when wrapping is off or there is no rectangle to wrap in.
    return measureText(text, style(), wrap && rt ? rt->rect().width : 0);
}

void Text::draw(UiDrawList& ui, Rect rect, const Mat4& toScreen) const {
    // Checked before the empty-text return, so the field still draws when the label has no text.
    if (InputField* f = editor_.get(); f && f->isActiveAndEnabled()) {
        f->drawLabel(ui, *this, rect, toScreen);
        return;
    }
    if (text.empty()) return;
    const Color c = drawColor();
    Color outline = Color::clear();
    float distance = 1;
    if (auto* o = findComponent<Outline>(gameObject); o && o->isActiveAndEnabled()) {
        outline = o->colorFor(c);
        // Text takes a single outline distance, so the larger magnitude is used: (1, -2) gives 2.
        distance = std::max(std::fabs(o->effectDistance.x), std::fabs(o->effectDistance.y));
    }
    ui.text(layout_.get(text, style(), rect), c, drawMaterial(), outline, distance);
}

}  // namespace vx
