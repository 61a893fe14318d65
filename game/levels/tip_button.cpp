/*
 * Takes the hint button from hidden, to shown, to an open panel. Start decides whether it is
 * available at once; otherwise Update unlocks it over time. Update also turns Escape and T into
 * Use, which toggles the panel through UseProcedure. open and close must alternate, because close
 * restores the camera mask that open saved. The timer and the Escape frame are static, so they are
 * shared by all instances and outlive a scene load.
 */
#include "game/levels/tip_button.h"

#include "engine/input/input.h"
#include "engine/io/register.h"
#include "engine/core/settings.h"
#include "engine/core/player_prefs.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "game/core/ui_manager.h"
#include "game/levels/set_sound_on_level.h"
#include "game/levels/tips_check.h"
#include "game/settings/prefs_x.h"
#include "game/touch/interact_button.h"

namespace vx {

namespace {
void setActive(const Ref<GameObject>& g, bool on) {
    if (g) g->SetActive(on);
}
}  // namespace

void TipButton::Start() {
    Stuff = {GameObject::Find("Pause"), GameObject::Find("Restart")};
    if (Transform* t = transform().Find("TipButton")) _button = t->gameObject;
    Cam = Camera::main();
    HideLayer = Cam && !Cam->orthographic;
    Player = GameObject::FindWithTag("Player");

    const int b = SceneManager::GetActiveScene().buildIndex;
    // Level n sits at build index n + 2, so level 10, at index 12, is available at once when the
    // saved "lvl" is at least 11.
    active_ = PlayerPrefs::GetInt("lvl") >= b - 1;
    setActive(_button, active_);

    limiter = FindObjectOfType<SetSoundOnLevel>();
    // The level's drawn cursor becomes FakeCursor here once cursor props are in.
    if (!FakeCursor && !HideLayer) HideCursor = false;

    // A level chosen by the quest needs no wait: a saved 10 matches build index 12, and the button
    // then appears as soon as the timer is above zero.
    for (int i = 1; i <= kQuestLevels; ++i)
        if (PlayerPrefs::GetInt(TipsCheck::numKey(i)) + 2 == b) secondsToTip = 0;
}

void TipButton::Update() {
    if (!active_) {
        tipTimer += Time::deltaTime();
        if (tipTimer > secondsToTip) {
            setActive(_button, true);
            setActive(bonus, true);
            active_ = true;
        }
    }
    // Escape counts only while the panel is open, so it can close but never open it; T does both.
    const bool escape = opened_ && input().GetKeyDown(Key::Escape);
    const bool t = UIManager::UIKeyboardEnabled && active_ && (input().GetKeyDown(Key::T) || InteractButton::simulateT);
    // Recorded before Use clears opened_, so holdsEscape still answers true for components that
    // update later in this frame.
    if (escape) escapeFrame_ = Time::frameCount();
    if (escape || t) Use();
}

void TipButton::Use() {
    if (UIManager::UIInterfaceEnabled) UseProcedure();
}

void TipButton::UseProcedure() {
    // Comes before the toggle so that open has the last word on the button: drop switches it on,
    // then open hides it behind the panel.
    questStep();
    if (opened_) close();
    else open();
}

void TipButton::questStep() {
    // Despite its name, this flag means that the quest levels have been chosen. Until TipsCheck
    // sets it, no hint counts.
    if (!PlayerPrefsX::GetBool("TipsUsed")) return;
    const int b = SceneManager::GetActiveScene().buildIndex;
    for (int i = 1; i <= kQuestLevels; ++i)
        if (PlayerPrefs::GetInt(TipsCheck::numKey(i)) + 2 == b && !PlayerPrefsX::GetBool(TipsCheck::usedKey(i))) {
            // Saved before the drop, so using the button again on this level neither counts nor
            // drops it twice.
            PlayerPrefsX::SetBool(TipsCheck::usedKey(i), true);
            drop();
            return;
        }
}

// The button is an interface element, which no physics body moves: it falls under
// its own gravity, in game time, so it goes once the panel has closed.
void TipButton::drop() {
    if (!_button) return;
    // Only clicks are cut off: Update does not look at this component, so T still works the panel.
    if (auto* b = _button->GetComponent<Button>()) b->setEnabled(false);
    _button->SetActive(true);
    auto* source = _button->AddComponent<AudioSource>();
    if (!TipSounds.empty()) source->PlayOneShot(Engine::current().random.pick(TipSounds), 1);
    StartCoroutine(fall());
}

Seq TipButton::fall() {
    constexpr float kGravity = 3000;  // canvas pixels per second squared
    float speed = 0;
    for (float t = 0; t < 2; t += Time::deltaTime()) {
        co_await nextFrame();
        // Looked up afresh after every wait, since the button may be destroyed between frames.
        if (!_button) co_return;
        auto* rt = _button->GetComponent<RectTransform>();
        if (!rt) co_return;
        // Speed is raised before the move: with 0.02 s frames the first step is 60 px/s and 1.2
        // px, the second 120 px/s and 2.4 px.
        speed += kGravity * Time::deltaTime();
        rt->setAnchoredPosition(rt->anchoredPosition() - Vec2(0, speed * Time::deltaTime()));
    }
}

// Reached only while opened_ is true, which guarantees that cullingBefore_ holds a mask saved by
// open.
void TipButton::close() {
    setActive(FakeCursor, true);
    if (limiter) limiter->UnPause();
    setActive(_button, true);
    setActive(TipPanel, false);
    opened_ = false;
    showStuff(true);
    // HideCursor on a 3D level: the first-person controller locks the cursor here once it is in.
    if (Cam) Cam->cullingMask = cullingBefore_;
    Time::setTimeScale(1);
}

void TipButton::open() {
    setActive(FakeCursor, false);
    if (limiter) limiter->Pause();
    setActive(_button, false);
    setActive(bonus, false);
    setActive(TipPanel, true);
    opened_ = true;
    showStuff(false);
    // A level that hides layers of its own gets them back as they were.
    if (Cam) {
        // Saved at each opening. A second open without a close would store the UI-only mask here
        // and lose the level's own; the toggle in UseProcedure prevents that.
        cullingBefore_ = Cam->cullingMask;
        Cam->cullingMask = LayerMask{LayerMaskUtil::GetMask({"UI"})};
    }
    Time::setTimeScale(0);
}

void TipButton::showStuff(bool on) {
    for (auto& g : Stuff) setActive(g, on);
}

bool TipButton::holdsEscape() {
    if (escapeFrame_ == Time::frameCount()) return true;
    for (TipButton* tip : FindObjectsOfType<TipButton>())
        if (tip->opened_) return true;
    return false;
}

VX_COMPONENT(TipButton)

}  // namespace vx
