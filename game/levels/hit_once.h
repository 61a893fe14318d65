#pragma once
// A piece that sounds when first struck, and is silent for good once that sound ends.
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"

namespace vx {

class HitOnce : public Component {
public:
    Asset<AudioClip> HitSound;
    Ref<AudioSource> source;
    std::string ColName;  // empty: anything
    template <class V> void fields(V& v) {
        v("HitSound", HitSound);
        v("source", source);
        v("ColName", ColName);
    }
    void OnCollisionEnter2D(const Collision2D& c) override;

private:
    Seq ring();
    bool hited = false;
};

}  // namespace vx
