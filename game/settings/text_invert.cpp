/*
 * Draws one text in either of two saved theme colours. The colour goes into a private copy of the
 * text's material when that copy has the theme property, and into the text's own colour otherwise.
 * Taking the text rereads both colours and shows the first; the two colour methods then switch
 * between them.
 */
#include "game/settings/text_invert.h"

#include "engine/io/register.h"
#include "engine/render/material.h"
#include "engine/ui/text.h"
#include "game/settings/theme_colors.h"

namespace vx {

void TextInvert::Start() { take(); }

void TextInvert::OnEnable() {
    // No material is held until a take has found one, so an enable before that leaves the work to
    // Start.
    if (own_ || originalMat) take();
}

void TextInvert::take() {
    Col1 = Theme::saved("Col1");
    Col2 = Theme::saved("Col2");
    if (!Txt) Txt = GetComponent<Text>();
    if (!Txt) return;
    if (!originalMat && Txt->material) {
        originalMat = Txt->material;
        // Its own copy: painting the shared theme material would invert every text at once.
        own_ = std::make_shared<Material>(*originalMat);
        Txt->material = own_;
    }
    apply(Col1);
}

void TextInvert::Color1() { apply(Col1); }
void TextInvert::Color2() { apply(Col2); }

void TextInvert::apply(Color c) {
    if (!Txt) return;
    if (own_ && own_->HasProperty(Theme::kProperty1)) {
        // The copy must come before SetColor, as it would overwrite the colour just set.
        if (originalMat) own_->copyPropertiesFrom(*originalMat);
        own_->SetColor(Theme::kProperty1, c);
        Txt->color = Color::white();
    } else {
        Txt->color = c;
    }
}

VX_COMPONENT(TextInvert)

}  // namespace vx
