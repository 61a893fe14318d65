/*
 * Steps an index through two parallel lists, language names and the names to show, and redraws
 * after each step. Only Apply stores the choice, then reloads the game from its first scene.
 */
#include "game/localization/change_language.h"

#include "engine/core/player_prefs.h"
#include "engine/io/register.h"
#include "engine/render/font.h"
#include "engine/ui/text.h"
#include "game/levels/scene_names.h"
#include "game/localization/localization_manager.h"

namespace vx {

// The switch opens on the language in use, so that Apply without a step keeps it.
void ChangeLanguage::Start() {
    const std::string lang = LocalizationManager::currentLanguage();
    for (int k = 0; k < count(); ++k)
        if (Fonts[(size_t)k] == lang) {
            i = k;
            break;
        }
    show();
}

void ChangeLanguage::Next() {
    if (count() == 0) return;
    // Wraps at the end: with three languages, 2 goes to 0.
    i = i + 1 >= count() ? 0 : i + 1;
    show();
}

void ChangeLanguage::Prev() {
    if (count() == 0) return;
    // An index outside the lists also lands on the last entry.
    i = i <= 0 || i >= count() ? count() - 1 : i - 1;
    show();
}

void ChangeLanguage::show() {
    if (i < 0 || i >= count() || !Txt) return;
    if (auto f = Font::Load("Fonts/" + LocalizationManager::shippedOrEnglish(Fonts[(size_t)i]))) Txt->font = f;
    Txt->text = Variants[(size_t)i];
}

void ChangeLanguage::Apply() {
    if (i < 0 || i >= count()) return;
    PlayerPrefs::SetString("Language", LocalizationManager::shippedOrEnglish(Fonts[(size_t)i]));
    // The old service outlives scene loads and would make the new scene's service destroy itself,
    // leaving the old table in use.
    for (auto* g : std::vector<GameObject*>(Engine::current().allObjects()))
        if (g->name == "LocalizationManager" || g->name == "Snow") Object::Destroy(g);
    SceneManager::LoadScene("PreLoad");
}

VX_COMPONENT(ChangeLanguage)

}  // namespace vx
