#pragma once
// The time machine: each use leaves a copy of the player behind, up to `max` bodies
// in all. R starts the level over.
#include "engine/core/engine.h"
#include "game/touch/usable.h"

namespace vx {

class Text;

class TimeTravel : public Component, public Usable {
public:
    Ref<GameObject> clone;  // kept inactive in the scene; copies are switched on
    Vec3 vctr{0, 0, 0};     // where copies appear
    int max = 20;
    Ref<Text> text;

    static constexpr float kReach = 3;

    template <class V> void fields(V& v) {
        v("clone", clone);
        v("vctr", vctr);
        v("max", max);
        v("text", text);
        v.method("Generate", &TimeTravel::Generate);
        v.method("Decrease", &TimeTravel::Decrease);
    }
    void Update() override;
    void Generate();
    // A copy has been destroyed; the player always counts as one.
    void Decrease();

    bool InRange() const override { return inZone_; }
    int current() const { return current_; }

private:
    int current_ = 1;
    bool inZone_ = false;
};

}  // namespace vx
