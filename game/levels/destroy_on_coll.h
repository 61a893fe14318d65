#pragma once
// A hazard riding on the player or on a projectile: touching what it is tagged for
// ends it, and the player with it when it is the player's.
#include <string>

#include "engine/core/engine.h"
#include "engine/core/prefab.h"

namespace vx {

class Collider2D;

class DestroyOnColl : public Component {
public:
    std::string _tag, _tag2;
    bool Delete = false;  // the thing touched goes too
    Asset<Prefab> particles, explosion;

    void OnTriggerEnter2D(Collider2D& other) override;
    void Kill();

    template <class V> void fields(V& v) {
        v("_tag", _tag);
        v("_tag2", _tag2);
        v("Delete", Delete);
        v("particles", particles);
        v("explosion", explosion);
        v.method("Kill", &DestroyOnColl::Kill);
    }
};

}  // namespace vx
