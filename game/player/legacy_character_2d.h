#pragma once
// The general older character: runs, jumps, and with `DoubleJump` jumps once more in
// the air. `jumper` switches between a fast speed in the air and a slow one on the ground.
#include <memory>

#include "engine/physics2d/physics_material2d.h"
#include "game/player/legacy_character_base.h"

namespace vx {

class LegacyCharacter2D : public LegacyCharacterBase {
public:
    bool DoubleJump = false;
    bool SecondJump = false;
    bool jumper = false;
    int fast = 0, slow = 0;
    std::shared_ptr<PhysicsMaterial2D> NonF, Regular;
    float t = 0.01f;

    void Awake() override;
    void Update() override;
    void Move(float move, bool jump);

    template <class V> void fields(V& v) {
        LegacyCharacterBase::fields(v);
        v("DoubleJump", DoubleJump);
        v("jumper", jumper);
        v("fast", fast);
        v("slow", slow);
        v("NonF", NonF);
        v("Regular", Regular);
        v("t", t);
    }

protected:
    float cur_t = 0;
    bool jumped = false;
};

}  // namespace vx
