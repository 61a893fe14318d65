#pragma once
// A terminal (a television or a computer): walk up to it and press E, and its
// screen takes over while a dummy stands in the player's place; E or Escape leaves.
// While it is in use the level's keys (Escape, R, T) are off: what the player types
// into its screen is text, never a restart.
// Other machines hear of its use through OnActive and OnDisactive.
#include "engine/audio/audio_source.h"
#include "game/devices/use_zone.h"

namespace vx {

class TV : public UseZone {
public:
    Ref<GameObject> screen;
    Ref<GameObject> FakePlayer;
    bool OffMusic = false;  // the music is muted while the terminal is in use
    bool TvUse = false;
    UEvent<> OnActive, OnDisactive;

    template <class V> void fields(V& v) {
        zoneFields(v);
        v("screen", screen);
        v("FakePlayer", FakePlayer);
        v("OffMusic", OffMusic);
        v("OnActive", OnActive);
        v("OnDisactive", OnDisactive);
        v.method("Use", &TV::Use);
        v.method("UnUse", &TV::UnUse);
        v.method("Toggle", &TV::Toggle);
    }

    void Start() override;
    void Update() override;
    void OnTriggerExit2D(Collider2D& other) override;
    void OnDestroy() override;
    void Use();
    void UnUse();
    // The on-screen control: only while the game runs and the player is in range.
    void Toggle();

    // A terminal in use answers Escape itself (it leaves), as does one left by
    // Escape this frame: the pause menu must not open on the same key.
    static bool holdsEscape();

private:
    Ref<GameObject> player_;
    Ref<AudioSource> music_;
    bool keysBefore_ = true;
    static inline long leftByEscape_ = -1;
};

}  // namespace vx
