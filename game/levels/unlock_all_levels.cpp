/*
 * Adds a menu button that swaps the stored progress, the keys "lvl" and "secret", for unlocked
 * values and back. A hook creates the component when the menu loads; Awake reads from the store
 * which state it is in and builds the button, whose click calls Toggle. Toggle moves values
 * between the live keys and two backup keys. The presence of the first backup key alone marks the
 * unlocked state.
 */
#include "game/levels/unlock_all_levels.h"

#include <functional>

#include "engine/core/log.h"
#include "engine/core/player_prefs.h"
#include "engine/io/register.h"
#include "engine/render/font.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/levels/scene_names.h"

namespace vx {

namespace {
// Ten characters, as many as in the all-zero default used when no secret is stored.
constexpr const char* kAll = "1111111111";

// Tests the object itself before its children and finishes one branch before the next, so the
// first match in that order wins. Null when the subtree has none.
GameObject* findDepthFirst(GameObject* g, const std::string& name) {
    if (g->name == name) return g;
    for (GameObject* c : g->transform.children())
        if (GameObject* found = findDepthFirst(c, name)) return found;
    return nullptr;
}
}  // namespace

// The unlocked state and the progress it hides live in the store, not in this
// visit's object: a later visit then restores the real values instead of saving
// the unlocked ones as if they were progress.
void UnlockAllLevels::Awake() {
    isUnlocked = PlayerPrefs::HasKey(kSavedLvl);
    if (isUnlocked) {
        savedLvl = PlayerPrefs::GetInt(kSavedLvl);
        savedSecret = PlayerPrefs::GetString(kSavedSecret, "0000000000");
    } else {
        savedLvl = PlayerPrefs::GetInt("lvl");
        savedSecret = PlayerPrefs::GetString("secret", "0000000000");
    }
    buildButton();
}

void UnlockAllLevels::buildButton() {
    GameObject* general = nullptr;
    for (GameObject* root : SceneManager::GetActiveScene().roots())
        if ((general = findDepthFirst(root, "General"))) break;
    if (!general) {
        Log::info("[UnlockAll] General page not found");
        return;
    }
    Log::info("[UnlockAll] Found General page: " + general->name);
    GameObject* btn = GameObject::Create("UnlockAllBtn", general);
    auto* rt = btn->AddComponent<RectTransform>();
    // With anchors and pivot all in the middle, the position below is an offset from the centre of
    // the page.
    rt->anchorMin = rt->anchorMax = rt->pivot = {0.5f, 0.5f};
    rt->setAnchoredPosition({0, 87});
    rt->sizeDelta = {195, 40};
    auto* image = btn->AddComponent<Image>();
    image->color = {0.15f, 0.15f, 0.15f, 0.8f};
    auto* button = btn->AddComponent<Button>();
    button->targetGraphic = image;
    // The listener holds a Ref and tests it, so a click after the component is gone does nothing.
    button->onClick.AddListener([self = Ref<UnlockAllLevels>(this)] {
        if (self) self->Toggle();
    });
    GameObject* label = GameObject::Create("Label", btn);
    label->AddComponent<RectTransform>()->stretch();
    auto* t = label->AddComponent<Text>();
    t->alignment = TextAnchor::MiddleCenter;
    t->color = Color::white();
    t->fontSize = 20;
    t->raycastTarget = false;
    if (auto f = Font::Load("fonts/font")) t->font = f;
    btnLabel = t;
    showLabel();
}

void UnlockAllLevels::showLabel() {
    if (btnLabel) btnLabel->text = isUnlocked ? "Restore Levels" : "Unlock All Levels";
}

void UnlockAllLevels::Toggle() {
    if (!isUnlocked) {
        // Read again at the press, since the progress may have moved on after Awake.
        savedLvl = PlayerPrefs::GetInt("lvl");
        savedSecret = PlayerPrefs::GetString("secret", "0000000000");
        PlayerPrefs::SetInt(kSavedLvl, savedLvl);
        PlayerPrefs::SetString(kSavedSecret, savedSecret);
        PlayerPrefs::SetInt("lvl", 999);
        PlayerPrefs::SetString("secret", kAll);
        isUnlocked = true;
    } else {
        PlayerPrefs::SetInt("lvl", savedLvl);
        PlayerPrefs::SetString("secret", savedSecret);
        // If this key stayed, the next Awake would take the restored progress for the unlocked
        // state.
        PlayerPrefs::DeleteKey(kSavedLvl);
        PlayerPrefs::DeleteKey(kSavedSecret);
        isUnlocked = false;
    }
    showLabel();
    PlayerPrefs::Save();
}

// Made on every menu load, by code: the menu scene need not know of it.
static StartHook onMenuLoads([](Engine& e) {
    e.sceneLoaded.add([](const Scene& s) {
        if (!Scenes::sameName(s.name, Scenes::Menu) || FindObjectOfType<UnlockAllLevels>(true)) return;
        GameObject::Create("UnlockAllLevelsManager")->AddComponent<UnlockAllLevels>();
    });
});

VX_COMPONENT(UnlockAllLevels)

}  // namespace vx
