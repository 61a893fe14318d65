#pragma once
// Carries out one command of the command list on the character: walks it right or
// left by `Force` units, waits `Force` seconds, or jumps. It is enabled for exactly
// as long as the command runs.
#include "engine/core/engine.h"

namespace vx {

class Executor : public Component {
public:
    int Command = 0;  // 0 right, 1 left, 2 wait, 3 jump
    int Force = 0;    // units to walk, or seconds to wait
    Ref<GameObject> Player;
    float Pos = 0;  // the character's x when the command began
    bool Used = false;

    // The same walking speed at every frame rate: 0.05 units each 1/60 s.
    static constexpr float kWalkSpeed = 0.05f * 60;
    // A walk that has not got on for this long (a wall in the way) is over.
    static constexpr float kStallSeconds = 0.5f;

    template <class V> void fields(V& v) {
        v("Command", Command);
        v("Force", Force);
        v("Player", Player);
    }

    void OnEnable() override;
    void Update() override;
    // Only from the ground; in the air nothing happens.
    void Jump();
    // Drops the command in progress, its wait too.
    void Stop();

private:
    Seq Wait();
    void finish();
    float farthest_ = 0;  // the most of the walk made so far
    float stalled_ = 0;   // seconds without getting farther
};

}  // namespace vx
