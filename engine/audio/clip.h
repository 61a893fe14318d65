#pragma once
// A sound as float PCM. WAV is read whole on load. Ogg Vorbis is decoded as it is
// played: from the start, as far as the mix has reached, so a track that starts costs
// a frame's worth of decoding and memory, not the whole track at once. Reverse play,
// a jump ahead and `data()` decode through to where they read.
#include <memory>
#include <span>
#include <string>
#include <vector>

struct stb_vorbis;

namespace vx {

class AudioClip {
public:
    // Interleaved frames of `channels` (1 or 2) samples each.
    AudioClip(std::string name, int channels, int frequency, std::vector<float> data);
    // An Ogg Vorbis stream of `samples` frames, decoded when its data is first read.
    AudioClip(std::string name, int channels, int frequency, int samples, std::vector<unsigned char> ogg);

    // WAV (8- or 16-bit PCM) or Ogg Vorbis, told apart by their first bytes.
    // Null, with one log line naming `name`, when the bytes are not a sound we read.
    static std::shared_ptr<AudioClip> decode(std::span<const unsigned char> bytes, const std::string& name);
    // A clip under the resource folder, by path without extension (".ogg", then ".wav").
    // Null when missing or unreadable. A clip still in use is shared, not decoded again.
    static std::shared_ptr<AudioClip> Load(const std::string& resourcePath);

    const std::string& name() const { return name_; }
    int channels() const { return channels_; }
    int frequency() const { return frequency_; }
    int samples() const { return samples_; }  // frames, whatever the channel count
    float length() const { return (float)samples_ / (float)frequency_; }
    // All of the clip's samples (an Ogg stream is decoded to its end first).
    const std::vector<float>& data() const;
    // The clip's samples with at least frames 0 to `frame` decoded (clamped to the
    // clip); the rest is not there yet. The pointer holds for the clip's life.
    const float* decodedThrough(int frame) const;

    // Fills `out` with interleaved samples from frame `offsetSamples` on, wrapping
    // past the end as a looping source would. False when the clip is empty or the
    // offset lies outside it.
    bool GetData(std::span<float> out, int offsetSamples) const;

private:
    std::string name_;
    int channels_;
    int frequency_;
    int samples_;
    // Capacity for the whole clip from the start, filled as decoding goes: the
    // samples never move, and pages not yet decoded are never touched.
    mutable std::vector<float> data_;
    mutable std::vector<unsigned char> ogg_;  // until decoded to the end
    mutable std::unique_ptr<stb_vorbis, void (*)(stb_vorbis*)> vorbis_{nullptr, nullptr};
};

}  // namespace vx
