/*
 * Writes a level's label once at start, from the active scene's build index and the label's own
 * mode.
 */
#include "game/levels/level_namer.h"

#include "engine/io/register.h"
#include "engine/ui/text.h"
#include "game/localization/language_font.h"
#include "game/localization/localization_manager.h"

namespace vx {

void LevelNamer::Start() {
    if (!txt) txt = GetComponent<Text>();
    Text* t = txt.get();
    if (!t) return;
    LanguageFont::apply(*t);
    const LocalizationManager* l = LocalizationManager::current();
    if (!l || mode < 0) {
        t->text = "...";
        return;
    }
    // The subtractions below undo the offsets of LevelSlots::buildIndex and must change with them:
    // index 14 gives level 12, index 105 gives extra level 3.
    const int b = SceneManager::GetActiveScene().buildIndex;
    if (mode == 2) t->text = l->GetLocalizedValue("secret_level_text");
    else if (mode == 1) t->text = l->GetLocalizedValue("extra_level_text") + std::to_string(b - 102);
    else if (mode == 0) t->text = l->GetLocalizedValue("level_text") + std::to_string(b - 2);
    else t->text = l->GetLocalizedValue("level_text") + "999";
}

VX_COMPONENT(LevelNamer)

}  // namespace vx
