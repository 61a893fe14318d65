#pragma once
// The two encodings the game keeps on top of the preference store: flags (1 or 0)
// and colours (Base64 of a kind byte and four little-endian floats).
#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace vx::PlayerPrefsX {

void SetBool(const std::string& key, bool value);
// True exactly when the stored integer is 1; an absent key reads as `def`.
bool GetBool(const std::string& key, bool def = false);

void SetColor(const std::string& key, Color c);
// Absent: `def` (or transparent black). Present but malformed: one error line and
// transparent black, whichever reader is used.
Color GetColor(const std::string& key);
Color GetColor(const std::string& key, Color def);

// The string form itself, for tests and tools.
std::string encodeColor(Color c);
std::optional<std::vector<unsigned char>> base64Decode(const std::string& s);
std::string base64Encode(const std::vector<unsigned char>& bytes);

}  // namespace vx::PlayerPrefsX
