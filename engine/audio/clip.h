#pragma once
// A sound decoded whole into float PCM: reverse play and sample reads need all of it,
// and the game's clips are short. Ogg Vorbis is decoded on the first read of the
// samples, not on load.
#include <memory>
#include <span>
#include <string>
#include <vector>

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
    const std::vector<float>& data() const;

    // Fills `out` with interleaved samples from frame `offsetSamples` on, wrapping
    // past the end as a looping source would. False when the clip is empty or the
    // offset lies outside it.
    bool GetData(std::span<float> out, int offsetSamples) const;

private:
    std::string name_;
    int channels_;
    int frequency_;
    int samples_;
    mutable std::vector<float> data_;
    mutable std::vector<unsigned char> ogg_;  // until decoded
};

}  // namespace vx
