#pragma once
// What the theme components share: the colour properties and preferences a
// designer names, the saved theme colours, hue/saturation/value, and how readable
// one theme colour is on the other.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace vx {

// A material colour property.
enum class ColName { NewColor, NewColor2, Color };
inline std::vector<const char*> enumNames(ColName) { return {"_NewColor", "_NewColor2", "_Color"}; }
const char* propertyName(ColName c);

// A theme colour preference.
enum class ColType { Col1, Col2 };
inline std::vector<const char*> enumNames(ColType) { return {"Col1", "Col2"}; }
const char* keyName(ColType t);

namespace Theme {

inline constexpr const char* kProperty1 = "_NewColor";
inline constexpr const char* kProperty2 = "_NewColor2";

// The colour stored under `key`, clamped to 0..1; none when nothing was saved (it
// reads as clear) or it holds a value that is not a number (with a log line).
std::optional<Color> stored(const std::string& key);
// The stored colour, else the theme's default: black for "Col2", white otherwise.
Color saved(const std::string& key);

// Both colours into every loaded material that has their property.
void paintMaterials(Color c1, Color c2);

Color fromHSV(float h, float s, float v);  // each 0..1, alpha 1
void toHSV(Color c, float& h, float& s, float& v);

// The contrast ratio of the usual accessibility guidelines (relative luminance of
// the sRGB channels): 1 for equal colours, 21 for white on black.
float contrastRatio(Color a, Color b);
// Below this a theme's texts stop being readable on its background: the ratio the
// guidelines ask of large text and of interface parts, which every menu text is.
inline constexpr float kReadableContrast = 3.f;

// Colours that draw as the same 8-bit pixels (alpha aside).
bool sameColor(Color a, Color b);

}  // namespace Theme
}  // namespace vx
