/*
 * Reloads the active scene, either from the R key or from a button. The two heed separate
 * UIManager switches, while ReloadProcedure checks neither.
 */
#include "game/levels/restart.h"

#include "engine/core/player_prefs.h"
#include "engine/input/input.h"
#include "engine/io/register.h"
#include "game/core/ui_manager.h"

namespace vx {

void restartLevel() {
    Time::setTimeScale(1);
    SceneManager::LoadScene(SceneManager::GetActiveScene().name);
}

void Restart::Update() {
    if (input().GetKeyDown(Key::R) && UIManager::UIKeyboardEnabled) ReloadProcedure();
}

void Restart::Reload() {
    if (UIManager::UIInterfaceEnabled) ReloadProcedure();
}

void Restart::ReloadProcedure() {
    // Counted here, not in restartLevel, so callers that go straight to that function leave
    // "reloads" alone.
    PlayerPrefs::SetInt("reloads", PlayerPrefs::GetInt("reloads") + 1);
    restartLevel();
}

VX_COMPONENT(Restart)

}  // namespace vx
