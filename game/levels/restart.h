#pragma once
// R or the restart button: the level again from its start, counted in "reloads".
#include "engine/core/engine.h"

namespace vx {

// Loads, by name, the scene that is loaded now. Every death and restart goes
// through here; a level that froze itself must not come back frozen.
void restartLevel();

class Restart : public Component {
public:
    void Update() override;
    // The on-screen button; refused while the interface is switched off.
    void Reload();
    void ReloadProcedure();

    template <class V> void fields(V& v) {
        v.method("Reload", &Restart::Reload);
        v.method("ReloadProcedure", &Restart::ReloadProcedure);
    }
};

}  // namespace vx
