/*
 * Holds a source's playback state as a row of voices: the first belongs to the clip and must
 * exist, since it is indexed unchecked, and one-shots follow it. Play, Stop and the setters only
 * change this state, while mixSettings turns the public fields into left and right gains. Start
 * and OnEnable share startDone_, which decides which of them begins automatic playback.
 */
#include "engine/audio/audio_source.h"

#include "engine/core/enabled_list.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_system.h"
#include "engine/io/register.h"

namespace vx {

void AudioSource::Play() {
    paused_ = false;
    Voice& v = voices_[0];
    if (!clip) {
        v = Voice{};
        return;
    }
    // Playing or paused restarts, while a stopped voice keeps a position set beforehand:
    // setTimeSamples(5000), then Play, begins at sample 5000.
    if (v.active) v.position = 0;
    v.clip = clip;
    v.active = true;
}

void AudioSource::Stop() {
    paused_ = false;
    voices_.resize(1);
    voices_[0].active = false;
    voices_[0].position = 0;
}

void AudioSource::Pause() { paused_ = true; }
void AudioSource::UnPause() { paused_ = false; }

void AudioSource::PlayOneShot(const Asset<AudioClip>& shot, float volumeScale) {
    if (!shot) return;
    voices_.erase(std::remove_if(voices_.begin() + 1, voices_.end(), [](const Voice& v) { return !v.active; }),
                  voices_.end());
    // The clip voice counts in the size, so 9 means eight one-shots. Dropping index 1, the oldest,
    // makes room for the new one.
    if ((int)voices_.size() > kMaxOneShots) voices_.erase(voices_.begin() + 1);
    voices_.push_back(Voice{shot, 0, std::max(volumeScale, 0.f), false, true});
}

void AudioSource::PlayClipAtPoint(const Asset<AudioClip>& clip, Vec3 position, float volume) {
    if (!clip) return;
    GameObject* g = GameObject::Create("One shot audio");
    g->transform.setPosition(position);
    auto* s = g->AddComponent<AudioSource>();
    s->clip = clip;
    s->playOnAwake = false;
    s->spatialBlend = 1;
    s->volume = volume;
    s->destroyWhenDone_ = true;
    s->Play();
}

bool AudioSource::isPlaying() const {
    return !paused_ && std::any_of(voices_.begin(), voices_.end(), [](const Voice& v) { return v.active; });
}

float AudioSource::time() const { return clip ? (float)(voices_[0].position / clip->frequency()) : 0.f; }
void AudioSource::setTime(float seconds) {
    if (clip) setTimeSamples((int)(seconds * clip->frequency()));
}
int AudioSource::timeSamples() const { return (int)voices_[0].position; }
int AudioSource::heardTimeSamples() const {
    // Seconds of delay become clip samples: 0.05 s at 22050 Hz and pitch 2 is 2205 samples, so
    // position 1000 gives -1205.
    const double behind = clip ? AudioSystem::heardDelay() * clip->frequency() * std::fabs(pitch) : 0;
    return timeSamples() - (int)std::lround(behind);
}
void AudioSource::setTimeSamples(int samples) {
    // An empty clip must leave here, as the clamp below would get an upper bound of -1.
    if (!clip || clip->samples() == 0) return;
    voices_[0].position = std::clamp(samples, 0, clip->samples() - 1);
}

void AudioSource::Start() {
    startDone_ = true;
    // A script that started the source itself before now keeps its playback.
    if (playOnAwake && !isPlaying()) Play();
}

namespace {
EnabledList<AudioSource>& sources() {
    static auto* l = new EnabledList<AudioSource>;
    return *l;
}
}  // namespace

const std::vector<AudioSource*>& AudioSource::enabledSources() { return sources().items(); }

AudioSource::~AudioSource() { sources().remove(this); }

void AudioSource::OnEnable() {
    sources().add(this);
    // Before Start has run nothing plays here; Start makes that first decision, and later enables
    // replay the clip.
    if (startDone_ && playOnAwake) Play();
}

void AudioSource::OnDisable() {
    sources().remove(this);
    Stop();
    ringFrames_ = 0;
}

void AudioSource::syncClipVoice() {
    Voice& v = voices_[0];
    if (v.active && v.clip != clip) v = Voice{};  // a new clip ends the old one's playback
    v.loop = loop;
}

SourceMix AudioSource::mixSettings(const AudioListener* listener) const {
    SourceMix m;
    m.pitch = std::clamp(pitch, -3.f, 3.f);
    float left, right;
    panGains(std::clamp(panStereo, -1.f, 1.f), left, right);
    const float blend = clamp01(spatialBlend);
    if (blend > 0 && listener) {
        const Vec3 d = transform().position() - listener->transform().position();
        const float dist = glm::length(d);
        const float near = std::max(minDistance, 1e-3f);
        // With distances 1 and 500, a source 4 away fades to 0.25, and one 1000 away stays at
        // 0.002.
        const float fade = dist <= near ? 1.f : near / std::min(dist, std::max(maxDistance, near));
        float l3, r3;
        // A source on top of the listener has no direction, so it is panned to the centre instead
        // of dividing by zero.
        panGains(dist > 1e-4f ? glm::dot(d / dist, listener->transform().right()) : 0.f, l3, r3);
        // Moves from the plain pan towards the placed one; at blend 1 panStereo no longer counts.
        left += (l3 * fade - left) * blend;
        right += (r3 * fade - right) * blend;
    }
    const float gain = mute ? 0.f : clamp01(volume);
    m.gainLeft = left * gain;
    m.gainRight = right * gain;
    return m;
}

VX_COMPONENT(AudioSource)

}  // namespace vx
