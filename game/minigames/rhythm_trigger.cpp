/*
 * Trigger events keep track of whether the player is on the mat, and Update turns a use press
 * there into Activate. _activated is set once and not cleared again while the mat is in play.
 */
#include "game/minigames/rhythm_trigger.h"

#include "engine/io/register.h"
#include "engine/physics2d/collider2d.h"
#include "game/localization/language_font.h"
#include "game/localization/localization_manager.h"

namespace vx {

void RhythmTrigger::Awake() {
    _inZone = _activated = false;
    _normalLine = localized("lvl_dance1");
    _useLine = localized("lvl_dance3");
    _readyLine = localized("lvl_dance17");
    show(_normalLine);
    if (auto font = LanguageFont::standard(); font && _text) _text->font = font;
}

void RhythmTrigger::show(const std::string& line) {
    if (_text) _text->text = line;
}

void RhythmTrigger::OnTriggerEnter2D(Collider2D& other) {
    if (!other.gameObject->CompareTag("Player")) return;
    show(_useLine);
    _inZone = true;
}

void RhythmTrigger::OnTriggerExit2D(Collider2D& other) {
    // Once activated, leaving the mat must not replace the ready line with the normal one.
    if (!other.gameObject->CompareTag("Player") || _activated) return;
    show(_normalLine);
    _inZone = false;
}

void RhythmTrigger::Update() {
    if (_inZone && Usable::UsePressed()) Activate();
}

void RhythmTrigger::Activate() {
    // Activate is public as well as called from Update, so a repeated call has to do nothing.
    if (_activated) return;
    _activated = true;
    show(_readyLine);
    if (_rhythmGame) _rhythmGame->SetActive(true);
    Object::Destroy(gameObject);
}

VX_COMPONENT(RhythmTrigger)

}  // namespace vx
