#pragma once
// The pause menu of every level: Escape or the pause button freezes the level and
// its sounds (not the music) under the pause panel.
#include <array>

#include "engine/core/engine.h"

namespace vx {

class SetSoundOnLevel;

// The panel's volume sliders join it once RealTime is in; the hint button takes the
// slot left of the restart button once hints are in.
class Pause_ : public Component {
public:
    Ref<GameObject> PausePanel;
    bool HideCursor = false;  // a first-person level that locks the cursor
    bool SaveExit = false;    // the panel's exit quits the game
    Ref<GameObject> FakeCursor;
    bool pause = false;

    void Start() override;
    void Update() override;
    // The pause button; refused while the interface is switched off.
    void Pause();
    void PauseProcedure();
    void Resume();
    void Exit();

    template <class V> void fields(V& v) {
        v("PausePanel", PausePanel);
        v("HideCursor", HideCursor);
        v("SaveExit", SaveExit);
        v("FakeCursor", FakeCursor);
        v.method("Pause", &Pause_::Pause);
        v.method("Resume", &Pause_::Resume);
        v.method("Exit", &Pause_::Exit);
    }

private:
    void showStuff(bool on);
    // The arrows walk in a level; under the panel they move between its buttons.
    void panelKeys(bool on);
    bool levelKeys_ = false;  // the keys' navigation as the level had it
    // [0] the hint ("Tip"), [1] "Restart": hidden under the panel.
    std::array<Ref<GameObject>, 2> stuff_;
    Ref<SetSoundOnLevel> limiter_;
};

}  // namespace vx
