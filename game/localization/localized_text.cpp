/*
 * Fills the Text beside it once at start, so a language loaded later does not reach it. Without a
 * localization service the scene's text stays.
 */
#include "game/localization/localized_text.h"

#include "engine/io/register.h"
#include "engine/ui/text.h"
#include "game/localization/language_font.h"
#include "game/localization/localization_manager.h"

namespace vx {

void LocalizedText::Start() {
    txt = GetComponent<Text>();
    if (!txt) return;
    if (auto* lm = LocalizationManager::current()) txt->text = lm->GetLocalizedValue(key);
    LanguageFont::apply(*txt);
}

VX_COMPONENT(LocalizedText)

}  // namespace vx
