#pragma once
// What the pause button and the pause panel's buttons call: the level's Pause_.
#include "engine/core/engine.h"
#include "game/levels/pause_.h"

namespace vx {

class PauseButton : public Component {
public:
    Ref<Pause_> Main;

    void Awake() override;
    void Pause() { if (Main) Main->Pause(); }
    void Resume() { if (Main) Main->Resume(); }
    void Exit() { if (Main) Main->Exit(); }

    template <class V> void fields(V& v) {
        v("Main", Main);
        v.method("Pause", &PauseButton::Pause);
        v.method("Resume", &PauseButton::Resume);
        v.method("Exit", &PauseButton::Exit);
    }
};

}  // namespace vx
