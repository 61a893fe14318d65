/*
 * Shows a hint that depends on whether the player is near, and on use swaps the rooms and lines up
 * the paired door. The trigger callbacks keep the flag that Update() needs before it accepts a
 * press. Whether the door is broken is tested when it is enabled, not while it is being pushed.
 */
#include "game/puzzles/another_door.h"

#include "engine/io/register.h"
#include "engine/physics2d/collider2d.h"
#include "engine/render/font.h"
#include "engine/render/sprite_renderer.h"
#include "game/puzzles/door.h"
#include "game/localization/localization_manager.h"

namespace vx {

void AnotherDoor::OnEnable() {
    if (transform().position().x >= kBrokenX) {
        if (auto* r = GetComponent<SpriteRenderer>()) r->color = Color(1, 0, 0, 1);
        if (auto* box = solidBox(*gameObject)) Object::Destroy(box);
    }
    // If no font loads for the current language, the text keeps the one it has.
    if (txt)
        if (auto font = Font::Load("Fonts/" + LocalizationManager::currentLanguage())) txt->font = font;
}

void AnotherDoor::Start() {
    showHint(0);
    triggered = false;
}

void AnotherDoor::showHint(size_t i) {
    // A short list is allowed: with two hints, showHint(2) leaves the text unchanged.
    if (!txt || i >= hint.size()) return;
    auto* loc = LocalizationManager::current();
    txt->text = loc ? loc->GetLocalizedValue(hint[i]) : "404";
}

void AnotherDoor::OnTriggerEnter2D(Collider2D& other) {
    if (!other.gameObject->CompareTag("Player")) return;
    showHint(1);
    triggered = true;
}

void AnotherDoor::OnTriggerExit2D(Collider2D& other) {
    if (!other.gameObject->CompareTag("Player")) return;
    showHint(0);
    triggered = false;
}

void AnotherDoor::Update() {
    if (!UsePressed() || !triggered) return;
    showHint(2);
    if (source && OpenSound) source->PlayOneShot(OpenSound, 1);
    if (room1) room1->SetActive(false);
    if (room2) room2->SetActive(true);
    // The pair takes over this door's position and rotation at each use, so the two match wherever
    // this one has been pushed.
    if (pair) {
        pair->transform.setPosition(transform().position());
        pair->transform.setRotation(transform().rotation());
    }
}

VX_COMPONENT(AnotherDoor)

}  // namespace vx
