#pragma once
// A bird that drowns out the music until the player reaches it; then it falls
// silent and leaves its head behind.
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"

namespace vx {

class Sprite;

class Kestrel : public Component {
public:
    Ref<GameObject> Vorrel;
    Ref<GameObject> Head;
    Asset<Sprite> Dead;
    Ref<AudioSource> Source;
    template <class V> void fields(V& v) {
        v("Vorrel", Vorrel);
        v("Head", Head);
        v("Dead", Dead);
        v("Source", Source);
    }
    void Start() override;
    void OnCollisionEnter2D(const Collision2D& c) override;

private:
    Ref<AudioSource> Music;
};

}  // namespace vx
