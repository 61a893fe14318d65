#pragma once
// A collider on the player that kills it: something tagged ObjTag touching it, or,
// on the "HeadCollider", a falling body landing on the head of a player who stands
// on the ground (a jumping player is only pushed). With Electricity the player is
// shocked where it stands and the level restarts when the sound has played.
#include <string>
#include <vector>

#include "engine/audio/clip.h"
#include "engine/core/engine.h"
#include "engine/core/prefab.h"

namespace vx {

class Collider2D;

class PlayerDeath : public Component {
public:
    Asset<Prefab> Particles;
    Ref<GameObject> Player;  // the object tagged "Player" when not set
    std::string ObjTag;
    bool Electricity = false;
    std::vector<Asset<AudioClip>> DeathSounds;

    void Start() override;
    void OnTriggerStay2D(Collider2D& other) override;

    template <class V> void fields(V& v) {
        v("Particles", Particles);
        v("Player", Player);
        v("ObjTag", ObjTag);
        v("Electricity", Electricity);
        v("DeathSounds", DeathSounds);
    }

private:
    bool kills(const GameObject& other) const;
    bool playerGrounded() const;
    Seq shock();
    bool killing_ = false;
};

}  // namespace vx
