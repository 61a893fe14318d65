/*
 * Writes three saved counters, each after its localized label. The text is rebuilt every frame so
 * that new counts appear at once, while the labels are fetched at Start and then again each frame
 * only until the localization manager is ready.
 */
#include "game/levels/statistics.h"

#include "engine/core/player_prefs.h"
#include "engine/io/register.h"
#include "engine/ui/text.h"
#include "game/localization/language_font.h"
#include "game/localization/localization_manager.h"

namespace vx {

void Statistics::Start() {
    txt = GetComponent<Text>();
    if (txt) LanguageFont::apply(*txt);
    lookUp();
}

// The language table may still be loading at start; the words follow once it is ready.
void Statistics::lookUp() {
    const char* keys[3] = {"deaths_text", "jumps_text", "reloads_text"};
    auto* loc = LocalizationManager::current();
    // With no manager, or one not ready, this stays false and Update tries again; once true, the
    // words are kept as they are.
    looked_ = loc && loc->isReady;
    for (int i = 0; i < 3; ++i) words[i] = localized(keys[i]);
}

void Statistics::Update() {
    if (!txt) return;
    if (!looked_) lookUp();
    txt->text = words[0] + std::to_string(PlayerPrefs::GetInt("deaths")) + "\n" + words[1] +
                std::to_string(PlayerPrefs::GetInt("jumps")) + "\n" + words[2] + std::to_string(PlayerPrefs::GetInt("reloads"));
}

VX_COMPONENT(Statistics)

}  // namespace vx
