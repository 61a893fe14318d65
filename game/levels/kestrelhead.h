#pragma once
// The bird's head, picked up by walking into it.
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"

namespace vx {

class kestrelhead : public Component {
public:
    Asset<AudioClip> PickSound;
    template <class V> void fields(V& v) { v("PickSound", PickSound); }
    void OnTriggerEnter2D(Collider2D& other) override;
};

}  // namespace vx
