#include "engine/audio/clip.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>

#include "engine/core/log.h"
#include "engine/io/resources.h"

// The one translation unit that compiles the Vorbis decoder.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wall"
#pragma GCC diagnostic ignored "-Wextra"
#pragma GCC diagnostic ignored "-Wunused-value"
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#include <stb/stb_vorbis.h>
#pragma GCC diagnostic pop

namespace vx {
namespace {

uint32_t le32(const unsigned char* p) { return p[0] | p[1] << 8 | p[2] << 16 | (uint32_t)p[3] << 24; }
uint16_t le16(const unsigned char* p) { return (uint16_t)(p[0] | p[1] << 8); }

std::shared_ptr<AudioClip> fail(const std::string& name, const std::string& why) {
    Log::error("Audio clip \"" + name + "\" not loaded: " + why);
    return nullptr;
}

std::shared_ptr<AudioClip> decodeWav(std::span<const unsigned char> b, const std::string& name) {
    if (b.size() < 12 || std::memcmp(b.data() + 8, "WAVE", 4) != 0) return fail(name, "not a WAVE file");
    int channels = 0, rate = 0, bits = 0;
    std::span<const unsigned char> pcm;
    bool truncated = false;
    for (size_t at = 12; at + 8 <= b.size();) {
        const unsigned char* chunk = b.data() + at;
        size_t size = le32(chunk + 4);
        size_t body = at + 8;
        if (size > b.size() - body) {  // writers that stream often leave the size unset
            size = b.size() - body;
            truncated = true;
        }
        if (std::memcmp(chunk, "fmt ", 4) == 0 && size >= 16) {
            if (le16(chunk + 8) != 1) return fail(name, "only integer PCM WAV is supported");
            channels = le16(chunk + 10);
            rate = (int)le32(chunk + 12);
            bits = le16(chunk + 22);
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            pcm = b.subspan(body, size);
        }
        at = body + size + (size & 1);  // chunks are padded to even sizes
    }
    if (channels < 1 || channels > 2) return fail(name, "needs one or two channels");
    if (bits != 8 && bits != 16) return fail(name, "needs 8- or 16-bit samples");
    if (rate <= 0 || rate > 384000) return fail(name, "bad sample rate");
    if (pcm.empty()) return fail(name, "no sample data");
    if (truncated) Log::warning("Audio clip \"" + name + "\": WAV chunk runs past the end of the file; reading what is there");

    const size_t frameBytes = (size_t)channels * (size_t)bits / 8;
    const size_t frames = pcm.size() / frameBytes;
    std::vector<float> data(frames * channels);
    for (size_t i = 0; i < data.size(); ++i)
        data[i] = bits == 8 ? ((float)pcm[i] - 128.f) / 128.f : (float)(int16_t)le16(&pcm[2 * i]) / 32768.f;
    return std::make_shared<AudioClip>(name, channels, rate, std::move(data));
}

std::shared_ptr<AudioClip> decodeOgg(std::span<const unsigned char> b, const std::string& name) {
    int channels = 0, rate = 0;
    short* pcm = nullptr;
    int frames = stb_vorbis_decode_memory(b.data(), (int)b.size(), &channels, &rate, &pcm);
    if (frames <= 0) {
        std::free(pcm);
        return fail(name, "not a readable Ogg Vorbis stream");
    }
    if (channels < 1 || channels > 2) {
        std::free(pcm);
        return fail(name, "needs one or two channels");
    }
    std::vector<float> data((size_t)frames * channels);
    for (size_t i = 0; i < data.size(); ++i) data[i] = (float)pcm[i] / 32768.f;
    std::free(pcm);
    return std::make_shared<AudioClip>(name, channels, rate, std::move(data));
}

}  // namespace

AudioClip::AudioClip(std::string name, int channels, int frequency, std::vector<float> data)
    : name_(std::move(name)),
      channels_(channels < 2 ? 1 : 2),
      frequency_(frequency > 0 ? frequency : 44100),
      samples_((int)(data.size() / channels_)),
      data_(std::move(data)) {
    data_.resize((size_t)samples_ * channels_);
}

std::shared_ptr<AudioClip> AudioClip::decode(std::span<const unsigned char> bytes, const std::string& name) {
    if (bytes.size() >= 4 && std::memcmp(bytes.data(), "RIFF", 4) == 0) return decodeWav(bytes, name);
    if (bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0) return decodeOgg(bytes, name);
    return fail(name, "neither WAV nor Ogg Vorbis");
}

std::shared_ptr<AudioClip> AudioClip::Load(const std::string& resourcePath) {
    static std::map<std::string, std::weak_ptr<AudioClip>> loaded;
    auto file = Resources::resolve(resourcePath, {".ogg", ".wav"});
    if (!file) return nullptr;
    auto& slot = loaded[file->string()];
    if (auto clip = slot.lock()) return clip;
    std::ifstream in(*file, std::ios::binary);
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in) return fail(resourcePath, "file could not be read");
    auto clip = decode(bytes, file->stem().string());
    slot = clip;
    return clip;
}

bool AudioClip::GetData(std::span<float> out, int offsetSamples) const {
    if (samples_ == 0 || offsetSamples < 0 || offsetSamples >= samples_) return false;
    size_t at = (size_t)offsetSamples * channels_;
    for (float& s : out) {
        s = data_[at];
        if (++at == data_.size()) at = 0;
    }
    return true;
}

}  // namespace vx
