#pragma once
// Shows other objects on the visit after the player left the game from here:
// Alt+F4, the window's close button (where the desktop takes Alt+F4 for itself,
// that is what arrives) or the pause panel's exit.
#include "engine/core/engine.h"

namespace vx {

class ExitCheck : public Component {
public:
    Ref<GameObject> obj, oldobj, text, oldtext;

    void Awake() override;
    void Update() override;
    void OnApplicationQuit() override;

    template <class V> void fields(V& v) {
        v("obj", obj);
        v("oldobj", oldobj);
        v("text", text);
        v("oldtext", oldtext);
    }
};

}  // namespace vx
