/*
 * Draws distinct levels once, saves them in the preferences, and on each visit shows which of
 * their hints have been opened. "TipsUsed" records that the draw has been made, so Start calls
 * choose only while it is unset. TipButton sets the per-slot used flags during play; Start reads
 * them here and opens the door when all are set.
 */
#include "game/levels/tips_check.h"

#include "engine/core/log.h"
#include "engine/core/player_prefs.h"
#include "engine/io/register.h"
#include "engine/render/animator.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/levels/scene_names.h"
#include "game/puzzles/door.h"
#include "game/settings/prefs_x.h"

namespace vx {

std::vector<int> TipsCheck::reachable(int buildIndex) {
    const bool normal = Scenes::levelKind(buildIndex) == Scenes::LevelKind::Normal;
    // An exclusive upper bound on level numbers. In a scene that is not a normal level it is
    // kHighestLevel + 1, so position sets no limit there.
    const int below = normal ? buildIndex - Scenes::kFirstNormal + 1 : kHighestLevel + 1;
    std::vector<int> levels;
    // Level n is tested at build index n + 2, the same offset that TipButton uses: level 10 at
    // index 12.
    for (int n = 1; n <= kHighestLevel && n < below; ++n)
        if (Scenes::levelKind(n + 2) == Scenes::LevelKind::Normal) levels.push_back(n);
    return levels;
}

// Free slots and levels after this one are never chosen: their hints cannot be
// opened yet. Should fewer than five levels come before it, the missing places
// count as done.
void TipsCheck::choose() {
    std::vector<int> pool = reachable(SceneManager::GetActiveScene().buildIndex);
    if (pool.size() < kQuestLevels)
        Log::info("tips quest: fewer than five levels before this one; the missing places count as done");
    auto& random = Engine::current().random;
    for (int i = 1; i <= kQuestLevels; ++i) {
        // Also clears a flag left from before. With three levels in the pool, slots 1 to 3 start
        // unused, while 4 and 5 are saved as used with number 0.
        PlayerPrefsX::SetBool(usedKey(i), pool.empty());
        if (pool.empty()) {
            PlayerPrefs::SetInt(numKey(i), 0);
            continue;
        }
        // The exclusive bound keeps the index inside the pool, and erasing the pick stops a level
        // from being drawn twice.
        const int at = random.rangeExclusive(0, (int)pool.size());
        r = pool[at];
        pool.erase(pool.begin() + at);
        PlayerPrefs::SetInt(numKey(i), r);
    }
}

void TipsCheck::Start() {
    _door = FindObjectOfType<Door>();
    if (!PlayerPrefsX::GetBool("TipsUsed")) choose();
    bool allUsed = true;
    for (int i = 1; i <= kQuestLevels; ++i) {
        // Slots count from 1 and images from 0. Imgs may be short or hold unset entries; a slot
        // without an image still counts towards allUsed.
        GameObject* img = i <= (int)Imgs.size() ? Imgs[i - 1].get() : nullptr;
        auto* label = img ? img->GetComponentInChildren<Text>() : nullptr;
        if (PlayerPrefsX::GetBool(usedKey(i))) {
            if (!img) continue;
            if (auto* a = img->GetComponent<Animator>()) a->setEnabled(false);
            if (label) label->setEnabled(false);
            if (auto* image = img->GetComponent<Image>()) image->sprite = UsedTip;
        } else {
            if (label) label->text = std::to_string(PlayerPrefs::GetInt(numKey(i)));
            allUsed = false;
        }
    }
    // Set only after choose has saved every slot, so later visits keep the same levels.
    PlayerPrefsX::SetBool("TipsUsed", true);
    if (allUsed && _door) _door->Open();
}

VX_COMPONENT(TipsCheck)

}  // namespace vx
