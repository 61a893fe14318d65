#include "engine/audio/device.h"

#include <AL/al.h>
#include <AL/alc.h>
#if defined(__EMSCRIPTEN__)
// The browser's OpenAL (over WebAudio) has no extension header and no loopback
// device; it takes float samples all the same.
#define AL_FORMAT_STEREO_FLOAT32 0x10011
#else
#define AL_ALEXT_PROTOTYPES
#include <AL/alext.h>
#endif

#include <algorithm>
#include <chrono>
#include <numeric>

#include "engine/core/log.h"

namespace vx {
namespace {
// About 80 ms ahead of the speaker: enough to ride out a slow frame, short enough
// that a jump still sounds like the jump.
constexpr double kQueueSeconds = 0.08;
// Below this a buffer is not worth its call.
constexpr int kMinBufferFrames = 256;
}  // namespace

std::unique_ptr<OpenALDevice> OpenALDevice::open() {
    std::unique_ptr<OpenALDevice> d(new OpenALDevice());
    if (!d->start(alcOpenDevice(nullptr), nullptr)) return nullptr;
    return d;
}

bool OpenALDevice::start(ALCdevice* device, const int* attributes) {
    if (!device) return false;
    context_ = alcCreateContext(device, attributes);
    if (!context_) {
        alcCloseDevice(device);
        return false;
    }
    device_ = device;
    makeCurrent();
    alcGetIntegerv(device_, ALC_FREQUENCY, 1, &rate_);
    alGenSources(1, &source_);
    // The mix is already panned: its channels go straight to the speakers.
    alSourcei(source_, AL_SOURCE_RELATIVE, AL_TRUE);
#if defined(AL_DIRECT_CHANNELS_SOFT)
    alSourcei(source_, AL_DIRECT_CHANNELS_SOFT, AL_TRUE);
#endif
    return true;
}

OpenALDevice::~OpenALDevice() {
    if (!device_) return;
    makeCurrent();
    alSourceStop(source_);  // every queued buffer now counts as played
    reclaimPlayed();
    alDeleteSources(1, &source_);
    alDeleteBuffers((ALsizei)freeBuffers_.size(), freeBuffers_.data());
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context_);
    alcCloseDevice(device_);
}

void OpenALDevice::makeCurrent() const {
    if (alcGetCurrentContext() != context_) alcMakeContextCurrent(context_);
}

int OpenALDevice::reclaimPlayed() {
    ALint played = 0;
    alGetSourcei(source_, AL_BUFFERS_PROCESSED, &played);
    for (; played > 0; --played) {
        ALuint b = 0;
        alSourceUnqueueBuffers(source_, 1, &b);
        freeBuffers_.push_back(b);
        queuedFrames_.erase(queuedFrames_.begin());
    }
    ALint offset = 0;
    alGetSourcei(source_, AL_SAMPLE_OFFSET, &offset);
    return std::accumulate(queuedFrames_.begin(), queuedFrames_.end(), 0) - offset;
}

int OpenALDevice::framesWanted(int) {
    makeCurrent();
    int want = (int)(rate_ * kQueueSeconds) - reclaimPlayed();
    return want < kMinBufferFrames ? 0 : want;
}

int OpenALDevice::framesQueued() {
    if (!device_) return 0;
    makeCurrent();
    return std::max(reclaimPlayed(), 0);
}

void OpenALDevice::submit(std::span<const float> stereo) {
    if (stereo.size() < 2) return;
    makeCurrent();
    reclaimPlayed();
    ALuint b = 0;
    if (freeBuffers_.empty()) {
        alGenBuffers(1, &b);
    } else {
        b = freeBuffers_.back();
        freeBuffers_.pop_back();
    }
    const int frames = (int)(stereo.size() / 2);
    alBufferData(b, AL_FORMAT_STEREO_FLOAT32, stereo.data(), frames * 2 * (ALsizei)sizeof(float), rate_);
    alSourceQueueBuffers(source_, 1, &b);
    queuedFrames_.push_back(frames);
    // A source that ran dry (a long frame) stops; start it again on fresh sound.
    ALint state = 0;
    alGetSourcei(source_, AL_SOURCE_STATE, &state);
    if (state != AL_PLAYING) alSourcePlay(source_);
}

// The whole device stops, so the sound card (and a phone's audio focus) is let go
// while the game is away; without the extension the stream alone holds still.
void OpenALDevice::pause(bool paused) {
    if (!device_) return;
    makeCurrent();
#if defined(ALC_SOFT_pause_device)
    if (alcIsExtensionPresent(device_, "ALC_SOFT_pause_device")) {
        if (paused) alcDevicePauseSOFT(device_);
        else alcDeviceResumeSOFT(device_);
        return;
    }
#endif
    if (paused) {
        alSourcePause(source_);
    } else {
        alSourcePlay(source_);
    }
}

#if defined(__EMSCRIPTEN__)
LoopbackDevice::LoopbackDevice(int rate) : rate_(rate) {}

void LoopbackDevice::submit(std::span<const float> stereo) {
    heard.insert(heard.end(), stereo.begin(), stereo.begin() + (std::ptrdiff_t)(stereo.size() / 2 * 2));
}
#else
LoopbackDevice::LoopbackDevice(int rate) {
    const int attributes[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT,
                              ALC_FREQUENCY, rate, ALC_HRTF_SOFT, ALC_FALSE, ALC_OUTPUT_LIMITER_SOFT, ALC_FALSE, 0};
    if (!start(alcLoopbackOpenDeviceSOFT(nullptr), attributes))
        Log::error("Audio: the OpenAL loopback device could not be opened");
}

void LoopbackDevice::submit(std::span<const float> stereo) {
    if (!device_ || stereo.size() < 2) return;
    OpenALDevice::submit(stereo);
    const size_t at = heard.size();
    heard.resize(at + stereo.size() / 2 * 2);
    alcRenderSamplesSOFT(device_, heard.data() + at, (ALCsizei)(stereo.size() / 2));
}
#endif

#if !defined(__EMSCRIPTEN__)
OpeningAudioDevice::OpeningAudioDevice(std::function<std::unique_ptr<AudioDevice>()> open)
    : opening_(std::async(std::launch::async, std::move(open))) {}

int OpeningAudioDevice::framesWanted(int elapsedFrames) {
    if (!device_) {
        if (opening_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return 0;
        device_ = opening_.get();
        if (!device_) {
            Log::warning("Audio: no sound device found; the game runs silently");
            device_ = std::make_unique<NullAudioDevice>();
        }
        if (paused_) device_->pause(true);
    }
    return device_->framesWanted(elapsedFrames);
}

void OpeningAudioDevice::submit(std::span<const float> stereo) {
    if (device_) device_->submit(stereo);
}

void OpeningAudioDevice::pause(bool paused) {
    paused_ = paused;
    if (device_) device_->pause(paused);
}
#endif

std::unique_ptr<AudioDevice> openAudioDevice(bool headless) {
    if (headless) return std::make_unique<NullAudioDevice>();
#if defined(__EMSCRIPTEN__)
    // A page has no threads to open it on; the browser's OpenAL answers at once anyway.
    if (auto d = OpenALDevice::open()) return d;
    Log::warning("Audio: no sound device found; the game runs silently");
    return std::make_unique<NullAudioDevice>();
#else
    return std::make_unique<OpeningAudioDevice>([]() -> std::unique_ptr<AudioDevice> { return OpenALDevice::open(); });
#endif
}

}  // namespace vx
