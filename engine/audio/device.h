#pragma once
// Where the finished stereo mix goes. The engine mixes every voice itself; a device
// only plays (or captures) interleaved float stereo frames at its own rate.
#include <functional>
#include <future>
#include <memory>
#include <span>
#include <vector>

// OpenAL's own handle types, without its headers.
struct ALCdevice_struct;
struct ALCcontext_struct;

namespace vx {

class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    virtual int sampleRate() const = 0;
    // How many frames to mix now, `elapsedFrames` of real time after the last call.
    virtual int framesWanted(int elapsedFrames) = 0;
    virtual void submit(std::span<const float> stereo) = 0;
    // Frames submitted and not yet heard: what the speaker is behind the mix.
    virtual int framesQueued() { return 0; }
    // The application was suspended (true) or came back (false).
    virtual void pause(bool paused) {}
};

// No sound card, or a headless run: time goes on, nothing is heard.
class NullAudioDevice : public AudioDevice {
public:
    int sampleRate() const override { return 44100; }
    int framesWanted(int elapsedFrames) override { return elapsedFrames; }
    void submit(std::span<const float>) override {}
};

#if !defined(__EMSCRIPTEN__)
// A device still being opened on a thread of its own, so that the first frames do not
// wait on the system's sound service. Until it answers nothing is mixed: sound started
// meanwhile is heard from its beginning once the device is there. (A page has no
// threads; the browser's OpenAL answers at once.)
class OpeningAudioDevice : public AudioDevice {
public:
    explicit OpeningAudioDevice(std::function<std::unique_ptr<AudioDevice>()> open);
    int sampleRate() const override { return device_ ? device_->sampleRate() : 44100; }
    int framesWanted(int elapsedFrames) override;
    void submit(std::span<const float> stereo) override;
    int framesQueued() override { return device_ ? device_->framesQueued() : 0; }
    void pause(bool paused) override;

private:
    std::future<std::unique_ptr<AudioDevice>> opening_;
    std::unique_ptr<AudioDevice> device_;
    bool paused_ = false;
};
#endif

// OpenAL Soft, fed through one streaming source. It asks for as much as keeps a
// short queue ahead of the speaker, so the mix follows the sound card's clock.
class OpenALDevice : public AudioDevice {
public:
    // The system's default output; null when there is none.
    static std::unique_ptr<OpenALDevice> open();
    ~OpenALDevice() override;

    int sampleRate() const override { return rate_; }
    int framesWanted(int elapsedFrames) override;
    void submit(std::span<const float> stereo) override;
    // As OpenAL reports it: the queued buffers less the source's offset in the first.
    int framesQueued() override;
    void pause(bool paused) override;

protected:
    OpenALDevice() = default;
    // Takes `device`, makes a context with `attributes` and the streaming source.
    bool start(ALCdevice_struct* device, const int* attributes);
    ALCdevice_struct* device_ = nullptr;

private:
    void makeCurrent() const;
    int reclaimPlayed();  // frames still waiting in the queue

    ALCcontext_struct* context_ = nullptr;
    unsigned source_ = 0;
    int rate_ = 44100;
    std::vector<unsigned> freeBuffers_;
    std::vector<int> queuedFrames_;  // per queued buffer, oldest first
};

// OpenAL Soft rendering into memory instead of a speaker: what a player would hear,
// frame for frame, with no sound card (tests). The browser's OpenAL has no such
// device: there the finished mix itself is what is heard.
class LoopbackDevice : public OpenALDevice {
public:
    explicit LoopbackDevice(int rate = 44100);
#if defined(__EMSCRIPTEN__)
    bool ok() const { return true; }
    int sampleRate() const override { return rate_; }
#else
    bool ok() const { return device_ != nullptr; }
#endif
    int framesWanted(int elapsedFrames) override { return elapsedFrames; }
    void submit(std::span<const float> stereo) override;

    std::vector<float> heard;  // interleaved stereo, everything rendered so far
#if defined(__EMSCRIPTEN__)
private:
    int rate_;
#endif
};

// OpenAL when there is a sound card; otherwise the null device, with one log line.
// Headless runs never touch the sound system.
std::unique_ptr<AudioDevice> openAudioDevice(bool headless);

}  // namespace vx
