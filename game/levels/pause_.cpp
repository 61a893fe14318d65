#include "game/levels/pause_.h"

#include "engine/input/input.h"
#include "engine/io/register.h"
#include "engine/ui/event_system.h"
#include "engine/ui/ui_system.h"
#include "game/core/ui_manager.h"
#include "game/levels/scene_names.h"
#include "game/levels/set_sound_on_level.h"
#include "game/levels/tip_button.h"
#include "game/devices/tv.h"
#include "game/settings/prefs_x.h"

namespace vx {

void Pause_::Start() {
    stuff_[0] = GameObject::Find("Tip");
    stuff_[1] = GameObject::Find("Restart");
    limiter_ = FindObjectOfType<SetSoundOnLevel>();
}

void Pause_::Update() {
    if (!input().GetKeyDown(Key::Escape) || !UIManager::UIKeyboardEnabled) return;
    // Whichever runs first in the frame: Escape that closes a hint or leaves a
    // terminal does not open the pause menu as well.
    if (TipButton::holdsEscape() || TV::holdsEscape()) return;
    if (pause) Resume();
    else Pause();
}

void Pause_::Pause() {
    if (UIManager::UIInterfaceEnabled) PauseProcedure();
}

void Pause_::PauseProcedure() {
    if (FakeCursor) FakeCursor->SetActive(false);
    if (limiter_) limiter_->Pause();
    // HideCursor: the first-person controller frees the cursor here once 3D levels are in.
    if (PausePanel) PausePanel->SetActive(true);
    Time::setTimeScale(0);
    if (!pause) panelKeys(true);
    pause = true;
    showStuff(false);
}

void Pause_::Resume() {
    // HideCursor: the first-person controller locks the cursor again here.
    if (FakeCursor) FakeCursor->SetActive(true);
    if (limiter_) limiter_->UnPause();
    if (PausePanel) PausePanel->SetActive(false);
    Time::setTimeScale(1);
    if (pause) panelKeys(false);
    pause = false;
    showStuff(true);
}

void Pause_::Exit() {
    Time::setTimeScale(1);
    if (SaveExit) {
        PlayerPrefsX::SetBool("exit_used", true);
        Engine::current().requestQuit();
    }
    SceneManager::LoadScene(Scenes::Menu);
}

// Whatever was selected goes either way: Return in the level must not press a
// hidden panel button, nor under the panel one of the level's.
void Pause_::panelKeys(bool on) {
    if (auto* es = EventSystem::find()) es->SetSelectedGameObject(nullptr);
    auto* ui = Engine::current().system<UISystem>();
    if (!ui) return;
    if (on) levelKeys_ = ui->keyNavigation;
    ui->keyNavigation = on || levelKeys_;
    ui->keyNavigationRoot = on ? PausePanel : Ref<GameObject>();
}

void Pause_::showStuff(bool on) {
    for (auto& g : stuff_)
        if (g) g->SetActive(on);
}

VX_COMPONENT(Pause_)

}  // namespace vx
