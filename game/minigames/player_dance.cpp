/*
 * Shows the next sprite of a looping list on each event of its track. Awake registers a handler
 * that captures this, and OnDestroy takes it back; without a choreography player nothing is
 * registered.
 */
#include "game/minigames/player_dance.h"

#include "engine/io/register.h"
#include "game/minigames/choreography_player.h"

namespace vx {

void PlayerDance::Awake() {
    renderer_ = GetComponent<SpriteRenderer>();
    _curSprite = 0;
    show();
    if (auto* player = ChoreographyPlayer::current())
        player->Register("PlayerDanceTrack", *this, [this](long sample) { Dance(sample); });
}

void PlayerDance::OnDestroy() {
    if (auto* player = ChoreographyPlayer::current()) player->Unregister(*this);
}

void PlayerDance::Dance(long) {
    // With four sprites, 3 is followed by 0; an empty list stays at 0.
    if (++_curSprite >= (int)_danceSprites.size()) _curSprite = 0;
    show();
}

void PlayerDance::show() {
    if (renderer_ && _curSprite < (int)_danceSprites.size() && _danceSprites[(size_t)_curSprite])
        renderer_->sprite = _danceSprites[(size_t)_curSprite];
}

VX_COMPONENT(PlayerDance)

}  // namespace vx
