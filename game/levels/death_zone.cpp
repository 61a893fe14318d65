#include "game/levels/death_zone.h"

#include "engine/core/player_prefs.h"
#include "engine/io/register.h"
#include "engine/physics2d/collider2d.h"
#include "engine/physics2d/rigidbody2d.h"
#include "game/levels/restart.h"

namespace vx {

void addDeath() { PlayerPrefs::SetInt("deaths", PlayerPrefs::GetInt("deaths") + 1); }

void movePlayer(GameObject& player, Vec2 p) {
    if (auto* body = player.GetComponent<Rigidbody2D>()) body->setPosition(p);
    else player.transform.setPosition({p, player.transform.position().z});
}

// At start rather than creation: the player may come later in the scene file, and
// nothing has moved before the first frame.
void DeathZone::Start() {
    if (!ChangePos) return;
    player_ = GameObject::FindWithTag("Player");
    if (player_) pos_ = Vec2(player_->transform.position());
}

// Counted once for each collider tagged "Player" that enters: only the body carries the tag.
void DeathZone::OnTriggerEnter2D(Collider2D& other) {
    if (!other.gameObject->CompareTag("Player")) return;
    addDeath();
    if (!ChangePos) restartLevel();
    else if (player_) movePlayer(*player_, pos_);
}

VX_COMPONENT(DeathZone)

}  // namespace vx
