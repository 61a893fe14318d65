#pragma once
// A trigger that kills the player: the level restarts, or with ChangePos the player
// goes back to where they stood when the level began.
#include "engine/core/engine.h"

namespace vx {

class Collider2D;

// One more in the saved "deaths".
void addDeath();
// Puts the player at `p`, body and all.
void movePlayer(GameObject& player, Vec2 p);

class DeathZone : public Component {
public:
    bool ChangePos = false;

    void Start() override;
    void OnTriggerEnter2D(Collider2D& other) override;

    template <class V> void fields(V& v) { v("ChangePos", ChangePos); }

protected:
    Vec2 pos_{0};
    Ref<GameObject> player_;
};

}  // namespace vx
