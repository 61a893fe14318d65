#pragma once
// Controllers in the standard layout (south, east, west and north buttons, d-pad,
// two sticks, two triggers), and how their parts press the keys the game reads.
//
// The game's components read keys and the named axes and buttons made of keys;
// a controller presses those same keys, so every reader works with it unchanged.
// The layout comes from the "input" section of project.json:
//
//   "input": {"stickDeadZone": 0.25,
//             "gamepad": {"a": "Space", "dpleft": "LeftArrow", "leftx-": "LeftArrow", ...}}
//
// Buttons go by SDL's names ("a" is the south button); an axis is bound by its
// way ("leftx-" is the left stick pushed left, "lefty+" pushed down).
#include <array>
#include <string>

#include "engine/input/input.h"

namespace vx {

// In the order of SDL's own lists, so the platform passes its numbers through.
enum class PadButton : int {
    A, B, X, Y, Back, Guide, Start, LeftStick, RightStick, LeftShoulder, RightShoulder,
    DpadUp, DpadDown, DpadLeft, DpadRight, Count
};
enum class PadAxis : int { LeftX, LeftY, RightX, RightY, TriggerLeft, TriggerRight, Count };

// A part of a controller that can press a key: a button, or one way of an axis.
inline constexpr int kPadButtons = (int)PadButton::Count, kPadAxes = (int)PadAxis::Count;
inline constexpr int kPadParts = kPadButtons + 2 * kPadAxes;
inline constexpr int padPart(PadButton b) { return (int)b; }
inline constexpr int padPart(PadAxis a, bool positive) { return kPadButtons + 2 * (int)a + (positive ? 1 : 0); }
const char* padPartName(int part);
int padPartFromName(const std::string& name);  // -1 when unknown
PadButton padButtonFromName(const std::string& name);  // PadButton::Count when unknown
PadAxis padAxisFromName(const std::string& name);      // PadAxis::Count when unknown

struct PadLayout {
    std::array<Key, kPadParts> keys{};  // Key::None: the part presses nothing
    // A stick pushed past this presses its key; it lets go below half of it, so a
    // stick resting near the edge does not chatter.
    float stickDeadZone = 0.25f;

    static PadLayout& get();
    // Reads the "input" section of a project settings file; on bad input, one log
    // line and the layout stays as it was. A file without the section binds nothing.
    bool load(const std::string& path);
};

}  // namespace vx
