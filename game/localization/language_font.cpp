#include "game/localization/language_font.h"

#include "engine/io/player_prefs.h"
#include "engine/render/font.h"
#include "engine/ui/text.h"
#include "game/localization/localization_manager.h"

namespace vx::LanguageFont {

std::shared_ptr<Font> standard() { return Font::Load("Fonts/" + LocalizationManager::currentLanguage()); }

std::shared_ptr<Font> russianOnly() {
    return PlayerPrefs::GetString("Language") == "Russian" ? Font::Load("Fonts/Russian") : nullptr;
}

std::shared_ptr<Font> label(bool languageFallback) {
    if (auto f = Font::Load("fonts/font")) return f;
    return languageFallback ? Font::Load("fonts/" + LocalizationManager::currentLanguage()) : nullptr;
}

void apply(Text& text) {
    if (auto f = standard()) text.font = f;
}

}  // namespace vx::LanguageFont
