/*
 * Chooses fonts by building a resource path from the stored language preference. The functions
 * return null when there is no language to go by, and apply then leaves the text's font alone.
 */
#include "game/localization/language_font.h"

#include "engine/core/player_prefs.h"
#include "engine/render/font.h"
#include "engine/ui/text.h"
#include "game/localization/localization_manager.h"

namespace vx::LanguageFont {

namespace {
// The stored language as a safe part of a path; empty until the service has set one.
std::string language() {
    // An empty preference must not reach shippedOrEnglish, which would log a warning and answer
    // "English" before a language was chosen.
    const std::string stored = PlayerPrefs::GetString("Language");
    return stored.empty() ? stored : LocalizationManager::shippedOrEnglish(stored);
}
}  // namespace

std::shared_ptr<Font> standard() {
    const std::string lang = language();
    return lang.empty() ? nullptr : Font::Load("Fonts/" + lang);
}

std::shared_ptr<Font> russianOnly() {
    return PlayerPrefs::GetString("Language") == "Russian" ? Font::Load("Fonts/Russian") : nullptr;
}

std::shared_ptr<Font> label(bool languageFallback) {
    if (auto f = Font::Load("fonts/font")) return f;
    const std::string lang = languageFallback ? language() : "";
    return lang.empty() ? nullptr : Font::Load("fonts/" + lang);
}

void apply(Text& text) {
    if (auto f = standard()) text.font = f;
}

}  // namespace vx::LanguageFont
