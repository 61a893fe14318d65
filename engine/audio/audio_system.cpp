#include "engine/audio/audio_system.h"

#include <algorithm>

#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/filters.h"

namespace vx {
namespace {

// The enabled filters of `g`, in component order.
void collectFilters(const GameObject& g, std::vector<AudioEffect*>& out) {
    out.clear();
    for (auto* f : g.GetComponents<AudioFilter>())
        if (f->enabled()) out.push_back(f);
}

// A sound card for real runs; headless runs and tests get the null device, and keep time.
BackendInstaller installAudio(60, [](Engine& e) {
    if (!e.system<AudioSystem>()) e.addSystem<AudioSystem>(openAudioDevice(e.options().headless));
});

}  // namespace

AudioSystem::AudioSystem(std::unique_ptr<AudioDevice> device) : device_(std::move(device)) {}

void AudioSystem::applicationPause(bool paused) {
    if (paused == suspended_) return;
    suspended_ = paused;
    owedFrames_ = 0;
    device_->pause(paused);
}

void AudioSystem::frameUpdate() {
    if (suspended_) return;
    Engine& e = Engine::current();
    const int rate = device_->sampleRate();
    owedFrames_ += e.time.unscaledDeltaTime * rate;
    const int elapsed = (int)owedFrames_;
    owedFrames_ -= elapsed;
    const int frames = device_->framesWanted(elapsed);
    mix_.assign((size_t)frames * 2, 0.f);

    AudioListener* listener = nullptr;
    for (auto* l : e.findObjectsOfType<AudioListener>())
        if (l->enabled()) {
            listener = l;
            break;
        }
    for (auto* s : e.findObjectsOfType<AudioSource>()) {
        if (!s->enabled()) continue;
        s->syncClipVoice();
        const bool playing = s->isPlaying();
        if (playing || s->ringFrames_ > 0) {
            collectFilters(*s->gameObject, effects_);
            // A paused source's voices hold still while its echo or room rings out.
            const std::span<Voice> voices = playing ? std::span<Voice>(s->voices_) : std::span<Voice>();
            mixSource(voices, s->mixSettings(listener), effects_, mix_, bus_, rate);
            double tail = 0;
            for (auto* f : effects_) tail = std::max(tail, f->tailSeconds());
            s->ringFrames_ = playing ? (long)(tail * rate) : s->ringFrames_ - frames;
        }
        if (s->destroyWhenDone_ && !s->isPlaying() && !s->paused_ && s->ringFrames_ <= 0)
            Object::Destroy(s->gameObject);
    }
    // Filters beside the listener, with no source of their own there, take the whole mix.
    if (listener && !listener->GetComponent<AudioSource>()) {
        collectFilters(*listener->gameObject, effects_);
        for (auto* f : effects_) f->process(mix_, rate);
    }
    device_->submit(mix_);
}

}  // namespace vx
