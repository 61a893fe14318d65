/*
 * Start fills the object's Text with the scene's own tip, or with the one under key if the scene
 * has none.
 */
#include "game/levels/tip.h"

#include "engine/core/names.h"
#include "engine/io/register.h"
#include "game/localization/language_font.h"
#include "game/localization/localization_manager.h"

namespace vx {

// "Level 12" becomes "tip_level_12_1".
std::string Tip::levelKey(const std::string& scene) {
    std::string k = asciiLower(scene);
    std::replace(k.begin(), k.end(), ' ', '_');
    return "tip_" + k + "_1";
}

void Tip::Start() {
    txt = GetComponent<Text>();
    if (!txt) return;
    LanguageFont::apply(*txt);
    const std::string own = localized(levelKey(SceneManager::GetActiveScene().name));
    // A lookup result of "404" counts as no tip; if key is empty too, that "404" is what shows.
    txt->text = own != "404" || key.empty() ? own : localized(key);
}

VX_COMPONENT(Tip)

}  // namespace vx
