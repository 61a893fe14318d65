#include "game/levels/next_level.h"

#include "engine/core/log.h"
#include "engine/io/register.h"
#include "engine/core/player_prefs.h"
#include "engine/physics2d/collider2d.h"
#include "engine/platform/platform.h"
#include "game/settings/prefs_x.h"
#include "game/levels/scene_names.h"
#include "game/levels/tip_button.h"

namespace vx {

using Scenes::LevelKind;

namespace {
bool countsAsProgress(LevelKind k) { return k == LevelKind::Normal || k == LevelKind::Extra; }
}  // namespace

// Secret levels and named scenes sit above every normal level; letting them raise
// "lvl" would unlock the whole level select.
void NextLevel::recordProgress(int b) {
    if (countsAsProgress(Scenes::levelKind(b)) && PlayerPrefs::GetInt("lvl") < b) PlayerPrefs::SetInt("lvl", b - 1);
}

// A free slot is passed over to the next built level of the same kind; the last
// normal slot leads on to the first extra one. After the last extra level, after
// a secret level (they are found, not played in order) and where no further level
// of the kind is built, the way leads back to the menu.
int NextLevel::following(int b) {
    const LevelKind kind = Scenes::levelKind(b);
    if (!countsAsProgress(kind)) return -1;
    for (int i = b + 1; Scenes::slotKind(i) == kind; ++i)
        if (Scenes::levelKind(i) == kind) return i;
    if (b == Scenes::kLastNormal && Scenes::levelKind(Scenes::kFirstExtra) == LevelKind::Extra) return Scenes::kFirstExtra;
    return -1;
}

void NextLevel::finish() {
    TipButton::tipTimer = 0;
    const Scene& scene = SceneManager::GetActiveScene();
    const std::string name = scene.name;
    int b = scene.buildIndex;
    recordProgress(b);
    if (Scenes::sameName(name, Scenes::Planets) || Scenes::startsWithName(name, Scenes::Last) ||
        Scenes::sameName(name, Scenes::DevRoom)) {
        SceneManager::LoadScene(Scenes::Menu);
    } else if (Scenes::sameName(name, Scenes::Algorithm)) {
        SceneManager::LoadScene(Scenes::Last);
    } else if (int next = following(b); next >= 0) {
        SceneManager::LoadScene(next);
    } else {
        Log::info("no level after build index " + std::to_string(b) + "; back to the menu");
        SceneManager::LoadScene(Scenes::Menu);
    }
    if (!Scenes::sameName(name, Scenes::Grid)) PlayerPrefsX::SetBool("Grided", false);
}

void NextLevel::touched(GameObject* other) {
    if (!other || !(other->CompareTag("Player") || other->name == "Player")) return;
    platform().setCursorVisible(true);
    Next();
}

void NextLevel::OnTriggerEnter2D(Collider2D& other) { touched(other.gameObject); }
void NextLevel::OnCollisionEnter2D(const Collision2D& c) { touched(c.gameObject); }

VX_COMPONENT(NextLevel)

}  // namespace vx
