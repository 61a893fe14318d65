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
    for (auto& c : g.components())
        if (auto* f = dynamic_cast<AudioFilter*>(c.get()); f && !f->destroyPending() && f->enabled()) out.push_back(f);
}

// A sound card for real runs; headless runs and tests get the null device, and keep time.
BackendInstaller installAudio(60, [](Engine& e) {
    if (!e.system<AudioSystem>()) e.addSystem<AudioSystem>(openAudioDevice(e.options().headless));
});

}  // namespace

AudioSystem::AudioSystem(std::unique_ptr<AudioDevice> device) : device_(std::move(device)) { heardDelay_ = 0; }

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
    const size_t samples = (size_t)frames * 2;
    // mix_ is cleared only when something sounds: a quiet frame submits the silence
    // left by the last quiet frame and mixes nothing.
    bool mixing = false;
    auto zeroed = [&] { return mixSilent_ && mix_.size() >= samples; };
    auto beginMix = [&] {
        if (mixing) return;
        if (!zeroed()) mix_.assign(std::max(samples, mix_.size()), 0.f);
        mixing = true;
        mixSilent_ = false;
    };
    AudioListener* listener = nullptr;
    for (auto* l : AudioListener::enabled())
        if (!l->destroyPending()) {
            listener = l;
            break;
        }
    const auto& sources = AudioSource::enabledSources();
    for (size_t i = 0; i < sources.size(); ++i) {
        AudioSource* s = sources[i];
        if (s->destroyPending()) continue;
        s->syncClipVoice();
        const bool playing = s->isPlaying();
        if (playing || s->ringFrames_ > 0) {
            beginMix();
            collectFilters(*s->gameObject, effects_);
            // A paused source's voices hold still while its echo or room rings out.
            const std::span<Voice> voices = playing ? std::span<Voice>(s->voices_) : std::span<Voice>();
            mixSource(voices, s->mixSettings(listener), effects_, std::span<float>(mix_.data(), samples), bus_, rate);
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
        if (!effects_.empty()) {
            beginMix();
            for (auto* f : effects_) f->process(std::span<float>(mix_.data(), samples), rate);
        }
    }
    if (!mixing) {
        if (!zeroed()) mix_.assign(std::max(samples, mix_.size()), 0.f);
        mixSilent_ = true;
    }
    device_->submit(std::span<const float>(mix_.data(), samples));
    heardDelay_ = (double)device_->framesQueued() / rate;
}

}  // namespace vx
