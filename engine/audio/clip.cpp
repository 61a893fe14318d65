/*
 * Turns WAV and Ogg Vorbis bytes into clips of float samples. Load finds a file and passes its
 * bytes to decode, which picks a parser by the first four bytes; failures log a line through fail
 * and come back as null. A WAV clip starts with data_ complete and ogg_ empty, an Ogg clip the
 * other way round, and data and GetData both read through decodedThrough, which fills data_ as far
 * as asked. That method changes mutable members without a lock, so calls on one clip must not
 * overlap.
 */
#include "engine/audio/clip.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <algorithm>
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

// The top byte is cast before its shift: as an int, a value of 128 or more would run into the sign
// bit.
uint32_t le32(const unsigned char* p) { return p[0] | p[1] << 8 | p[2] << 16 | (uint32_t)p[3] << 24; }
uint16_t le16(const unsigned char* p) { return (uint16_t)(p[0] | p[1] << 8); }

std::shared_ptr<AudioClip> fail(const std::string& name, const std::string& why) {
    Log::error("Audio clip \"" + name + "\" not loaded: " + why);
    return nullptr;
}

// Walks the chunks after the 12-byte RIFF header and checks the format only once the walk is over,
// so "fmt " and "data" may come in either order.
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
        // The size is already clamped to the bytes present, so 16 here guarantees that the reads
        // up to offset 23 of the chunk stay inside the buffer.
        if (std::memcmp(chunk, "fmt ", 4) == 0 && size >= 16) {
            if (le16(chunk + 8) != 1) return fail(name, "only integer PCM WAV is supported");
            channels = le16(chunk + 10);
            rate = (int)le32(chunk + 12);
            bits = le16(chunk + 22);
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            pcm = b.subspan(body, size);
        }
        // A 5-byte body advances 8 + 5 + 1 = 14 bytes. Without the pad byte, each header after an
        // odd chunk would be read one byte early.
        at = body + size + (size & 1);  // chunks are padded to even sizes
    }
    if (channels < 1 || channels > 2) return fail(name, "needs one or two channels");
    if (bits != 8 && bits != 16) return fail(name, "needs 8- or 16-bit samples");
    if (rate <= 0 || rate > 384000) return fail(name, "bad sample rate");
    if (pcm.empty()) return fail(name, "no sample data");
    if (truncated) Log::warning("Audio clip \"" + name + "\": WAV chunk runs past the end of the file; reading what is there");

    const size_t frameBytes = (size_t)channels * (size_t)bits / 8;
    // Integer division drops a partial last frame: 10 bytes of 16-bit stereo, at 4 bytes a frame,
    // give 2 frames.
    const size_t frames = pcm.size() / frameBytes;
    std::vector<float> data(frames * channels);
    // 8-bit WAV samples are unsigned around 128, so 0 becomes -1 and 128 becomes 0; 16-bit ones
    // are signed, so -32768 becomes -1.
    for (size_t i = 0; i < data.size(); ++i)
        data[i] = bits == 8 ? ((float)pcm[i] - 128.f) / 128.f : (float)(int16_t)le16(&pcm[2 * i]) / 32768.f;
    return std::make_shared<AudioClip>(name, channels, rate, std::move(data));
}

uint64_t le64(const unsigned char* p) { return le32(p) | (uint64_t)le32(p + 4) << 32; }

// Only the stream's shape is read here, not its codebooks: the channels and rate from
// the identification header (alone on the first page), the length from the granule
// position of the last page. The decoder is made when the samples are first asked for,
// so a playlist of long loops costs nothing until a track plays; a stream broken past
// its first page is reported then, and plays silence.
std::shared_ptr<AudioClip> openOgg(std::span<const unsigned char> b, const std::string& name) {
    constexpr size_t kPageHeader = 27;  // up to the segment table
    // Byte 26 holds the number of segment table entries, one byte each, so the first packet starts
    // at 27 plus that count: 28 for a single segment.
    const size_t id = b.size() > kPageHeader ? kPageHeader + b[kPageHeader - 1] : 0;
    if (id == 0 || b.size() < id + 16 || b[id] != 1 || std::memcmp(&b[id + 1], "vorbis", 6) != 0)
        return fail(name, "not a readable Ogg Vorbis stream");
    const int channels = b[id + 11];
    const uint32_t rate = le32(&b[id + 12]);
    uint64_t frames = 0;
    // Scans back from the last place a whole page header fits. A granule position of all ones
    // means no packet ends on that page, so the search moves on to an earlier one.
    for (size_t at = b.size() - kPageHeader + 1; at-- > 0 && frames == 0;)
        if (std::memcmp(&b[at], "OggS", 4) == 0 && b[at + 4] == 0 && le64(&b[at + 6]) != ~0ull) frames = le64(&b[at + 6]);
    if (channels < 1 || channels > 2) return fail(name, "needs one or two channels");
    // The frame count must fit the int that samples_ is kept in.
    if (rate == 0 || rate > 384000 || frames == 0 || frames > (uint64_t)INT32_MAX)
        return fail(name, "not a readable Ogg Vorbis stream");
    return std::make_shared<AudioClip>(name, channels, (int)rate, (int)frames, std::vector<unsigned char>(b.begin(), b.end()));
}

}  // namespace

