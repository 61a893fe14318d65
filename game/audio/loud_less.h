#pragma once
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"

namespace vx {

// A platform as tall as the music is loud: its sprite and box collider follow the
// loudness of the music, measured ten times a second.
class LoudLess : public Component {
public:
    float updateStep = 0.1f;     // seconds between measurements
    int sampleDataLength = 1024; // samples read per measurement

    template <class V> void fields(V& v) {
        v("updateStep", updateStep);
        v("sampleDataLength", sampleDataLength);
    }

    void Awake() override;
    void Update() override;

private:
    Ref<AudioSource> audioSource;
    float currentUpdateTime = 0;
    float clipLoudness = 0;
    std::vector<float> clipSampleData;

    void measure();
};

}  // namespace vx
