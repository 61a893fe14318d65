/*
 * Runs one button of the level select, from lock to loading. Start finds the shared canvases and
 * the menu's mode, then calls Change, which sets `unlocked`, `lvlname` and `Sprt`; showHover and
 * Load rely on these. Load stores the chosen build index and starts the loading bar's sequence, or
 * opens the loader scene when there is nothing to run it on.
 */
#include "game/levels/level_button.h"

#include <algorithm>

#include "engine/io/register.h"
#include "engine/core/player_prefs.h"
#include "engine/render/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/levels/loader.h"
#include "game/levels/scene_names.h"
#include "game/levels/levels_menu.h"
#include "game/localization/localization_manager.h"

namespace vx {

namespace {
void show(GameObject* g, const char* child, bool on) {
    if (Transform* t = g->transform.Find(child)) t->gameObject->SetActive(on);
}

}  // namespace

// The slot must hold a level of the mode's own kind, and the saved progress must reach it. Extra
// levels count on from 100 in "lvl": extra 3 needs 103, normal 3 needs 3. Secret levels have a
// string of their own.
bool LevelButton::isUnlocked(LevelMode mode, int number) {
    using K = Scenes::LevelKind;
    const K kind = mode == LevelMode::EXTRA ? K::Extra : mode == LevelMode::SECRET ? K::Secret : K::Normal;
    if (number < 1 || Scenes::levelKind(LevelSlots::buildIndex(mode, number)) != kind) return false;
    if (mode == LevelMode::SECRET) {
        // A tampered store may hold fewer than ten characters.
        const std::string secret = PlayerPrefs::GetString("secret", "0000000000");
        // Character n - 1 belongs to level n: "0010000000" opens secret 3 alone. Past the end of a
        // short string the level stays locked.
        return (size_t)number <= secret.size() && secret[(size_t)number - 1] == '1';
    }
    const int lvl = PlayerPrefs::GetInt("lvl");
    return mode == LevelMode::EXTRA ? lvl >= number + 100 : lvl >= number;
}

// A level without a picture gets the Unknown one. That may fail to load too, which showHover
// allows for.
Asset<Sprite> LevelButton::icon(const std::string& name) {
    if (auto s = Sprite::Load("LevelIcons/" + name)) return s;
    return Sprite::Load("LevelIcons/Unknown");
}

void LevelButton::Start() {
    // A button placed with its lock showing is a plain locked picture.
    if (Transform* lock = transform().Find("Lock"); lock && lock->gameObject->activeSelf()) {
        Object::Destroy(this);
        return;
    }
    ProgressBar = GameObject::Find("Loading Canvas");
    ColCan = GameObject::Find("Color Canvas");
    // The mode has to be settled before Change, which picks the level's slot by it.
    if (auto* menu = GetComponentInParent<LevelsMenu>(true)) mode = menu->mode;
    Change();
}

void LevelButton::Change() {
    Sprt = icon(lvldataname);
    unlocked = isUnlocked(mode, LevelValue);
    show(gameObject, "Lock", !unlocked);
    show(gameObject, "Text", unlocked);
    if (unlocked) {
        lvldataname = LevelSlots::levelName(LevelSlots::buildIndex(mode, LevelValue));
        std::string key = "lvl_name_" + lvldataname;
        // Localization keys are looked up in lower case: a level named "Cave" gives
        // "lvl_name_cave".
        std::transform(key.begin(), key.end(), key.begin(), [](char c) { return asciiLower(c); });
        lvlname = localized(key);
    } else {
        lvlname = localized("locked_text");
        lvldataname = "Unknown";
    }
    Sprt = icon(lvldataname);
}

void LevelButton::showHover(bool on) {
    if (auto* t = txt.get()) t->text = on ? lvlname : localized("choose_text");
    if (auto* i = img.get()) {
        i->sprite = on ? Sprt : nullptr;
        i->setEnabled(on && Sprt);
    }
}

Transform* LevelButton::bar() const { return ProgressBar ? ProgressBar->transform.Find("Bar") : nullptr; }

// `loading_` stops a second click on this button; the bar, found on a canvas the buttons share,
// stops a click on another one.
bool LevelButton::loading() const {
    Transform* b = bar();
    return loading_ || (b && b->gameObject->activeSelf());
}

void LevelButton::Load() {
    if (!unlocked || loading()) return;
    loading_ = true;
    // Stored before any scene change, because the loading scene reads "loadlvl" to know what to
    // open.
    PlayerPrefs::SetInt("loadlvl", LevelSlots::buildIndex(mode, LevelValue));
    if (auto* b = GetComponent<Button>()) b->setInteractable(false);
    if (ColCan) ColCan->SetActive(false);
    Transform* bar = this->bar();
    if (bar) bar->gameObject->SetActive(true);
    // The bar's owner outlives the select's canvas, which has just gone dark.
    Component* owner = ProgressBar ? ProgressBar->GetComponent<Component>() : nullptr;
    if (owner) Engine::current().startSequence(owner, Loader::loadingScreen(bar));
    else SceneManager::LoadScene(Scenes::Loader);
}

VX_COMPONENT(LevelButton)

}  // namespace vx
