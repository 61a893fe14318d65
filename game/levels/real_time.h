#pragma once
// A volume slider: shows the stored volume and stores every change, applying it to
// `source` as it goes (the music, which no settings page holds, when it has none).
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"

namespace vx {

class Slider;

class RealTime : public Component {
public:
    std::string playerPref;  // "volume" (music) or "sound" (everything else)
    Ref<AudioSource> source;
    template <class V> void fields(V& v) {
        v("playerPref", playerPref);
        v("source", source);
        v.method("Change", &RealTime::Change);
    }
    void Start() override;
    // Bound to the slider's change event.
    void Change();

private:
    Ref<Slider> slider;
};

}  // namespace vx
