#pragma once
// A pick-up that makes the player's jumps stronger, with a word on the screen.
#include "engine/core/engine.h"
#include "engine/ui/text.h"
#include "game/player/player_movement.h"

namespace vx {

class PowerJump : public Component {
public:
    static constexpr float kFactor = 1.4f;

    void Awake() override;
    void OnTriggerEnter2D(Collider2D& other) override;

    template <class V> void fields(V& v) {
        v("_Text", _text);
        v("Boss", Boss);
    }

protected:
    Seq pickedUp();

    Ref<Text> _text;
    Ref<GameObject> Boss;
    Ref<GameObject> _player;
    Ref<PlayerMovement> _playerMovement;
};

}  // namespace vx
