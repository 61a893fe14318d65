#pragma once
// A sound emitter on an object: its clip, one-shots layered over it, and how they sound.
// Playback runs on real time: a time scale of 0 does not stop it.
#include <span>
#include <vector>

#include "engine/audio/clip.h"
#include "engine/audio/mixer.h"
#include "engine/core/object.h"
#include "engine/core/reflect.h"

namespace vx {

class AudioListener;

class AudioSource : public Component {
public:
    Asset<AudioClip> clip;
    bool mute = false;        // silent, but the clip goes on playing
    bool playOnAwake = true;  // plays at start and whenever the source is enabled again
    bool loop = false;
    float volume = 1;        // 0 … 1
    float pitch = 1;         // -3 … 3; below 0 plays backwards, from the end when just started
    float panStereo = 0;     // -1 left … 1 right
    float spatialBlend = 0;  // 0 plain stereo … 1 placed in the world against the listener
    float minDistance = 1;   // full volume within it, fading as minDistance / distance beyond
    float maxDistance = 500; // no further fading past it

    template <class V> void fields(V& v) {
        v("clip", clip);
        v("mute", mute);
        v("playOnAwake", playOnAwake);
        v("loop", loop);
        v("volume", volume);
        v("pitch", pitch);
        v("panStereo", panStereo);
        v("spatialBlend", spatialBlend);
        v("minDistance", minDistance);
        v("maxDistance", maxDistance);
        v.method("Play", &AudioSource::Play);
        v.method("Stop", &AudioSource::Stop);
        v.method("Pause", &AudioSource::Pause);
        v.method("UnPause", &AudioSource::UnPause);
    }

    // From the set position when stopped; from the start when playing or paused.
    void Play();
    void Stop();  // one-shots too; the position goes back to 0
    void Pause();
    void UnPause();
    // Layers `shot` over whatever plays, with this source's volume, pitch and filters.
    void PlayOneShot(const Asset<AudioClip>& shot, float volumeScale = 1);
    // Fire and forget: a temporary object at `position` that goes when the clip ends.
    static void PlayClipAtPoint(const Asset<AudioClip>& clip, Vec3 position, float volume = 1);

    // The clip or any one-shot sounding (not while paused).
    bool isPlaying() const;
    // Playback position of the clip.
    float time() const;
    void setTime(float seconds);
    int timeSamples() const;
    // The sample of the clip the listener hears now: the playback position less what
    // the device has queued and not yet played. Below 0 while the start is on its way.
    int heardTimeSamples() const;
    void setTimeSamples(int samples);

    // One-shots sounding at once on a source; past it the oldest gives way.
    static constexpr int kMaxOneShots = 8;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    ~AudioSource() override;
    // The enabled sources on active objects, in the order they were enabled.
    static const std::vector<AudioSource*>& enabledSources();

private:
    friend class AudioSystem;
    // The clip voice follows `clip` and `loop` as scripts set them.
    void syncClipVoice();
    // How this source reaches the ears of `listener` (none: plain stereo).
    SourceMix mixSettings(const AudioListener* listener) const;

    std::vector<Voice> voices_ = std::vector<Voice>(1);  // [0] the clip, then one-shots
    bool paused_ = false;
    long ringFrames_ = 0;  // how long its filters go on sounding after it stops
    bool startDone_ = false;
    bool destroyWhenDone_ = false;
};

}  // namespace vx
