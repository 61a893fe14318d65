#pragma once
// A lever that tells other machines when it is switched: OnActive on the flip to
// on, OnDisactive on the flip to off. It flips with E even while the game is paused.
#include "game/devices/lever_base.h"

namespace vx {

class LeverScriptExecuting : public LeverBase {
public:
    UEvent<> OnActive, OnDisactive;

    template <class V> void fields(V& v) {
        leverFields(v);
        v("OnActive", OnActive);
        v("OnDisactive", OnDisactive);
        v.method("Use", &LeverScriptExecuting::Use);
    }

    void Start() override;
    void Update() override;
    void Use(bool activate);
};

}  // namespace vx