// samples_ is declared before data_, so it is worked out from the argument before the move empties
// it.
AudioClip::AudioClip(std::string name, int channels, int frequency, std::vector<float> data)
    : name_(std::move(name)),
      channels_(channels < 2 ? 1 : 2),
      frequency_(frequency > 0 ? frequency : 44100),
      samples_((int)(data.size() / channels_)),
      data_(std::move(data)) {
    // Cuts a partial last frame, so that data_ holds exactly samples_ * channels_ values: 7 stereo
    // values become 3 frames, 6 values.
    data_.resize((size_t)samples_ * channels_);
}

AudioClip::AudioClip(std::string name, int channels, int frequency, int samples, std::vector<unsigned char> ogg)
    : name_(std::move(name)),
      channels_(channels < 2 ? 1 : 2),
      frequency_(frequency > 0 ? frequency : 44100),
      samples_(samples),
      ogg_(std::move(ogg)) {}

const std::vector<float>& AudioClip::data() const {
    decodedThrough(samples_ - 1);
    return data_;
}

const float* AudioClip::decodedThrough(int frame) const {
    const size_t wanted = (size_t)std::clamp(frame + 1, 0, samples_) * channels_;
    // An empty ogg_ means nothing is left to decode, as with WAV clips and finished streams.
    if (data_.size() >= wanted || ogg_.empty()) return data_.data();
    if (!vorbis_) {
        // Reserved before any pointer is handed out, so later appends never move samples a caller
        // is still reading.
        data_.reserve((size_t)samples_ * channels_);
        int error = 0;
        // The decoder reads straight from ogg_ without copying it, so those bytes must stay put
        // while vorbis_ exists.
        vorbis_ = {stb_vorbis_open_memory(ogg_.data(), (int)ogg_.size(), &error, nullptr), stb_vorbis_close};
    }
    // Whole packets at a time, converted as the 16-bit samples they decode to.
    short pcm[4096];
    const int frames = (int)(std::size(pcm) / channels_);
    while (data_.size() < wanted) {
        // The call takes its limit in shorts but returns frames per channel, hence the
        // multiplication here and again on `got`.
        const int got = vorbis_ ? stb_vorbis_get_samples_short_interleaved(vorbis_.get(), channels_, pcm,
                                                                            frames * channels_)
                                : 0;
        if (got <= 0) {
            // The header promised this many frames; a stream that breaks off plays silence.
            if (data_.empty()) Log::error("Audio clip \"" + name_ + "\": the Ogg Vorbis stream is broken");
            // Filling up to the promised length keeps samples_ true and makes the clip count as
            // finished, so a broken stream is not tried again on the next read.
            data_.resize((size_t)samples_ * channels_, 0.f);
            break;
        }
        // Never appends more than the spare capacity, since growing would move the samples.
        const size_t n = std::min((size_t)got * channels_, data_.capacity() - data_.size());
        for (size_t i = 0; i < n; ++i) data_.push_back((float)pcm[i] / 32768.f);
        if (n < (size_t)got * channels_) break;  // the stream runs longer than its header said
    }
    if (data_.size() == (size_t)samples_ * channels_) {
        // The decoder goes first because it still points into ogg_; clear alone would keep the
        // memory, so shrink_to_fit follows.
        vorbis_.reset();
        ogg_.clear();
        ogg_.shrink_to_fit();
    }
    return data_.data();
}

std::shared_ptr<AudioClip> AudioClip::decode(std::span<const unsigned char> bytes, const std::string& name) {
    if (bytes.size() >= 4 && std::memcmp(bytes.data(), "RIFF", 4) == 0) return decodeWav(bytes, name);
    if (bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0) return openOgg(bytes, name);
    return fail(name, "neither WAV nor Ogg Vorbis");
}

std::shared_ptr<AudioClip> AudioClip::Load(const std::string& resourcePath) {
    // Weak pointers keyed by resolved path: the cache keeps no clip alive, and an expired or
    // failed entry is loaded afresh on the next call.
    static std::map<std::string, std::weak_ptr<AudioClip>> loaded;
    auto file = Resources::resolve(resourcePath, {".ogg", ".wav"});
    if (!file) return nullptr;
    auto& slot = loaded[file->string()];
    if (auto clip = slot.lock()) return clip;
    auto bytes = Resources::readBytes(resourcePath, {".ogg", ".wav"});
    if (!bytes) return fail(resourcePath, "file could not be read");
    auto clip = decode(*bytes, file->stem().string());
    slot = clip;
    return clip;
}

bool AudioClip::GetData(std::span<float> out, int offsetSamples) const {
    if (samples_ == 0 || offsetSamples < 0 || offsetSamples >= samples_) return false;
    // Reads that wrap round need the clip to its end.
    const size_t reach = (size_t)offsetSamples + (out.size() + channels_ - 1) / channels_;
    // `reach` is the frame just past the read, rounded up: 5 stereo values from frame 10 give 13.
    // In a 100-frame clip, 8 values from frame 98 give 102, so everything is decoded and frames
    // 98, 99, 0 and 1 are copied.
    const float* d = decodedThrough(reach >= (size_t)samples_ ? samples_ - 1 : (int)reach);
    const size_t size = (size_t)samples_ * channels_;
    size_t at = (size_t)offsetSamples * channels_;
    for (float& s : out) {
        s = d[at];
        if (++at == size) at = 0;
    }
    return true;
}

}  // namespace vx
