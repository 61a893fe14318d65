#include "game/devices/tv.h"

#include "engine/input/input.h"
#include "engine/io/register.h"
#include "engine/ui/event_system.h"
#include "engine/ui/input_field.h"
#include "game/core/ui_manager.h"
#include "game/localization/language_font.h"

namespace vx {

namespace {
// Letters typed into the terminal's screen are text, not the E that leaves it.
bool typing() {
    auto* es = EventSystem::find();
    GameObject* g = es ? es->currentSelectedGameObject() : nullptr;
    auto* field = g ? g->GetComponent<InputField>() : nullptr;
    return field && field->isFocused();
}
}  // namespace

void TV::Start() {
    player_ = GameObject::FindWithTag("Player");
    if (txt)
        if (auto font = LanguageFont::standard()) txt->font = font;
    if (OffMusic) {
        GameObject* m = GameObject::Find("MusicManager");
        music_ = m ? m->GetComponent<AudioSource>() : nullptr;
        if (music_) music_->mute = false;
    }
    if (txt) txt->gameObject->SetActive(true);
    showWord(0);
}

void TV::OnTriggerExit2D(Collider2D& other) {
    if (!TvUse) UseZone::OnTriggerExit2D(other);
}

// A console that goes on to the next level leaves the terminal in use: the keys
// must not stay off in the next one.
void TV::OnDestroy() {
    if (TvUse) UIManager::UIKeyboardEnabled = keysBefore_;
}

void TV::Update() {
    if (Time::timeScale() != 1) return;
    const bool e = UsePressed() && !typing();
    if (InZone && TvUse) {
        if (input().GetKeyDown(Key::Escape)) {
            leftByEscape_ = Time::frameCount();
            UnUse();
        } else if (e) {
            UnUse();
        }
    } else if (InZone && e) {
        Use();
    }
}

void TV::Use() {
    TvUse = true;  // before the player hides: its body leaving the area is no leaving
    if (music_) music_->mute = true;
    if (player_) {
        if (FakePlayer) {
            FakePlayer->transform.setPosition(player_->transform.position());
            FakePlayer->transform.localScale = player_->transform.localScale;
            FakePlayer->SetActive(true);
        }
        player_->SetActive(false);
    }
    if (txt) txt->gameObject->SetActive(false);
    if (screen) screen->SetActive(true);
    keysBefore_ = UIManager::UIKeyboardEnabled;
    UIManager::UIKeyboardEnabled = false;
    OnActive.Invoke();
}

void TV::UnUse() {
    if (music_) music_->mute = false;
    if (player_) player_->SetActive(true);
    if (FakePlayer) FakePlayer->SetActive(false);
    if (screen) screen->SetActive(false);
    if (txt) txt->gameObject->SetActive(true);
    if (TvUse) UIManager::UIKeyboardEnabled = keysBefore_;
    TvUse = false;
    OnDisactive.Invoke();
}

void TV::Toggle() {
    if (Time::timeScale() != 1 || !InZone) return;
    if (TvUse) UnUse();
    else Use();
}

bool TV::holdsEscape() {
    if (leftByEscape_ == Time::frameCount()) return true;
    for (TV* tv : FindObjectsOfType<TV>())
        if (tv->TvUse && tv->InZone && tv->enabled()) return true;
    return false;
}

VX_COMPONENT(TV)

}  // namespace vx
