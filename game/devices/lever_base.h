#pragma once
// What both levers share: on or off, a sprite for each, and the click of the flip.
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/render/sprite_renderer.h"
#include "game/devices/use_zone.h"

namespace vx {

class LeverBase : public UseZone {
public:
    bool Active = false;
    std::vector<Asset<Sprite>> Turn;  // [0] off, [1] on
    Asset<AudioClip> SwitchSound;

protected:
    template <class V> void leverFields(V& v) {
        zoneFields(v);
        v("Active", Active);
        v("Turn", Turn);
        v("SwitchSound", SwitchSound);
    }
    // The audio source on the lever or above it, and the lever's own renderer.
    void findParts();
    // The lever's sprite for `on`; nothing when the designer gave fewer sprites.
    void showTurn(bool on);
    // The switch sound, a little higher or lower each time.
    void click();

    Ref<SpriteRenderer> Renderer;
    Ref<AudioSource> Source;
};

}  // namespace vx
