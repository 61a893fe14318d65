/*
 * Counts down from _time, writing the remainder to the text each frame, then closes the door and
 * replaces the countdown with a message. Awake finds the door and the player and fills the timer.
 * runOut ends by disabling the component, which keeps it from repeating every frame.
 */
#include "game/levels/timer.h"

#include <cmath>
#include <cstdio>

#include "engine/core/log.h"
#include "engine/io/register.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/puzzles/door.h"
#include "game/localization/language_font.h"
#include "game/localization/localization_manager.h"

namespace vx {

std::string Timer::format(float left) {
    char buf[32];
    // Both parts round to nearest, so the first is not a floor: 4.4 gives "04:44", while 4.6 gives
    // "05:46".
    std::snprintf(buf, sizeof buf, "%02ld:%02ld", std::lround(left), std::lround(left * 10));
    return buf;
}

void Timer::Awake() {
    if (_text) LanguageFont::apply(*_text);
    _door = FindObjectOfType<Door>();
    _player = GameObject::FindWithTag("Player");
    if (!_door) Log::warning("Timer: no door in the scene to close");
    _timer = _time;
}

void Timer::Update() {
    if (_timer > 0) {
        _timer -= Time::deltaTime();
        // The last step usually lands below zero; the clamp keeps a negative time off the text.
        if (_text) _text->text = format(std::max(_timer, 0.f));
    }
    // Landing exactly on zero, or a time of zero, runs out too.
    if (_timer <= 0) runOut();
}

void Timer::runOut() {
    if (_door) _door->Close();
    if (_text) {
        _text->alignment = TextAnchor::MiddleCenter;
        _text->fontSize = 32;
        if (auto* r = _text->GetComponent<RectTransform>()) {
            r->setAnchoredPosition({0, -50});
            r->sizeDelta = {400, 100};
        }
        // The player's x chooses the message: below 9.4, or with no player, it is lvl_speed1; from
        // 9.4 on it is lvl_speed2.
        const bool late = !_player || _player->transform.position().x < 9.4f;
        const std::string key = late ? "lvl_speed1" : "lvl_speed2";
        _text->text = localized(key);
    }
    setEnabled(false);
}

VX_COMPONENT(Timer)

}  // namespace vx
