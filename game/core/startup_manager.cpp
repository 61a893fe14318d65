/*
 * Prepares preferences, theme and screen in Awake, then leaves a coroutine to open the menu.
 * initPreferences runs first because its result picks the colours: white and black on a first run,
 * the saved pair otherwise.
 */
#include "game/core/startup_manager.h"

#include "engine/io/register.h"
#include "engine/core/player_prefs.h"
#include "engine/platform/platform.h"
#include "game/settings/material_color_updater.h"
#include "game/settings/prefs_x.h"
#include "game/settings/theme_colors.h"
#include "game/levels/scene_names.h"
#include "game/localization/localization_manager.h"

namespace vx {

bool StartupManager::initPreferences() {
    PlayerPrefsX::SetBool("ResUse", false);
    PlayerPrefs::SetString("prev_title", "");
    // A stored "lvl" marks an earlier start, so the first-run values below do not overwrite
    // progress.
    if (PlayerPrefs::HasKey("lvl")) return false;
    PlayerPrefsX::SetBool("ImgFx", true);
    PlayerPrefs::SetInt("lvl", 1);
    PlayerPrefs::SetInt("jumps", 0);
    PlayerPrefs::SetInt("reloads", 0);
    PlayerPrefs::SetInt("deaths", 0);
    PlayerPrefs::SetString("secret", "0000000000");
    PlayerPrefs::SetFloat("volume", 0.8f);
    PlayerPrefs::SetFloat("sound", 1.0f);
    PlayerPrefsX::SetBool("DevRoom", false);
    PlayerPrefsX::SetColor("Col1", Color::white());
    PlayerPrefsX::SetColor("Col2", Color::black());
    return true;
}

void StartupManager::forceWideScreen() {
    // Cross-multiplied to stay in whole numbers: 1920 x 1080 gives 17280 on both sides and is
    // kept, while 1366 x 768 gives 12294 against 12288 and is switched.
    if (Screen::width() * 9 != Screen::height() * 16) Screen::SetResolution(1280, 720, Screen::fullScreenMode());
}

void StartupManager::paint(Color c1, Color c2) {
    MaterialColorUpdater::SetMaterialColor(target.get(), Theme::kProperty1, c1);
    MaterialColorUpdater::SetMaterialColor(target.get(), Theme::kProperty2, c2);
}

void StartupManager::Awake() {
    if (initPreferences()) {
        paint(Color::white(), Color::black());
    } else {
        Color c1 = PlayerPrefsX::GetColor("Col1");
        Color c2 = PlayerPrefsX::GetColor("Col2");
        paint(c1, c2);
        Theme::paintMaterials(c1, c2);
    }
    forceWideScreen();
    StartCoroutine(openMenuWhenReady());
}

// No time-out: the language service reports ready even when its file is bad.
Seq StartupManager::openMenuWhenReady() {
    // The service may not have claimed its place yet, so a null current() counts as not ready.
    co_await waitUntil([] {
        auto* lm = LocalizationManager::current();
        return lm && lm->GetIsReady();
    });
    SceneManager::LoadScene(Scenes::Menu);
}

VX_COMPONENT(StartupManager)

}  // namespace vx
