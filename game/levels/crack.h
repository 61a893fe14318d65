#pragma once
// On a player figure that breaks: the brick that falls on it cracks it, and it dies.
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"

namespace vx {

class Sprite;

class Crack : public Component {
public:
    Ref<GameObject> img;
    Asset<AudioClip> sound;
    Asset<Sprite> cracked;
    Ref<GameObject> Player2;
    Ref<GameObject> _collider;
    Ref<AudioSource> _source;
    template <class V> void fields(V& v) {
        v("img", img);
        v("sound", sound);
        v("cracked", cracked);
        v("Player2", Player2);
        v("_collider", _collider);
        v("_source", _source);
    }
    void Awake() override;
    void OnCollisionEnter2D(const Collision2D& c) override;
};

}  // namespace vx
