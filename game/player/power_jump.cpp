/*
 * Raises the player's jump force on touch, then runs a coroutine that hides the pick-up, shows its
 * message and destroys the object at the end. The player and its movement are looked up once at
 * awake.
 */
#include "game/player/power_jump.h"

#include "engine/io/register.h"
#include "engine/physics2d/box_collider2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/rect_transform.h"
#include "game/localization/localization_manager.h"

namespace vx {

namespace {
constexpr float kHighY = 3.5f;

void say(Text* text, Vec2 size, const std::string& key) {
    if (!text) return;
    if (auto* rect = text->rectTransform()) rect->sizeDelta = size;
    auto* loc = LocalizationManager::current();
    // Without a localization manager the text reads "404".
    text->text = loc ? loc->GetLocalizedValue(key) : "404";
}
}  // namespace

void PowerJump::Awake() {
    _player = GameObject::FindWithTag("Player");
    _playerMovement = _player ? _player->GetComponent<PlayerMovement>() : nullptr;
}

void PowerJump::OnTriggerEnter2D(Collider2D& other) {
    if (!other.gameObject->CompareTag("Player")) return;
    // The default force of 13.12 becomes about 18.37, and nothing here takes it back.
    if (_playerMovement) _playerMovement->jumpForce *= kFactor;
    StartCoroutine(pickedUp());
}

Seq PowerJump::pickedUp() {
    say(_text.get(), {400, 50}, "lvl_boss14");
    // Hidden and not destroyed yet, because the rest of this coroutine still uses the object and
    // its fields.
    if (auto* r = GetComponent<SpriteRenderer>()) r->setEnabled(false);
    if (auto* box = GetComponent<BoxCollider2D>()) box->setEnabled(false);
    co_await wait(3);
    // Both must be above 3.5 at this moment: a player at 4 with Boss at 3 gets no second message.
    if (_player && Boss && _player->transform.position().y > kHighY && Boss->transform.position().y > kHighY)
        say(_text.get(), {400, 120}, "lvl_boss1");
    Object::Destroy(gameObject);
}

VX_COMPONENT(PowerJump)

}  // namespace vx
