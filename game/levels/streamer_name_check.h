#pragma once
// Greets a player whose login name is one the designer lists (letter case aside).
// No name is built in, and the name is never logged.
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"

namespace vx {

class StreamerNameCheck : public Component {
public:
    Ref<AudioSource> Source;
    Asset<AudioClip> greeting;
    std::vector<std::string> names;

    void Start() override;

    template <class V> void fields(V& v) {
        v("Source", Source);
        v("greeting", greeting);
        v("names", names);
    }
};

}  // namespace vx
