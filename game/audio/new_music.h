#pragma once
#include "engine/audio/clip.h"
#include "engine/core/engine.h"

namespace vx {

// A level with its own soundtrack: `track` goes on the music and first in its
// playlist. Where there is no music to change, `normal` is switched on instead.
class NewMusic : public Component {
public:
    Asset<AudioClip> track;
    Ref<GameObject> normal;

    template <class V> void fields(V& v) {
        v("track", track);
        v("normal", normal);
    }

    void Start() override;

private:
    Ref<GameObject> manager, playlist;
};

}  // namespace vx
