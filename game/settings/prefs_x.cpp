/*
 * Turns flags into integers and colours into Base64 strings for the preference store. A colour
 * passes through putFloatLE into a 17-byte array and through base64Encode into 24 characters;
 * GetColor walks the same path back, checking the padding, the length and the kind byte before it
 * reads floats. Encoder and decoder share one alphabet, and shifts fix the byte order, so the
 * stored form does not depend on the machine's own.
 */
#include "game/settings/prefs_x.h"

#include <cstring>

#include "engine/core/log.h"
#include "engine/core/player_prefs.h"

namespace vx::PlayerPrefsX {

namespace {
const char* const kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int sextet(char c) {
    // strchr also finds the terminating zero, so a zero character has to be excluded or it would
    // pass as 64.
    const char* p = c ? std::strchr(kAlphabet, c) : nullptr;
    return p ? int(p - kAlphabet) : -1;
}

void putFloatLE(std::vector<unsigned char>& out, float f) {
    uint32_t bits;
    std::memcpy(&bits, &f, 4);
    // The lowest byte goes first: 1.0f, bits 0x3F800000, becomes 00 00 80 3F.
    for (int i = 0; i < 4; ++i) out.push_back((unsigned char)(bits >> (8 * i)));
}

float getFloatLE(const unsigned char* p) {
    uint32_t bits = 0;
    for (int i = 0; i < 4; ++i) bits |= uint32_t(p[i]) << (8 * i);
    float f;
    std::memcpy(&f, &bits, 4);
    return f;
}

constexpr unsigned char kFloatArray = 0;
}  // namespace

std::string base64Encode(const std::vector<unsigned char>& in) {
    std::string out;
    for (size_t i = 0; i < in.size(); i += 3) {
        uint32_t n = uint32_t(in[i]) << 16;
        if (i + 1 < in.size()) n |= uint32_t(in[i + 1]) << 8;
        if (i + 2 < in.size()) n |= in[i + 2];
        out += kAlphabet[(n >> 18) & 63];
        out += kAlphabet[(n >> 12) & 63];
        // A last group of one byte ends in two '=' and one of two bytes in a single '='. The 17
        // bytes of a colour leave two over, so its string ends in one.
        out += i + 1 < in.size() ? kAlphabet[(n >> 6) & 63] : '=';
        out += i + 2 < in.size() ? kAlphabet[n & 63] : '=';
    }
    return out;
}

std::optional<std::vector<unsigned char>> base64Decode(const std::string& s) {
    if (s.size() % 4 != 0) return std::nullopt;
    std::vector<unsigned char> out;
    for (size_t i = 0; i < s.size(); i += 4) {
        int v[4];
        int pad = 0;
        for (int k = 0; k < 4; ++k) {
            char c = s[i + k];
            // Padding counts only in the last two places of the last group; anywhere else '='
            // falls through to sextet, which does not know it, and the string is rejected.
            if (c == '=' && i + 4 == s.size() && k >= 2) {
                v[k] = 0;
                ++pad;
            } else if (pad || (v[k] = sextet(c)) < 0) {
                return std::nullopt;  // a letter after padding, or not Base64 at all
            }
        }
        uint32_t n = (uint32_t)v[0] << 18 | (uint32_t)v[1] << 12 | (uint32_t)v[2] << 6 | (uint32_t)v[3];
        out.push_back((unsigned char)(n >> 16));
        if (pad < 2) out.push_back((unsigned char)(n >> 8));
        if (pad < 1) out.push_back((unsigned char)n);
    }
    return out;
}

void SetBool(const std::string& key, bool value) { PlayerPrefs::SetInt(key, value ? 1 : 0); }

bool GetBool(const std::string& key, bool def) {
    if (!PlayerPrefs::HasKey(key)) return def;
    return PlayerPrefs::GetInt(key) == 1;
}

std::string encodeColor(Color c) {
    std::vector<unsigned char> bytes{kFloatArray};
    for (float f : {c.r, c.g, c.b, c.a}) putFloatLE(bytes, f);
    return base64Encode(bytes);
}

void SetColor(const std::string& key, Color c) { PlayerPrefs::SetString(key, encodeColor(c)); }

Color GetColor(const std::string& key) { return GetColor(key, Color::clear()); }

Color GetColor(const std::string& key, Color def) {
    if (!PlayerPrefs::HasKey(key)) return def;
    auto bytes = base64Decode(PlayerPrefs::GetString(key));
    // An empty array has no kind byte; like a ragged one it is a corrupt entry.
    if (!bytes || bytes->empty() || (bytes->size() - 1) % 4 != 0) {
        Log::error("Corrupt preference file for " + key);
        return Color::clear();
    }
    if ((*bytes)[0] != kFloatArray) {
        Log::error(key + " is not a Float array");
        return Color::clear();
    }
    size_t floats = (bytes->size() - 1) / 4;
    if (floats < 4) return Color::clear();
    // Skips the kind byte; floats beyond the fourth are ignored.
    const unsigned char* p = bytes->data() + 1;
    return {getFloatLE(p), getFloatLE(p + 4), getFloatLE(p + 8), getFloatLE(p + 12)};
}

}  // namespace vx::PlayerPrefsX
