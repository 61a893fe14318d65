/*
 * Makes the choice named by ID in Awake and then disables itself; an unknown ID does nothing more.
 */
#include "game/core/first_play.h"

#include "engine/io/register.h"
#include "game/settings/prefs_x.h"
#include "game/levels/scene_names.h"

namespace vx {

namespace {
// An index past the end or an empty reference is skipped, so a scene may list fewer objects.
void show(const std::vector<Ref<GameObject>>& objs, size_t i, bool on) {
    if (i < objs.size() && objs[i]) objs[i]->SetActive(on);
}
}  // namespace

void FirstPlay::Awake() {
    if (ID == "Played") {
        if (!PlayerPrefsX::GetBool("Played")) {
            SceneManager::LoadScene(Scenes::Comics);
            PlayerPrefsX::SetBool("Played", true);
        }
    } else if (ID == "Grided") {
        bool grided = PlayerPrefsX::GetBool("Grided");
        show(Objs, 0, !grided);
        show(Objs, 1, grided);
    }
    setEnabled(false);
}

VX_COMPONENT(FirstPlay)

}  // namespace vx
