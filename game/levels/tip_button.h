#pragma once
// The hint button of every level. A level not yet completed shows it only after a
// while spent in it (counted across restarts); a completed one shows it at once.
// Its panel freezes the game and hides the level behind the interface. On the
// levels that the tips quest chose, the first hint taken counts for the quest and
// the button drops off the screen.
#include <array>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/render/camera.h"

namespace vx {

class SetSoundOnLevel;

class TipButton : public Component {
public:
    static constexpr int kQuestLevels = 5;
    // Seconds spent in the current level; only a completed level sets it back.
    static inline float tipTimer = 0;

    Ref<GameObject> TipPanel;
    std::vector<Asset<AudioClip>> TipSounds;  // the quest button's fall
    bool HideCursor = false;
    Ref<GameObject> FakeCursor;
    Ref<GameObject> bonus;  // shown together with the button
    float secondsToTip = 180;

    template <class V> void fields(V& v) {
        v("TipPanel", TipPanel);
        v("TipSounds", TipSounds);
        v("HideCursor", HideCursor);
        v("FakeCursor", FakeCursor);
        v("bonus", bonus);
        v("secondsToTip", secondsToTip);
        v.method("Use", &TipButton::Use);
        v.method("UseProcedure", &TipButton::UseProcedure);
    }

    void Start() override;
    void Update() override;
    // The button; refused while the interface is switched off.
    void Use();
    void UseProcedure();

    bool opened() const { return opened_; }
    bool available() const { return active_; }
    // An open panel answers Escape itself, as does one closed by Escape this
    // frame: the pause menu must not open on the same key.
    static bool holdsEscape();

private:
    void questStep();
    void drop();
    Seq fall();
    void open();
    void close();
    void showStuff(bool on);

    bool opened_ = false, active_ = false;
    bool HideLayer = false;  // a perspective (3D) camera
    Ref<Camera> Cam;
    LayerMask cullingBefore_;
    Ref<GameObject> Player, _button;
    std::array<Ref<GameObject>, 2> Stuff;  // "Pause", "Restart": hidden under the panel
    Ref<SetSoundOnLevel> limiter;
    static inline long escapeFrame_ = -1;
};

}  // namespace vx
